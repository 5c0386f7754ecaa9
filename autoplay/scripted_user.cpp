#include "autoplay/scripted_user.hpp"

#include <algorithm>
#include <cmath>

#include "autoplay/kept_on_screen.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_final_screen.hpp"
#include "bonus/pong_player.hpp"
#include "foundation/extension_methods.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/widgets.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

using platform::mathf::Clamp;
using platform::Time::deltaTime;
using platform::Time::time;

namespace {
constexpr int kFinger = 7;
constexpr int kSwipeFrames = 4;
// Where on the screen the thumb starts a swipe: low and in the middle.
constexpr Vec2 kSwipeStart{0.5f, 0.2f};
constexpr float kRestingSpeed = 0.05f;

float Uniform(std::mt19937_64& thumb, float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(thumb);
}

float Gaussian(std::mt19937_64& thumb, float sigma) {
    // Sum of uniforms: close enough to a bell for a thumb's error, and cheap.
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        sum += Uniform(thumb, -1.0f, 1.0f);
    }
    return sum * sigma * 0.866f;
}

Vec3 PositionOf(const char* name) {
    platform::SceneObject* object = platform::Engine::Get().Find(name);
    return object ? object->position() : Vec3{};
}
}  // namespace

platform::SceneObject* ScriptedUser::Ball() {
    if (!ball_) {
        platform::SceneObject* found = engine().Find("Ball");
        BallBehaviour* behaviour = found ? found->GetComponent<BallBehaviour>() : nullptr;
        if (!behaviour) {
            return found;
        }
        ball_ = behaviour->handleAs<BallBehaviour>();
    }
    platform::SceneObject& object = ball_->gameObject();
    return object.activeInHierarchy() ? &object : nullptr;
}

void ScriptedUser::Start() {
    bonus_ = engine().FindObjectOfType<PongController>() != nullptr;
    if (bonus_) {
        finalScreen_ = KeepFirst<PongFinalScreen>(engine());
        kicker_ = KeepFirst<PongPlayer>(engine());
    }
}

void ScriptedUser::Update() {
    if (bonus_) {
        BonusUpdate();
        return;
    }
    platform::SceneObject* ballObject = Ball();
    if (!ballObject) {
        return;
    }
    // The return tutorial has stopped the game until a swipe: a person reads it and swipes.
    if (TutorialManager::frozen) {
        if (!gesture_.IsRunning()) {
            Begin(SwipeFor(ChooseAim(ballObject->position())));
        }
        return;
    }
    if (deltaTime() <= 0) {
        return;
    }
    const Vec3 ball = ballObject->position();
    const Vec3 velocity = seenBall_ ? (ball - lastBall_) / deltaTime() : Vec3{};
    const Vec3 previous = lastBall_;
    lastBall_ = ball;
    if (!seenBall_) {
        seenBall_ = true;
        return;
    }
    const bool busy = gesture_.IsRunning();

    // The serve: the ball waits, still, on the user's side.
    if (velocity.Magnitude() < kRestingSpeed && ball.z < 0) {
        if (!resting_) {
            resting_ = true;
            // A first-time player reads the swipe hint before serving.
            nextServeAt_ =
                time() + (TutorialManager::didFirstSwipe ? serveDelay : hintReadingDelay);
        }
        // A serve swipe that did not serve (too short, or made while the input was off) is
        // followed by another one, as a person would swipe again.
        if (!busy && time() >= nextServeAt_) {
            nextServeAt_ = time() + serveRetryDelay;
            Begin(SwipeFor(ChooseAim(ball)));
        }
        return;
    }
    resting_ = false;

    // A ball coming over the net toward the user: swipe just after it crosses.
    if (previous.z > 0 && ball.z <= 0 && velocity.z < 0) {
        returnPlanned_ = Uniform(thumb_, 0, 1) < skill;
        returnAt_ = time() + reactionDelay;
        tappedThisShot_ = false;
    }
    if (returnPlanned_ && time() >= returnAt_ && !busy) {
        returnPlanned_ = false;
        Begin(SwipeFor(ChooseAim(ball)));
        return;
    }

    // The user's own shot is on its way over: step back toward the middle of the half.
    if (previous.z <= 0 && ball.z > 0 && velocity.z > 0 && !tappedThisShot_ && !busy) {
        tappedThisShot_ = true;
        GameData data = GlobalManager::GetGameData();
        Vec3 self = PositionOf("Player");
        Vec3 spot{Clamp(self.x * 0.5f, -data.courtXSize / 4, data.courtXSize / 4), 0,
                  -data.courtZSize * 0.3f};
        Begin(Tap(spot));
    }
}

