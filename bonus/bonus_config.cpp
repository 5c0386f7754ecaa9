/*
 * Turns the stage's JSON into a BonusConfig, checking values as they are read. The kicks come
 * first, then a price for each barrel type, then the barrels. A barrel is checked by itself for
 * type, height and place before it is measured against those already accepted. Unknown fields are
 * rejected after an object's own fields have been read.
 */
#include "bonus/bonus_config.hpp"

#include <array>
#include <string>
#include <string_view>

#include "platform/data_file.hpp"

namespace kickrally {

namespace {
// In the order of PongBarrelTypes, since an index here is cast to the enum: 0 is red, 1 is golden.
constexpr std::array<std::string_view, 2> kTypeNames{"red", "golden"};
// Barrels stand at least this far apart (centre to centre), so that they never overlap.
constexpr float kBarrelSpacing = 1.4f;
// A stage is a handful of kicks; each barrel pays about what a match does.
constexpr int kMaxChances = 100;
constexpr int kMaxBarrelCoins = 100000;

std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

BonusConfig::Barrel ReadBarrel(const platform::DataReader& entry, Rect2 court) {
    BonusConfig::Barrel barrel;
    barrel.type = entry.Enum<PongBarrelTypes>("type", kTypeNames);
    Vec3 at = entry.Vector3("position");
    barrel.position = {at.x, at.z};
    if (at.y != 0) {
        entry.Fail("position", "barrels stand on the ground: y must be 0");
    }
    // The rectangle's y is the world's z here, as in the position just stored.
    if (!court.Contains(barrel.position)) {
        entry.Fail("position", "must lie in the aiming area, x from " + Number(court.xMin) +
                                   " to " + Number(court.xMax()) + " and z from " +
                                   Number(court.yMin) + " to " + Number(court.yMax()));
    }
    entry.RejectUnknownFields();
    return barrel;
}
}  // namespace

BonusConfig ReadBonusAsset(const std::filesystem::path& file, Rect2 court) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const platform::DataReader root(file, document);
    BonusConfig config;
    config.chances = root.Int("chances", platform::Between(1, kMaxChances));
    const platform::DataReader coins = root.Object("coins");
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        config.coins[static_cast<PongBarrelTypes>(i)] =
            coins.Int(kTypeNames[i], platform::Between(0, kMaxBarrelCoins));
    }
    coins.RejectUnknownFields();
    const std::vector<platform::DataReader> barrels = root.Objects("barrels", 1);
    for (std::size_t i = 0; i < barrels.size(); ++i) {
        BonusConfig::Barrel barrel = ReadBarrel(barrels[i], court);
        // Only earlier barrels are compared, so each pair is measured once. At the same z, centres
        // 1.3 apart in x are refused and 1.5 apart pass.
        for (std::size_t j = 0; j < i; ++j) {
            if (Vec2::Distance(barrel.position, config.barrels[j].position) < kBarrelSpacing) {
                barrels[i].Fail("position", "overlaps barrels[" + std::to_string(j) +
                                                "]: barrels stand at least " +
                                                Number(kBarrelSpacing) + " apart");
            }
        }
        config.barrels.push_back(barrel);
    }
    root.RejectUnknownFields();
    return config;
}

}  // namespace kickrally
