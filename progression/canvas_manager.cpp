#include "progression/canvas_manager.hpp"

#include "foundation/timed_routines.hpp"
#include "platform/animation/animator.hpp"

namespace kickrally {

namespace {
constexpr float kCurtainDelay = 1.25f;
}

void CanvasManager::Awake() {
    instance = this;
}

void CanvasManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CanvasManager::Transition(std::function<void()> callback) {
    if (!instance) {
        return;
    }
    CanvasManager* overlay = instance;
    TimedRoutines::DoAfterTime(
        kCurtainDelay,
        [overlay, callback = std::move(callback)] {
            if (overlay->matchEndAnimator) {
                overlay->matchEndAnimator->SetTrigger("change");
            }
            transitionListener = callback;
        },
        *overlay);
}

void CanvasManager::OnTransitionEnd() {
    // Taken out first: the callback may ask for the next curtain.
    std::function<void()> listener = std::move(transitionListener);
    transitionListener = nullptr;
    if (listener) {
        listener();
    }
}

void CanvasAnimationController::OnTransitionEnd() {
    if (canvasManager) {
        canvasManager->OnTransitionEnd();
    }
}

bool CanvasAnimationController::OnAnimationEvent(std::string_view name) {
    if (name != "OnTransitionEnd") {
        return false;
    }
    OnTransitionEnd();
    return true;
}

}  // namespace kickrally
