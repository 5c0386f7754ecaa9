/*
 * Samples a keyframed curve at a given time. The samplers first ask SpanAt for the two keys around
 * the time and the fraction between them, then take one optional value from those keys, with a
 * neutral default where it is unset. The constructor refuses an empty key list, because SpanAt and
 * the header's front() calls rely on a first key.
 */
#include "platform/animation/clip_curve.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

ClipCurve::ClipCurve(std::string object, std::vector<CurveKey> keys)
    : object_(std::move(object)), keys_(std::move(keys)) {
    if (keys_.empty()) {
        throw std::invalid_argument("a clip curve needs at least one key");
    }
}

ClipCurve::Span ClipCurve::SpanAt(float time) const {
    // Finds the first key later than `time`, so a time equal to a key's starts the span at that
    // key. With keys at 1 and 3, time 1.5 gives t = 0.25. Since from.time <= time < after->time,
    // the divisor below is above zero.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const CurveKey& key) { return t < key.time; });
    if (after == keys_.begin()) {
        return {&keys_.front(), &keys_.front(), 0};
    }
    if (after == keys_.end()) {
        return {&keys_.back(), &keys_.back(), 0};
    }
    const CurveKey& from = *(after - 1);
    return {&from, &*after, (time - from.time) / (after->time - from.time)};
}

Vec3 ClipCurve::PositionAt(float time) const {
    const Span span = SpanAt(time);
    return Vec3::Lerp(span.from->position.value_or(Vec3{}), span.to->position.value_or(Vec3{}),
                      span.t);
}

Quat ClipCurve::RotationAt(float time) const {
    const Span span = SpanAt(time);
    return Quat::Slerp(span.from->rotation.value_or(Quat{}), span.to->rotation.value_or(Quat{}),
                       span.t);
}

Vec3 ClipCurve::ScaleAt(float time) const {
    const Span span = SpanAt(time);
    return Vec3::Lerp(span.from->scale.value_or(Vec3::One()), span.to->scale.value_or(Vec3::One()),
                      span.t);
}

Rgba ClipCurve::ColorAt(float time) const {
    const Span span = SpanAt(time);
    return Rgba::Lerp(span.from->color.value_or(Rgba::White()),
                      span.to->color.value_or(Rgba::White()), span.t);
}

float ClipCurve::AlphaAt(float time) const {
    const Span span = SpanAt(time);
    return mathf::Lerp(span.from->alpha.value_or(1), span.to->alpha.value_or(1), span.t);
}

bool ClipCurve::ActiveAt(float time) const {
    return SpanAt(time).from->active.value_or(true);
}

}  // namespace platform
