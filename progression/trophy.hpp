#pragma once
// Designer data of one trophy a tournament awards, with the number of times the user has won
// it. Loaded from data/trophies.json and checked once; the count comes from the settings store.

#include <filesystem>
#include <string>
#include <vector>

namespace kickrally {

struct Trophy {
    // The trophy's number, referred to by a tournament's `trophy`; equal to its position.
    int id = 0;
    // Picture names under the picture folder ("trophies/sand_cup").
    std::string unlockedSprite;
    std::string lockedSprite;
    // Times won; loaded from the settings store at start.
    int quantityWon = 0;
};

// Throws platform::DataError naming the file, the field and the reason: ids must follow the
// list positions, and each picture must exist under `pictureFolder`.
std::vector<Trophy> ReadTrophiesAsset(const std::filesystem::path& file,
                                      const std::filesystem::path& pictureFolder);

}  // namespace kickrally
