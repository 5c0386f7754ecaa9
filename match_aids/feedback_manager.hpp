#pragma once
// Praise messages during a rally: each of the user's hits shows the next message of the list.

#include <vector>

#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace kickrally {

class FeedbackManager : public platform::Component {
  public:
    std::vector<platform::SceneObject*> feedbackMessages;

    static inline FeedbackManager* instance = nullptr;

    // `ballsHitted` counts the user's hits of this rally, this one included.
    static void OnPlayerHitBall(int ballsHitted);
    void DisableAllFeedbacks();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { instance = nullptr; }};
};

}  // namespace kickrally
