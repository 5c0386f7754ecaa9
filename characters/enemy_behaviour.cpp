/*
 * Drives the opponent through events raised by the match. The user's hit subscribes it to the
 * landing calculation; that result picks a dive, a control or a direct strike, whose timing waits
 * end in the parry or control handlers, and its own hit then raises onEnemyHitBall with a target.
 * currentStrikeConfig links these steps and has to be filled before a wait is started, because the
 * waits read their lead time and height from it. A serve set-up refills the precision budget,
 * which each hit then spends.
 */
#include "characters/enemy_behaviour.hpp"

#include "analytics/analytic_variables.hpp"
#include "characters/character_mover.hpp"
#include "characters/character_prefab.hpp"
#include "characters/strike_pool.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/template_store.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

using platform::Random;
using platform::mathf::Clamp;

namespace {
constexpr float kServeDelay = 1;
constexpr float kFixAnimationDelay = 0.1f;

}  // namespace

void EnemyBehaviour::Awake() {
    CharacterBehaviour::Awake();
    LevelManager::onGetEnemyConfig += Bind(this, &EnemyBehaviour::OnGetCharacterConfig);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &EnemyBehaviour::OnPlayerHitBall), this, 0);
    GlobalManager::putPlayerToServe.Insert(Bind(this, &EnemyBehaviour::PutPlayerToServe), this, 0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &EnemyBehaviour::PutEnemyToServe), this, 0);
    VersusScreen::onShowVersus += Bind(this, &EnemyBehaviour::OnShowVersus);
    GlobalManager::onGameStart += Bind(this, &EnemyBehaviour::OnEnableObject);
    // A configuration that arrived before this object existed was kept in the static field and is
    // applied here.
    if (currentEnemyConfig) {
        ConfigCharacter(currentEnemyConfig);
    }
    VersusScreen::onTapToPlay += Bind(this, &EnemyBehaviour::FixAnimation);
    // Hiding comes last because ConfigCharacter switches the object on when it succeeds.
    gameObject().SetActive(false);
}

void EnemyBehaviour::Start() {
    TimedRoutines::DoAfterTime(
        kFixAnimationDelay, [this] { FixAnimation(); }, *this);
}

void EnemyBehaviour::OnDestroy() {
    CharacterBehaviour::OnDestroy();
    LevelManager::onGetEnemyConfig -= Bind(this, &EnemyBehaviour::OnGetCharacterConfig);
    VersusScreen::onShowVersus -= Bind(this, &EnemyBehaviour::OnShowVersus);
    GlobalManager::onGameStart -= Bind(this, &EnemyBehaviour::OnEnableObject);
    VersusScreen::onTapToPlay -= Bind(this, &EnemyBehaviour::FixAnimation);
}

bool EnemyBehaviour::OnAnimationEvent(std::string_view name) {
    if (name == "OnFinishControl") {
        OnFinishControl();
        return true;
    }
    return CharacterBehaviour::OnAnimationEvent(name);
}

// Set-up.

// Tapping to play shows the opponent standing ready, for the intro flight too.
void EnemyBehaviour::FixAnimation() {
    // The object has to be active first, since RefreshAnimator skips an animator that isn't active
    // and enabled.
    OnEnableObject();
    RefreshAnimator();
    SetTrigger("aggressiveIdle");
}

// The animator sits on the character's root object: switching that object off and on would
// also stop every routine of the character, cutting a rally short when the versus screen
// raises its events during play. Switching only the animator restarts it from its default
// state with fresh parameters and binds it to the animation system again.
void EnemyBehaviour::RefreshAnimator() {
    if (playerAnimator && playerAnimator->isActiveAndEnabled()) {
        playerAnimator->SetEnabled(false);
        playerAnimator->SetEnabled(true);
    }
}

void EnemyBehaviour::OnEnableObject() {
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
}

void EnemyBehaviour::OnGetCharacterConfig(CharacterConfig* config) {
    characterConfig = config;
    // Cleared first, so that if the template can't be loaded the flag stays false and OnShowVersus
    // tries again.
    characterConfigured = false;
    currentEnemyConfig = config;
    ConfigCharacter(config);
}

void EnemyBehaviour::OnShowVersus() {
    OnEnableObject();
    FixAnimation();
    if (!characterConfigured) {
        ConfigCharacter(characterConfig);
    }
}

