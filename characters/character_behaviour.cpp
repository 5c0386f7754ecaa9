/*
 * Drives one character through a rally with state flags, per-frame routines and animation events.
 * A predicted landing point starts a walk, whose arrival sets inPosition; a chosen strike fills
 * currentStrikeConfig and starts a wait that ends in a parry or a control once the ball is close
 * enough in time. The clips then report contact by name through OnAnimationEvent, which closes the
 * reception. Strikes and controls need both waitingToDefend and inPosition. currentStrikeConfig
 * has to be filled before a wait reads it, and a routine that places the ball has to stop before
 * another takes it over.
 */
#include "characters/character_behaviour.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "characters/character_mover.hpp"
#include "characters/strike_pool.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "match_aids/camera_controller.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/camera.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"

namespace kickrally {

using platform::NextFrame;
using platform::Routine;

namespace {
// Asks the ball through a static query how long it still needs to reach the height, so callers
// need no ball pointer.
float TimeToHeight(float height) {
    return BallBehaviour::timeRemaningToHeight.Raise(height);
}
// A juggled ball comes down to its strike height within half a second; one that has not after
// this long never will (the control clip holds it higher), so the strike starts from there.
constexpr float kLongestWaitForStrikeHeight = 2;
}  // namespace

BallBehaviour* CharacterBehaviour::MatchBall() {
    return BallBehaviour::instance;
}

void CharacterBehaviour::Awake() {
    // The signals are static, so both characters hear every point and result and must check which
    // side is meant. Binding virtual methods by member pointer lets an override in a derived class
    // receive the call.
    GlobalManager::onBallHitGround += Bind(this, &CharacterBehaviour::OnBallHitGround);
    GlobalManager::onPlayerScore += Bind(this, &CharacterBehaviour::OnPlayerMakePoint);
    GlobalManager::onEnemyScore += Bind(this, &CharacterBehaviour::OnEnemyMakePoint);
    GlobalManager::onPlayerWin += Bind(this, &CharacterBehaviour::OnPlayerWin);
    GlobalManager::onPlayerLose += Bind(this, &CharacterBehaviour::OnPlayerLose);
}

// The static signals outlive the component, so a binding left here would call into a destroyed
// object. A signal added to Awake needs its counterpart here.
void CharacterBehaviour::OnDestroy() {
    GlobalManager::onBallHitGround -= Bind(this, &CharacterBehaviour::OnBallHitGround);
    GlobalManager::onPlayerScore -= Bind(this, &CharacterBehaviour::OnPlayerMakePoint);
    GlobalManager::onEnemyScore -= Bind(this, &CharacterBehaviour::OnEnemyMakePoint);
    GlobalManager::onPlayerWin -= Bind(this, &CharacterBehaviour::OnPlayerWin);
    GlobalManager::onPlayerLose -= Bind(this, &CharacterBehaviour::OnPlayerLose);
    // Not bound in Awake, but removed here too, because the character may be destroyed while it
    // still waits for a prediction.
    GlobalManager::onBallCalculatedPosition -=
        Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
}

// Names are matched exactly, case included: "OnFinishAttack" runs the method, "onFinishAttack"
// returns false. A clip event renamed on one side alone therefore stops having an effect here.
bool CharacterBehaviour::OnAnimationEvent(std::string_view name) {
    if (name == "OnAttackHitBall") {
        OnAttackHitBall();
    } else if (name == "OnHitBallServing") {
        OnHitBallServing();
    } else if (name == "OnEndServing") {
        OnEndServing();
    } else if (name == "OnFinishAttack") {
        OnFinishAttack();
    } else if (name == "OnBallPassedAttackPoint") {
        OnBallPassedAttackPoint();
    } else if (name == "OnBallHitTackle") {
        OnBallHitTackle();
    } else if (name == "OnFreezeOnTutorial") {
        OnFreezeOnTutorial();
    } else {
        return false;
    }
    return true;
}

// Serve set-up and serve.

void CharacterBehaviour::InPositionToServe() {
    serving = true;
    PlaceAt(servePosition);
    SetTrigger("reset");
    SetTrigger("aggressiveIdle");
    // Raised last, so that listeners find serving set and the character already at its serve
    // position.
    GlobalManager::inPositionToServe.Raise(character);
}

void CharacterBehaviour::OnGameStart() {
    PlaceAt(waitOpponentServePosition);
    ballsHitted = 0;
    SetTrigger("reset");
}

// Starts the clip without touching the ball. The clip reports contact through OnHitBallServing and
// its end through OnEndServing, which sends the character to startPosition.
void CharacterBehaviour::Serve() {
    waitingInput = true;
    serving = false;
    SetTrigger("serve");
}

void CharacterBehaviour::OnHitBallServing() {
    // A serve closes like any other hit, so it also adds to ballsHitted, provided ballControlled
    // is set.
    OnAttackHitBall();
}

void CharacterBehaviour::OnEndServing() {
    Move(startPosition);
}

void CharacterBehaviour::PlaceAt(Vec3 position) {
    // Jumps there without a walk, so inPosition keeps its earlier value; Move is what resets it.
    gameObject().SetPosition(position);
    gameObject().SetEulerAngles(startRotation);
}

// Walking.

void CharacterBehaviour::Move(Vec3 position) {
    // Cleared before the walk starts: a walk to where the character stands arrives inside
    // MoveToPosition, and that arrival must count.
    inPosition = false;
    // Without a mover no arrival is reported, so inPosition stays false and neither DoParryAttack
    // nor Control acts.
    if (characterMover) {
        characterMover->MoveToPosition(position, true, [this] { OnArriveInPosition(); });
    }
}

void CharacterBehaviour::OnFinishAttack() {
    // Goes home only after a finished walk and with no ball to receive; otherwise this walk would
    // replace the one towards the ball. Move clears inPosition, so a second call during the walk
    // home does nothing.
    if (!won && !lose && inPosition && !waitingToDefend && moveToCenterOfCourt) {
        Move(startPosition);
    }
}

// Receiving.

void CharacterBehaviour::OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3, float,
                                                bool willHitInside, bool willHitNet) {
    // Answers a single prediction and then unsubscribes, even when PositionToRecieve turns the
    // ball down, so later predictions cannot redirect the walk until the method is bound again.
    PositionToRecieve(ball, position, willHitInside, willHitNet);
    GlobalManager::onBallCalculatedPosition -=
        Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
}

