#include "match_aids/special_controller.hpp"

#include <algorithm>
#include <string>

#include "economy/upgrade_screen.hpp"
#include "match/global_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/widgets.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

namespace {
constexpr float kFillDuration = 0.25f;
constexpr const char* kGainTrigger = "onGetEnergy";
}  // namespace

void SpecialController::Awake() {
    willEnableSpecialInNextHit = FullQuery{this};
    if (hitsToSpecial < 1) {
        platform::Log::Error("[SpecialController] hitsToSpecial must be at least 1, got " +
                             std::to_string(hitsToSpecial) + "; the meter fills in 1 hit");
        hitsToSpecial = 1;
    }
    SubscribeMatchEvents();
    GlobalManager::putPlayerToServe.Insert(Bind(this, &SpecialController::OnPutPlayerToServe), this,
                                           0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &SpecialController::PutEnemyToServe), this, 0);
    currentHits = 0;
    SetFill(0);
    if (holder) {
        originalRotation = holder->rotation();
    }
    if (player) {
        originalPosition = gameObject().position() - player->position();
    }
}

void SpecialController::Start() {
    if (IsFirstMatch()) {
        // No meter, no gain and no special kick in the very first match; the serve listeners
        // stay, and only clear the special and subtract from an empty meter.
        UnsubscribeMatchEvents();
        gameObject().SetActive(false);
    }
}

void SpecialController::LateUpdate() {
    // The bar keeps its place beside the character and never turns with it.
    if (holder) {
        holder->SetRotation(originalRotation);
    }
    if (player) {
        gameObject().SetPosition(player->position() + originalPosition);
    }
}

void SpecialController::OnDestroy() {
    UnsubscribeMatchEvents();
    // The bus would drop these once this meter is gone; removing them now also keeps a later
    // meter made at the same address from being mistaken for this one.
    GlobalManager::putPlayerToServe.RemoveAllInstances(
        Bind(this, &SpecialController::OnPutPlayerToServe));
    GlobalManager::putEnemyToServe.RemoveAllInstances(
        Bind(this, &SpecialController::PutEnemyToServe));
    if (auto* query = willEnableSpecialInNextHit.target<FullQuery>();
        query && query->meter == this) {
        willEnableSpecialInNextHit = nullptr;
    }
}

bool SpecialController::IsFirstMatch() {
    const TournamentConfig* tournament = LevelManager::currentTournament;
    const MatchConfig* match = LevelManager::currentMatch;
    return tournament && match && tournament->tournamentId == 0 && match->matchId == 0;
}

// Subscriptions. Counting, the wait for the opponent's hit and the pending gain are each a
// listener that is attached or not; each is attached at most once.

void SpecialController::SubscribeMatchEvents() {
    ResumeCounting();
    GlobalManager::onPlayerHitBallServing += Bind(this, &SpecialController::OnPlayerHitBallServing);
    GlobalManager::setMatch += Bind(this, &SpecialController::OnResetMatch);
    GlobalManager::onPlayerWin += Bind(this, &SpecialController::DisableSpecial);
    GlobalManager::onPlayerLose += Bind(this, &SpecialController::DisableSpecial);
    UpgradeScreen::onUpgradeBought += Bind(this, &SpecialController::SetUpgrade);
    incraseSpecialBar += Bind(this, &SpecialController::IncraseSpecialBar);
    fillSpecialBar += Bind(this, &SpecialController::FillSpecialBar);
}

void SpecialController::UnsubscribeMatchEvents() {
    SuspendCounting();
    CancelPendingGain();
    GlobalManager::onEnemyHitBall -= Bind(this, &SpecialController::OnEnemyHitBall);
    GlobalManager::onPlayerHitBallServing -= Bind(this, &SpecialController::OnPlayerHitBallServing);
    GlobalManager::setMatch -= Bind(this, &SpecialController::OnResetMatch);
    GlobalManager::onPlayerWin -= Bind(this, &SpecialController::DisableSpecial);
    GlobalManager::onPlayerLose -= Bind(this, &SpecialController::DisableSpecial);
    UpgradeScreen::onUpgradeBought -= Bind(this, &SpecialController::SetUpgrade);
    incraseSpecialBar -= Bind(this, &SpecialController::IncraseSpecialBar);
    fillSpecialBar -= Bind(this, &SpecialController::FillSpecialBar);
}

