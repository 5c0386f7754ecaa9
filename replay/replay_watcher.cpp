/*
 * Shows a replay in a window with a seek bar, pause, single steps and a choice of speeds. Each
 * pass of Run's loop polls events, carries out a waiting seek, updates the controls, lets Advance
 * play the recorded frames now due, and swaps buffers. Event handlers only set flags and wishes
 * such as paused_, stepDue_ and seekDue_, which the loop acts on later. Seeking back rebuilds the
 * match from its start, so the renderer and controls are made again with it.
 */
#include "replay/replay_watcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_system.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/widgets.hpp"
#include "platform/window/frame_pacer.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {
namespace {

// The most frames one displayed frame plays, so that x4 on a slow machine does not snowball.
constexpr int kMostFramesPerShow = 16;
// The bar, in canvas units from the centre of the reference screen.
constexpr platform::Vec2 kBarAt{0, -880};
constexpr platform::Vec2 kBarSize{900, 28};
// The area that takes presses is larger than the drawn bar, 960 by 110 against 900 by 28, which
// makes it easier to hit.
constexpr platform::Vec2 kBarHitSize{960, 110};
constexpr platform::Rgba kPanelColor{0.02f, 0.03f, 0.08f, 0.75f};
constexpr platform::Rgba kTrackColor{1, 1, 1, 0.25f};
constexpr platform::Rgba kFillColor{1.0f, 0.78f, 0.2f, 1};

// Drops the fraction of a second: 125.9 gives "2:05".
std::string Clock(double seconds) {
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// Speeds below 1 keep up to two significant digits, as in "x0.25"; the others show as whole
// numbers, as in "x2".
std::string SpeedName(float speed) {
    char text[16];
    std::snprintf(text, sizeof text, speed < 1 ? "x%.2g" : "x%.0f", speed);
    return text;
}

}  // namespace

ReplayWatcher::ReplayWatcher(std::shared_ptr<GameAssets> assets, Replay replay,
                             platform::EngineOptions engineOptions)
    : assets_(std::move(assets)),
      replay_(std::move(replay)),
      engineOptions_(std::move(engineOptions)) {
    engineOptions_.headless = false;
    // The match keeps a reference to the replay it is given, so it gets the member and not the
    // moved-from parameter.
    match_ = std::make_unique<ReplayMatch>(assets_, replay_, engineOptions_);
    // A ladder's replay holds the game before its match too: the watching starts at the match.
    match_->PlayTo(replay_.matchStart);
}

// The renderer was made with the match's engine, so it goes first.
ReplayWatcher::~ReplayWatcher() {
    renderer_.reset();
    match_.reset();
}

// Returns 1 when no window opens, otherwise 0. `frames` limits the passes of the loop, not the
// recorded frames played.
int ReplayWatcher::Run(const platform::WindowOptions& windowOptions,
                       const platform::RendererOptions& rendererOptions,
                       std::optional<int> frames) {
    std::string whyNot;
    std::unique_ptr<platform::Window> window = OpenExactWindow(windowOptions, whyNot);
    if (!window) {
        platform::Log::Error("No window to watch the replay in: " + whyNot);
        return 1;
    }
    window_ = window.get();
    rendererOptions_ = rendererOptions;
    // Window events come to the watcher, whose handlers do not pass them on to the match; the
    // match gets its recorded inputs from Step.
    window_->SetInputDriver(this);
    Attach();
    platform::FramePacer pacer;
    for (int shown = 0;
         !leave_ && !match_->engine().quitRequested() && (!frames || shown < *frames); ++shown) {
        window_->PollEvents();
        const double seconds = pacer.MeasureFrame(platform::FramePacer::kDefaultFrameRate);
        // A seek waits until here because it may destroy the match and renderer, which must not
        // happen inside an event handler. Several drag events in one poll also end in a single
        // seek, to the last position.
        if (seekDue_) {
            Seek(*std::exchange(seekDue_, std::nullopt));
        }
        ShowControls();
        // When no frame was played, nothing has been drawn for this pass, so the renderer is run
        // by hand. This keeps the bar and status text current while paused.
        if (Advance(seconds) == 0) {
            renderer_->Render();
        }
        if (match_->firstDifference() && !warnedDifference_) {
            warnedDifference_ = true;
            platform::Log::Warning("The replay shown differs from its recording from frame " +
                                   std::to_string(*match_->firstDifference()) + " on");
        }
        window_->SwapBuffers();
        if (!window_->vsync()) {
            pacer.Wait(platform::FramePacer::kDefaultFrameRate);
        }
    }
    window_->SetInputDriver(nullptr);
    // The renderer goes while the window is still open; the window itself closes when the local
    // pointer leaves scope.
    renderer_.reset();
    window_ = nullptr;
    return 0;
}

// The match plays exactly as recorded on a screen of its recorded size, or of half or a quarter of
// it, where every pixel position scales without rounding: the largest of those that fits the
// display, else the largest window that fits.
std::unique_ptr<platform::Window> ReplayWatcher::OpenExactWindow(
    const platform::WindowOptions& options, std::string& whyNot) {
    const Vec2 recorded = replay_.screenSize;
    // Tries shares 1, 1/2, 1/4 and 1/8. A window that does not match is closed at the end of its
    // pass, before the next one opens.
    for (float share = 1; share >= 0.125f; share /= 2) {
        platform::WindowOptions exact = options;
        exact.width = static_cast<int>(recorded.x * share);
        exact.height = static_cast<int>(recorded.y * share);
        std::unique_ptr<platform::Window> window =
            platform::Window::Open(match_->engine(), exact, whyNot);
        // A failure to open ends the search, with the reason left in whyNot.
        if (!window) {
            return window;
        }
        const Vec2 drawable = window->drawableSize();
        const float scale = drawable.x / (recorded.x * share);
        // The drawable may differ from the size asked for, but only by a power of two. Asking for
        // 540 and getting 1080 gives scale 2, which passes; getting 500 gives about 0.93, whose
        // nearest power of two is 1, so it is turned down. The height must follow the same scale.
        if (scale == std::exp2(std::round(std::log2(scale))) &&
            drawable.y == recorded.y * share * scale) {
            return window;
        }
    }
    return platform::Window::Open(match_->engine(), options, whyNot);
}

// Returns how many recorded frames were played. owed_ carries unspent time to the next call: at
// speed 4, with 0.004 s left over and 0.016 s passed, 0.068 s is owed; four frames of 0.016 s play
// and 0.004 s stays.
int ReplayWatcher::Advance(double seconds) {
    int played = 0;
    // A single step comes before the pause test, because StepOneFrame pauses as well.
    if (stepDue_) {
        stepDue_ = false;
        played = match_->Step() ? 1 : 0;
        return played;
    }
    if (paused_ || match_->finished()) {
        // Time spent paused is not owed, so the match does not jump ahead on resuming.
        owed_ = 0;
        return 0;
    }
    owed_ += seconds * speed();
    // Every frame but the last of this show plays without being drawn.
    std::vector<double> due;
    const std::vector<double>& times = match_->replay().frameTimes;
    double owed = owed_;
    for (std::size_t f = match_->frame();
         f < times.size() && owed >= times[f] && static_cast<int>(due.size()) < kMostFramesPerShow;
         ++f) {
        owed -= times[f];
        due.push_back(times[f]);
    }
    // At the limit the remaining debt is dropped, so the show falls behind instead of trying to
    // catch up.
    owed_ = due.size() == kMostFramesPerShow ? 0 : owed;
    platform::Engine& engine = match_->engine();
    for (std::size_t i = 0; i < due.size(); ++i) {
        const bool drawn = i + 1 == due.size();
        // With four frames due, the renderer is taken out before the first and put back before the
        // fourth. With one due it stays in, so it is attached again whenever the loop ends.
        if (!drawn && i == 0) {
            engine.RemoveSystem(*renderer_);
        }
        if (drawn && i > 0) {
            engine.AddSystem(*renderer_);
        }
        match_->Step();
        ++played;
    }
    return played;
}

void ReplayWatcher::StepOneFrame() {
    paused_ = true;
    stepDue_ = true;
}

// An index past either end gives the nearest speed, which lets the arrow keys add or subtract 1
// freely.
void ReplayWatcher::SetSpeed(int index) {
    speedIndex_ = std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1);
}

