/*
 * Shows one message at a time through a static entry point that does nothing until an instance has
 * awoken.
 */
#include "match_aids/feedback_manager.hpp"

namespace kickrally {

void FeedbackManager::Awake() {
    instance = this;
}

void FeedbackManager::OnEnable() {
    DisableAllFeedbacks();
}

void FeedbackManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FeedbackManager::OnPlayerHitBall(int ballsHitted) {
    if (!instance || ballsHitted <= 0 || instance->feedbackMessages.empty()) {
        return;
    }
    instance->DisableAllFeedbacks();
    const auto count = static_cast<int>(instance->feedbackMessages.size());
    // Wraps round the list: with 3 messages, hit 4 gives 3 % 3 = 0, the first again.
    instance->feedbackMessages[(ballsHitted - 1) % count]->SetActive(true);
}

void FeedbackManager::DisableAllFeedbacks() {
    for (platform::SceneObject* message : feedbackMessages) {
        message->SetActive(false);
    }
}

}  // namespace kickrally
