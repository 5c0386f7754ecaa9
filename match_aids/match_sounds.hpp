#pragma once
// What the match sounds like: each kick by its strike, the ball's bounces on the court and its
// touch of the net, the points and the end of the match. It sits on the ball, whose contacts it
// hears, and listens to the match events; it changes nothing in the match.

#include <map>
#include <string>

#include "characters/character_config.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

class CharacterBehaviour;

class MatchSounds : public platform::Component {
  public:
    struct Kick {
        float volume = 1;
        float pitch = 1;
    };

    // The audio system's names of the sounds, set in the scene.
    std::string kickClip;
    std::string bounceClip;
    std::string netClip;
    std::string pointClip;
    std::string winClip;
    std::string lossClip;
    // Whose strike a kick is: read from each side when it hits.
    CharacterBehaviour* player = nullptr;
    CharacterBehaviour* enemy = nullptr;
    // The object whose touch is the net's sound.
    platform::SceneObject* net = nullptr;
    // How each strike sounds; a strike not listed kicks at volume 1 and pitch 1.
    std::map<Attacks, Kick> kicks;
    // The ball's speed (world units a second) at which a bounce is at full volume.
    float fullBounceSpeed = 12;
    float quietestBounce = 0.15f;
    // The opponent's point is the same chime, lower.
    float enemyPointPitch = 0.75f;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    void OnServe();
    void OnPlayerHitBall(Vec2 target, float intensity);
    void OnEnemyHitBall(Vec2 target, float intensity);
    void OnPlayerScore(bool inside);
    void OnEnemyScore(bool inside);
    void OnPlayerWin();
    void OnPlayerLose();

  private:
    void PlayKick(const CharacterBehaviour* side);
    float BounceVolume() const;

    // The next hit is a serve: it is heard as one whatever strike the side last played.
    bool serving_ = false;
};

}  // namespace kickrally
