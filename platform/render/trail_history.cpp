/*
 * Keeps positions in order of time, dropping expired ones from the front but leaving at least the
 * newest.
 */
#include "platform/render/trail_history.hpp"

namespace platform {

void TrailHistory::Record(Vec3 position, float now, float lifetime) {
    if (!samples_.empty() && samples_.back().time >= now) {
        samples_.back().position = position;
    } else {
        samples_.push_back({position, now});
    }
    while (samples_.size() > 1 && samples_.front().time < now - lifetime) {
        samples_.pop_front();
    }
}

}  // namespace platform
