#pragma once
// Walks a character across the court: it waits until the character reacts to the ball in flight,
// then walks in a straight line at the character's speed (raised by the speed upgrade), turning
// to face the ball, feeding the walk animation, and snapping to the destination on arrival.

#include <functional>

#include "characters/character_config.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class Animator;
}

namespace kickrally {

class CharacterMover : public platform::Component {
  public:
    platform::Animator* animator = nullptr;
    CharacterConfig* characterConfig = nullptr;
    std::function<void()> onCharacterInPosition;
    bool lookToBall = false;
    Upgrade activeUpgrade;

    void SetCharacterConfig(CharacterConfig* config) { characterConfig = config; }
    void MoveToPosition(Vec3 worldPosition, bool shouldLookToBall, std::function<void()> callback);
    void StopMoving();
    // Keeps the character facing the ball, walking or standing, until StopLookingToBall: the
    // user's character watches a ball that is going out while it walks toward it.
    void KeepLookingToBall();
    void StopLookingToBall();
    void LookToBall();

    // World units per second, with the speed bonus.
    float EffectiveSpeed() const;

  private:
    platform::Routine Move(Vec3 worldPosition, bool shouldLookToBall);
    platform::Routine LookRoutine();

    platform::RoutineHandle walk_;
    platform::RoutineHandle look_;
};

}  // namespace kickrally
