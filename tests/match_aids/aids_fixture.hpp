#pragma once
// A headless engine with its own temporary data folder and a quiet console, for the match aids'
// tests. The game's events are process-wide: each test builds its components anew, and they
// leave those events as they destroy with the engine.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace kickrally::aids_test {

class AidsTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickrally-aids-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        platform::EngineOptions options;
        options.dataFolder = folder_;
        options.virtualFrameTime = kFrame;
        engine_ = std::make_unique<platform::Engine>(options);
    }

    void TearDown() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        platform::Log::SetConsoleEnabled(true);
    }

    platform::Engine& engine() { return *engine_; }
    // Where the player stands on the tournament ladder, as the ladder saves it.
    void PlaceOnLadder(int tournamentId, int matchId) {
        engine_->settings().SetInt("tournamentId", tournamentId);
        engine_->settings().SetInt("matchId", matchId);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace kickrally::aids_test
