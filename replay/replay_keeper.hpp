#pragma once
// Keeps the replay of a match played in the window: records it from its first frame and, once the
// match has ended and the game has played on for a second (as autoplay's matches do), writes it
// among the kept replays. A match left before its end is kept as far as it was played. The
// win and loss panels' "Save replay" saves the last match kept.

#include <filesystem>
#include <memory>
#include <optional>

#include "autoplay/match_recorder.hpp"
#include "platform/component.hpp"
#include "replay/replay_recorder.hpp"

namespace kickrally {

class ReplayKeeper : public platform::Component {
  public:
    // The last match kept, and its file.
    static inline std::optional<Replay> lastKept;
    static inline std::filesystem::path lastKeptFile;

    // Starts recording the match just set up in `engine`, with `replay` begun before it was.
    static ReplayKeeper& Begin(platform::Engine& engine, Replay replay);
    // Saves the last match kept under a name of its own; its file, or nothing (logged) when
    // there is none or it cannot be written.
    static std::optional<std::filesystem::path> SaveLast();

    void Update() override;
    void OnDestroy() override;

  private:
    void Keep();

    std::unique_ptr<ReplayRecorder> recorder_;
    MatchRecorder* match_ = nullptr;
    int framesAfterEnd_ = 0;
};

}  // namespace kickrally
