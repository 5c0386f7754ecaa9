#pragma once
// The ball of the bonus stage. A kick becomes a lob that clears the near rim of the aimed
// barrel, drawn onto a standing barrel when the aim is close to one; the ball then reports how
// the shot ended: into a barrel, or on the ground (or too far away) as a miss.

#include <vector>

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class ParticleEffect;
class Rigidbody;
class SceneObject;
}  // namespace platform

namespace kickrally {

class PongBarrel;

class PongBall : public platform::Component {
  public:
    // Set in the scene.
    platform::Rigidbody* rigidBody = nullptr;
    platform::ParticleEffect* hitEffect = nullptr;
    Vec3 initialPosition;
    float barrelHeight = 1;
    float barrelWidth = 1;
    float threshHold = 2;

    bool shooted = false;

    static inline Event<void(Vec3, Vec3, float)> onBallCalculatedPosition;
    static inline Event<void()> onBallHitGround;
    static inline Event<void(PongBarrel*)> onBallInsideCup;

    void Shoot(Vec2 swipe, float intensity);
    // The aimed point of a kick from `from`: the court position of the swipe, pulled to just
    // beyond the nearest of `barrels` when that one is closer than threshHold.
    Vec3 AimedTarget(Vec3 from, Vec2 swipe, const std::vector<platform::SceneObject*>& barrels,
                     Rect2 court) const;
    // The launch velocity from `from` (the ball's height scale `scaleY`) to `target` under
    // `gravity` (negative). A target the lob cannot reach over the rim gets a plain 45° lob.
    Vec3 ShotVelocity(Vec3 from, float scaleY, Vec3 target, float gravity) const;
    void PutInInitialPosition();
    void ResetBall();

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

  private:
    platform::Routine CheckOutsideBounds();
    void PlayHitEffect();
    void EndShot();

    // From the kick until the shot has ended one way or the other.
    bool inFlight_ = false;
    platform::RoutineHandle arm_;
    platform::RoutineHandle boundsWatch_;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onBallCalculatedPosition.Clear();
        onBallHitGround.Clear();
        onBallInsideCup.Clear();
    }};
};

}  // namespace kickrally