void CharacterBehaviour::PositionToRecieve(BallBehaviour*, Vec3 position, bool willHitInside,
                                           bool willHitNet) {
    // A ball that lands out or goes into the net need not be met: the character stays put and
    // waitingToDefend keeps its value.
    if (!willHitInside || willHitNet) {
        return;
    }
    Vec3 target;
    if (SpecialController::specialEnable) {
        // The special shot has its own offset, so this path works without a chosen strike.
        target = position - ballPositionInRecevingSpecial;
    } else {
        if (sollidCollider) {
            sollidCollider->SetEnabled(true);
        }
        // value() throws std::bad_optional_access if no strike has been chosen, so outside special
        // mode a strike must be in place before this runs.
        const StrikesConfig& strike = currentStrikeConfig.value();
        if (controlBall) {
            BallBehaviour* ball = MatchBall();
            target = ball->GetBallPositionInHeight(strike.ballPositionInControl.y) +
                     strike.ballPositionInControl;
        } else {
            // Stands back by the strike's offset, so that the ball arrives where the strike
            // expects it: a ball due at x = 4 with an offset of 0.5 sends the character to x =
            // 3.5.
            target = position - strike.ballPositionInAttack;
        }
    }
    Move({target.x, 0, target.z});
    // Drops the ball of the previous exchange, so ballControlled must be assigned again before
    // OnStrikeChoosed uses it.
    ballControlled = nullptr;
    waitingToDefend = true;
}

// Strike choice.

void CharacterBehaviour::CalculateStrike(BallBehaviour*) {
    // With this flag the strike is drawn from its own pool with no regard to the ball's flight, so
    // the timing test below does not apply.
    if (calculateStrikeBefore) {
        currentStrikeConfig = StrikePool::drawnBefore.Draw(strikesConfig);
        return;
    }
    const std::vector<const StrikesConfig*> ordinary = StrikePool::ordinary.In(strikesConfig);
    const StrikesConfig* best = nullptr;
    float bestTime = 0;
    // Takes the strike whose height the ball reaches soonest among those that still leave time for
    // their lead. With leads of 0.3 s and times of 0.9, 0.4 and 0.2 s, the last is too late and
    // 0.4 wins. Equal times keep the earlier entry.
    for (const StrikesConfig* s : ordinary) {
        float t = TimeToHeight(s->minBallHeight);
        if (t >= s->timeBallFallInAttack && (!best || t < bestTime)) {
            best = s;
            bestTime = t;
        }
    }
    // No strike leaves enough time, so the lowest one is taken, as a falling ball gets there last.
    // Heights of 1.5, 0.8 and 0.3 give 0.3.
    if (!best) {
        for (const StrikesConfig* s : ordinary) {
            if (!best || s->minBallHeight < best->minBallHeight) {
                best = s;
            }
        }
    }
    // An empty pool leaves the previous strike in place. The choice is stored as a copy, so later
    // edits to strikesConfig do not change it.
    if (best) {
        currentStrikeConfig = *best;
    }
}

