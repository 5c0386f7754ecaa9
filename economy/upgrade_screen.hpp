#pragma once
// The upgrade screen: buys levels of walking speed, shot strength and special gain with coins,
// and announces the bonuses they give.

#include "foundation/events.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

class UpgradeScreen : public platform::Component {
  public:
    static inline Event<void(Upgrade)> onUpgradeBought;
};

}  // namespace kickrally
