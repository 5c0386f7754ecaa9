#pragma once
// A keyframed path of one child object of the animated character over a clip: the juggled fake
// ball of a control, the body of a dive. Values between keys are interpolated linearly, and
// before the first key or after the last the nearest key holds.

#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace platform {

// Where the child is at one moment of the clip, relative to its parent.
struct CurveKey {
    float time = 0;  // seconds into the clip
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

class ClipCurve {
  public:
    // `keys` are in increasing time and all set the same values (position, rotation or both).
    ClipCurve(std::string object, std::vector<CurveKey> keys);

    // The name of the child object the curve moves (searched below the animated object).
    const std::string& object() const { return object_; }
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool movesPosition() const { return keys_.front().position.has_value(); }
    bool movesRotation() const { return keys_.front().rotation.has_value(); }

    Vec3 PositionAt(float time) const;
    Quat RotationAt(float time) const;

  private:
    struct Span {
        const CurveKey* from;
        const CurveKey* to;
        float t;
    };
    Span SpanAt(float time) const;

    std::string object_;
    std::vector<CurveKey> keys_;
};

}  // namespace platform
