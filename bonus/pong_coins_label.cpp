/*
 * Passes the one event it knows on to its barrel; another name, or no barrel, gives false.
 */
#include "bonus/pong_coins_label.hpp"

#include "bonus/pong_barrel.hpp"

namespace kickrally {

bool PongCoinsLabel::OnAnimationEvent(std::string_view name) {
    if (name != "OnCoinsAnimationEnd" || !barrel) {
        return false;
    }
    barrel->OnCoinsAnimationEnd();
    return true;
}

}  // namespace kickrally
