/*
 * Turns swipes and taps into the user's serves, returns and walks, and opens or closes the input
 * to match. The opponent's hit subscribes the character to the landing calculation, which prepares
 * a strike and starts a net watch and a slow-motion wait. Once the ball has crossed the net a
 * deadline runs: a swipe before it stops it and chooses the strike, otherwise the return is given
 * up or the tutorial freezes the game. Net watch, deadline and time-scale change have separate
 * handles, so one can be cancelled without the others.
 */
#include "characters/player_behaviour.hpp"

#include <algorithm>

#include "analytics/analytic_variables.hpp"
#include "characters/character_mover.hpp"
#include "characters/strike_pool.hpp"
#include "economy/upgrade_screen.hpp"
#include "foundation/extension_methods.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "match_aids/feedback_manager.hpp"
#include "match_aids/special_controller.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

using platform::mathf::Clamp;
using platform::mathf::Clamp01;

namespace {
constexpr float kSlowDownLeadTime = 0.7f;
constexpr float kSlowDownDuration = 0.25f;
constexpr float kRevertDuration = 0.1f;

}  // namespace

// Slow motion gets weaker as tournaments are won: a time scale of 0.2 with none, 0.5 with one,
// 0.85 from two on.
float PlayerBehaviour::SlowDownTimeScaleFor(int tournamentsWon) {
    if (tournamentsWon < 1) {
        return 0.2f;
    }
    return tournamentsWon == 1 ? 0.5f : 0.85f;
}

Vec3 PlayerBehaviour::AimOf(Vec2 swipe) {
    // A straight swipe aims at x = 0.5 and swipe.x = 1 at 1.1, past the side line at 1, so shots
    // can go out. For y the range is 0.625 to 1.1: even a downward swipe stays on the opponent's
    // side of the net at 0.5.
    return {Clamp((1 + 1.2f * swipe.x) * 0.5f, -0.15f, 1.15f),
            (Clamp(swipe.y, 0.05f, 1) + 1.2f) * 0.5f, 0};
}

void PlayerBehaviour::Awake() {
    CharacterBehaviour::Awake();
    InputManager::onClick += Bind(this, &PlayerBehaviour::ClickToMove);
    MatchManager::onPlayerThrowBall += Bind(this, &PlayerBehaviour::OnSwipe);
    GlobalManager::onEnemyHitBall += Bind(this, &PlayerBehaviour::OnEnemyHitBall);
    GlobalManager::putPlayerToServe.Insert(Bind(this, &PlayerBehaviour::PutPlayerToServe), this, 0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &PlayerBehaviour::PutEnemyToServe), this, 0);
    GlobalManager::GetPlayerPositionInCourt +=
        Bind(this, &PlayerBehaviour::GetPlayerPositionInCourt);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &PlayerBehaviour::EnableClickToMove), this, 0);
    GlobalManager::onPlayerHitBallServing += Bind(this, &PlayerBehaviour::EnableClickToMove);
    GlobalManager::onBallHitGround += Bind(this, &PlayerBehaviour::DisableClickToMove);
    LevelManager::onGetEnemyConfig += Bind(this, &PlayerBehaviour::EnemyConfigDefined);
    SpecialController::incraseSpecialBar += Bind(this, &PlayerBehaviour::CheckSpecialAura);
    UpgradeScreen::onUpgradeBought += Bind(this, &PlayerBehaviour::SetUpgrade);

    characterConfig = MatchManager::currentPlayerConfig;
    if (characterMover) {
        characterMover->SetCharacterConfig(characterConfig);
    }
    serving = true;
    originalTimeScale = platform::Time::timeScale();
    if (playerAnimator && playerAnimator->gameObject().activeSelf()) {
        playerAnimator->gameObject().SetActive(false);
        playerAnimator->gameObject().SetActive(true);
    }
}

void PlayerBehaviour::Start() {
    slowDownTimeScale = SlowDownTimeScaleFor(LevelManager::tournamentsWon);
}

void PlayerBehaviour::OnDestroy() {
    CharacterBehaviour::OnDestroy();
    InputManager::onClick -= Bind(this, &PlayerBehaviour::ClickToMove);
    MatchManager::onPlayerThrowBall -= Bind(this, &PlayerBehaviour::OnSwipe);
    GlobalManager::onEnemyHitBall -= Bind(this, &PlayerBehaviour::OnEnemyHitBall);
    GlobalManager::GetPlayerPositionInCourt -=
        Bind(this, &PlayerBehaviour::GetPlayerPositionInCourt);
    GlobalManager::onPlayerHitBallServing -= Bind(this, &PlayerBehaviour::EnableClickToMove);
    GlobalManager::onBallHitGround -= Bind(this, &PlayerBehaviour::DisableClickToMove);
    LevelManager::onGetEnemyConfig -= Bind(this, &PlayerBehaviour::EnemyConfigDefined);
    SpecialController::incraseSpecialBar -= Bind(this, &PlayerBehaviour::CheckSpecialAura);
    UpgradeScreen::onUpgradeBought -= Bind(this, &PlayerBehaviour::SetUpgrade);
}

