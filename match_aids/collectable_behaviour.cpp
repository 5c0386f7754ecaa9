/*
 * Turns contact between the ball and a pick-up into a single reward. The trigger callback and the
 * per-step sweep both end in Collect, where popped lets only the first through. Collect gives the
 * reward at once and sets off the "collect" animation; the clip's event later reports the spot to
 * the listener and destroys the object. Setup has to come first, since it supplies the listener,
 * the kind and the scene objects used by the rewards.
 */
#include "match_aids/collectable_behaviour.hpp"

#include <algorithm>
#include <string>

#include "economy/coins_hud.hpp"
#include "economy/coins_manager.hpp"
#include "match/ball_behaviour.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/camera.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

using platform::Vec3;

namespace {
constexpr int kCoinsPrize = 10;
constexpr int kFlyingCoins = 5;
// Canvas units around the pick-up's point on the screen from which the coins set off.
constexpr float kCoinsSpread = 40;
constexpr float kCoinsScale = 0.5f;
constexpr float kCoinsFlight = 0.25f;
constexpr float kTokenFlight = 0.3f;

// Eases in and out: 0.25 gives 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5. The clamp keeps the
// result between 0 and 1 for input outside that range.
float SmoothStep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void CollectableBehaviour::Setup(ClickedListener listener, int newPosition,
                                 CollectableTypes newType, platform::Camera* camera,
                                 platform::Canvas* canvas,
                                 const platform::SceneObject* newPowerObjectAnimation,
                                 platform::SceneObject* newPowerBar) {
    onClickedListener = std::move(listener);
    position = newPosition;
    type = newType;
    mainCamera = camera;
    mainCanvas = canvas;
    powerObjectAnimation = newPowerObjectAnimation;
    powerBar = newPowerBar;
    if (specialObject) {
        specialObject->SetActive(type == CollectableTypes::special);
    }
    if (coinsObject) {
        coinsObject->SetActive(type == CollectableTypes::coins);
    }
    popped = false;
}

void CollectableBehaviour::Collect() {
    if (popped) {
        return;
    }
    // Set before the reward, so a sweep and a trigger that report the same pass pay once.
    popped = true;
    if (type == CollectableTypes::coins) {
        GiveCoins();
    } else {
        GiveSpecial();
    }
    if (animator) {
        animator->SetTrigger("collect");
    }
}

void CollectableBehaviour::GiveCoins() {
    CoinsManager::ChangeCoins(kCoinsPrize);
    Vec3 from = gameObject().position();
    if (mainCamera) {
        // The pick-up's point on the screen, in the canvas's units around its centre.
        Vec3 screen = mainCamera->WorldToScreenPoint(from);
        platform::Vec2 size = engine().screenSize();
        platform::CanvasLayout layout(size);
        float unit = layout.unitScale() > 0 ? layout.unitScale() : 1;
        // On a screen 1920 wide with a unit scale of 1.5, x = 1260 becomes (1260 - 960) / 1.5 =
        // 200 units right of the centre.
        from = {(screen.x - size.x / 2) / unit, (screen.y - size.y / 2) / unit, 0};
    }
    CoinsHUD::DoCoinAnimationToHUD(from, kFlyingCoins, kCoinsSpread, kCoinsScale, nullptr,
                                   kCoinsFlight);
    if (coinsText) {
        coinsText->text = "+" + std::to_string(kCoinsPrize);
    }
    if (coinsTextHolder) {
        coinsTextHolder->SetActive(true);
    }
    if (coinsAnimator) {
        coinsAnimator->SetTrigger("coinsAnimation");
    }
}

void CollectableBehaviour::GiveSpecial() {
    platform::Log::Info("Giving Special");
    SpecialController::incraseSpecialBar();
    if (powerObjectAnimation) {
        StartRoutine(GivePowerCollectable());
    }
}

platform::Routine CollectableBehaviour::GivePowerCollectable() {
    Vec3 start = gameObject().position();
    animationObject =
        &engine().templates().Instantiate(*powerObjectAnimation, start, platform::Quat{});
    float startTime = engine().clock().time();
    while (engine().clock().time() < startTime + kTokenFlight) {
        float t = SmoothStep01((engine().clock().time() - startTime) / kTokenFlight);
        // Read again each frame so the token follows a bar that moves; without a bar it stays at
        // the pick-up until the time is up.
        Vec3 end = powerBar ? powerBar->position() : start;
        animationObject->SetPosition(Vec3::Lerp(start, end, t));
        co_await platform::NextFrame{};
    }
    engine().Destroy(*animationObject);
    animationObject = nullptr;
}

void CollectableBehaviour::OnFinishCollectAnimation() {
    // The listener hears the spot before the object goes, so the spawner drops its pointer to this
    // pick-up first.
    if (onClickedListener) {
        onClickedListener(position);
    }
    Clear();
}

void CollectableBehaviour::Clear() {
    engine().Destroy(gameObject());
}

void CollectableBehaviour::OnDestroy() {
    // A token still on its way goes with its pick-up.
    if (animationObject) {
        engine().Destroy(*animationObject);
        animationObject = nullptr;
    }
}

bool CollectableBehaviour::OnAnimationEvent(std::string_view name) {
    if (name == "OnFinishCollectAnimation") {
        OnFinishCollectAnimation();
        return true;
    }
    return false;
}

// Finds the point of the path nearest the centre by projection, clamped to the two ends. From x =
// -1 to x = 1 past a centre 0.5 to the side, t = 2 / 4 = 0.5 and the distance is 0.5, within the
// default reach of 0.6, although both ends are about 1.12 away. A ball that has not moved is
// tested as a point.
bool CollectableBehaviour::SegmentReaches(Vec3 from, Vec3 to) const {
    Vec3 centre = gameObject().position();
    Vec3 path = to - from;
    float lengthSquared = Vec3::Dot(path, path);
    float t = lengthSquared > 0
                  ? std::clamp(Vec3::Dot(centre - from, path) / lengthSquared, 0.0f, 1.0f)
                  : 0.0f;
    return Vec3::Distance(from + path * t, centre) <= reach;
}

void CollectableBehaviour::FixedUpdate() {
    // Only a flying ball sweeps: one placed by a character's hands jumps, it does not travel.
    BallBehaviour* ball = BallBehaviour::instance;
    if (!ball || !ball->rigidBody || ball->rigidBody->isKinematic()) {
        // Forgetting the last position stops the next flight from sweeping a line from where the
        // ball was before it was held.
        ballSeen_ = false;
        return;
    }
    Vec3 now = ball->gameObject().position();
    // The first step of a flight only records the position, as there is no earlier point to sweep
    // from.
    if (ballSeen_ && SegmentReaches(lastBallPosition_, now)) {
        Collect();
    }
    lastBallPosition_ = now;
    ballSeen_ = true;
}

void CollectableBehaviour::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().tag == "Ball") {
        Collect();
    }
}

}  // namespace kickrally
