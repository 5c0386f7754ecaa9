#pragma once
// A stand-in for a person holding the phone: it watches what a player sees (the ball, the
// landing marker, the two characters) and plays through the same touch input a finger would:
// it swipes to serve, swipes to return each shot coming to its half, and taps the court to
// reposition while the opponent has the ball. In the bonus stage it kicks at the barrels it
// sees and collects the coins on the final screen; a first-time tutorial that freezes the game
// gets its swipe. Used by the headless autoplay and by tests.

#include <cstdint>
#include <random>

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "platform/weak_ref.hpp"

namespace kickrally {

class BallBehaviour;
class PongFinalScreen;
class PongPlayer;

class ScriptedUser : public platform::Component {
  public:
    // Chance of returning a ball in time (0..1).
    float skill = 0.9f;
    // Spread of the aim around the chosen target, in court units.
    float aimNoise = 0.08f;
    // Game seconds between seeing the ball cross the net and starting the swipe.
    float reactionDelay = 0.05f;
    // Game seconds the ball rests at the serve before the serve swipe.
    float serveDelay = 0.5f;
    // Game seconds after a serve swipe before swiping again while the ball still rests.
    float serveRetryDelay = 2;
    // Depth of the aim: 0.625 is just past the net, 1.1 the opponent's back line.
    float targetDepth = 0.85f;
    // Game seconds the first serve waits while the first-swipe hint is still to be shown.
    float hintReadingDelay = 1.5f;
    // Spread of a bonus kick around the barrel aimed at, in world units.
    float bonusAimNoise = 0.8f;
    // Game seconds between the kicker being ready (or the final screen showing) and acting.
    float bonusDelay = 0.6f;
    // Whether it presses the bonus stage's buttons itself, its intro's play and its final
    // collect (the ladder's player may).
    bool collectsCoins = true;

    // The thumb's own chance (its aim's error, a missed return) draws from a generator of its
    // own, not the game's: a replay plays the match without the scripted user, and the game's
    // random numbers must come out as they did.
    void SeedThumb(std::uint64_t seed) { thumb_.seed(seed); }

    void Start() override;
    void Update() override;

    // The match's ball while it is active; found once and kept, not searched for every frame.
    platform::SceneObject* Ball();

  private:
    void BonusUpdate();
    Vec2 BonusSwipe() const;
    platform::Routine SwipeFor(Vec2 aim);
    platform::Routine Drag(Vec2 swipe);
    platform::Routine Tap(Vec3 courtPoint);
    Vec2 ChooseAim(Vec3 ball) const;
    void Begin(platform::Routine gesture);

    Vec3 lastBall_;
    bool seenBall_ = false;
    bool resting_ = false;
    float nextServeAt_ = 0;
    bool returnPlanned_ = false;
    float returnAt_ = 0;
    bool tappedThisShot_ = false;
    platform::RoutineHandle gesture_;
    platform::WeakRef<BallBehaviour> ball_;
    bool bonus_ = false;
    // The bonus stage's final screen and kicker, kept from the start of the stage.
    platform::WeakRef<PongFinalScreen> finalScreen_;
    platform::WeakRef<PongPlayer> kicker_;
    float bonusActAt_ = -1;
    // Drawn from while choosing an aim, which changes nothing the user sees.
    mutable std::mt19937_64 thumb_{0x5eed};
};

}  // namespace kickrally
