#pragma once
// The designer data of the bonus stage (data/bonus.json): the kicks a stage gives, the coins
// each kind of barrel is worth, and the field of barrels.

#include <filesystem>
#include <map>
#include <vector>

#include "bonus/pong_barrel.hpp"
#include "foundation/shared_types.hpp"

namespace kickrally {

struct BonusConfig {
    struct Barrel {
        PongBarrelTypes type = PongBarrelTypes::red;
        // Where it stands on the ground: (x, z).
        Vec2 position;
    };

    int chances = 3;
    std::map<PongBarrelTypes, int> coins;
    std::vector<Barrel> barrels;

    int CoinsOf(PongBarrelTypes type) const { return coins.at(type); }
};

// Reads and checks the file: every barrel inside the aiming rectangle `court` and clear of the
// others. A bad file is refused with a platform::DataError naming the field and the reason.
BonusConfig ReadBonusAsset(const std::filesystem::path& file, Rect2 court);

}  // namespace kickrally
