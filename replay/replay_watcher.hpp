#pragma once
// Watching a replay in the window: the match plays as it was played, with its score board,
// sound and effects, while the person's own input drives only the watching controls:
//   Space pauses and resumes; Right arrow steps one frame, paused;
//   1 to 5 (or Up and Down) choose the speed, x0.25, x0.5, x1, x2 or x4;
//   the bar at the foot of the screen seeks anywhere, backwards too, by a press or a drag;
//   Escape (or closing the window) ends the watching.
// Seeking back plays the match again from its start in a fresh engine, without drawing.

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/engine.hpp"
#include "platform/input_driver.hpp"
#include "platform/render/renderer.hpp"
#include "platform/window/window.hpp"
#include "replay/replay_match.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace kickrally {

class ReplayWatcher : public platform::InputDriver {
  public:
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4};

    ReplayWatcher(std::shared_ptr<GameAssets> assets, Replay replay,
                  platform::EngineOptions engineOptions);
    ~ReplayWatcher() override;

    // Opens the window and watches until the person leaves; 0, or 1 when no window could open
    // (the reason is logged). `frames` ends the watching after that many displayed frames.
    int Run(const platform::WindowOptions& window, const platform::RendererOptions& renderer,
            std::optional<int> frames = std::nullopt);

    // The controls, as the keys and the bar work them (also for tests).
    void TogglePause() { paused_ = !paused_; }
    void StepOneFrame();
    void SetSpeed(int index);
    // Seeks to a share (0..1) of the match.
    void SeekTo(float share);
    bool paused() const { return paused_; }
    // Whether the person left with Escape (to go back) rather than by closing the window.
    bool leftToReturn() const { return leave_; }
    float speed() const { return kSpeeds[speedIndex_]; }
    ReplayMatch& match() { return *match_; }

    void TouchDown(int id, Vec2 position) override;
    void TouchMove(int id, Vec2 position) override;
    void TouchUp(int id, Vec2 position) override;
    void TouchCancel(int, Vec2) override {}
    void MouseDown(int button, Vec2 position) override;
    void MouseMove(Vec2 position) override;
    void MouseUp(int button, Vec2 position) override;
    void MouseWheel(Vec2) override {}
    void KeyDown(platform::Key key) override;
    void KeyUp(platform::Key) override {}

  private:
    std::unique_ptr<platform::Window> OpenExactWindow(const platform::WindowOptions& options,
                                                      std::string& whyNot);
    // Plays the frames one displayed frame of `seconds` covers at the chosen speed.
    int Advance(double seconds);
    // Plays to `frame` without drawing: forward in this engine, back in a fresh one.
    void Seek(std::size_t frame);
    void BuildControls();
    void ShowControls();
    bool OnBar(Vec2 pixels) const;
    float BarShare(Vec2 pixels) const;
    void Attach();

    std::shared_ptr<GameAssets> assets_;
    Replay replay_;
    platform::EngineOptions engineOptions_;
    std::unique_ptr<ReplayMatch> match_;
    platform::Window* window_ = nullptr;
    std::unique_ptr<platform::Renderer> renderer_;
    platform::RendererOptions rendererOptions_;
    bool paused_ = false;
    int speedIndex_ = 2;
    double owed_ = 0;  // real seconds of the replay due but not yet played
    bool stepDue_ = false;
    std::optional<std::size_t> seekDue_;
    bool dragging_ = false;
    bool leave_ = false;
    bool warnedDifference_ = false;
    platform::SceneObject* bar_ = nullptr;
    platform::Image* barFill_ = nullptr;
    platform::Text* status_ = nullptr;
};

}  // namespace kickrally
