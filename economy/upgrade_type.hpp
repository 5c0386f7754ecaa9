#pragma once
// The three permanent upgrades the user buys between matches, each driving one field of the
// Upgrade bonus, and the settings-store key that keeps each one's level.

#include <array>
#include <string>
#include <string_view>

namespace kickrally {

enum class UpgradeType : int { Speed = 0, Strength = 1, Special = 2 };

// In value order, as designers write them in data/upgrades.json.
inline constexpr std::array<std::string_view, 3> kUpgradeTypeNames = {"Speed", "Strength",
                                                                      "Special"};

inline std::string_view UpgradeTypeName(UpgradeType type) {
    return kUpgradeTypeNames[static_cast<std::size_t>(type)];
}

// "SpeedUpgradeLevel", "StrengthUpgradeLevel", "SpecialUpgradeLevel".
inline std::string UpgradeLevelKey(UpgradeType type) {
    return std::string(UpgradeTypeName(type)) + "UpgradeLevel";
}

}  // namespace kickrally
