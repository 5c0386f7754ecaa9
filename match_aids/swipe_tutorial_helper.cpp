/*
 * Hands the animation clip's two event names, StartSwipe and ClearSwipe, on to the tutorial that
 * draws the hint line; a known name counts as handled even when tutorialManager is null.
 */
#include "match_aids/swipe_tutorial_helper.hpp"

#include "match_aids/tutorial_manager.hpp"

namespace kickrally {

void SwipeTutorialHelper::StartSwipe() {
    if (tutorialManager) {
        tutorialManager->StartSwipe();
    }
}

void SwipeTutorialHelper::ClearSwipe() {
    if (tutorialManager) {
        tutorialManager->DisableRenderer();
    }
}

bool SwipeTutorialHelper::OnAnimationEvent(std::string_view name) {
    if (name == "StartSwipe") {
        StartSwipe();
        return true;
    }
    if (name == "ClearSwipe") {
        ClearSwipe();
        return true;
    }
    return false;
}

}  // namespace kickrally
