#pragma once
// The tutorial that shows a first-time player the swipe and guides the first return: an animated
// hand with a line that stretches along the swipe before the first serve, and for the first
// return a slowed game with an instruction that freezes until the user swipes. Each is shown
// once per installation.

#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class LineWidget;
class SceneObject;
}  // namespace platform

namespace kickrally {

class TutorialManager : public platform::Component {
  public:
    // Set in the scene.
    platform::SceneObject* startingPoint = nullptr;
    platform::SceneObject* followingPoint = nullptr;
    platform::LineWidget* lineRenderer = nullptr;
    Rgba initialColor = Rgba::White();
    Rgba endColor = Rgba::White();
    platform::SceneObject* swipeTutorial = nullptr;
    platform::SceneObject* swipeInstruction = nullptr;
    platform::SceneObject* directHitFollowerArrow = nullptr;
    platform::SceneObject* directSwipeInstruction = nullptr;
    float slowMotion = 0.4f;

    bool enabled = false;
    float originalTimeScale = 1;

    // Whether each tutorial has been completed.
    static inline bool didFirstSwipe = false;
    static inline bool didFirstReturn = false;
    // True from the return tutorial's slow motion until the normal speed is back: the time scale
    // is the tutorial's then, and the user's character leaves its own slow motion alone.
    static inline bool holdsTimeScale = false;
    // True while the return tutorial has stopped the game and waits for a swipe.
    static inline bool frozen = false;

    static constexpr const char* kFirstSwipeKey = "tutorial/firstSwipe";
    static constexpr const char* kFirstReturnKey = "tutorial/firstReturn";

    void CheckFirstSwipeTutorial();
    void OnFinishFirstSwipe(Vec2 swipe, float duration);
    void CheckReturnTutorial(Character character);
    void StartKeepUpSwipeTutorial();
    void Freeze();
    void EndFreezeTutorial(Vec2 swipe, float duration);
    void DisableTutorial();
    // The hand animation's moments, relayed by SwipeTutorialHelper.
    void StartSwipe();
    void DisableRenderer();
    void Follow();

    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine FollowLine();
    platform::Routine RestoreTimeScale();
    void HideLine();
    void StartTimeScale(platform::Routine routine);

    bool swipeHintAttached_ = false;
    bool returnRunning_ = false;
    platform::RoutineHandle timeScale_;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        didFirstSwipe = false;
        didFirstReturn = false;
    }};
};

}  // namespace kickrally