// The share is of the match's frames, not of its seconds. With 900 frames and matchStart 300, a
// share of 0.5 asks for frame 600. Only the latest wish is kept.
void ReplayWatcher::SeekTo(float share) {
    const auto frames = static_cast<double>(match_->frames() - replay_.matchStart);
    seekDue_ = replay_.matchStart +
               static_cast<std::size_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * frames));
}

void ReplayWatcher::Seek(std::size_t frame) {
    owed_ = 0;
    // An engine cannot run backwards, so an earlier frame means a new match played from frame 0.
    // The old one goes first. Its renderer and controls are made only after PlayTo, so the frames
    // passed over are not drawn.
    if (frame < match_->frame()) {
        renderer_.reset();
        match_.reset();
        match_ = std::make_unique<ReplayMatch>(assets_, replay_, engineOptions_);
        window_->Attach(match_->engine());
        match_->PlayTo(frame);
        Attach();
        return;
    }
    // Going forward keeps the same match and only takes the renderer out while frames are skipped.
    match_->engine().RemoveSystem(*renderer_);
    match_->PlayTo(frame);
    match_->engine().AddSystem(*renderer_);
}

// Gives the match's engine its renderer, its sound and the watching controls.
void ReplayWatcher::Attach() {
    // Needs window_ and rendererOptions_, which Run sets before the first call.
    platform::Engine& engine = match_->engine();
    window_->Attach(engine);
    renderer_ = std::make_unique<platform::Renderer>(engine, rendererOptions_);
    engine.audio().AttachSettings(engine.settings());
    engine.audio().OpenDeviceAtNextFrame();
    BuildControls();
}

