#pragma once
// A test with one headless engine at 60 virtual frames a second, writing into a folder of its
// own, with the console quiet; the game's process-wide records are forgotten as it shuts down.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/game_memory.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace test_support {

class HeadlessEngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessEngineTest(const std::string& prefix = "kickrally-test") : folder_(prefix) {}

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        RestartEngine();
    }

    // A new engine on the same data folder, as the next start of the game finds it.
    void RestartEngine() {
        engine_.reset();
        platform::EngineOptions options;
        options.dataFolder = folder_.Path();
        options.virtualFrameTime = kFrame;
        engine_ = std::make_unique<platform::Engine>(options);
        kickrally::GameMemory::Register(*engine_);
    }

    void TearDown() override {
        engine_.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    platform::Engine& engine() { return *engine_; }
    float now() const { return engine_->clock().time(); }

  private:
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace test_support
