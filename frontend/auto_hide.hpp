#pragma once
// Hides its object a moment after it is shown: a praise message stays up for a second, then
// clears the view until the next hit.

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace kickrally {

class AutoHide : public platform::Component {
  public:
    float seconds = 1.2f;

    void OnEnable() override;

  private:
    platform::Routine HideLater();
};

}  // namespace kickrally