// Direct strike.

void CharacterBehaviour::OnStrikeChoosed() {
    // Expects ballControlled to be set, and a strike to be in currentStrikeConfig once the choice
    // returns.
    CalculateStrike(ballControlled);
    waitingInput = false;
    // The ball cannot score while the strike is pending; DoParryAttack turns this back on if the
    // character is not there in time.
    ballControlled->canMakePoint = false;
    // One wait at a time: an earlier one left running would commit a second strike to the same
    // ball.
    StopLeadTimeWait();
    StartLeadTimeWait(currentStrikeConfig->timeBallFallInAttack,
                      currentStrikeConfig->ballPositionInAttack.y,
                      &CharacterBehaviour::OnTimeToParryFinish);
}

void CharacterBehaviour::OnTimeToParryFinish() {
    DoParryAttack(*currentStrikeConfig, ballControlled);
}

// Either side strikes only once it stands where it meets the ball: the user's walking speed
// decides, as the opponent's does, which balls it gets to.
void CharacterBehaviour::DoParryAttack(const StrikesConfig& strikeConfig, BallBehaviour*) {
    // inPosition rises on arrival and waitingToDefend falls at the hit or when the ball lands, so
    // a strike that comes due too early or too late takes the other branch.
    if (waitingToDefend && inPosition) {
        waitingInput = false;
        // The following routine rewrites the ball's position each frame and would pull it away
        // from the strike.
        StopFollowingFakeBall();
        attacked = true;
        SetInteger("attack", static_cast<int>(strikeConfig.attack));
        SetTrigger("strike");
        ChangeGravity();
    } else {
        // The ball that will not be met scores where it lands.
        if (ballControlled) {
            ballControlled->canMakePoint = true;
        }
        waitingInput = true;
    }
}

void CharacterBehaviour::ChangeGravity() {
    // The modifier is static and shared by both sides, so it keeps the latest strike's value until
    // another write replaces it.
    MatchManager::currentAttackGravityModifier = currentStrikeConfig->ballVelocity;
}

void CharacterBehaviour::OnAttackHitBall() {
    // Contact without a ball changes nothing, so the reception stays open.
    if (!ballControlled) {
        return;
    }
    StopFollowingFakeBall();
    // Closes the reception: a lead-time callback that comes late can no longer strike, and
    // OnFinishAttack may walk the character home.
    waitingToDefend = false;
    waitingInput = true;
    attacked = false;
    SetBool("doControl", false);
    ballsHitted += 1;
}

// Lead-time wait: the strike is committed when the ball is its lead time from the height.

void CharacterBehaviour::StartLeadTimeWait(float timeUntilGround, float height,
                                           void (CharacterBehaviour::*callback)()) {
    // Kept in leadTime_ so that StopLeadTimeWait can cancel the commit when the ball lands or a
    // new wait replaces this one.
    leadTime_ = StartRoutine(
        WaitUntilTimeToGround(timeUntilGround, height, [this, callback] { (this->*callback)(); }));
}

Routine CharacterBehaviour::WaitUntilTimeToGround(float timeUntilGround, float height,
                                                  std::function<void()> callback) {
    // Commits up to one step early, since waiting for the exact moment could overshoot it by a
    // frame. With a lead of 0.3 s and steps of 0.02 s, it fires on the first frame that reads 0.32
    // s or less. If that already holds at the start, no frame is waited.
    while (TimeToHeight(height) > timeUntilGround + std::max(platform::Time::deltaTime(),
                                                             platform::Time::fixedDeltaTime())) {
        co_await NextFrame{};
    }
    callback();
}

// Tackle.

