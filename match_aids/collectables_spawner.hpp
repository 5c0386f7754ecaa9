#pragma once
// Puts coin pick-ups on the opponent's half during rallies, one every `spawnTime` seconds of
// play: the timer pauses between rallies and resumes where it stopped. Every serve clears the
// court of them, and the very first match of the ladder has none.

#include <map>
#include <vector>

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace platform {
class Camera;
class Canvas;
class SceneObject;
}  // namespace platform

namespace kickrally {

class BallBehaviour;
class CollectableBehaviour;

class CollectablesSpawner : public platform::Component {
  public:
    // Set in the scene.
    std::vector<platform::SceneObject*> positionsToSpawn;
    const platform::SceneObject* collectable = nullptr;
    platform::Camera* coinsCamera = nullptr;
    platform::Canvas* coinsCanvas = nullptr;
    const platform::SceneObject* powerObjectAnimation = nullptr;
    platform::SceneObject* powerBar = nullptr;
    float spawnTime = 5;

    std::vector<int> positionsAvailable;
    std::map<int, CollectableBehaviour*> collectablesSpawned;
    float lastSpawnTime = 0;
    float timeRemainingToSpawnWhenDisabled = 0;
    bool shouldSpawn = false;

    void OnCharacterHitBall(Vec2 position, float intensity);
    void OnBallHitGround(BallBehaviour* ball);
    void OnChangeRound();
    void OnCollectableClicked(int index);
    void SpawnCollectable();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ListenForRally();
    void StopListeningForRally();
    float now() const;
};

}  // namespace kickrally
