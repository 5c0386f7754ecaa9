#pragma once
// The versus screen that introduces each match's opponent before play starts.

#include "foundation/events.hpp"
#include "platform/component.hpp"

namespace kickrally {

class VersusScreen : public platform::Component {
  public:
    static inline Event<void()> onShowVersus;
    static inline Event<void()> onTapToPlay;
};

}  // namespace kickrally
