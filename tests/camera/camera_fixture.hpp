#pragma once
// A headless engine with its own temporary data folder and a quiet console, for the camera's and
// the tweens' tests. The game's events are process-wide: each test builds its components anew,
// and they leave those events as they are destroyed with the engine.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/math.hpp"

namespace kickrally::camera_test {

using platform::Quat;
using platform::Vec3;

class CameraTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickrally-camera-XXXXXX").string();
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
    float now() const { return engine_->clock().time(); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
};

// Positions within a thousandth of a unit, rotations within a tenth of a degree.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectSameRotation(Quat actual, Quat expected, float degrees = 0.1f) {
    EXPECT_LT(Quat::Angle(actual, expected), degrees);
}

}  // namespace kickrally::camera_test