Routine CharacterBehaviour::WaitToTackle() {
    // With tackleTime at 0.4, the clip starts on the first frame with 0.4 s or less of flight
    // left. Contact comes later, from the clip, through OnBallHitTackle.
    while (BallBehaviour::timeRemaningInAir.Raise() > tackleTime) {
        co_await NextFrame{};
    }
    if (characterMover) {
        characterMover->StopLookingToBall();
    }
    SetTrigger("tackle");
}

void CharacterBehaviour::OnBallHitTackle() {
    if (!ballControlled) {
        return;
    }
    // The ball is credited to this character and its bounds watch ended before OnAttackHitBall
    // closes the reception, so the touch counts as a hit and not as a point.
    ballControlled->lastCharacterHit = character;
    ballControlled->canMakePoint = false;
    ballControlled->StopBoundsWatch();
    OnAttackHitBall();
}

void CharacterBehaviour::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Ball") {
        return;
    }
    if (SpecialController::specialEnable) {
        CameraController::shakeCamera.Raise();
    }
    if (auto* ball = collision.gameObject->GetComponent<BallBehaviour>()) {
        // A bodily touch changes who hit last, but does not add to ballsHitted or close the
        // reception.
        ball->lastCharacterHit = character;
    }
}

// Ground, points and the end of the match.

void CharacterBehaviour::OnBallHitGround(BallBehaviour*) {
    // The routines that move the ball or would commit a strike end first; otherwise they could
    // drag the landed ball along or swing at it.
    controlledBallFollowingFake_.Stop();
    lerpBallToPosition_.Stop();
    StopLeadTimeWait();
    if (characterMover) {
        characterMover->StopMoving();
    }
    waitingToDefend = false;
    SetBool("doControl", false);
    ballsHitted = 0;
}

void CharacterBehaviour::OnPlayerMakePoint(bool) {
    // Both characters hear the signal, and this check leaves the celebration to the side that
    // scored.
    if (character == Character::Player) {
        SetTrigger("midGameCommemoration");
    }
}

void CharacterBehaviour::OnEnemyMakePoint(bool) {
    if (character == Character::Oponnent) {
        SetTrigger("midGameCommemoration");
    }
}

void CharacterBehaviour::OnPlayerWin() {
    OnMatchEnd(Character::Player);
}

void CharacterBehaviour::OnPlayerLose() {
    OnMatchEnd(Character::Oponnent);
}

void CharacterBehaviour::OnMatchEnd(Character winner) {
    if (characterMover) {
        // The mover lets go of the ball and the walk first, so that it does not compete with
        // LookToCamera for the character's facing.
        characterMover->StopLookingToBall();
        characterMover->StopMoving();
    }
    StartRoutine(LookToCamera(0.5f));
    if (character == winner) {
        // Either flag, won or lose, keeps OnFinishAttack from walking the character away during
        // its closing animation.
        won = true;
        SetTrigger("win");
        SetInteger("winAnimation", platform::Random::Range(0, 2));
    } else {
        lose = true;
        SetTrigger("lose");
    }
}

Routine CharacterBehaviour::LookToCamera(float duration) {
    co_await NextFrame{};
    if (!closeCameraPosition) {
        platform::Camera* camera = platform::Camera::main();
        // Falls back to the main camera and keeps it in the field for later calls. With no camera
        // at all the routine ends without turning.
        closeCameraPosition = camera ? &camera->gameObject() : nullptr;
    }
    if (!closeCameraPosition) {
        co_return;
    }
    const Vec3 cameraPosition = closeCameraPosition->position();
    const Quat cameraRotation = closeCameraPosition->rotation();
    const Quat from = gameObject().rotation();
    const float start = platform::Time::time();
    // Puts the camera back to the pose it had at the start, so that turning the character cannot
    // carry along a camera attached to it. The captured locals live in the coroutine frame and
    // stay valid across each co_await.
    auto restoreCamera = [&] {
        closeCameraPosition->SetPosition(cameraPosition);
        closeCameraPosition->SetRotation(cameraRotation);
    };
    while (platform::Time::time() - start < duration) {
        Vec3 direction = cameraPosition - gameObject().position();
        // Flattened so that the character turns about the vertical axis and does not lean towards
        // a higher or lower camera.
        direction.y = 0;
        float s = platform::mathf::Clamp01((platform::Time::time() - start) / duration);
        Quat goal = Quat::LookRotation(direction);
        // Smoothstep eases the turn in and out: a quarter of the time gives 0.16 of the turn, half
        // gives 0.5.
        gameObject().SetRotation(Quat::Nlerp(from, goal, s * s * (3 - 2 * s)));
        restoreCamera();
        co_await NextFrame{};
    }
    restoreCamera();
}

