#pragma once
// The start screen's menu: besides Play, the shop, the upgrades, the trophy cabinet, free play
// against an opponent already beaten, the settings, and quitting the game after one question.
// Each screen it opens has a way back to the menu, and Escape goes back too.

#include <functional>
#include <vector>

#include "platform/component.hpp"
#include "progression/tournament_config.hpp"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class TrophyView;

class StartMenu : public platform::Component {
  public:
    // A match the user may play again in free play, and the court it was played on.
    struct FreeMatchChoice {
        const MatchConfig* match;
        Scenes court;
    };
    // One line of the free-play list: its button and its caption.
    struct FreeMatchSlot {
        platform::Button* button = nullptr;
        platform::Text* caption = nullptr;
    };

    // Set in the scene.
    platform::Button* shopButton = nullptr;
    platform::Button* upgradesButton = nullptr;
    platform::Button* trophiesButton = nullptr;
    platform::Button* freePlayButton = nullptr;
    platform::Button* settingsButton = nullptr;
    platform::Button* quitButton = nullptr;
    platform::SceneObject* trophiesScreen = nullptr;
    std::vector<TrophyView*> trophyViews;       // the cabinet, one per trophy
    std::vector<platform::Text*> trophyCounts;  // "Won 2 times", in the same order
    platform::SceneObject* freePlayScreen = nullptr;
    std::vector<FreeMatchSlot> freeMatchSlots;
    platform::Text* freePlayHint = nullptr;  // shown while no opponent has been beaten
    platform::SceneObject* settingsScreen = nullptr;
    platform::SceneObject* quitQuestion = nullptr;  // "Quit the game?"
    platform::Button* quitYes = nullptr;
    platform::Button* quitNo = nullptr;
    std::vector<platform::Button*> backButtons;  // one on each screen the menu opens

    void OpenShop();
    void OpenUpgrades();
    void OpenTrophies();
    void OpenFreePlay();
    void OpenSettings();
    void AskToQuit();
    void ConfirmQuit();
    // Closes whatever the menu opened and shows the menu itself again.
    void CloseScreens();
    void PlayFreeMatch(std::size_t slot);

    // The ladder's matches already behind the user (every non-bonus match of a completed
    // tournament, and those won in the current one), each opponent once, latest first.
    static std::vector<FreeMatchChoice> BeatenMatches();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Open(platform::SceneObject* screen);
    void ListenTo(platform::Button* button, std::function<void()> action);

    std::vector<FreeMatchChoice> choices_;
};

}  // namespace kickrally
