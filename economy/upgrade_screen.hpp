#pragma once
// The upgrade screen: buys levels of walking speed, shot strength and special gain with coins,
// keeps the levels, and announces the bonus they give to the ball, the user's character and
// the special meter.

#include <vector>

#include "economy/upgrade_config.hpp"
#include "economy/upgrade_view.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/weak_ref.hpp"

namespace kickrally {

class UpgradeScreen : public platform::Component {
  public:
    static inline Event<void(Upgrade)> onUpgradeBought;

    // Set in the scene: the upgrades on sale and their cards, entry i showing upgrade i.
    std::vector<UpgradeConfig> upgrades;
    std::vector<UpgradeView*> upgradeViews;

    Upgrade currentUpgrade = Upgrade::zero();
    bool upgradesSet = false;

    // Loads the levels on the first call; every call announces the bonus in force.
    void SetupUpgrades();
    // A press on a card: buys its next level if the coins cover the price.
    void UpgradeViewClicked(UpgradeView* view, UpgradeConfig* config);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void LoadLevel(UpgradeConfig& config);
    bool Purchase(UpgradeConfig& config, int level);

    bool activated_ = false;
    // The cards this screen listens to, by handle: a card may be destroyed before the screen.
    std::vector<platform::WeakRef<UpgradeView>> listenedViews_;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { onUpgradeBought.Clear(); }};
};

}  // namespace kickrally