void SpecialController::ResumeCounting() {
    SuspendCounting();
    // Priority 0 runs before the ball (-500): the special is decided, and the gain awaited,
    // before the ball computes the shot and announces its landing.
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &SpecialController::OnPlayerHitBall), this, 0);
}

void SpecialController::SuspendCounting() {
    GlobalManager::onPlayerHitBall.RemoveAllInstances(
        Bind(this, &SpecialController::OnPlayerHitBall));
}

void SpecialController::AwaitGain() {
    CancelPendingGain();
    GlobalManager::onBallCalculatedPosition +=
        Bind(this, &SpecialController::OnBallPositionCalculated);
}

void SpecialController::CancelPendingGain() {
    GlobalManager::onBallCalculatedPosition -=
        Bind(this, &SpecialController::OnBallPositionCalculated);
}

// Counted hits and gains.

bool SpecialController::WillEnableSpecialInNextHit() const {
    return currentHits >= static_cast<float>(hitsToSpecial);
}

void SpecialController::OnPlayerHitBall(Vec2, float) {
    EnableSpecial();
}

void SpecialController::EnableSpecial() {
    specialEnable = false;
    if (WillEnableSpecialInNextHit()) {
        specialEnable = true;
        currentHits = 0;
    }
    AwaitGain();
}

void SpecialController::OnBallPositionCalculated(BallBehaviour*, Vec3, Vec3, float,
                                                 bool willHitInside, bool willHitNet) {
    CancelPendingGain();
    if (willHitInside && !willHitNet && !specialEnable) {
        currentHits += Gain();
        AnnounceGain();
    }
    StartFill(currentHits);
}

// Serves.

void SpecialController::OnPutPlayerToServe() {
    specialEnable = false;
    CancelPendingGain();
    SuspendCounting();
}

void SpecialController::OnPlayerHitBallServing(Vec2, float) {
    GlobalManager::onEnemyHitBall -= Bind(this, &SpecialController::OnEnemyHitBall);
    GlobalManager::onEnemyHitBall += Bind(this, &SpecialController::OnEnemyHitBall);
}

void SpecialController::OnEnemyHitBall(Vec2, float) {
    GlobalManager::onEnemyHitBall -= Bind(this, &SpecialController::OnEnemyHitBall);
    ResumeCounting();
}

void SpecialController::PutEnemyToServe() {
    specialEnable = false;
    CancelPendingGain();
    RemoveHit();
}

void SpecialController::RemoveHit() {
    currentHits = std::max(0.0f, currentHits - Gain());
    SetFill(Share(currentHits));
}

// Other ways the meter changes.

void SpecialController::IncraseSpecialBar() {
    currentHits = std::min(static_cast<float>(hitsToSpecial), currentHits + 1);
    AnnounceGain();
    StartFill(currentHits);
}

void SpecialController::FillSpecialBar() {
    currentHits = static_cast<float>(hitsToSpecial);
    AnnounceGain();
    StartFill(currentHits);
}

void SpecialController::OnResetMatch() {
    currentHits = 0;
    SetFill(0);
    specialEnable = false;
}

void SpecialController::DisableSpecial() {
    if (holder) {
        holder->SetActive(false);
    }
}

void SpecialController::AnnounceGain() {
    if (anim) {
        anim->SetTrigger(kGainTrigger);
    }
}

// The bar.

void SpecialController::StartFill(float newHits) {
    // An inactive meter cannot animate; its bar is not seen either.
    if (isActiveAndEnabled()) {
        StartRoutine(AnimateFill(newHits));
    }
}

platform::Routine SpecialController::AnimateFill(float newHits) {
    using platform::Time::time;
    const float start = time();
    while (time() < start + kFillDuration) {
        // Each step starts from the fill already shown, so the bar eases out toward the target.
        const float progress = platform::mathf::Clamp01((time() - start) / kFillDuration);
        SetFill(platform::mathf::Lerp(fill(), Share(newHits), progress));
        co_await platform::NextFrame{};
    }
    SetFill(Share(currentHits));
}

void SpecialController::SetFill(float amount) {
    if (fillImage) {
        fillImage->fillAmount = platform::mathf::Clamp01(amount);
    }
}

float SpecialController::fill() const {
    return fillImage ? fillImage->fillAmount : 0;
}

}  // namespace kickrally
