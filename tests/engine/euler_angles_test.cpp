// Turns to and from Euler angles take short cuts (an axis at zero, only the axes a caller
// reads). Seeded matches and recorded replays depend on every bit of these numbers, so each
// short cut must give exactly what the whole computation gives.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.hpp"

using platform::Quat;
using platform::Vec3;

namespace {

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Angles with zeros of both signs, quarter and half turns, the poles and just off them.
std::vector<Vec3> Angles() {
    const float values[] = {0.0f, -0.0f, 12.5f, -37.0f, 89.99f, 90.0f, -90.0f, 180.0f, 271.3f};
    std::vector<Vec3> angles;
    for (float x : values) {
        for (float y : values) {
            for (float z : values) {
                angles.push_back({x, y, z});
            }
        }
    }
    return angles;
}

TEST(EulerTurns, AnAxisAtZeroGivesTheBitsTheLibrarysSineAndCosineGive) {
    const float half = platform::mathf::kDeg2Rad * 0.5f;
    for (Vec3 a : Angles()) {
        const float sx = std::sin(a.x * half), cx = std::cos(a.x * half);
        const float sy = std::sin(a.y * half), cy = std::cos(a.y * half);
        const float sz = std::sin(a.z * half), cz = std::cos(a.z * half);
        const Quat expected = Quat{cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                                   cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz}
                                  .Normalized();
        const Quat q = Quat::Euler(a);
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        EXPECT_EQ(Bits(q.x), Bits(expected.x));
        EXPECT_EQ(Bits(q.y), Bits(expected.y));
        EXPECT_EQ(Bits(q.z), Bits(expected.z));
        EXPECT_EQ(Bits(q.w), Bits(expected.w));
    }
}

TEST(EulerTurns, TheAxesAskedForAreThoseOfTheWholeConversionAndTheOthersZero) {
    const Quat::EulerAxes masks[] = {
        {.x = false}, {.z = false}, {.x = false, .y = false}, {.y = false}, {}};
    for (Vec3 a : Angles()) {
        const Quat q = Quat::Euler(a);
        const Vec3 whole = q.EulerAngles();
        for (const Quat::EulerAxes& mask : masks) {
            const Vec3 part = q.EulerAngles(mask);
            SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z << " axes "
                                            << mask.x << mask.y << mask.z);
            EXPECT_EQ(Bits(part.x), Bits(mask.x ? whole.x : 0.0f));
            EXPECT_EQ(Bits(part.y), Bits(mask.y ? whole.y : 0.0f));
            EXPECT_EQ(Bits(part.z), Bits(mask.z ? whole.z : 0.0f));
        }
    }
}

}  // namespace