// Serve set-ups.

void PlayerBehaviour::PutPlayerToServe() {
    MatchManager::currentMatchState = MatchState::Serving;
    InputManager::setEnable.Raise(true);
    InPositionToServe();
}

void PlayerBehaviour::PutEnemyToServe() {
    OnGameStart();
}

void PlayerBehaviour::Serve() {
    CharacterBehaviour::Serve();
    InputManager::setEnable.Raise(false);
}

// Swipes.

void PlayerBehaviour::OnSwipe(Vec2 swipe, float) {
    // While serving, a swipe counts even though no ball is there to attack.
    if (!canAttack && !serving) {
        return;
    }
    attackAngle = AimOf(swipe);
    if (serving) {
        Serve();
        waitingInput = true;
    } else if (ballControlled && !attacked && controlBall) {
        // After a control the swipe only picks the strike; the hit waits for the ball's height.
        // Clearing canAttack keeps a second swipe from picking again.
        InputManager::setEnable.Raise(false);
        canAttack = false;
        CalculateStrike(ballControlled);
        StartRoutine(WaitForBallHeight());
    } else {
        // The swipe came in time, so the deadline must not fire later and treat it as missed.
        deadline_.Stop();
        RevertSlowDown();
        OnStrikeChoosed();
    }
    if (currentStrikeConfig) {
        Vec3 strikePoint = gameObject().TransformPoint(currentStrikeConfig->ballPositionInAttack);
        onPositionWhereStrikeWillOccurCalculated.Raise(strikePoint, attackAngle);
    }
}

void PlayerBehaviour::OnStrikeChoosed() {
    if (!ballControlled) {
        ballControlled = MatchBall();
    }
    // Left running, the net watch could start a new deadline or open the input again after the
    // strike was chosen.
    netWatch_.Stop();
    CharacterBehaviour::OnStrikeChoosed();
    RevertSlowDown();
    InputManager::setEnable.Raise(false);
}

void PlayerBehaviour::OnTimeToParryFinish() {
    InputManager::setEnable.Raise(false);
    CharacterBehaviour::OnTimeToParryFinish();
}

void PlayerBehaviour::OnHitBallServing() {
    AnalyticVariables::playerKickCount += 1;
    // The opponent listens to onPlayerHitBall, so a serve raises it too, after the serve-only
    // event.
    GlobalManager::onPlayerHitBallServing.Raise(Aim(), 1);
    GlobalManager::onPlayerHitBall.Trigger(Aim(), 1);
}

void PlayerBehaviour::OnAttackHitBall() {
    CharacterBehaviour::OnAttackHitBall();
    timeScale_.Stop();
    AnalyticVariables::playerKickCount += 1;
    GlobalManager::onPlayerAttack.Raise();
    FeedbackManager::OnPlayerHitBall(ballsHitted);
    if (!ballControlled) {
        ballControlled = MatchBall();
    }
    if (currentStrikeConfig) {
        // The ball is put at the strike's contact point before the hit is announced, so that
        // listeners find it there.
        ballControlled->gameObject().SetPosition(gameObject().position() +
                                                 currentStrikeConfig->ballPositionInAttack);
    }
    platform::Log::Info("Player hit ball");
    GlobalManager::onPlayerHitBall.Trigger(Aim(), 1);
    CheckSpecialAura();
}

// Receiving the opponent's shot.

void PlayerBehaviour::OnEnemyHitBall(Vec2, float) {
    GlobalManager::onBallCalculatedPosition +=
        Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
    // Taps are ignored from here until the user's next hit, so they can't override the automatic
    // walk.
    canMoveToPosition = false;
}

