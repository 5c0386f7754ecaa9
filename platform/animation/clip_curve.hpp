#pragma once
// A keyframed path of one child object of the animated object over a clip: the juggled fake
// ball of a control, the body of a dive, a screen that slides in, a label that pops, a panel that
// fades and switches off. Values between keys are interpolated linearly (activation steps: it
// holds the last key's until the next), and before the first key or after the last the nearest
// key holds.

#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace platform {

// Where the child is and how it looks at one moment of the clip: its place, turn and size
// relative to its parent, the colour of its pictures and texts, its alpha, whether it is on.
struct CurveKey {
    float time = 0;  // seconds into the clip
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::optional<Rgba> color;
    std::optional<float> alpha;
    std::optional<bool> active;
};

class ClipCurve {
  public:
    // `keys` are in increasing time and all set the same values.
    ClipCurve(std::string object, std::vector<CurveKey> keys);

    // The name of the child object the curve moves (searched below the animated object).
    const std::string& object() const { return object_; }
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool movesPosition() const { return keys_.front().position.has_value(); }
    bool movesRotation() const { return keys_.front().rotation.has_value(); }
    bool movesScale() const { return keys_.front().scale.has_value(); }
    bool tints() const { return keys_.front().color.has_value(); }
    bool fades() const { return keys_.front().alpha.has_value(); }
    bool switches() const { return keys_.front().active.has_value(); }

    Vec3 PositionAt(float time) const;
    Quat RotationAt(float time) const;
    Vec3 ScaleAt(float time) const;
    Rgba ColorAt(float time) const;
    float AlphaAt(float time) const;
    // The last key's at or before `time` (the first key's before it).
    bool ActiveAt(float time) const;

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
