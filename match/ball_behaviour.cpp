/*
 * Turns a hit into a flight and announces where the ball will land. The hit events lead to Shoot,
 * which sets the global gravity, solves an arc over or into the net, launches the body and raises
 * onBallCalculatedPosition. While canMakePoint is set, the first court contact, or straying too
 * far, clears it and raises onBallHitGround. Serve placement freezes the ball and resets the hit
 * count. The arc formulas need gravity as a negative number.
 */
#include "match/ball_behaviour.hpp"

#include <algorithm>
#include <cmath>

#include "characters/target_behaviour.hpp"
#include "economy/upgrade_screen.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "match_aids/camera_controller.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/particle_effect.hpp"
#include "platform/physics_settings.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"

namespace kickrally {

using platform::mathf::Clamp01;
using platform::mathf::Lerp;

namespace {

// Bounds of the swipe's y, both included, that send the ball into the net: 0.5 hits it, 0.7 does
// not.
constexpr float kNetBandLow = 0.4f;
constexpr float kNetBandHigh = 0.6f;
constexpr float kEscapeDistance = 30;
// The shortest flight a prediction reports, so that no velocity is divided by zero.
constexpr float kMinFlightTime = 0.05f;
// Below this horizontal distance an aim is treated as this far, so the arc stays defined.
constexpr float kMinAimDistance = 0.05f;

// Zero counts as positive, so the result is never 0 and an offset multiplied by it does not
// vanish.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// The launch angle of a parabola that leaves and lands back at the same height `distance` away
// and passes `height` above its launch height after `netDistance`.
float ArcAngle(float distance, float netDistance, float height) {
    // Solves y = x * tan(angle) * (1 - x / distance) for the angle at x = netDistance. A distance
    // of 10, a netDistance of 5 and a height of 2 give atan(20 / 25), about 38.7 degrees. The
    // divisor is zero when netDistance is 0 or equals distance.
    return std::atan(distance * height / (distance * netDistance - netDistance * netDistance));
}

// Where along the flight the ball crosses the net line: the arc's formula needs a point strictly
// between the ball and the aimed point. The net's reference point is used when it lies there;
// otherwise (the reference point is off to the side of a wide shot, or behind the ball) the
// crossing of the net's line, or the middle of the flight when the shot does not cross it.
float GuardedNetDistance(float netDistance, float distance, Vec3 from, Vec3 toTarget, float netZ) {
    if (netDistance > 0 && netDistance < distance) {
        return netDistance;
    }
    float crossing = distance * 0.5f;
    if (std::fabs(toTarget.z) > 1e-4f) {
        // The fraction of the way at which z reaches the net line. From z = -8 with the net at 0
        // and a z offset of 12 it is 2/3; outside 0 to 1 the shot does not cross the line.
        float along = (netZ - from.z) / toTarget.z;
        if (along > 0 && along < 1) {
            crossing = distance * along;
        }
    }
    // Staying a tenth away from both ends keeps the divisor in ArcAngle clear of zero: a distance
    // of 10 allows 1 to 9.
    return std::clamp(crossing, distance * 0.1f, distance * 0.9f);
}

// Launch speed and vertical velocity of the arc, guarded so that an arc the formula cannot
// solve still leaves upwards toward the aim at a finite speed.
float ArcVerticalVelocity(float distance, float netDistance, float height, float gravity) {
    float theta = ArcAngle(distance, netDistance, height);
    float sin2 = std::sin(2 * theta);
    // The range formula solved for speed; the minus sign cancels the negative gravity. A distance
    // of 10, gravity of -10 and the 38.7 degrees above give about 10.1, of which about 6.3 is
    // vertical, enough to peak 2 above the launch.
    float v = std::sqrt(-distance * gravity / sin2);
    // Written as a negation so that NaN is caught too. The fallback is 45 degrees, where the sine
    // of the doubled angle is 1 and drops out of the formula.
    if (!(sin2 > 0) || !std::isfinite(v)) {
        theta = platform::mathf::kPi / 4;
        v = std::sqrt(-distance * gravity);
    }
    return v * std::sin(theta);
}

Vec3 AimedPoint(Vec3 from, Vec2 swipe, Rect2 court, bool relative) {
    // The swipe is a fraction of the court on both axes. When relative, x becomes an offset from
    // the ball: a court x from -4 to 4 and a swipe of 0.75 give 2, or 3 for a ball at x = 1.
    float tx = Lerp(court.xMin, court.xMax(), swipe.x) + (relative ? from.x : 0);
    float tz = Lerp(court.yMin, court.yMax(), swipe.y);
    return {tx, 0, tz};
}

}  // namespace

// Takes the later root of height + vy * t + gravity * t * t / 2 = landingHeight. With vy 5,
// gravity -10, height 1 and landing height 0, the discriminant is 45 and t is about 1.17 seconds.
// A gravity of zero gives no finite root, so the minimum time is returned.
float BallBehaviour::PredictLandingTime(float vy, float gravity, float height,
                                        float landingHeight) {
    // A ball that can no longer come down to the landing height is taken to be there now.
    float discriminant = std::max(0.0f, vy * vy - 2 * gravity * (height - landingHeight));
    float t = (-vy - std::sqrt(discriminant)) / gravity;
    return std::isfinite(t) ? std::max(t, kMinFlightTime) : kMinFlightTime;
}

void BallBehaviour::Awake() {
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &BallBehaviour::OnPlayerHitBall), this, -500);
    GlobalManager::onEnemyHitBall += Bind(this, &BallBehaviour::OnEnemyHitBall);
    GlobalManager::putPlayerToServe.Insert(Bind(this, &BallBehaviour::PutInPlayerServePosition),
                                           this, -1);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &BallBehaviour::PutInEnemyServePosition), this,
                                          -1);
    GlobalManager::onPlayerScore += Bind(this, &BallBehaviour::OnPlayerScore);
    UpgradeScreen::onUpgradeBought += Bind(this, &BallBehaviour::UpgradeSetup);
    getBallPosition += Bind(this, &BallBehaviour::GetBallPosition);
    distanceToTarget += Bind(this, &BallBehaviour::DistanceToTarget);
    timeRemaningInAir += Bind(this, &BallBehaviour::TimeRemaningInAir);
    timeRemaningToHeight += Bind(this, &BallBehaviour::GetTimeRemaningToHeight);

    platform::TemplateStore& templates = engine().templates();
    if (confettiTemplate) {
        platform::SceneObject& copy = templates.Instantiate(*confettiTemplate);
        // The effect may sit on a child of the copy, so later code switches and moves the whole
        // copy through Root().
        confetti = copy.GetComponentInChildren<platform::ParticleEffect>(true);
        copy.SetActive(false);
    }
    if (targetTemplate) {
        platform::SceneObject& copy = templates.Instantiate(*targetTemplate);
        target = copy.GetComponent<TargetBehaviour>();
        if (target) {
            target->ball = this;
        }
    }
    instance = this;
}

