/*
 * Places pick-ups on free spots while a rally runs. The first hit by either side sets shouldSpawn
 * and restores the timer, Update spawns once the interval has passed, and the ball touching the
 * ground stops this and saves the time left. A spot's index leaves positionsAvailable when it is
 * drawn, and comes back when its pick-up is collected or a serve clears the court.
 */
#include "match_aids/collectables_spawner.hpp"

#include "foundation/extension_methods.hpp"
#include "match/global_manager.hpp"
#include "match_aids/collectable_behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/template_store.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

void CollectablesSpawner::Awake() {
    positionsAvailable.clear();
    for (int i = 0; i < static_cast<int>(positionsToSpawn.size()); ++i) {
        positionsAvailable.push_back(i);
    }
    // A full interval is left at first, so the first pick-up is due spawnTime after the first hit.
    timeRemainingToSpawnWhenDisabled = spawnTime;
    shouldSpawn = false;
    ListenForRally();
    GlobalManager::onBallHitGround += Bind(this, &CollectablesSpawner::OnBallHitGround);
    GlobalManager::putPlayerToServe.Insert(Bind(this, &CollectablesSpawner::OnChangeRound), this,
                                           0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &CollectablesSpawner::OnChangeRound), this, 0);
}

void CollectablesSpawner::Start() {
    const TournamentConfig* tournament = LevelManager::currentTournament;
    const MatchConfig* match = LevelManager::currentMatch;
    if (tournament && match && tournament->tournamentId == 0 && match->matchId == 0) {
        // The first match of all is for learning the swipe: nothing on the court.
        shouldSpawn = false;
        StopListeningForRally();
        // OnBallHitGround would attach the hit listeners again, so it has to go too.
        GlobalManager::onBallHitGround -= Bind(this, &CollectablesSpawner::OnBallHitGround);
    }
}

void CollectablesSpawner::OnDestroy() {
    StopListeningForRally();
    GlobalManager::onBallHitGround -= Bind(this, &CollectablesSpawner::OnBallHitGround);
    GlobalManager::putPlayerToServe.RemoveAllInstances(
        Bind(this, &CollectablesSpawner::OnChangeRound));
    GlobalManager::putEnemyToServe.RemoveAllInstances(
        Bind(this, &CollectablesSpawner::OnChangeRound));
}

void CollectablesSpawner::ListenForRally() {
    // Detaching first keeps a single listener per event when the ball touches the ground more than
    // once between hits.
    StopListeningForRally();
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &CollectablesSpawner::OnCharacterHitBall),
                                          this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &CollectablesSpawner::OnCharacterHitBall);
}

void CollectablesSpawner::StopListeningForRally() {
    GlobalManager::onPlayerHitBall.RemoveAllInstances(
        Bind(this, &CollectablesSpawner::OnCharacterHitBall));
    GlobalManager::onEnemyHitBall -= Bind(this, &CollectablesSpawner::OnCharacterHitBall);
}

float CollectablesSpawner::now() const {
    return engine().clock().time();
}

void CollectablesSpawner::OnCharacterHitBall(Vec2, float) {
    shouldSpawn = true;
    // The next pick-up is due as long after this hit as was left when the last rally ended.
    lastSpawnTime = now() - (spawnTime - timeRemainingToSpawnWhenDisabled);
    // Later hits of the same rally must not move the timer again.
    StopListeningForRally();
}

void CollectablesSpawner::Update() {
    // With all spots taken, an overdue pick-up waits for one to be freed instead of being skipped.
    if (shouldSpawn && now() > lastSpawnTime + spawnTime && !positionsAvailable.empty()) {
        SpawnCollectable();
    }
}

void CollectablesSpawner::OnBallHitGround(BallBehaviour*) {
    shouldSpawn = false;
    // With spawnTime 5, a last spawn at 10 and the ball down at 13, 2 seconds are left; a hit at
    // 20 then sets lastSpawnTime to 20 - 3 = 17, so the next is due after 22.
    timeRemainingToSpawnWhenDisabled = lastSpawnTime + spawnTime - now();
    ListenForRally();
}

void CollectablesSpawner::SpawnCollectable() {
    lastSpawnTime = now();
    int spot = ExtensionMethods::GetRandom(positionsAvailable);
    std::erase(positionsAvailable, spot);
    if (!collectable) {
        return;
    }
    platform::SceneObject& copy = engine().templates().Instantiate(*collectable);
    copy.SetPosition(positionsToSpawn[static_cast<std::size_t>(spot)]->position());
    auto* pickUp = copy.GetComponent<CollectableBehaviour>();
    pickUp->Setup(Bind(this, &CollectablesSpawner::OnCollectableClicked), spot,
                  CollectableTypes::coins, coinsCamera, coinsCanvas, powerObjectAnimation,
                  powerBar);
    collectablesSpawned[spot] = pickUp;
}

void CollectablesSpawner::OnChangeRound() {
    for (auto& [spot, pickUp] : collectablesSpawned) {
        positionsAvailable.push_back(spot);
        // Clear does not call the listener, so OnCollectableClicked cannot erase from the map
        // during this loop; that is also why the spot is returned here.
        pickUp->Clear();
    }
    collectablesSpawned.clear();
}

void CollectablesSpawner::OnCollectableClicked(int index) {
    positionsAvailable.push_back(index);
    collectablesSpawned.erase(index);
}

}  // namespace kickrally
