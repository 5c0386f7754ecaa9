/*
 * Runs two one-time lessons, each started by a match event and ended by a swipe. Awake reads from
 * the settings which are done and subscribes only for the rest; with both done the object switches
 * itself off. The first-swipe hint appears shortly after game start, and its hand animation drives
 * the line through StartSwipe and DisableRenderer while FollowLine stretches it. The return lesson
 * slows time, may be frozen by onFreezeOnTutorial, and gives the speed back after the swipe. Its
 * speed changes go through StartTimeScale, which stops the previous one first.
 */
#include "match_aids/tutorial_manager.hpp"

#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

namespace {
constexpr float kHintDelay = 0.6f;
constexpr float kFollowInterval = 0.05f;
// A hint line this long has the end colour.
constexpr float kFullLineLength = 1.4f;
constexpr float kSlowDownDuration = 0.25f;
constexpr float kRestoreDuration = 1;

void Hide(platform::SceneObject* object) {
    if (object) {
        object->SetActive(false);
    }
}
}  // namespace

void TutorialManager::Awake() {
    platform::SettingsStore& store = engine().settings();
    didFirstSwipe = store.GetInt(kFirstSwipeKey, 0) == 1;
    didFirstReturn = store.GetInt(kFirstReturnKey, 0) == 1;
    if (didFirstSwipe && didFirstReturn) {
        DisableTutorial();
        gameObject().SetActive(false);
        return;
    }
    if (lineRenderer) {
        lineRenderer->SetEnabled(false);
        lineRenderer->points[0] = lineRenderer->points[1] = Vec3{};
    }
    HideLine();
    // Taken before any slow motion of the tutorial, as the speed RestoreTimeScale later returns
    // to.
    originalTimeScale = platform::Time::timeScale();
    if (!didFirstSwipe) {
        GlobalManager::onGameStart += Bind(this, &TutorialManager::CheckFirstSwipeTutorial);
    }
    if (!didFirstReturn) {
        GlobalManager::onCharacterInPositionToParry +=
            Bind(this, &TutorialManager::CheckReturnTutorial);
        GlobalManager::onCharacterControlBall += Bind(this, &TutorialManager::CheckReturnTutorial);
    }
    StartRoutine(FollowLine());
}

void TutorialManager::OnDestroy() {
    GlobalManager::onGameStart -= Bind(this, &TutorialManager::CheckFirstSwipeTutorial);
    GlobalManager::onCharacterInPositionToParry -=
        Bind(this, &TutorialManager::CheckReturnTutorial);
    GlobalManager::onCharacterControlBall -= Bind(this, &TutorialManager::CheckReturnTutorial);
    GlobalManager::onFreezeOnTutorial -= Bind(this, &TutorialManager::Freeze);
    if (swipeHintAttached_) {
        InputManager::onSwipe -= Bind(this, &TutorialManager::OnFinishFirstSwipe);
    }
    if (returnRunning_) {
        InputManager::onSwipe -= Bind(this, &TutorialManager::EndFreezeTutorial);
    }
    // These flags are static and outlive the component: left set, they would tell the user's
    // character in the next match that the time scale is still taken.
    holdsTimeScale = false;
    frozen = false;
}

// The line follower works on real time, so the hint keeps moving while the game is slowed.
platform::Routine TutorialManager::FollowLine() {
    while (true) {
        co_await TimedRoutines::WaitRealTime(kFollowInterval);
        if (enabled) {
            Follow();
        }
    }
}

void TutorialManager::Follow() {
    if (!lineRenderer || !followingPoint || !startingPoint) {
        return;
    }
    lineRenderer->points[1] = followingPoint->position();
    float length = Vec3::Distance(followingPoint->position(), startingPoint->position());
    Rgba color =
        Rgba::Lerp(initialColor, endColor, platform::mathf::Clamp01(length / kFullLineLength));
    lineRenderer->startColor = color;
    lineRenderer->endColor = color;
}