// A ball going out: the character heads for the landing point itself, held inside a region
// around its own half, and keeps facing the ball.
Vec3 PlayerBehaviour::OutBallDestination(Vec3 landing) const {
    GameData data = GlobalManager::GetGameData();
    const float x = data.courtXSize, z = data.courtZSize;
    const Vec3 p = gameObject().position();
    // The region is widened to include the current position, so a character already outside isn't
    // forced back in. With a court depth of 32 and the character at z = -8, z runs from -14 to 2:
    // a landing at -20 becomes -14.
    float minX = std::min(p.x, -x / 16), maxX = std::max(p.x, 7 * x / 16);
    float minZ = std::min(p.z, -7 * z / 16), maxZ = std::max(p.z, z / 16);
    return {Clamp(landing.x, minX, maxX), 0, Clamp(landing.z, minZ, maxZ)};
}

void PlayerBehaviour::OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                             float timeToHitTarget, bool willHitInside,
                                             bool willHitNet) {
    if (!willHitInside && !willHitNet) {
        Move(OutBallDestination(position));
        if (characterMover) {
            characterMover->KeepLookingToBall();
        }
    } else if (!willHitNet) {
        canAttack = true;
        waitingToDefend = true;
        waitingInput = true;
        if (!controlBall) {
            if (!ballControlled) {
                ballControlled = MatchBall();
            }
            // The strike is needed now because the slow-motion wait reads its contact height.
            CalculateStrike(ballControlled);
            netWatch_.Stop();
            netWatch_ = StartRoutine(CheckBallPosition());
            timeScale_.Stop();
            timeScale_ = StartRoutine(WaitUntilTimeToGround(
                kSlowDownLeadTime, currentStrikeConfig->ballPositionInAttack.y,
                [this] { SlowDownToParry(); }));
        }
        // Without swipeEnabledFromAttack the input is left as it is here, and CheckBallPosition
        // opens it once the ball crosses the net.
        if (swipeEnabledFromAttack) {
            InputManager::setEnable.Raise(true);
        }
    }
    CharacterBehaviour::OnBallTargetCalculated(ball, position, velocity, timeToHitTarget,
                                               willHitInside, willHitNet);
}

void PlayerBehaviour::CalculateStrike(BallBehaviour* ball) {
    if (!SpecialController::SpecialInNextHit()) {
        CharacterBehaviour::CalculateStrike(ball);
        return;
    }
    // A special uses the first strike in its own pool; with an empty pool no strike is left set.
    std::vector<const StrikesConfig*> volleys = StrikePool::specialKick.In(strikesConfig);
    currentStrikeConfig.reset();
    if (!volleys.empty()) {
        currentStrikeConfig = *volleys.front();
    }
}

// The net watch: once the ball crosses to the user's side, the strike deadline starts.
platform::Routine PlayerBehaviour::CheckBallPosition() {
    while (BallBehaviour::getBallPosition.Raise().z > 0) {
        co_await platform::NextFrame{};
    }
    if (!controlBall && waitingInput) {
        if (!ballControlled) {
            ballControlled = MatchBall();
        }
        GlobalManager::onCharacterInPositionToParry.Raise(Character::Player);
        if (TutorialManager::holdsTimeScale) {
            timeScale_.Stop();  // the return tutorial slows the game its own way
        }
        // The strike is chosen again with the ball now across the net, and the deadline uses its
        // lead time and height. Otherwise the deadline is measured to height 0 with the lead time
        // of GetLastStrikeAvailable; with no ordinary strike no deadline starts.
        if (calculateStrikeBefore) {
            CalculateStrike(ballControlled);
            deadline_ = StartRoutine(WaitUntilTimeToGround(
                currentStrikeConfig->timeBallFallInAttack,
                currentStrikeConfig->ballPositionInAttack.y, [this] { OnTimeToStrikeFinish(); }));
        } else if (const StrikesConfig* last = GetLastStrikeAvailable()) {
            deadline_.Stop();
            deadline_ = StartRoutine(WaitUntilTimeToGround(last->timeBallFallInAttack, 0,
                                                           [this] { OnTimeToStrikeFinish(); }));
        }
    }
    if (!swipeEnabledFromAttack) {
        InputManager::setEnable.Raise(true);
    }
}

const StrikesConfig* PlayerBehaviour::GetLastStrikeAvailable() const {
    const StrikesConfig* best = nullptr;
    float bestKey = 0;
    for (const StrikesConfig* s : StrikePool::ordinary.In(strikesConfig)) {
        // The key adds the time until the ball reaches the strike's height to the strike's lead
        // time, and the smallest wins: 0.6 + 0.3 = 0.9 loses to 0.4 + 0.4 = 0.8. Ties keep the
        // earlier entry, and an empty pool gives null.
        float key = BallBehaviour::timeRemaningToHeight.Raise(s->ballPositionInAttack.y) +
                    s->timeBallFallInAttack;
        if (!best || key < bestKey) {
            best = s;
            bestKey = key;
        }
    }
    return best;
}

