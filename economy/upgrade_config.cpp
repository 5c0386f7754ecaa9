/*
 * Reads the upgrade catalogue into configs and works out, from a level, what an upgrade costs and
 * gives. Reading sets the type, the rates and the top level but not the current level, so SetLevel
 * has to run before currentPrice and the bonus written by ApplyTo reflect a player's progress.
 */
#include "economy/upgrade_config.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/data_file.hpp"

namespace kickrally {

void UpgradeConfig::SetLevel(int level) {
    currentLevel = level;
    // Multiplied in 64 bits and then capped, because level is not checked against maxLevel here:
    // level 3 at 50 gives 150, while level 30000 at 100000 would be 3000000000 and is held at
    // int's maximum.
    long long price = static_cast<long long>(level) * priceIncrementPerLevel;
    currentPrice = static_cast<int>(std::min<long long>(price, std::numeric_limits<int>::max()));
}

// Assigns rather than adds, so applying a config twice gives no double bonus, and configs of
// different types can fill one Upgrade in turn. At 0.05 per level, level 4 writes 0.2.
void UpgradeConfig::ApplyTo(Upgrade& upgrade) const {
    float bonus = percentageIncrementPerLevel * static_cast<float>(currentLevel);
    switch (upgradeType) {
        case UpgradeType::Speed:
            upgrade.speedIncreasePercentage = bonus;
            break;
        case UpgradeType::Strength:
            upgrade.strengthIncreasePercentage = bonus;
            break;
        case UpgradeType::Special:
            upgrade.specialGainIncreasePercentage = bonus;
            break;
    }
}

namespace {

using platform::AtLeast;
using platform::Between;
using platform::DataReader;

// Far beyond what a ladder pays for, and a price that stays well inside int's range.
constexpr int kMaxPriceIncrement = 100000;
constexpr int kMaxLevel = 1000;

UpgradeConfig ReadUpgrade(const DataReader& entry) {
    UpgradeConfig config;
    config.upgradeType = entry.Enum<UpgradeType>("upgradeType", kUpgradeTypeNames);
    // A fraction per level: a whole 1 would already double the walking speed at level 1.
    config.percentageIncrementPerLevel = entry.Float("percentageIncrementPerLevel", AtLeast(0));
    // AtLeast(0) sets only the lower bound, so the upper one is checked here; exactly 1 passes and
    // 1.5 is refused.
    if (config.percentageIncrementPerLevel > 1) {
        entry.Fail("percentageIncrementPerLevel",
                   "must be at most 1, a fraction of the base value per level (got " +
                       std::to_string(config.percentageIncrementPerLevel) + ")");
    }
    config.priceIncrementPerLevel =
        entry.Int("priceIncrementPerLevel", Between(1, kMaxPriceIncrement));
    config.maxLevel = entry.Int("maxLevel", Between(1, kMaxLevel));
    entry.RejectUnknownFields();
    return config;
}

}  // namespace

std::vector<UpgradeConfig> ReadUpgradesAsset(const std::filesystem::path& file) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    std::vector<UpgradeConfig> upgrades;
    for (const DataReader& entry : root.Objects("upgrades", 1)) {
        UpgradeConfig config = ReadUpgrade(entry);
        // Compares with the entries accepted so far; a type that the file leaves out is not
        // reported.
        bool listed = std::any_of(upgrades.begin(), upgrades.end(), [&](const UpgradeConfig& u) {
            return u.upgradeType == config.upgradeType;
        });
        if (listed) {
            // Two cards of one type would buy the same stored level twice over.
            entry.Fail("upgradeType", "\"" + std::string(UpgradeTypeName(config.upgradeType)) +
                                          "\" is listed more than once");
        }
        upgrades.push_back(config);
    }
    root.RejectUnknownFields();
    return upgrades;
}

}  // namespace kickrally
