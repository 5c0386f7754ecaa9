#pragma once
// The special-kick meter: good hits fill it, and a full meter turns the user's next hit into the
// special kick. A small bar that floats beside the user's character.
//
// Which of the user's hits count: every hit except those from the user's serve set-up until the
// opponent's next hit (so the serve never counts). A counted hit gains only once its shot's
// landing is announced, and only if that shot lands inside without touching the net.

#include <functional>

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class Animator;
class Image;
class SceneObject;
}  // namespace platform

namespace kickrally {

class BallBehaviour;

class SpecialController : public platform::Component {
  public:
    // True while the user's special kick is active.
    static inline bool specialEnable = false;
    // Adds one hit to the meter (a special pick-up).
    static inline Event<void()> incraseSpecialBar;
    // Fills the meter at once (a developer cheat).
    static inline Event<void()> fillSpecialBar;
    // True when the meter is full: the user's next counted hit is the special kick.
    static inline std::function<bool()> willEnableSpecialInNextHit;

    static bool SpecialInNextHit() {
        return willEnableSpecialInNextHit && willEnableSpecialInNextHit();
    }

    // Set in the scene, which holds their values.
    int hitsToSpecial = 0;  // at least 1
    platform::SceneObject* player = nullptr;
    platform::SceneObject* holder = nullptr;  // the visible bar, hidden at the end of a match
    platform::Image* fillImage = nullptr;     // the content as a fill amount
    platform::Animator* anim = nullptr;       // told "onGetEnergy" at each gain

    // Taken on creation: the bar's offset from the user's character and the holder's rotation.
    Vec3 originalPosition;
    Quat originalRotation;
    // The content, in hits; may go past hitsToSpecial, and the excess is lost at the special.
    float currentHits = 0;
    Upgrade activeUpgrade;

    bool WillEnableSpecialInNextHit() const;
    void OnPlayerHitBall(Vec2 position, float intensity);
    void EnableSpecial();
    void OnBallPositionCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                  float timeToHitTarget, bool willHitInside, bool willHitNet);
    void OnPutPlayerToServe();
    void OnPlayerHitBallServing(Vec2 position, float intensity);
    void OnEnemyHitBall(Vec2 position, float intensity);
    void PutEnemyToServe();
    void RemoveHit();
    void IncraseSpecialBar();
    void FillSpecialBar();
    void OnResetMatch();
    void DisableSpecial();
    void SetUpgrade(Upgrade upgrade) { activeUpgrade = upgrade; }
    // Eases the bar toward `newHits` over 0.25 game seconds; several may run at once.
    platform::Routine AnimateFill(float newHits);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // What this meter puts into willEnableSpecialInNextHit, so it can find it again there.
    struct FullQuery {
        const SpecialController* meter;
        bool operator()() const { return meter->WillEnableSpecialInNextHit(); }
    };

    void SubscribeMatchEvents();
    void UnsubscribeMatchEvents();
    void ResumeCounting();
    void SuspendCounting();
    void AwaitGain();
    void CancelPendingGain();
    void StartFill(float newHits);
    void SetFill(float amount);
    float fill() const;
    float Gain() const { return 1 + activeUpgrade.specialGainIncreasePercentage; }
    float Share(float hits) const { return hits / static_cast<float>(hitsToSpecial); }
    void AnnounceGain();
    static bool IsFirstMatch();

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        specialEnable = false;
        willEnableSpecialInNextHit = nullptr;
        incraseSpecialBar.Clear();
        fillSpecialBar.Clear();
    }};
};

}  // namespace kickrally
