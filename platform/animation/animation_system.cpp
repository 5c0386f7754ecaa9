#include "platform/animation/animation_system.hpp"

#include <algorithm>

#include "platform/animation/animator.hpp"

namespace platform {

AnimationSystem::AnimationSystem(const Clock& clock) : clock_(clock) {}

void AnimationSystem::Add(Animator& animator) {
    animators_.push_back(animator.handleAs<Animator>());
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const WeakRef<Animator>& a) { return a.get() == &animator; });
}

void AnimationSystem::AfterUpdate() {
    std::erase_if(animators_, [](const WeakRef<Animator>& a) { return !a.alive(); });
    // Clip events may switch animators on or off: the ones active now play this frame.
    // The list is copied into one kept for it, which takes nothing from the heap once grown.
    playing_ = animators_;
    for (const WeakRef<Animator>& ref : playing_) {
        Animator* animator = ref.get();
        if (animator && animator->isActiveAndEnabled()) {
            animator->Advance(clock_.deltaTime());
        }
    }
}

}  // namespace platform
