/*
 * Plays one-shot sounds in answer to match events and to the contacts of the object it sits on.
 * Awake attaches the handlers and OnDestroy detaches them. Serve events make no sound themselves:
 * they set serving_, which the next kick from either side reads and clears in PlayKick.
 */
#include "match_aids/match_sounds.hpp"

#include <algorithm>

#include "characters/character_behaviour.hpp"
#include "match/global_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/collider.hpp"
#include "platform/rigidbody.hpp"

namespace kickrally {

void MatchSounds::Awake() {
    GlobalManager::putPlayerToServe.Insert(Bind(this, &MatchSounds::OnServe), this, 0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &MatchSounds::OnServe), this, 0);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &MatchSounds::OnPlayerHitBall), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &MatchSounds::OnEnemyHitBall);
    GlobalManager::onPlayerScore += Bind(this, &MatchSounds::OnPlayerScore);
    GlobalManager::onEnemyScore += Bind(this, &MatchSounds::OnEnemyScore);
    GlobalManager::onPlayerWin += Bind(this, &MatchSounds::OnPlayerWin);
    GlobalManager::onPlayerLose += Bind(this, &MatchSounds::OnPlayerLose);
}

// Mirrors Awake one for one: what Insert added goes by RemoveAllInstances, what += added goes by
// -=.
void MatchSounds::OnDestroy() {
    GlobalManager::putPlayerToServe.RemoveAllInstances(Bind(this, &MatchSounds::OnServe));
    GlobalManager::putEnemyToServe.RemoveAllInstances(Bind(this, &MatchSounds::OnServe));
    GlobalManager::onPlayerHitBall.RemoveAllInstances(Bind(this, &MatchSounds::OnPlayerHitBall));
    GlobalManager::onEnemyHitBall -= Bind(this, &MatchSounds::OnEnemyHitBall);
    GlobalManager::onPlayerScore -= Bind(this, &MatchSounds::OnPlayerScore);
    GlobalManager::onEnemyScore -= Bind(this, &MatchSounds::OnEnemyScore);
    GlobalManager::onPlayerWin -= Bind(this, &MatchSounds::OnPlayerWin);
    GlobalManager::onPlayerLose -= Bind(this, &MatchSounds::OnPlayerLose);
}

void MatchSounds::OnServe() {
    serving_ = true;
}

void MatchSounds::OnPlayerHitBall(Vec2, float) {
    PlayKick(player);
}

void MatchSounds::OnEnemyHitBall(Vec2, float) {
    PlayKick(enemy);
}

void MatchSounds::PlayKick(const CharacterBehaviour* side) {
    Attacks strike = Attacks::Serve;
    // On a serve the side's config is ignored. A side that is null or has no config also falls
    // back to Serve.
    if (!serving_ && side && side->currentStrikeConfig) {
        strike = side->currentStrikeConfig->attack;
    }
    serving_ = false;
    // find leaves the map unchanged, where operator[] would insert an entry for an unlisted
    // strike.
    const auto found = kicks.find(strike);
    const Kick kick = found != kicks.end() ? found->second : Kick{};
    engine().audio().PlayOneShot(kickClip, kick.volume, kick.pitch);
}

void MatchSounds::OnCollisionEnter(const platform::Collision& collision) {
    // The net is tested first, so it keeps its own sound even if tagged "Court"; other contacts
    // are silent.
    if (net && collision.gameObject == net) {
        engine().audio().PlayOneShot(netClip, BounceVolume());
    } else if (collision.gameObject && collision.gameObject->tag == "Court") {
        engine().audio().PlayOneShot(bounceClip, BounceVolume());
    }
}

float MatchSounds::BounceVolume() const {
    const auto* body = GetComponent<platform::Rigidbody>();
    const float speed = body ? body->velocity().Magnitude() : fullBounceSpeed;
    // At the defaults, speed 6 gives 6 / 12 = 0.5, speed 1 gives 0.083 and is raised to 0.15, and
    // speed 24 is cut to 1. quietestBounce must not exceed 1, since std::clamp needs its lower
    // bound at or below the upper.
    return std::clamp(speed / fullBounceSpeed, quietestBounce, 1.0f);
}

void MatchSounds::OnPlayerScore(bool) {
    engine().audio().PlayOneShot(pointClip);
}

void MatchSounds::OnEnemyScore(bool) {
    engine().audio().PlayOneShot(pointClip, 1, enemyPointPitch);
}

void MatchSounds::OnPlayerWin() {
    engine().audio().PlayOneShot(winClip);
}

void MatchSounds::OnPlayerLose() {
    engine().audio().PlayOneShot(lossClip);
}

}  // namespace kickrally
