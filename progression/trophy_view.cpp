/*
 * Picks the locked or unlocked sprite and shows the count label from two wins up; forcing a trophy
 * unlocked changes its picture but not its count.
 */
#include "progression/trophy_view.hpp"

#include <string>

#include "platform/scene_object.hpp"

namespace kickrally {

void TrophyView::Setup(const Trophy& trophy, bool forceUnlocked) {
    if (trophyImage) {
        bool unlocked = trophy.quantityWon > 0 || forceUnlocked;
        trophyImage->sprite = unlocked ? trophy.unlockedSprite : trophy.lockedSprite;
    }
    if (quantity) {
        quantity->gameObject().SetActive(trophy.quantityWon > 1);
        quantity->text = "x" + std::to_string(trophy.quantityWon);
    }
}

}  // namespace kickrally
