#pragma once
// Keeps the replays of the matches played in the window. A match against a named opponent is
// recorded from its first frame; on the ladder the game is recorded from its start, each match's
// replay holding what came before it (the splash, the menus, the matches before) and marking
// where the match begins. A match is kept among the replays once it has ended and the game has
// played on for a second (as autoplay's matches do); one left before its end is kept as far as
// it was played. The win and loss panels' "Save replay" saves the match just played.

#include <filesystem>
#include <memory>
#include <optional>

#include "autoplay/match_recorder.hpp"
#include "platform/component.hpp"
#include "replay/replay_recorder.hpp"

namespace kickrally {

class ReplayKeeper : public platform::Component {
  public:
    // The keeper recording now, while there is one.
    static inline ReplayKeeper* current = nullptr;
    // The last match kept, and its file.
    static inline std::optional<Replay> lastKept;
    static inline std::filesystem::path lastKeptFile;

    // Starts recording the match just set up in `engine`, with `replay` begun before it was.
    static ReplayKeeper& Begin(platform::Engine& engine, Replay replay);
    // Starts recording the ladder just started in `engine`, every match of it.
    static ReplayKeeper& BeginLadder(platform::Engine& engine, Replay replay);
    // Saves the last match kept under a name of its own; its file, or nothing (logged) when
    // there is none or it cannot be written.
    static std::optional<std::filesystem::path> SaveLast();
    // Saves the match of the panel the player sees: the one being recorded as soon as it is
    // kept, or the one just kept. False when there is none.
    static bool SaveThisMatch();

    void Update() override;
    void OnDestroy() override;

  private:
    static ReplayKeeper& Make(platform::Engine& engine, Replay replay);
    void OnGameStart();
    void CountTheMatch(const std::string& opponent);
    void Keep();

    std::unique_ptr<ReplayRecorder> recorder_;
    MatchRecorder* match_ = nullptr;
    bool ladder_ = false;
    bool kept_ = false;
    int framesAfterEnd_ = 0;
    bool saveWanted_ = false;
};

}  // namespace kickrally
