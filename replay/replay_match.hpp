#pragma once
// A recorded match played again, frame by frame, in an engine of its own, set up as the match
// was: the same seed, the same scenes, the progress it began with in a settings store in memory
// (so nothing of it reaches the player's store), each frame with its recorded time and inputs.
// Each frame's state is checked against the recording's.

#include <memory>
#include <optional>
#include <string>

#include "autoplay/match_recorder.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_recorder.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

// Why this game cannot play the replay (another version, other designer data, an opponent it
// does not have); empty when it can.
std::string ReplayMismatch(const Replay& replay, GameAssets& assets);

// How a match is set up before its first frame, in the window and by autoplay; the replay does
// the same.
void SetUpMatch(platform::Engine& engine, const std::shared_ptr<GameAssets>& assets,
                MatchSetUp setUp);

class ReplayMatch {
  public:
    // `engineOptions` gives the data folder (for the log) and whether a window shows the match;
    // the replay's own screen size and a store in memory take the place of the player's.
    // Throws ReplayError when ReplayMismatch is not empty.
    ReplayMatch(std::shared_ptr<GameAssets> assets, const Replay& replay,
                platform::EngineOptions engineOptions);
    ~ReplayMatch();
    ReplayMatch(const ReplayMatch&) = delete;
    ReplayMatch& operator=(const ReplayMatch&) = delete;

    platform::Engine& engine() { return *engine_; }
    const Replay& replay() const { return replay_; }

    // Plays the next recorded frame; false when every frame has been played.
    bool Step();
    // Plays frames without stopping until `frame` frames are played (or the last).
    void PlayTo(std::size_t frame);
    std::size_t frame() const { return frame_; }
    std::size_t frames() const { return replay_.frameTimes.size(); }
    bool finished() const { return frame_ >= frames(); }
    // The first frame (from 0) after which the state differed from the recording's.
    std::optional<std::size_t> firstDifference() const { return firstDifference_; }
    // The match as played so far.
    MatchReport Report() const;

  private:
    // Counts the match's kicks and points from now on, for its report.
    void CountTheMatch();

    const Replay& replay_;
    std::shared_ptr<GameAssets> assets_;
    platform::SettingsStore store_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<ReplayRecorder> recorder_;
    MatchRecorder* match_ = nullptr;
    std::size_t frame_ = 0;
    std::size_t nextInput_ = 0;
    std::optional<std::size_t> firstDifference_;
};

// The replay played to its end without a window: its report, and the first frame where it
// differed from the recording, if it did.
struct ReplayCheck {
    MatchReport report;
    std::optional<std::size_t> firstDifference;
    bool sameReport = false;
};
ReplayCheck PlayReplayThrough(std::shared_ptr<GameAssets> assets, const Replay& replay,
                              platform::EngineOptions engineOptions);

}  // namespace kickrally
