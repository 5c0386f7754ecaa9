#pragma once
// The scripted user's spending in the shop between matches: it buys the cheapest item on sale
// that it does not own yet, as long as the coins cover it, tapping the tile and the buy button
// as a person would.

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace kickrally {

class AutoplayShopper {
  public:
    // The id of the item bought, or empty when nothing was.
    static std::string BuyCheapestItem(platform::Engine& engine);
    // The ids of the items owned, in catalogue order.
    static std::vector<std::string> ItemsOwned(platform::Engine& engine);
};

}  // namespace kickrally
