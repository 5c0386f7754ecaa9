#pragma once
// The kinds of pick-up that appear on the court during rallies.

namespace kickrally {

enum class CollectableTypes : int { special = 0, coins = 1 };

}  // namespace kickrally
