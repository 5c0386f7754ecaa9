/*
 * Passes named animation events on to the match overlay. An event's name arrives at
 * OnAnimationEvent, which picks the matching step of CanvasManager, or of its claim panel for a
 * champion's win. With no overlay set, a known event does nothing.
 */
#include "progression/canvas_animation_controller.hpp"

#include "progression/canvas_manager.hpp"
#include "progression/claim_trophy_controller.hpp"

namespace kickrally {

void CanvasAnimationController::OnTransitionEnd() {
    if (canvasManager) {
        canvasManager->OnTransitionEnd();
    }
}

void CanvasAnimationController::OnEndWin() {
    if (canvasManager) {
        canvasManager->OnWinAnimationEnd();
    }
}

void CanvasAnimationController::StartGameFlagTransitionEnd() {
    if (canvasManager) {
        canvasManager->StartGame();
    }
}

// The result tells whether the name is known here, not whether anything ran: "OnEndWin" returns
// true even without an overlay.
bool CanvasAnimationController::OnAnimationEvent(std::string_view name) {
    if (name == "OnTransitionEnd") {
        OnTransitionEnd();
    } else if (name == "OnEndWin") {
        OnEndWin();
    } else if (name == "StartGameFlagTransitionEnd") {
        StartGameFlagTransitionEnd();
    } else if (name == "OnWinChampionAnimationEnd") {
        if (canvasManager && canvasManager->claimTrophyController) {
            canvasManager->claimTrophyController->OnWinChampionAnimationEnd();
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace kickrally
