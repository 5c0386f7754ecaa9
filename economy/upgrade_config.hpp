#pragma once
// Designer data of one upgrade on sale: how much bonus and how much price each level adds.
// Loaded from data/upgrades.json and checked once; the level and the price of the next level
// are run-time state kept here by the upgrade screen.

#include <filesystem>
#include <vector>

#include "economy/upgrade_type.hpp"
#include "foundation/shared_types.hpp"

namespace kickrally {

struct UpgradeConfig {
    UpgradeType upgradeType = UpgradeType::Speed;
    // A fraction of the base value added per level (0.05 is five per cent more per level).
    float percentageIncrementPerLevel = 0;
    int priceIncrementPerLevel = 0;
    // The last level on sale; the card shows it reached and sells no further level.
    int maxLevel = 25;
    // Recomputed at run time from the stored level.
    int currentPrice = 0;
    int currentLevel = 1;

    // Sets the level and the price of the next one: L × priceIncrementPerLevel, held at the end
    // of int's range rather than wrapping for a level no player reaches.
    void SetLevel(int level);
    // Writes level × percentageIncrementPerLevel into this type's field of `upgrade`.
    void ApplyTo(Upgrade& upgrade) const;
    bool AtMaxLevel() const { return currentLevel >= maxLevel; }
};

// The upgrades on sale, in the order their cards are shown. Throws platform::DataError naming
// the file, the field and the reason; each type may be listed once.
std::vector<UpgradeConfig> ReadUpgradesAsset(const std::filesystem::path& file);

}  // namespace kickrally
