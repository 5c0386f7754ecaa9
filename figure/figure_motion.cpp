/*
 * Evaluates a motion at a moment, either by calling its cycle or by finding the two keys around
 * the time and blending their poses. A cycle takes precedence over keys, and a motion with neither
 * gives the default pose.
 */
#include "figure/figure_motion.hpp"

#include <utility>

#include "platform/math.hpp"

namespace kickrally {

namespace {

// Settles into and out of held keys; speeds into a swift key and out of it again.
float Ease(float t, bool fromSwift, bool toSwift) {
    // All four curves run from 0 to 1 and differ in their end speeds: halfway, t * t gives 0.25
    // and its reverse 0.75. Both have slope 2 at the swift key, so a strike does not stall there.
    if (fromSwift && toSwift) {
        return t;
    }
    if (toSwift) {
        return t * t;
    }
    if (fromSwift) {
        return 1 - (1 - t) * (1 - t);
    }
    return t * t * (3 - 2 * t);
}

}  // namespace

FigureMotion FigureMotion::Keyed(std::vector<Key> keys, float contact) {
    FigureMotion motion;
    motion.keys_ = std::move(keys);
    motion.contact_ = contact;
    return motion;
}

FigureMotion FigureMotion::Cycling(Cycle cycle) {
    FigureMotion motion;
    motion.cycle_ = cycle;
    return motion;
}

float FigureMotion::EventTime(const platform::AnimatorState& state, std::string_view function,
                              float fallback) {
    for (const platform::ClipEvent& event : state.events) {
        if (event.function == function) {
            return event.time;
        }
    }
    return fallback;
}

FigurePose FigureMotion::At(const Moment& moment) const {
    if (cycle_) {
        return cycle_(moment);
    }
    if (keys_.empty()) {
        return {};
    }
    if (moment.time <= keys_.front().time) {
        return keys_.front().pose;
    }
    // Picks the first key later than the time, so the chosen span always has a length above zero,
    // even where two keys share a time.
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (moment.time < keys_[i].time) {
            return Between(keys_[i - 1], keys_[i], moment.time);
        }
    }
    return keys_.back().pose;
}

FigurePose FigureMotion::Between(const Key& from, const Key& to, float time) const {
    float t = platform::mathf::InverseLerp(from.time, to.time, time);
    return FigurePose::Lerp(from.pose, to.pose, Ease(t, from.swift, to.swift));
}

}  // namespace kickrally
