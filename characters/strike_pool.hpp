#pragma once
// Which entries of a strike table each kind of strike choice may play: the ordinary choice never
// plays the special kick, the opponent never plays the user's strong kick either, and
// `calculateStrikeBefore` draws from its own few kinds. The data loader checks the tables
// against the same pools the rally logic draws from.

#include <string_view>
#include <vector>

#include "characters/character_config.hpp"

namespace kickrally {

class StrikePool {
  public:
    // Every strike but the special kick: what the ordinary strike choice picks from.
    static const StrikePool ordinary;
    // What the opponent draws its returns from: neither the special kick nor strongKick.
    static const StrikePool opponentReturn;
    // What `calculateStrikeBefore` draws from: KickSoccerBall, Kneeing, and clutch or above.
    static const StrikePool drawnBefore;
    // The user's special kick.
    static const StrikePool specialKick;

    bool Contains(Attacks attack) const { return contains_(attack); }
    // The pool's kinds in words, for the data loader's messages.
    std::string_view description() const { return description_; }
    bool AnyIn(const std::vector<StrikesConfig>& table) const;
    std::vector<const StrikesConfig*> In(const std::vector<StrikesConfig>& table) const;
    // A uniformly random entry of the pool; std::out_of_range when the table has none.
    const StrikesConfig& Draw(const std::vector<StrikesConfig>& table) const;

  private:
    constexpr StrikePool(bool (*contains)(Attacks), std::string_view description)
        : contains_(contains), description_(description) {}

    bool (*contains_)(Attacks);
    std::string_view description_;
};

}  // namespace kickrally
