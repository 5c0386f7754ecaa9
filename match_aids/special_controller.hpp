#pragma once
// The special-kick meter: good hits fill it, and a full meter turns the user's next hit into the
// special kick.

#include <functional>

#include "foundation/events.hpp"
#include "platform/component.hpp"

namespace kickrally {

class SpecialController : public platform::Component {
public:
    // True while the user's special kick is active.
    static inline bool specialEnable = false;
    // Adds one hit to the meter; fills it at once.
    static inline Event<void()> incraseSpecialBar;
    static inline Event<void()> fillSpecialBar;
    // True when the meter is full: the user's next counted hit is the special kick.
    static inline std::function<bool()> willEnableSpecialInNextHit;

    static bool SpecialInNextHit() {
        return willEnableSpecialInNextHit && willEnableSpecialInNextHit();
    }
};

}  // namespace kickrally