void TutorialManager::StartSwipe() {
    if (!lineRenderer || !startingPoint) {
        return;
    }
    // Both ends begin at the starting point, so no stretch from an earlier swipe shows until
    // Follow moves the second end.
    lineRenderer->points[0] = lineRenderer->points[1] = startingPoint->position();
    lineRenderer->SetEnabled(true);
    lineRenderer->gameObject().SetActive(true);
    enabled = true;
}

// Unlike HideLine this leaves the line's object active; StartSwipe turns both on, so it can follow
// either.
void TutorialManager::DisableRenderer() {
    if (lineRenderer) {
        lineRenderer->SetEnabled(false);
    }
}

void TutorialManager::HideLine() {
    if (lineRenderer) {
        lineRenderer->SetEnabled(false);
        lineRenderer->gameObject().SetActive(false);
    }
}

// The first swipe.

void TutorialManager::CheckFirstSwipeTutorial() {
    if (didFirstSwipe) {
        return;
    }
    TimedRoutines::DoAfterTime(
        kHintDelay,
        [this] {
            if (swipeTutorial) {
                swipeTutorial->SetActive(true);
            }
            gameObject().SetActive(true);
            // The hint may be started more than once before the first swipe; the flag keeps the
            // handler from being added twice.
            if (!swipeHintAttached_) {
                swipeHintAttached_ = true;
                InputManager::onSwipe += Bind(this, &TutorialManager::OnFinishFirstSwipe);
            }
        },
        *this);
}

void TutorialManager::OnFinishFirstSwipe(Vec2, float) {
    didFirstSwipe = true;
    engine().settings().SetInt(kFirstSwipeKey, 1);
    Hide(swipeTutorial);
    HideLine();
}

// The first return.

void TutorialManager::CheckReturnTutorial(Character character) {
    // returnRunning_ keeps the second of the two subscribed events from starting the lesson again
    // while it waits for its swipe.
    if (character != Character::Player || didFirstReturn || returnRunning_) {
        return;
    }
    StartKeepUpSwipeTutorial();
}

void TutorialManager::StartKeepUpSwipeTutorial() {
    returnRunning_ = true;
    holdsTimeScale = true;
    StartTimeScale(ExtensionMethods::LerpTimeScale(slowMotion, kSlowDownDuration));
    if (swipeInstruction) {
        swipeInstruction->SetActive(true);
    }
    InputManager::onSwipe += Bind(this, &TutorialManager::EndFreezeTutorial);
    GlobalManager::onFreezeOnTutorial += Bind(this, &TutorialManager::Freeze);
}

// Input is switched on because a swipe is the way out of the freeze. Starting the zero-length
// change stops a slow-down still under way, which would otherwise go on writing the time scale.
void TutorialManager::Freeze() {
    InputManager::setEnable.Raise(true);
    frozen = true;
    StartTimeScale(ExtensionMethods::LerpTimeScale(0, 0));
}

// Also ends the lesson when the swipe comes before any freeze. holdsTimeScale stays true here:
// RestoreTimeScale clears it once normal speed is reached, so the user's character keeps off the
// scale during the ease.
void TutorialManager::EndFreezeTutorial(Vec2, float) {
    didFirstReturn = true;
    engine().settings().SetInt(kFirstReturnKey, 1);
    frozen = false;
    returnRunning_ = false;
    StartTimeScale(RestoreTimeScale());
    InputManager::onSwipe -= Bind(this, &TutorialManager::EndFreezeTutorial);
    GlobalManager::onFreezeOnTutorial -= Bind(this, &TutorialManager::Freeze);
    GlobalManager::onCharacterControlBall -= Bind(this, &TutorialManager::CheckReturnTutorial);
    DisableTutorial();
}

platform::Routine TutorialManager::RestoreTimeScale() {
    co_await ExtensionMethods::LerpTimeScale(originalTimeScale, kRestoreDuration);
    holdsTimeScale = false;
}

void TutorialManager::StartTimeScale(platform::Routine routine) {
    timeScale_.Stop();
    timeScale_ = StartRoutine(std::move(routine));
}

void TutorialManager::DisableTutorial() {
    Hide(directHitFollowerArrow);
    Hide(swipeTutorial);
    Hide(directSwipeInstruction);
    Hide(swipeInstruction);
    HideLine();
}

}  // namespace kickrally
