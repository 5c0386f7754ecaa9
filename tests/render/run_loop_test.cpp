// The one frame loop: headless counts, falling back when there is no display, screenshots.

#include "platform/window/run_loop.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include <stb/stb_image.h>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/window/window.hpp"
#include "tests/support/temp_folder.hpp"

namespace render_test {
namespace {

using namespace platform;

// Unsets the variables that name a display for one test, and puts them back.
class NoDisplay {
  public:
    // Each value is copied before its variable is unset, since the pointer from getenv need not
    // outlive that. A variable that was not set is kept as nullopt, which differs from one set to
    // an empty string.
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Runs on early returns from a failed ASSERT too. Entries match kNames by index, and variables
    // that were unset before stay unset.
    ~NoDisplay() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            }
        }
    }

  private:
    // SDL_VIDEODRIVER is among them because SDL would otherwise try the driver it names, whatever
    // the display variables say.
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
};

// Gathers log lines with their levels while the console is quiet. Each test makes its own Engine,
// so frame counts and quit requests do not carry over.
class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        listener_ = Log::Subscribe(
            [this](const std::string& message, const std::string& context, LogLevel level) {
                // Message and context are joined into one string, so Logged finds a word in
                // either.
                lines_.push_back({level, message + " (" + context + ")"});
            });
    }
    void TearDown() override {
        Log::Unsubscribe(listener_);
        Log::SetConsoleEnabled(true);
    }

    // The level must match exactly, while the text need only contain the part given.
    bool Logged(LogLevel level, const std::string& part) const {
        for (const auto& [l, text] : lines_) {
            if (l == level && text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Opens a real window to find out. The window is dropped at the end of the statement, before
    // the test's run opens its own.
    static bool DisplayAvailable(Engine& engine) {
        std::string whyNot;
        return Window::Open(engine, {}, whyNot) != nullptr;
    }

    // The ball shares the camera's x and height and stands 5 units ahead, so it lands in the
    // middle of the picture with background around it.
    static void BuildBall(Engine& engine) {
        SceneObject& eye = engine.CreateObject("Camera");
        eye.SetPosition({0, 1, -5});
        eye.AddComponent<Camera>();
        SceneObject& ball = engine.CreateObject("Ball");
        ball.SetPosition({0, 1, 0});
        ball.AddComponent<MeshRenderer>().mesh = ProceduralMesh::Sphere();
    }

    test_support::TempFolder folder_{"kickrally-render"};
    Log::ListenerId listener_ = 0;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Plays the user at the window: on one frame it puts an SDL event in the window's queue, and it
// notes what the game's input says on the frames after.
class WindowUser : public Component {
  public:
    // The frame whose Update queues the event. The pointer is parked one frame earlier, so this
    // must leave room for a frame before it.
    int atFrame = 2;
    SDL_Event event{};
    bool sawLeftButton = false;
    Vec2 mouse;

    void Update() override {
        if (Time::frameCount() == atFrame - 1) {
            // The display's one pointer is shared with the windows of tests running beside this
            // one; parked in the screen's corner, away from the centred window, it sends this
            // window no motion of its own to overwrite the pushed press's position.
            SDL_WarpMouseGlobal(0, 0);
        }
        if (Time::frameCount() == atFrame) {
            // SDL copies the event into its queue, and the window sees it when it next reads that
            // queue.
            SDL_PushEvent(&event);
        }
        // Only the press frame: the shared virtual display may move the real pointer later.
        if (Input::GetMouseButtonDown(0)) {
            sawLeftButton = true;
            mouse = Input::mousePosition();
        }
    }
};

TEST_F(RunLoopTest, HeadlessRunsExactlyTheRequestedFrames) {
    Engine engine;
    LoopOptions options;
    // Headless is the default here; tests that want a window without a screenshot turn it off.
    options.frames = 7;
    EXPECT_EQ(RunLoop(engine, options), 0);
    EXPECT_EQ(engine.clock().frameCount(), 7);
}

TEST_F(RunLoopTest, HeadlessStopsWhenTheGameQuits) {
    Engine engine;
    LoopOptions options;
    options.frames = 100;
    // Asked for before the run, so the loop has to look for it before its first frame: the count
    // stays 0 and the result is still success.
    engine.RequestQuit();
    EXPECT_EQ(RunLoop(engine, options), 0);
    EXPECT_EQ(engine.clock().frameCount(), 0);
}

TEST_F(RunLoopTest, WithoutADisplayWindowOpeningSaysWhy) {
    // Must come before anything that opens a window, and as a local it restores the variables when
    // the test ends.
    NoDisplay noDisplay;
    Engine engine;
    std::string whyNot;
    EXPECT_EQ(Window::Open(engine, {}, whyNot), nullptr);
    EXPECT_NE(whyNot.find("DISPLAY"), std::string::npos) << whyNot;
}

TEST_F(RunLoopTest, WindowedRunWithoutADisplayFallsBackToHeadless) {
    NoDisplay noDisplay;
    Engine engine;
    LoopOptions options;
    options.headless = false;
    options.frames = 5;
    EXPECT_EQ(RunLoop(engine, options), 0);
    EXPECT_EQ(engine.clock().frameCount(), 5);
    // Losing the window is a warning, not a failure: the run returns 0 and plays all 5 frames.
    EXPECT_TRUE(Logged(LogLevel::Warning, "Running headless"));
}

TEST_F(RunLoopTest, ScreenshotWithoutADisplayFailsNamingTheFile) {
    NoDisplay noDisplay;
    Engine engine;
    LoopOptions options;
    options.screenshot = ScreenshotRequest{3, folder_.Path() / "shot.png"};
    // Unlike a plain windowed run, this one cannot fall back to headless, which would leave no
    // picture to save, so it returns 1.
    EXPECT_EQ(RunLoop(engine, options), 1);
    EXPECT_TRUE(Logged(LogLevel::Error, "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "shot.png"));
}

TEST_F(RunLoopTest, ScreenshotIsWrittenAfterItsFramesAndIsNotBlank) {
    Engine engine;
    if (!DisplayAvailable(engine)) {
        GTEST_SKIP() << "no display";
    }
    BuildBall(engine);
    std::filesystem::path file = folder_.Path() / "shot.png";
    LoopOptions options;
    options.window.vsync = false;
    // Keeps the window from being fitted to the display, since the picture's size is checked
    // against 540 x 960 below.
    options.window.fitToDisplay = false;
    options.screenshot = ScreenshotRequest{3, file};
    ASSERT_EQ(RunLoop(engine, options), 0);
    EXPECT_EQ(engine.clock().frameCount(), 3);
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for three channels whatever the file stores, which the loop's step of 3
    // relies on.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    int differing = 0;
    // Starts at the second pixel, because the first is the reference. Comparing red and green is
    // enough to tell ball from sky.
    for (int i = 3; i < width * height * 3; i += 3) {
        differing += pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] ? 1 : 0;
    }
    stbi_image_free(pixels);
    // The ball covers part of the sky.
    EXPECT_GT(differing, width * height / 100);
}

TEST_F(RunLoopTest, WindowInputReachesTheGameWithYUp) {
    Engine engine;
    if (!DisplayAvailable(engine)) {
        GTEST_SKIP() << "no display";
    }
    auto& user = engine.CreateObject("User").AddComponent<WindowUser>();
    user.event.type = SDL_MOUSEBUTTONDOWN;
    user.event.button.button = SDL_BUTTON_LEFT;
    user.event.button.x = 100;
    user.event.button.y = 60;
    LoopOptions options;
    options.headless = false;
    options.window.vsync = false;
    options.window.fitToDisplay = false;
    options.frames = 5;
    ASSERT_EQ(RunLoop(engine, options), 0);
    EXPECT_TRUE(user.sawLeftButton);
    Vec2 screen = engine.screenSize();
    EXPECT_NEAR(user.mouse.x, 100 * screen.x / 540, 1e-3f);
    // SDL counts y down from the top of the window and the game counts it up from the bottom, in
    // units of its own screen size. On a screen of 1080 x 1920, the press at (100, 60) would
    // arrive as (200, 1800).
    EXPECT_NEAR(user.mouse.y, screen.y - 60 * screen.y / 960, 1e-3f);
}

TEST_F(RunLoopTest, ClosingTheWindowEndsTheRun) {
    Engine engine;
    if (!DisplayAvailable(engine)) {
        GTEST_SKIP() << "no display";
    }
    engine.CreateObject("User").AddComponent<WindowUser>().event.type = SDL_QUIT;
    LoopOptions options;
    options.headless = false;
    options.window.vsync = false;
    options.window.fitToDisplay = false;
    options.frames = 100;
    ASSERT_EQ(RunLoop(engine, options), 0);
    EXPECT_TRUE(engine.quitRequested());
    // The close event is queued during frame 2 and ends the run before a third frame counts, far
    // short of the 100 allowed.
    EXPECT_EQ(engine.clock().frameCount(), 2);
}

TEST_F(RunLoopTest, ScreenshotIntoAMissingFolderFailsAndKeepsNothing) {
    Engine engine;
    if (!DisplayAvailable(engine)) {
        GTEST_SKIP() << "no display";
    }
    // The folder is left uncreated on purpose, so the picture is drawn but cannot be written.
    std::filesystem::path file = folder_.Path() / "missing" / "shot.png";
    LoopOptions options;
    options.window.vsync = false;
    options.window.fitToDisplay = false;
    options.screenshot = ScreenshotRequest{1, file};
    EXPECT_EQ(RunLoop(engine, options), 1);
    EXPECT_TRUE(Logged(LogLevel::Error, file.string()));
    // A failed save also asks the engine to quit, besides giving the result of 1 and an error
    // naming the file.
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace render_test