// A null configuration changes nothing. With a missing template the mover and flags already follow
// the new configuration while the old model and strike table stay.
void EnemyBehaviour::ConfigCharacter(CharacterConfig* config) {
    if (!config) {
        return;
    }
    characterConfig = config;
    if (characterMover) {
        characterMover->SetCharacterConfig(config);
    }
    calculateStrikeBefore = config->calculateStrikeBefore;
    moveToCenterOfCourt = config->moveToCenterOfCourt;
    enableTackle = config->enableTackle;
    controlBall = config->controlBall;

    CharacterPrefab* prefab = config->GetPrefab();
    if (!prefab) {
        platform::Log::Error("No character template for \"" + config->prefabName + "\"");
        return;
    }
    platform::SceneObject* previous = currentCharacter;
    // The new model takes over the old one's rotation, so the old one is destroyed only after it
    // has been read; the local position is then reset to the root's origin.
    Vec3 position = previous ? previous->position() : gameObject().position();
    Quat rotation = previous ? previous->rotation() : gameObject().rotation();
    platform::SceneObject& copy =
        engine().templates().Instantiate(prefab->gameObject(), position, rotation, &gameObject());
    copy.SetLocalPosition({});
    if (previous) {
        engine().Destroy(*previous);
    }
    CharacterPrefab* copied = copy.GetComponent<CharacterPrefab>();
    strikesConfig = copied->strikesConfig;
    currentCharacter = &copy;
    if (playerAnimator && copied->animator) {
        playerAnimator->SetController(copied->animator->controller());
        playerAnimator->avatar = copied->avatar;
        playerAnimator->SetEnabled(true);
    }
    characterConfigured = true;
    fakeBall = copied->fakeBall;
    OnEnableObject();
}

// Serve set-ups.

void EnemyBehaviour::ResetPrecision() {
    CharacterConfig* enemy =
        LevelManager::currentEnemy ? LevelManager::currentEnemy : characterConfig;
    if (enemy) {
        enemy->currentPrecisionLife = enemy->precisionLife;
    }
}

void EnemyBehaviour::PutPlayerToServe() {
    if (sollidCollider) {
        sollidCollider->SetEnabled(false);
    }
    RefreshAnimator();
    ResetPrecision();
    OnGameStart();
}

void EnemyBehaviour::PutEnemyToServe() {
    if (sollidCollider) {
        sollidCollider->SetEnabled(false);
    }
    RefreshAnimator();
    ResetPrecision();
    MatchManager::currentMatchState = MatchState::Serving;
    // The opponent is about to hit the ball itself, so it must not react to the landing point of
    // its own serve.
    GlobalManager::onBallCalculatedPosition -=
        Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
    InPositionToServe();
    if (gameObject().activeInHierarchy()) {
        TimedRoutines::DoAfterTime(
            kServeDelay, [this] { Serve(); }, *this);
    }
}

// Listening to the user's shots.

void EnemyBehaviour::OnPlayerHitBall(Vec2, float) {
    ListenToCalculatedPosition(Character::Player);
}

// The side is the one who hit. After the user's shot the landing calculation is subscribed to;
// after the opponent's own there is nothing to receive.
void EnemyBehaviour::ListenToCalculatedPosition(Character side) {
    SetTrigger("reset");
    if (side == Character::Oponnent) {
        if (sollidCollider) {
            sollidCollider->SetEnabled(false);
        }
        return;
    }
    GlobalManager::onBallCalculatedPosition +=
        Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
}

void EnemyBehaviour::DrawReturnStrike() {
    currentStrikeConfig = StrikePool::opponentReturn.Draw(strikesConfig);
}

void EnemyBehaviour::OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                            float timeToHitTarget, bool willHitInside,
                                            bool willHitNet) {
    if (!ballControlled) {
        ballControlled = MatchBall();
    }
    // The receive step reads the current strike; before the first strike of a scene one is
    // drawn from the return pool so that a dive or a first control has one to read.
    if (!currentStrikeConfig) {
        DrawReturnStrike();
    }
    if (enableTackle && willHitInside) {
        GlobalManager::onBallCalculatedPosition -=
            Bind(this, &CharacterBehaviour::OnBallTargetCalculated);
        const float reaction = characterConfig ? characterConfig->reactionTime : 0;
        const float speed = characterMover ? characterMover->EffectiveSpeed() : 0;
        // For flights longer than the reaction time the test comes down to reaction < reference +
        // d / speed. With a flight of 1.2, reaction 0.5, reference 0.2 and speed 5, wait is 0.7:
        // at d = 2 the sum is 1.3 and it dives, at d = 1 it is 1.1 and it doesn't. A speed of zero
        // or less means diving, and is tested first to avoid the division.
        float wait = std::max(0.0f, timeToHitTarget - reaction);
        float d = Vec3::Distance(gameObject().position() + ballPositionInTackle, position);
        if (speed <= 0 || timeToHitTarget < referenceTimeToPrecision + wait + d / speed) {
            StartRoutine(WaitToTackle());
            CharacterBehaviour::OnBallTargetCalculated(ball, position, velocity, timeToHitTarget,
                                                       true, willHitNet);
            if (characterMover) {
                characterMover->StopMoving();
            }
            // The offset is subtracted so that the ball meets the diving pose: a landing at x = 3
            // with an offset of 1 sends the root to x = 2.
            Vec3 dive = position - ballPositionInTackle;
            Move({dive.x, 0, dive.z});
            return;
        }
    }
    if (willHitInside && !willHitNet) {
        if (controlBall) {
            if (calculateStrikeBefore) {
                OnStrikeChoosedControlBall();
            } else {
                DoControlBall();
            }
        } else {
            DrawReturnStrike();
            OnStrikeChoosed();
        }
    }
    CharacterBehaviour::OnBallTargetCalculated(ball, position, velocity, timeToHitTarget,
                                               willHitInside, willHitNet);
}

