#pragma once
// The champion screen's claim panel: shows the trophy just won and the champion's prize, and
// on the claim button pays the prize and flies the trophy into its place in the trophy row,
// where the count goes up, before the game moves on to the next match.

#include <functional>
#include <string>

#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "platform/weak_ref.hpp"
#include "platform/widgets.hpp"
#include "progression/trophies_versus_view.hpp"
#include "progression/trophy.hpp"

namespace kickrally {

class CustomButton;

class ClaimTrophyController : public platform::Component {
  public:
    // Set in the scene.
    platform::Canvas* canvas = nullptr;  // the trophy flies on it
    TrophiesVersusView* trophiesVersusView = nullptr;
    platform::Image* trophyImage = nullptr;
    platform::Button* claimTrophyButton = nullptr;
    CustomButton* claimTrophyButtonVisual = nullptr;
    platform::Text* prizeChampion = nullptr;
    platform::SceneObject* coinsHolder = nullptr;
    // The flying copy of a trophy's picture is the template of this path followed by its id.
    std::string flyingTrophyTemplate = "UI/FlyingTrophy/";

    Trophy* currentTrophy = nullptr;
    std::function<void()> onFinishTrophyAnimationCallback;

    void Setup(Trophy* trophy, std::function<void()> callback);
    void OnWinChampionAnimationEnd();
    void OnClaimTrophyClick();

    void Awake() override;
    void OnDestroy() override;

  private:
    TrophyView* SlotOf(const Trophy& trophy) const;
    std::string FlyingTemplate() const;
    void OnTrophyLanded();
    void SetClaimable(bool claimable);

    // The button of the listener, by handle: it may go before this panel when the scene ends.
    platform::WeakRef<platform::Button> listenedButton_;
    int clickListener_ = 0;
    // One claim per ceremony, however often the button is pressed, and none before one.
    bool claimed_ = true;
};

}  // namespace kickrally