// bar_, barFill_ and status_ point into the current engine's objects. After a match is replaced
// they are stale until this has run again.
void ReplayWatcher::BuildControls() {
    platform::Engine& engine = match_->engine();
    platform::SceneObject& canvas = engine.CreateObject("ReplayControls");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 60; });
    // Scene changes during the replay must not remove the controls.
    engine.DontDestroyOnLoad(canvas);
    bar_ = &Child(canvas, "Bar", kBarAt);
    Picture(Child(*bar_, "Panel", {0, 8}), {kBarHitSize.x, 170}, kPanelColor, 20);
    Picture(Child(*bar_, "Track", {}), kBarSize, kTrackColor, 14);
    barFill_ = &Picture(Child(*bar_, "Fill", {}), kBarSize, kFillColor, 14);
    barFill_->fillMethod = platform::FillMethod::Horizontal;
    status_ =
        &Child(*bar_, "Status", {0, 50}).AddComponentWith<platform::Text>([](platform::Text& t) {
            t.size = {kBarSize.x, 50};
            t.fontSize = 34;
        });
    Child(*bar_, "Keys", {0, -46}).AddComponentWith<platform::Text>([](platform::Text& t) {
        t.size = {kBarSize.x, 40};
        t.fontSize = 26;
        t.color = {1, 1, 1, 0.7f};
        t.text = "Space pause   Right one frame   1-5 speed   bar seek   Esc leave";
    });
}

void ReplayWatcher::ShowControls() {
    const std::size_t start = replay_.matchStart;
    // At least 1, so that a match without frames does not divide by zero.
    const std::size_t frames = std::max<std::size_t>(match_->frames() - start, 1);
    // The subtraction is unsigned and needs frame() to be at least matchStart. The constructor
    // plays that far, and SeekTo asks for nothing earlier.
    barFill_->fillAmount = static_cast<float>(match_->frame() - start) / static_cast<float>(frames);
    double played = 0, total = 0;
    const std::vector<double>& times = match_->replay().frameTimes;
    for (std::size_t f = start; f < times.size(); ++f) {
        (f < match_->frame() ? played : total) += times[f];
    }
    // Until here total held only the time still to play. Frame times 0.5, 0.5 and 1 with two
    // frames played give "0:01 / 0:02".
    total += played;
    const MatchReport score = match_->Report();
    status_->text = std::string(paused_ ? "Paused" : "Replay") + "  " + SpeedName(speed()) + "   " +
                    Clock(played) + " / " + Clock(total) + "   frame " +
                    std::to_string(match_->frame() - start) + "   " +
                    std::to_string(score.playerScore) + "-" + std::to_string(score.enemyScore);
}

bool ReplayWatcher::OnBar(Vec2 pixels) const {
    platform::CanvasLayout layout(match_->engine().screenSize());
    return platform::CanvasLayout::RectOf(layout.PlacementOf(*bar_), kBarHitSize).Contains(pixels);
}

// With the track's left edge at pixel 90 and a width of 900, pixel 540 gives 0.5. Places beyond
// the ends give 0 or 1.
float ReplayWatcher::BarShare(Vec2 pixels) const {
    platform::CanvasLayout layout(match_->engine().screenSize());
    const Rect2 track = platform::CanvasLayout::RectOf(layout.PlacementOf(*bar_), kBarSize);
    return std::clamp((pixels.x - track.xMin) / track.width, 0.0f, 1.0f);
}

// Touches act as the left mouse button, whichever finger they come from.
void ReplayWatcher::TouchDown(int, Vec2 position) {
    MouseDown(0, position);
}
void ReplayWatcher::TouchMove(int, Vec2 position) {
    MouseMove(position);
}
void ReplayWatcher::TouchUp(int, Vec2 position) {
    MouseUp(0, position);
}

void ReplayWatcher::MouseDown(int button, Vec2 position) {
    if (button == 0 && OnBar(position)) {
        dragging_ = true;
        SeekTo(BarShare(position));
    }
}

// Once a drag has begun on the bar, it goes on even when the pointer leaves the bar.
void ReplayWatcher::MouseMove(Vec2 position) {
    if (dragging_) {
        SeekTo(BarShare(position));
    }
}

void ReplayWatcher::MouseUp(int button, Vec2 position) {
    if (button == 0 && dragging_) {
        dragging_ = false;
        SeekTo(BarShare(position));
    }
}

void ReplayWatcher::KeyDown(platform::Key key) {
    using platform::Key;
    switch (key) {
        case Key::Space:
            TogglePause();
            break;
        case Key::RightArrow:
            StepOneFrame();
            break;
        case Key::UpArrow:
            SetSpeed(speedIndex_ + 1);
            break;
        case Key::DownArrow:
            SetSpeed(speedIndex_ - 1);
            break;
        case Key::Escape:
            // The loop tests this flag before its next pass, so the current one is still finished.
            leave_ = true;
            break;
        default:
            // Digit1 gives index 0 and Digit3 index 2, which needs the digit keys to be
            // consecutive in the enum.
            if (key >= Key::Digit1 && key <= Key::Digit5) {
                SetSpeed(static_cast<int>(key) - static_cast<int>(Key::Digit1));
            }
    }
}

}  // namespace kickrally
