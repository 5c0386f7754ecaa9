#include "bonus/pong_ball.hpp"

#include <cmath>
#include <sstream>

#include "bonus/pong_barrel.hpp"
#include "bonus/pong_controller.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "platform/collider.hpp"
#include "platform/log.hpp"
#include "platform/particle_effect.hpp"
#include "platform/physics_settings.hpp"
#include "platform/rigidbody.hpp"

namespace kickrally {

using platform::mathf::Lerp;

namespace {
// Shots end as a miss once the ball is this far from the world's origin.
constexpr float kBoundsRadius = 30;
// Contacts in the first moments of a kick (the ball leaving the spot) do not end it.
constexpr float kArmDelay = 0.1f;

std::string Describe(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

bool EndsShot(const std::string& tag) {
    // The ground of the stage is untagged; a court, where a scene has one, ends it too.
    return tag.empty() || tag == "Court";
}
}  // namespace

void PongBall::Awake() {
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &PongBall::Shoot), this, -500);
    PongController::PutToKick += Bind(this, &PongBall::PutInInitialPosition);
}

void PongBall::OnDestroy() {
    PongController::PutToKick -= Bind(this, &PongBall::PutInInitialPosition);
}

Vec3 PongBall::AimedTarget(Vec3 from, Vec2 swipe,
                           const std::vector<platform::SceneObject*>& barrels, Rect2 court) const {
    Vec3 target{Lerp(court.xMin, court.xMax(), swipe.x) + from.x, 0,
                Lerp(court.yMin, court.yMax(), swipe.y)};
    const platform::SceneObject* nearest = nullptr;
    float nearestDistance = 0;
    for (const platform::SceneObject* barrel : barrels) {
        float distance = ExtensionMethods::DistanceOnPlane(barrel->position(), target);
        if (!nearest || distance < nearestDistance) {
            nearest = barrel;
            nearestDistance = distance;
        }
    }
    if (nearest && nearestDistance < threshHold) {
        target = {nearest->position().x, 0, nearest->position().z + 1};
        platform::Log::Info("Forcing to position " + Describe(target));
    }
    return target;
}

Vec3 PongBall::ShotVelocity(Vec3 from, float scaleY, Vec3 target, float gravity) const {
    const Vec3 rim{target.x, 0, target.z - barrelWidth};
    const float r = ExtensionMethods::DistanceOnPlane(target, from);
    const float d = ExtensionMethods::DistanceOnPlane(rim, from);
    const float h = barrelHeight + scaleY - 0.5f * from.y;
    float theta = std::atan(h * r / (r * d - d * d));
    float v = std::sqrt(-gravity * r / std::sin(2 * theta));
    if (!(theta > 0) || !std::isfinite(v) || !(r > 0)) {
        // The rim point is not between the ball and the target (a target at the kicking spot,
        // or a rim behind the ball): no arc over it exists, so the ball is lobbed at 45°.
        platform::Log::Warning("No lob over the rim reaches " + Describe(target) +
                               "; kicking at 45 degrees");
        theta = platform::mathf::kPi / 4;
        v = std::sqrt(-gravity * std::max(r, 0.01f));
    }
    const float vy = v * std::sin(theta);
    const float flight = 2 * vy / -gravity;
    return {(target.x - from.x) / flight, vy, (target.z - from.z) / flight};
}

void PongBall::Shoot(Vec2 swipe, float) {
    inFlight_ = true;
    arm_.Stop();
    arm_ = TimedRoutines::DoAfterTime(
        kArmDelay, [this] { shooted = true; }, *this);
    const float gravity = GlobalManager::GetGameData().gravity;
    platform::Physics::SetGravity({0, gravity, 0});
    const float g = platform::Physics::gravity().y;

    const Vec3 from = gameObject().position();
    const Vec3 scale = gameObject().lossyScale();
    const Vec3 target =
        AimedTarget(from, swipe, PongController::barrelsPositions, PongController::courtBounds);
    const Vec3 velocity = ShotVelocity(from, scale.y, target, g);
    if (rigidBody) {
        rigidBody->SetKinematic(false);
        rigidBody->SetVelocity(velocity);
        rigidBody->SetAngularVelocity({4 * velocity.z, 0, 4 * velocity.x});
    }

    const float discriminant =
        std::max(0.0f, velocity.y * velocity.y - 2 * g * (from.y - 0.5f * scale.y));
    const float t = (-velocity.y - std::sqrt(discriminant)) / g;
    platform::Log::Info("BallVelocity: " + Describe(velocity) +
                        ", Prediction time: " + std::to_string(t));
    const Vec3 landing{from.x + t * velocity.x, 0.01f, from.z + t * velocity.z};
    onBallCalculatedPosition.Raise(landing, velocity, t);

    boundsWatch_.Stop();
    boundsWatch_ = StartRoutine(CheckOutsideBounds());
}

platform::Routine PongBall::CheckOutsideBounds() {
    while (!shooted) {
        co_await platform::NextFrame{};
    }
    while (shooted) {
        if (gameObject().position().Magnitude() > kBoundsRadius) {
            // Ends the shot by hand: the watcher is the routine that is running.
            shooted = false;
            inFlight_ = false;
            arm_.Stop();
            onBallHitGround.Raise();
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

void PongBall::OnCollisionEnter(const platform::Collision& collision) {
    if (!shooted || !inFlight_ || !collision.gameObject) {
        return;
    }
    const std::string& tag = collision.gameObject->tag;
    if (EndsShot(tag)) {
        EndShot();
        PlayHitEffect();
        onBallHitGround.Raise();
    } else if (tag == "PongBucket") {
        PlayHitEffect();
    }
}

// Counted even in the first moments of a kick; a shot that has already ended (on the ground,
// or in another barrel) counts no second time.
void PongBall::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().tag != "PongTarget" || !inFlight_) {
        return;
    }
    EndShot();
    platform::SceneObject* holder = other.gameObject().parent();
    PongBarrel* barrel = holder ? holder->GetComponent<PongBarrel>() : nullptr;
    if (barrel && barrel->OnBallCollide()) {
        onBallInsideCup.Raise(barrel);
        PlayHitEffect();
    } else {
        // A barrel already hit (still disappearing) takes no second ball: the shot is a miss,
        // so that the stage goes on to the next kick.
        onBallHitGround.Raise();
    }
}

void PongBall::EndShot() {
    shooted = false;
    inFlight_ = false;
    arm_.Stop();
    boundsWatch_.Stop();
}

void PongBall::PutInInitialPosition() {
    gameObject().SetPosition(initialPosition);
    ResetBall();
}

void PongBall::ResetBall() {
    if (rigidBody) {
        rigidBody->SetVelocity({});
        rigidBody->SetAngularVelocity({});
    }
    EndShot();
}

void PongBall::PlayHitEffect() {
    if (hitEffect) {
        hitEffect->gameObject().SetActive(true);
        hitEffect->Play(true);
    }
}

}  // namespace kickrally
