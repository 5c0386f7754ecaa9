#pragma once
// The one engine of a test: headless at 60 virtual frames a second, writing into a folder of its
// own, with the console quiet. By default the game's process-wide records are forgotten as the
// engine shuts down, as the game's own engine has them forgotten; a test may also ask for a
// window to draw in (it is skipped where there is no display: run it under xvfb-run).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/game_memory.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/window/window.hpp"
#include "tests/support/temp_folder.hpp"

namespace test_support {

struct EngineSetup {
    std::string folderPrefix = "kickrally-test";
    // Real seconds per frame of the virtual clock.
    double frameTime = 1.0 / 60.0;
    platform::Vec2 screenSize{1080, 1920};
    // Whether the engine keeps its settings store and log in the test's folder.
    bool dataFolder = true;
    // Whether the game's process-wide records are forgotten as each engine shuts down.
    bool gameMemory = true;
    // Whether the engine runs as the game's window does, off the virtual clock.
    bool headless = true;
    // Whether a window of kWindowWidth x kWindowHeight points is opened to draw in.
    bool window = false;
};

inline constexpr int kWindowWidth = 540, kWindowHeight = 960;

// An engine as `setup` asks for, keeping its files in `folder`.
inline std::unique_ptr<platform::Engine> StartEngine(const std::filesystem::path& folder,
                                                     const EngineSetup& setup = {}) {
    platform::EngineOptions options;
    if (setup.dataFolder) {
        options.dataFolder = folder;
    }
    options.virtualFrameTime = setup.frameTime;
    options.screenSize = setup.screenSize;
    options.headless = setup.headless;
    auto engine = std::make_unique<platform::Engine>(options);
    if (setup.gameMemory) {
        kickrally::GameMemory::Register(*engine);
    }
    return engine;
}

// A window whose drawn pixels a test reads back: it keeps the size it asks for.
inline std::unique_ptr<platform::Window> OpenTestWindow(platform::Engine& engine,
                                                        std::string& whyNot) {
    platform::WindowOptions window;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    window.resizable = false;
    window.vsync = false;
    window.fitToDisplay = false;
    return platform::Window::Open(engine, window, whyNot);
}

class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit EngineTest(EngineSetup setup = {}) : folder(setup.folderPrefix), setup_(setup) {
        platform::Log::SetConsoleEnabled(false);
        StartEngine();
    }
    ~EngineTest() override {
        StopEngine();
        platform::Log::SetConsoleEnabled(true);
    }

    void SetUp() override {
        if (setup_.window && !window_) {
            GTEST_SKIP() << whyNoWindow_;
        }
    }
    void TearDown() override { StopEngine(); }

    // Ends this run of the game; the records are forgotten, the folder is kept.
    void StopEngine() {
        window_.reset();
        engine_.reset();
    }
    // The next run of the game on the same folder, as the next start finds it.
    void StartEngine() {
        StopEngine();
        engine_ = test_support::StartEngine(folder.Path(), setup_);
        if (setup_.window) {
            window_ = OpenTestWindow(*engine_, whyNoWindow_);
        }
    }
    void RestartEngine() { StartEngine(); }

    platform::Engine& engine() { return *engine_; }
    bool running() const { return engine_ != nullptr; }
    float now() const { return engine_->clock().time(); }
    platform::SceneObject& Create(const std::string& name,
                                  platform::SceneObject* parent = nullptr) {
        return engine_->CreateObject(name, parent);
    }

    TempFolder folder;

  private:
    EngineSetup setup_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Window> window_;
    std::string whyNoWindow_;
};

}  // namespace test_support
