#pragma once
// The tutorial that shows a first-time player the swipe and guides the first return.

#include "platform/component.hpp"

namespace kickrally {

class TutorialManager : public platform::Component {
  public:
    // Whether each tutorial has been completed.
    static inline bool didFirstSwipe = false;
    static inline bool didFirstReturn = false;
};

}  // namespace kickrally
