#pragma once
// The special-kick meter: good hits fill it, and a full meter turns the user's next hit into the
// special kick.

#include "platform/component.hpp"

namespace kickrally {

class SpecialController : public platform::Component {
public:
    // True while the user's special kick is active.
    static inline bool specialEnable = false;
};

}  // namespace kickrally
