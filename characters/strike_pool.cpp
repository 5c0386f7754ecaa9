/*
 * Sorts strike kinds into four pools, each a plain predicate over the kind, and filters or draws
 * from a strike table through them. Contains runs the predicate, In and AnyIn apply it along a
 * table, and Draw picks from what In gathered. A pool keeps no table of its own, so each call
 * scans the one it is given.
 */
#include "characters/strike_pool.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/random.hpp"

namespace kickrally {

namespace {
bool IsOrdinary(Attacks a) {
    return a != Attacks::Volley;
}
bool IsOpponentReturn(Attacks a) {
    return a != Attacks::Volley && a != Attacks::strongKick;
}
// Values above strongKick in the data count as clutch.
bool IsDrawnBefore(Attacks a) {
    // The last test goes by enum order, so a kind declared after strongKick joins this pool
    // without a change here.
    return a == Attacks::KickSoccerBall || a == Attacks::Kneeing || a > Attacks::strongKick;
}
bool IsSpecialKick(Attacks a) {
    return a == Attacks::Volley;
}
}  // namespace

const StrikePool StrikePool::ordinary{IsOrdinary, "other than Volley"};
const StrikePool StrikePool::opponentReturn{IsOpponentReturn, "neither Volley nor strongKick"};
const StrikePool StrikePool::drawnBefore{IsDrawnBefore, "KickSoccerBall, Kneeing or clutch"};
const StrikePool StrikePool::specialKick{IsSpecialKick, "Volley"};

bool StrikePool::AnyIn(const std::vector<StrikesConfig>& table) const {
    return std::any_of(table.begin(), table.end(),
                       [this](const StrikesConfig& strike) { return Contains(strike.attack); });
}

std::vector<const StrikesConfig*> StrikePool::In(const std::vector<StrikesConfig>& table) const {
    std::vector<const StrikesConfig*> found;
    for (const StrikesConfig& strike : table) {
        if (Contains(strike.attack)) {
            // The pointers lead into the caller's table and last only while that vector is neither
            // destroyed nor reallocated.
            found.push_back(&strike);
        }
    }
    return found;
}

const StrikesConfig& StrikePool::Draw(const std::vector<StrikesConfig>& table) const {
    std::vector<const StrikesConfig*> pool = In(table);
    // An empty pool has no index to draw, so this must come before the random pick.
    if (pool.empty()) {
        throw std::out_of_range("the strike table has no entry " + std::string(description_) +
                                " to draw from");
    }
    return *pool[platform::Random::Range(0, static_cast<int>(pool.size()))];
}

}  // namespace kickrally
