#pragma once
// A headless engine with its own temporary data folder and a quiet console, for the camera's and
// the tweens' tests. The game's events are process-wide: each test builds its components anew,
// and they leave those events as they are destroyed with the engine.

#include <gtest/gtest.h>
#include <stdlib.h>
#include "tests/support/engine_test.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/math.hpp"

namespace kickrally::camera_test {

using platform::Quat;
using platform::Vec3;

class CameraTest : public test_support::EngineTest {
  protected:
    CameraTest() : EngineTest({.folderPrefix = "kickrally-camera"}) {}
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