void CharacterBehaviour::OnFreezeOnTutorial() {
    GlobalManager::onFreezeOnTutorial.Raise();
}

// Ball control: meet the ball, juggle it on the fake ball, then strike from the control.

void CharacterBehaviour::DoControlBall() {
    CalculateStrike(ballControlled);
    StartLeadTimeWait(currentStrikeConfig->timeToControlBall,
                      currentStrikeConfig->ballPositionInControl.y,
                      &CharacterBehaviour::OnTimeToControlFinish);
}

// Starts the wait for a strike that is already in currentStrikeConfig; unlike DoControlBall, it
// does not choose one.
void CharacterBehaviour::OnStrikeChoosedControlBall() {
    waitingInput = false;
    if (ballControlled) {
        ballControlled->canMakePoint = false;
    }
    StopLeadTimeWait();
    StartLeadTimeWait(currentStrikeConfig->timeToControlBall,
                      currentStrikeConfig->ballPositionInControl.y,
                      &CharacterBehaviour::OnTimeToControlFinish);
}

void CharacterBehaviour::OnTimeToControlFinish() {
    BallBehaviour* ball = MatchBall();
    bool intoNet = ball && ball->willHitNet;
    // In place, the character controls the ball; out of place, it plays a miss. A ball bound for
    // the net gets neither.
    if (inPosition && !intoNet) {
        if (!ballControlled) {
            ballControlled = ball;
        }
        Control(currentStrikeConfig->control, currentStrikeConfig->attack);
        ball->lastCharacterHit = character;
        ball->canMakePoint = false;
        ball->StopBoundsWatch();
    } else if (!inPosition && !intoNet) {
        SetTrigger("miss");
    }
}

void CharacterBehaviour::Control(Controlls control, Attacks) {
    if (!waitingToDefend || !inPosition) {
        return;
    }
    // Both paths bring in the fake ball after timeToControlBall. This one carries the ball there
    // on the way, while the other leaves its flight alone until then.
    if (calculateStrikeBefore) {
        CalculateStrike(ballControlled);
        lerpBallToPosition_ = StartRoutine(LerpBallToInitialControlPosition(
            ballControlled, currentStrikeConfig->timeToControlBall, fakeBall, [this] {
                controlledBallFollowingFake_ = StartRoutine(StartControlledBallFollowingFake());
            }));
    } else {
        TimedRoutines::DoAfterTime(
            currentStrikeConfig->timeToControlBall,
            [this] {
                controlledBallFollowingFake_ = StartRoutine(StartControlledBallFollowingFake());
            },
            *this);
    }
    GlobalManager::onCharacterControlBall.Raise(character);
    // Cleared so that OnFinishWaitBall releases the ball unless a strike sets it again.
    attacked = false;
    SetInteger("control", static_cast<int>(control));
    SetBool("doControl", true);
    SetTrigger("strike");
}

Routine CharacterBehaviour::LerpBallToInitialControlPosition(BallBehaviour* ball,
                                                             float animationDuration,
                                                             platform::SceneObject* target,
                                                             std::function<void()> onEnd) {
    const float start = platform::Time::time();
    if (!ball) {
        ball = MatchBall();
    }
    const Vec3 from = ball->gameObject().position();
    ball->HoldForControl();
    // After 0.1 s of a 0.4 s control the ball is a quarter of the way. A duration of 0 skips the
    // loop, and with it the division, and goes straight to onEnd.
    while (platform::Time::time() < start + animationDuration) {
        float f = (platform::Time::time() - start) / animationDuration;
        // Read anew each frame because the target may move during the glide; without a target the
        // ball is held where it was.
        Vec3 to = target ? target->position() : from;
        ball->gameObject().SetPosition(Vec3::Lerp(from, to, f));
        co_await platform::EndOfFrame{};
    }
    if (onEnd) {
        onEnd();
    }
}

