#pragma once
// Records a match as it is played, for its replay: every frame's time and every raw input that
// reaches the game (the window's, or the scripted user's), with the frame it enters in, and a
// check of the match's state after each frame. Recording starts with the next frame the engine
// runs and ends when the recorder goes.

#include <cstdint>
#include <filesystem>

#include "platform/engine.hpp"
#include "platform/input_driver.hpp"
#include "replay/replay_file.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

// A fingerprint of the designer data (every JSON file under the folder, with its path): a
// replay plays the same only on the data it was played with. Read once per folder.
std::uint64_t DesignerDataHash(const std::filesystem::path& folder);

// One byte summing up the match's state after a frame: the ball, the two characters, the game
// time and its scale. Two runs of a match whose bytes differ at a frame differ there.
std::uint8_t StateCheck(platform::Engine& engine);

// What a replay of the match about to be set up starts from: the version, the data, the seed the
// random generators were just given, the opponent and court, the screen and the progress in the
// engine's settings store as it is now.
Replay BeginReplay(platform::Engine& engine, const GameAssets& assets, std::uint64_t seed,
                   const std::string& opponent, Scenes court, MatchSetUp setUp);

class ReplayRecorder : public platform::EngineSystem, public platform::InputDriver {
  public:
    ReplayRecorder(platform::Engine& engine, Replay replay);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The replay so far, with the match's report.
    Replay Finish(const MatchReport& report) const;
    // The match of the replay begins with the frame being played (the replay holds what came
    // before too).
    void MarkMatchStart() {
        replay_.matchStart = static_cast<std::uint32_t>(
            replay_.frameTimes.empty() ? 0 : replay_.frameTimes.size() - 1);
    }
    void SetMatch(const std::string& opponent, Scenes court, std::int64_t recordedAt) {
        replay_.opponent = opponent;
        replay_.court = court;
        replay_.recordedAt = recordedAt;
    }
    int frames() const { return static_cast<int>(replay_.frameTimes.size()); }
    const std::vector<std::uint8_t>& checks() const { return replay_.stateChecks; }

    void BeginFrame() override;
    void Render() override;

    void TouchDown(int id, Vec2 position) override;
    void TouchMove(int id, Vec2 position) override;
    void TouchUp(int id, Vec2 position) override;
    void TouchCancel(int id, Vec2 position) override;
    void MouseDown(int button, Vec2 position) override;
    void MouseMove(Vec2 position) override;
    void MouseUp(int button, Vec2 position) override;
    void MouseWheel(Vec2 notches) override;
    void KeyDown(platform::Key key) override;
    void KeyUp(platform::Key key) override;
    void FocusChanged(bool focused) override;

  private:
    void Note(ReplayInput::Kind kind, int id, Vec2 position = {});

    platform::Engine& engine_;
    Replay replay_;
};

// Plays a replay's inputs of one frame into a driver, scaled from the replay's screen to
// `screen`.
void PlayInputs(const Replay& replay, std::size_t& next, std::uint32_t frame,
                platform::InputDriver& driver, Vec2 screen);

}  // namespace kickrally