void BallBehaviour::OnDestroy() {
    GlobalManager::onEnemyHitBall -= Bind(this, &BallBehaviour::OnEnemyHitBall);
    GlobalManager::onPlayerScore -= Bind(this, &BallBehaviour::OnPlayerScore);
    UpgradeScreen::onUpgradeBought -= Bind(this, &BallBehaviour::UpgradeSetup);
    getBallPosition -= Bind(this, &BallBehaviour::GetBallPosition);
    distanceToTarget -= Bind(this, &BallBehaviour::DistanceToTarget);
    timeRemaningInAir -= Bind(this, &BallBehaviour::TimeRemaningInAir);
    timeRemaningToHeight -= Bind(this, &BallBehaviour::GetTimeRemaningToHeight);
    // Another ball may have registered itself since, and its entry must survive this one's
    // destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

void BallBehaviour::OnPlayerHitBall(Vec2 positionInCourt, float intensity) {
    // The player's x is an offset from the ball; the opponent's, below, is a place on the court.
    Shoot(positionInCourt, intensity, Character::Player, true);
}

void BallBehaviour::OnEnemyHitBall(Vec2 positionInCourt, float intensity) {
    Shoot(positionInCourt, intensity, Character::Oponnent, false);
}

void BallBehaviour::Shoot(Vec2 attackAngle, float, Character character, bool relative) {
    // After a bounce has cleared the flag, court contacts in the first 0.2 seconds of the new shot
    // do not count.
    TimedRoutines::DoAfterTime(
        0.2f, [this] { canMakePoint = true; }, *this);
    if (target) {
        target->DisableVisuals();
    }

    GameData data = GlobalManager::GetGameData();
    // Gravity grows with the rally. With a base of -10, a maximum of -20 and 3 hits of 6 it is
    // -15. The count is read before this shot is added, so the first shot after a serve uses the
    // base value.
    float k = Clamp01(static_cast<float>(hits) / static_cast<float>(std::max(hitsToSpecial, 1)));
    float base = data.gravity + (data.maxBallGravity - data.gravity) * k;
    bool player = character == Character::Player;
    if (player && SpecialController::specialEnable) {
        base *= 2.5f;
    }
    float upgrade = player ? activeUpgrade.strengthIncreasePercentage : 0;
    // This changes gravity for the whole physics world and must come before the arc is solved,
    // which reads the value back. The launch angle does not depend on gravity, so a stronger pull
    // flies a solved arc faster: four times the gravity halves its time.
    platform::Physics::SetGravity(
        {0, base * MatchManager::currentAttackGravityModifier * (1 + upgrade), 0});
    float g = platform::Physics::gravity().y;

    Vec3 from = gameObject().position();
    Rect2 court = MatchManager::courtBounds;
    willHitNet = kNetBandLow <= attackAngle.y && attackAngle.y <= kNetBandHigh;
    const FlightSetting setting = Flight();
    Vec3 velocity =
        willHitNet ? CalculateBallVelocityHittingNet(from, attackAngle, g, court, relative, setting)
                   : CalculateBallVelocity(from, attackAngle, g, court, relative, setting);
    ApplyBallVelocity(velocity);
    lastCharacterHit = character;
    hits += 1;
    SetBallHitVisuals(character);

    // For an ordinary arc started below the net clearance, this repeats the time that set the
    // horizontal speed, so the predicted point falls on the aim.
    float t = PredictLandingTime(velocity.y, g, from.y, Scale() / 3.708f);
    platform::Log::Info("BallVelocity: " + platform::ToString(velocity) +
                        ", Prediction time: " + std::to_string(t));
    targetPosition = {from.x + velocity.x * t, 0.02f, from.z + velocity.z * t};
    if (target) {
        target->ChangeCourtPosition(targetPosition);
    }
    // The court rectangle lies flat: its y axis is the world's z.
    bool inside = court.Contains({targetPosition.x, targetPosition.z});
    // Raised after the launch, so a listener that queries the ball already sees the new velocity,
    // target and hit count.
    GlobalManager::onBallCalculatedPosition.Raise(this, targetPosition, velocity, t, inside,
                                                  willHitNet);
    // The previous shot's watch is stopped first, so that one watch at most is running.
    StopBoundsWatch();
    boundsWatch_ = StartRoutine(CheckOutsideBounds());
}

Vec3 BallBehaviour::CalculateBallVelocity(Vec3 from, Vec2 swipe, float gravity, Rect2 court,
                                          bool relative, const FlightSetting& setting) {
    Vec3 aim = AimedPoint(from, swipe, court, relative);
    Vec3 net = setting.net;
    Vec3 toTarget{aim.x - from.x, 0, aim.z - from.z};
    float d = std::max(toTarget.Magnitude(), kMinAimDistance);
    float n = Vec3(net.x - from.x, 0, net.z - from.z).Magnitude();
    float s = setting.ballScale;
    float clearance = setting.netHeight + s + 0.25f;

    float t, vy;
    if (from.y < clearance) {
        // Halving the launch height makes an ordinary kick rise higher than the clearance needs.
        // With a clearance of 1.5 and the ball at 1, the arc passes the crossing point at 2; a
        // special kick passes it at 1.5, flatter.
        float launch = setting.specialKick ? from.y : from.y * 0.5f;
        float h = clearance - launch;
        n = GuardedNetDistance(n, d, from, toTarget, net.z);
        vy = ArcVerticalVelocity(d, n, h, gravity);
        t = PredictLandingTime(vy, gravity, from.y, s / 3.708f);
    } else {
        // A ball already above the clearance gets a fixed flight of one second down to height 0.
        // From 3 with gravity -10, vy is 2, and 3 + 2 - 5 = 0.
        t = 1;
        vy = -0.5f * gravity - from.y;
    }
    return {toTarget.x / t, vy, toTarget.z / t};
}

Vec3 BallBehaviour::CalculateBallVelocityHittingNet(Vec3 from, Vec2 swipe, float gravity,
                                                    Rect2 court, bool relative,
                                                    const FlightSetting& setting) {
    platform::Log::Warning("Ball hitting net");
    Vec3 net = setting.net;
    Vec3 aim = AimedPoint(from, swipe, court, relative);
    // The aim moves to 0.1 beyond the net line as seen from the ball, so the path must cross the
    // net low. A ball at z = -8 with the net at 0 aims at z = 0.1.
    aim.z = net.z + Sign(net.z - from.z) * 0.1f;
    Vec3 toTarget{aim.x - from.x, 0, aim.z - from.z};
    float d = std::max(toTarget.Magnitude(), kMinAimDistance);
    // The net arc passes 0.8 above its start 0.75 before the aimed point; closer than that to
    // the net, the same guard as the ordinary arc picks the crossing point.
    float n = d - 0.75f;
    if (!(n > 0)) {
        n = GuardedNetDistance(n, d, from, toTarget, net.z);
    }
    float vy = ArcVerticalVelocity(d, n, 0.8f, gravity);
    // The landing height here follows the ball's own height, not its scale, and the horizontal
    // speed brings the ball over the aim at that height.
    float t = PredictLandingTime(vy, gravity, from.y, from.y / 3.708f);
    return {toTarget.x / t, vy, toTarget.z / t};
}

// Answers where a player's shot would land without launching it or changing any state. It follows
// the same steps as Shoot, so a change to the net band or the landing height there must be made
// here as well.
Vec3 BallBehaviour::CalculateLandingPosition(Vec3 from, Vec2 attackAngle, float gravity,
                                             Rect2 court, const FlightSetting& setting) {
    bool net = kNetBandLow <= attackAngle.y && attackAngle.y <= kNetBandHigh;
    Vec3 velocity =
        net ? CalculateBallVelocityHittingNet(from, attackAngle, gravity, court, true, setting)
            : CalculateBallVelocity(from, attackAngle, gravity, court, true, setting);
    float t = PredictLandingTime(velocity.y, gravity, from.y, setting.ballScale / 3.708f);
    return {from.x + velocity.x * t, 0.02f, from.z + velocity.z * t};
}

BallBehaviour::FlightSetting BallBehaviour::Flight() const {
    // Without a net object the net is taken to stand at the origin.
    return {net ? net->position() : Vec3{}, netHeight, Scale(), SpecialController::specialEnable};
}

void BallBehaviour::ApplyBallVelocity(Vec3 ballVelocity) {
    if (!rigidBody) {
        return;
    }
    // A serve or HoldForControl leaves the body kinematic, so it is released before it gets its
    // velocity.
    rigidBody->SetKinematic(false);
    rigidBody->SetVelocity(ballVelocity);
    rigidBody->SetAngularVelocity(Vec3{ballVelocity.z, 0, ballVelocity.x} * 4);
}

float BallBehaviour::GetTimeRemaningToHeight(float height) const {
    float g = platform::Physics::gravity().y;
    Vec3 velocity = rigidBody ? rigidBody->velocity() : Vec3{};
    float y = gameObject().position().y;
    // Packs the factors of g / 2 * t * t + vy * t + c = 0, where c is the ball's height above the
    // requested one, raised by a quarter of its scale. With g -10, vy 5 and c 0 the crossings are
    // at 0 and 1 second.
    Vec3 equation{g / 2, velocity.y, y - height - 0.25f * Scale()};
    float later = ExtensionMethods::QuadraticFormula(equation).y;
    if (std::isfinite(later)) {
        return later;
    }
    // The ball will not come down to (or rise to) that height: the moment it is closest to it.
    return g < 0 ? std::max(0.0f, -velocity.y / g) : 0.0f;
}

Vec3 BallBehaviour::GetBallPositionInHeight(float height) const {
    Vec3 velocity = rigidBody ? rigidBody->velocity() : Vec3{};
    return GetBallPosition() + velocity * GetTimeRemaningToHeight(height);
}

Vec3 BallBehaviour::GetBallPosition() const {
    return gameObject().position();
}

Vec3 BallBehaviour::DistanceToTarget() const {
    return targetPosition - GetBallPosition();
}

void BallBehaviour::OnCharacterLoseControl() {
    // Lets the next court contact count at once, without the delay that Shoot applies, and
    // releases a ball held as kinematic.
    canMakePoint = true;
    if (rigidBody) {
        rigidBody->SetKinematic(false);
    }
}

void BallBehaviour::PutInPlayerServePosition() {
    DisableTrail();
    if (confetti) {
        confetti->gameObject().Root().SetActive(false);
    }
    gameObject().SetPosition(playerServePosition);
    ResetBall();
}

void BallBehaviour::PutInEnemyServePosition() {
    DisableTrail();
    if (confetti) {
        confetti->gameObject().Root().SetActive(false);
    }
    gameObject().SetPosition(enemyServePosition);
    ResetBall();
}

void BallBehaviour::ResetBall() {
    if (rigidBody) {
        rigidBody->SetKinematic(true);
        rigidBody->SetVelocity({});
        rigidBody->SetAngularVelocity({});
    }
    if (fireBall) {
        fireBall->SetActive(false);
    }
    willHitNet = false;
    // The gravity ramp in Shoot starts over with the new rally.
    hits = 0;
    // A ball waiting for its serve must not be reported as out by the last shot's watch.
    StopBoundsWatch();
}

void BallBehaviour::EnableTrail() {
    bool special = SpecialController::specialEnable;
    if (normalTrail) {
        normalTrail->SetActive(!special);
    }
    if (specialkickTrail) {
        specialkickTrail->SetActive(special);
    }
}

void BallBehaviour::DisableTrail() {
    if (normalTrail) {
        normalTrail->SetActive(false);
    }
    if (specialkickTrail) {
        specialkickTrail->SetActive(false);
    }
}

void BallBehaviour::SetBallHitVisuals(Character character) {
    Rgba color;
    // While the special is on, shots of both sides get the fire and the special colour, but only
    // the player's shake the camera.
    if (SpecialController::specialEnable) {
        if (fireBall) {
            fireBall->SetActive(true);
        }
        color = specialShootColor;
        if (character == Character::Player) {
            CameraController::shakeCamera.Raise();
        }
    } else {
        if (fireBall) {
            fireBall->SetActive(false);
        }
        color = character == Character::Oponnent ? enemyShootColor : playerShootColor;
    }
    EnableTrail();
    PlayHitEffect();
    if (trailEffect) {
        trailEffect->gameObject().SetActive(true);
        trailEffect->tintColor = color;
        trailEffect->startColor = color;
    }
}

void BallBehaviour::OnPlayerScore(bool) {
    if (!confetti) {
        return;
    }
    platform::SceneObject& root = confetti->gameObject().Root();
    // The confetti goes to the predicted landing point, not to where the ball is by now. The copy
    // is moved and activated before the effect plays.
    root.SetPosition(targetPosition);
    root.SetActive(true);
    confetti->Play(true);
}

void BallBehaviour::OnCollisionEnter(const platform::Collision& collision) {
    if (!canMakePoint || !collision.gameObject || collision.gameObject->tag != "Court") {
        return;
    }
    // Cleared before the event is raised, so further bounces are ignored until a later hit or a
    // loss of control sets the flag again.
    canMakePoint = false;
    if (SpecialController::specialEnable) {
        CameraController::shakeCamera.Raise();
    }
    StopBoundsWatch();
    GlobalManager::onBallHitGround.Raise(this);
    EnableTrail();
    PlayHitEffect();
}

platform::Routine BallBehaviour::CheckOutsideBounds() {
    // Waits out the delay after the hit; the flag may still be set from before, and then the watch
    // begins at once.
    while (!canMakePoint) {
        co_await platform::NextFrame{};
    }
    while (canMakePoint) {
        // Measured from the world's origin and including height. A ball that flies off without
        // touching the court is reported like a ground hit, so the rally can still end.
        if (gameObject().position().Magnitude() > kEscapeDistance) {
            canMakePoint = false;
            GlobalManager::onBallHitGround.Raise(this);
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

void BallBehaviour::PlayHitEffect() {
    if (hitEffect) {
        hitEffect->gameObject().SetActive(true);
        hitEffect->Play(true);
    }
}

void BallBehaviour::StopBoundsWatch() {
    boundsWatch_.Stop();
}

void BallBehaviour::HoldForControl() {
    // A ball already held is left alone, so repeated calls change nothing.
    if (rigidBody && !rigidBody->isKinematic()) {
        rigidBody->SetKinematic(true);
        rigidBody->SetVelocity({});
        rigidBody->SetAngularVelocity({});
    }
}

float BallBehaviour::Scale() const {
    return gameObject().lossyScale().y;
}

}  // namespace kickrally
