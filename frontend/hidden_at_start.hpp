#pragma once
// Hides a long-lived screen once everything on it has woken: the screen is made active, so that
// its components set themselves up (and answer queries) from the start, and shows only when
// opened.

#include "platform/component.hpp"

namespace kickrally {

class HiddenAtStart : public platform::Component {
  public:
    void Start() override;
};

}  // namespace kickrally