Vec2 ScriptedUser::ChooseAim(Vec3 ball) const {
    GameData data = GlobalManager::GetGameData();
    Vec3 opponent = PositionOf("Enemy");
    // Away from the opponent, inside the side lines.
    float targetX = Clamp(-opponent.x * 0.6f, -data.courtXSize * 0.35f, data.courtXSize * 0.35f);
    float x = 0.5f + (targetX - ball.x) / data.courtXSize + Gaussian(thumb_, aimNoise);
    float y = targetDepth + Gaussian(thumb_, aimNoise);
    return {Clamp(x, -0.15f, 1.15f), Clamp(y, 0.625f, 1.1f)};
}

void ScriptedUser::Begin(platform::Routine gesture) {
    gesture_ = StartRoutine(std::move(gesture));
}

// The bonus stage: play from its intro panel, kick when the kicker is ready, at a standing
// barrel; collect the coins when the final screen shows.
void ScriptedUser::BonusUpdate() {
    PongFinalScreen* finalScreen = OnScreen(finalScreen_);
    PongPlayer* kicker = OnScreen(kicker_);
    platform::Button* intro =
        VersusScreen::instance ? VersusScreen::instance->playButtonBonusStage : nullptr;
    const bool play = collectsCoins && intro && intro->isActiveAndEnabled() && intro->interactable;
    const bool collect = collectsCoins && finalScreen && finalScreen->nextLevelButton &&
                         finalScreen->nextLevelButton->interactable;
    const bool kick = kicker && kicker->canAttack && !PongController::barrelsPositions.empty();
    if (!play && !collect && !kick) {
        bonusActAt_ = -1;
        return;
    }
    if (bonusActAt_ < 0) {
        bonusActAt_ = time() + bonusDelay;
    }
    if (time() < bonusActAt_ || gesture_.IsRunning()) {
        return;
    }
    bonusActAt_ = -1;
    if (play) {
        intro->Click();
    } else if (collect) {
        finalScreen->nextLevelButton->Click();
    } else {
        Begin(Drag(BonusSwipe()));
    }
}

// The swipe whose kick lands at one of the standing barrels, picked at random, with a thumb's
// error: the inverse of the kicker's aim mapping.
Vec2 ScriptedUser::BonusSwipe() const {
    const auto& barrels = PongController::barrelsPositions;
    const Vec3 barrel = ExtensionMethods::GetRandom(barrels)->position();
    const Vec3 ball = PositionOf("Ball");
    const Rect2 court = PongController::courtBounds;
    const float x =
        (barrel.x + Gaussian(thumb_, bonusAimNoise) - ball.x - court.xMin) / court.width;
    const float y = (barrel.z + Gaussian(thumb_, bonusAimNoise) - court.yMin) / court.height;
    return {(2 * Clamp(x, 0, 1) - 1) / 1.2f, Clamp(y, 0, 1)};
}

// Drags the thumb so that the swipe comes out as the aim's swipe: the inverse of the user's
// character's aim mapping.
platform::Routine ScriptedUser::SwipeFor(Vec2 aim) {
    return Drag({(2 * aim.x - 1) / 1.2f, 2 * aim.y - 1.2f});
}

// A thumb's drag whose swipe is `swipe`: divided by the sensitivity the player has set.
platform::Routine ScriptedUser::Drag(Vec2 swipe) {
    GameData data = GlobalManager::GetGameData();
    Vec2 screen = engine().screenSize();
    Vec2 start{screen.x * kSwipeStart.x, screen.y * kSwipeStart.y};
    Vec2 travel{swipe.x / data.sensibilityX * screen.x, swipe.y / data.sensibilityY * screen.x};
    platform::InputDriver& finger = engine().input();
    finger.TouchDown(kFinger, start);
    for (int i = 1; i <= kSwipeFrames; ++i) {
        co_await platform::NextFrame{};
        finger.TouchMove(kFinger, start + travel * (static_cast<float>(i) / kSwipeFrames));
    }
    co_await platform::NextFrame{};
    finger.TouchUp(kFinger, start + travel);
    co_await platform::NextFrame{};
}

platform::Routine ScriptedUser::Tap(Vec3 courtPoint) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        co_return;
    }
    Vec3 screen = camera->WorldToScreenPoint(courtPoint);
    if (screen.z <= 0) {
        co_return;
    }
    platform::InputDriver& finger = engine().input();
    finger.TouchDown(kFinger, {screen.x, screen.y});
    co_await platform::NextFrame{};
    finger.TouchUp(kFinger, {screen.x, screen.y});
    co_await platform::NextFrame{};
}

}  // namespace kickrally