void PlayerBehaviour::OnTimeToStrikeFinish() {
    deadline_.Stop();
    if (controlBall || TutorialManager::didFirstReturn) {
        // The input is forced to end before it is closed: a true answer counts as a swipe, so the
        // missed-swipe trigger is left out.
        bool swiped = InputManager::forceInputEnd.Raise();
        if (!swiped && waitingInput) {
            SetTrigger("dontSwipe");
        }
        RevertSlowDown();
        InputManager::setEnable.Raise(false);
    } else {
        // Until the first return of the tutorial, reaching the deadline freezes the game instead,
        // and the input stays open so that the user can still swipe.
        timeScale_.Stop();
        GlobalManager::onFreezeOnTutorial.Raise();
        InputManager::setEnable.Raise(true);
    }
}

// Slow motion.

// While the return tutorial holds the time scale, the character's own slow motion and its
// revert stay out of the way, so that the two never pull the time scale both ways.
void PlayerBehaviour::StartTimeScale(platform::Routine routine) {
    // Stopping comes before the tutorial check, so a change already running ends even when no new
    // one may start.
    timeScale_.Stop();
    if (TutorialManager::holdsTimeScale) {
        return;
    }
    timeScale_ = StartRoutine(std::move(routine));
}

void PlayerBehaviour::SlowDownToParry() {
    StartTimeScale(ExtensionMethods::LerpTimeScale(slowDownTimeScale, kSlowDownDuration));
}

void PlayerBehaviour::RevertSlowDown() {
    StartTimeScale(ExtensionMethods::LerpTimeScale(originalTimeScale, kRevertDuration));
}

// Other overrides.

void PlayerBehaviour::Control(Controlls control, Attacks attack) {
    if (controlBall) {
        // With a control, the ball is swiped away only after it has been taken, so the input opens
        // here.
        InputManager::setEnable.Raise(true);
    }
    canAttack = true;
    CharacterBehaviour::Control(control, attack);
}

void PlayerBehaviour::OnBallPassedAttackPoint() {
    InputManager::setEnable.Raise(false);
    CharacterBehaviour::OnBallPassedAttackPoint();
}

void PlayerBehaviour::OnBallHitGround(BallBehaviour* ball) {
    if (specialAura) {
        specialAura->SetActive(false);
    }
    InputManager::setEnable.Raise(false);
    // A rally can end in slow motion, so the return to normal speed is started before the base
    // class handles the bounce.
    RevertSlowDown();
    CharacterBehaviour::OnBallHitGround(ball);
}

void PlayerBehaviour::OnPlayerWin() {
    if (specialAura) {
        specialAura->SetActive(false);
    }
    CharacterBehaviour::OnPlayerWin();
    if (victoryParticle) {
        victoryParticle->SetActive(true);
    }
}

void PlayerBehaviour::OnPlayerLose() {
    if (specialAura) {
        specialAura->SetActive(false);
    }
    CharacterBehaviour::OnPlayerLose();
}

// Small operations.

void PlayerBehaviour::CheckSpecialAura() {
    if (specialAura) {
        specialAura->SetActive(SpecialController::SpecialInNextHit());
    }
}

void PlayerBehaviour::SetUpgrade(Upgrade upgrade) {
    activeUpgrade = upgrade;
    if (characterMover) {
        // The mover works out its speed from its own copy, so it needs the upgrade as well.
        characterMover->activeUpgrade = upgrade;
    }
}

void PlayerBehaviour::EnableClickToMove(Vec2, float) {
    canMoveToPosition = true;
}

void PlayerBehaviour::DisableClickToMove(BallBehaviour*) {
    canMoveToPosition = false;
}

void PlayerBehaviour::ClickToMove(Vec3 courtPosition) {
    // A tap outside the allowed time is dropped, not kept for later.
    if (canMoveToPosition) {
        platform::Log::Info("=========>>> move to " + platform::ToString(courtPosition));
        Move(courtPosition);
    }
}

Vec2 PlayerBehaviour::GetPlayerPositionInCourt() const {
    const Rect2 court = MatchManager::courtBounds;
    const Vec3 p = gameObject().position();
    // Maps a court centred on the origin to 0..1: with width 10, x = -2.5 gives 0.25. The opponent
    // aims its accurate shots by this value, and positions off the court are held to the edge.
    return {Clamp01(p.x / court.width + 0.5f), Clamp01(p.z / court.height + 0.5f)};
}

}  // namespace kickrally