// Strike timing.

void EnemyBehaviour::DoControlBall() {
    DrawReturnStrike();
    // The handlers are virtual, so the base-class pointer still reaches this class's override,
    // which checks for a special first.
    StartLeadTimeWait(currentStrikeConfig->timeToControlBall,
                      currentStrikeConfig->ballPositionInControl.y,
                      &CharacterBehaviour::OnTimeToControlFinish);
}

void EnemyBehaviour::OnStrikeChoosedControlBall() {
    waitingInput = false;
    StopLeadTimeWait();
    StartLeadTimeWait(currentStrikeConfig->timeToControlBall,
                      currentStrikeConfig->ballPositionInControl.y,
                      &CharacterBehaviour::OnTimeToControlFinish);
}

void EnemyBehaviour::OnStrikeChoosed() {
    waitingInput = false;
    if (ballControlled) {
        ballControlled->DontMakePoint();
    }
    StopLeadTimeWait();
    StartLeadTimeWait(currentStrikeConfig->timeBallFallInAttack,
                      currentStrikeConfig->ballPositionInAttack.y,
                      &CharacterBehaviour::OnTimeToParryFinish);
}

void EnemyBehaviour::OnTimeToParryFinish() {
    // During a special the opponent only reacts to being hit: returning here skips the base
    // class's strike step.
    if (SpecialController::specialEnable) {
        SetTrigger("hittedByBall");
        return;
    }
    CharacterBehaviour::OnTimeToParryFinish();
}

void EnemyBehaviour::OnTimeToControlFinish() {
    if (SpecialController::specialEnable) {
        SetTrigger("hittedByBall");
        return;
    }
    CharacterBehaviour::OnTimeToControlFinish();
}

void EnemyBehaviour::OnFinishControl() {
    StartRoutine(WaitForBallHeight());
}

void EnemyBehaviour::OnHitBallServing() {
    // A serve goes through the same path as a rally hit, so it is counted and spends precision
    // too.
    OnAttackHitBall();
}

// The opponent's hit and its aim.

Vec2 EnemyBehaviour::ChooseTarget() {
    // A shot is accurate while at least 1 of the budget is left: 1.4 passes, 0.9 doesn't. Serves
    // and shots with ballsHitted below 2 are accurate whatever is left.
    bool accurate = (characterConfig && characterConfig->currentPrecisionLife - 1 >= 0) ||
                    MatchManager::currentMatchState == MatchState::Serving || ballsHitted < 2;
    if (accurate) {
        Vec2 p = GlobalManager::GetPlayerPositionInCourt.Raise();
        float x = p.x + Random::Range(-0.15f, 0.15f);
        float y = p.y + Random::Range(-0.2f, 0.2f);
        // The clamp keeps the aim off the lines and away from the net: a user at (0.95, 0.1) with
        // no random offset gives (0.85, 0.15).
        return {Clamp(x, 0.15f, 0.85f), Clamp(y, 0.15f, 0.35f)};
    }
    float x = Random::Range(0.0f, 1.0f);
    // Inaccurate shots may go anywhere across the width but are aimed just on the user's side of
    // the net at 0.5.
    float y = Random::Range(0.405f, 0.495f);
    return {x, y};
}

void EnemyBehaviour::OnAttackHitBall() {
    CharacterBehaviour::OnAttackHitBall();
    AnalyticVariables::enemyKickCount += 1;
    platform::Log::Info("PrecisionError: 1");
    Vec2 target = ChooseTarget();
    float r = Random::Range(0.0f, 1.0f);
    platform::Log::Info("Random value: " + std::to_string(r));
    if (characterConfig) {
        // Spent after the target is chosen, so a hit is judged by what was left before it:
        // starting at 2, draws of 0.6 and 0.5 leave 1.4 and then 0.9, and the third hit is the
        // first the budget no longer covers.
        characterConfig->currentPrecisionLife -= r;
    }
    platform::Log::Info("Enemy throw " + platform::ToString(target));
    GlobalManager::onEnemyHitBall.Raise(target, 1);
    waitingInput = true;
}

}  // namespace kickrally