Routine CharacterBehaviour::StartControlledBallFollowingFake() {
    // Has no end of its own: it runs until its handle is stopped, by StopFollowingFakeBall or when
    // the ball lands.
    while (true) {
        if (!ballControlled) {
            ballControlled = MatchBall();
        }
        ballControlled->HoldForControl();
        if (fakeBall) {
            ballControlled->gameObject().SetPosition(fakeBall->position());
        }
        co_await NextFrame{};
    }
}

void CharacterBehaviour::StopFollowingFakeBall() {
    controlledBallFollowingFake_.Stop();
}

void CharacterBehaviour::OnBallPassedAttackPoint() {
    SetBool("doControl", false);
}

Routine CharacterBehaviour::WaitForBallHeight() {
    // Copied once, so a strike chosen during the wait does not move the height being waited for.
    const float height = currentStrikeConfig->ballHeightToStrike;
    const float giveUpAt = platform::Time::time() + kLongestWaitForStrikeHeight;
    // For a height of 1.2 and a ball at 1.8, 1.5 and 1.1 on successive frames, the strike starts
    // on the third. Losing ballControlled ends the wait as well, and the attack still follows.
    while (ballControlled && ballControlled->gameObject().position().y > height) {
        if (platform::Time::time() >= giveUpAt) {
            char text[120];
            std::snprintf(text, sizeof text,
                          "The controlled ball did not come down to its strike height %.2f: "
                          "striking from where it is",
                          height);
            platform::Log::Warning(text, gameObject().name);
            break;
        }
        co_await NextFrame{};
    }
    GlobalManager::onPlayerAttack.Raise();
    DoAttackAfterControll();
    waitingInput = true;
}

void CharacterBehaviour::DoAttackAfterControll() {
    StopFollowingFakeBall();
    // Must be set before OnFinishWaitBall, which reads it to glide the ball to the strike point
    // rather than let it go.
    attacked = true;
    SetTrigger("doAttackInControl");
    SetInteger("attack", static_cast<int>(currentStrikeConfig->attack));
    ChangeGravity();
    waitingInput = true;
    OnFinishWaitBall();
}

void CharacterBehaviour::OnFinishWaitBall() {
    if (attacked) {
        StopFollowingFakeBall();
        lerpBallToPosition_ = StartRoutine(LerpBallToShootPosition());
        return;
    }
    // No strike followed the control: the real ball takes over at the fake ball's position, so
    // that the swap shows no jump, and then leaves the character's hold.
    waitingToDefend = false;
    BallBehaviour* ball = ballControlled ? ballControlled : MatchBall();
    if (fakeBall) {
        ball->gameObject().SetPosition(fakeBall->position());
        fakeBall->SetActive(false);
    }
    ball->gameObject().SetActive(true);
    ball->OnCharacterLoseControl();
}

Routine CharacterBehaviour::LerpBallToShootPosition() {
    const float start = platform::Time::time();
    const float duration = currentStrikeConfig->timeBallFallInAttack;
    BallBehaviour* ball = ballControlled ? ballControlled : MatchBall();
    const Vec3 from = ball->gameObject().position();
    ball->HoldForControl();
    while (platform::Time::time() < start + duration) {
        // Repeated each frame because the delayed start in Control may bring the following back
        // during the glide, and both would then place the ball.
        StopFollowingFakeBall();
        float f = (platform::Time::time() - start) / duration;
        // Recomputed from the character's current position, so the ball still meets a character
        // that moves. The offset is added along world axes and does not turn with the character.
        Vec3 to = gameObject().position() + currentStrikeConfig->ballPositionInAttack;
        ball->gameObject().SetPosition(Vec3::Lerp(from, to, f));
        co_await NextFrame{};
    }
    // The last frame inside the loop falls short of the full duration, so the exact strike point
    // is set here. A duration of 0 comes straight to this line.
    ball->gameObject().SetPosition(gameObject().position() +
                                   currentStrikeConfig->ballPositionInAttack);
}

// Animation parameters, skipped when the character has no controller.

void CharacterBehaviour::SetTrigger(const char* name) {
    if (playerAnimator) {
        playerAnimator->SetTrigger(name);
    }
}

void CharacterBehaviour::SetInteger(const char* name, int value) {
    if (playerAnimator) {
        playerAnimator->SetInteger(name, value);
    }
}

void CharacterBehaviour::SetBool(const char* name, bool value) {
    if (playerAnimator) {
        playerAnimator->SetBool(name, value);
    }
}

}  // namespace kickrally
