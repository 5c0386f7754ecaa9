#include "platform/render/mesh_detail.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math.hpp"

namespace platform {
namespace {

constexpr int kSegments[MeshDetail::kLevels] = {8, 12, 16, 24};
constexpr int kBands[MeshDetail::kLevels] = {2, 3, 4, 8};
// How far a polygon's edge may fall inside the circle it stands for.
constexpr float kMaxOutlineErrorPixels = 0.5f;

int Clamped(int level) {
    return std::clamp(level, 0, MeshDetail::kFull);
}

}  // namespace

int MeshDetail::RoundSegments(int level) {
    return kSegments[Clamped(level)];
}

int MeshDetail::HemisphereBands(int level) {
    return kBands[Clamped(level)];
}

int MeshDetail::ForScreenDiameter(float pixels) {
    float radius = 0.5f * pixels;
    for (int level = 0; level < kFull; ++level) {
        float sagitta = radius * (1 - std::cos(mathf::kPi / static_cast<float>(kSegments[level])));
        if (sagitta <= kMaxOutlineErrorPixels) {
            return level;
        }
    }
    return kFull;
}

float MeshDetail::ScreenDiameter(float radius, float distance, float fieldOfViewDegrees,
                                 float screenHeight) {
    // With the eye inside it, the shape fills the screen.
    float depth = distance - radius;
    if (depth <= 0) {
        return screenHeight;
    }
    float halfView = std::tan(0.5f * fieldOfViewDegrees * mathf::kDeg2Rad);
    return radius * screenHeight / (depth * halfView);
}

}  // namespace platform
