#pragma once
// The versus screen between the start screen and play: introduces the next opponent (name,
// flag, animated model, the tournament's number, the trophy at stake and the progression
// bar), leads on to the upgrade screen and the shop, and starts the match when play is
// pressed. From the start screen, the upgrade screen and the shop can also be browsed on their
// own, with a way back instead of play.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"
#include "progression/progression_bar_controller.hpp"
#include "progression/progression_icon.hpp"
#include "progression/tournament_config.hpp"
#include "progression/trophy_view.hpp"

namespace kickrally {

class CharacterConfig;

// Sits on the object of its transition animator, whose "intro" clip calls OnScreenHidden,
// ShowUpgradeScreen and OnEndVersusAnimation.
class VersusScreen : public platform::Component, public platform::AnimationEventReceiver {
  public:
    static inline VersusScreen* instance = nullptr;
    // The versus panel is about to be shown.
    static inline Event<void()> onShowVersus;
    // The user pressed play.
    static inline Event<void()> onTapToPlay;
    // The upgrade screen or the shop browsed from the start screen has been left.
    static inline Event<void()> onEndBrowsing;

    // Set in the scene. Without a versus panel every match starts at once when the user
    // leaves the start screen.
    platform::Animator* transitionAnimator = nullptr;  // triggers "intro" and "outro"
    platform::SceneObject* customizationCanvas = nullptr;
    platform::SceneObject* versusCanvas = nullptr;
    platform::SceneObject* normalBackground = nullptr;
    platform::SceneObject* championBackground = nullptr;
    platform::Text* currentTournament = nullptr;
    ProgressionBarController* progressBar = nullptr;
    platform::SceneObject* currentEnemy = nullptr;
    platform::SceneObject* bonusData = nullptr;
    platform::Image* enemyFlag = nullptr;
    platform::Text* enemyName = nullptr;
    platform::Button* playButton = nullptr;
    platform::Button* playButtonBonusStage = nullptr;
    platform::Button* storeButton = nullptr;
    TrophyView* trophyToBeWon = nullptr;
    platform::SceneObject* upgradeScreen = nullptr;
    ProgressionIcon* upgradeScreenEnemyIcon = nullptr;
    platform::SceneObject* trophiesData = nullptr;
    platform::Button* backButton = nullptr;  // on the upgrade screen, shown while browsing
    // The render layer the versus camera draws, and so the opponent's model on display.
    int modelLayer = 11;

    void ConfigEnemy(CharacterConfig* enemyConfig);
    void OnNewTournament(TournamentConfig* tournament);
    void CheckEnableComponents();
    void OnStartGame();
    void DoVersusAnimation();
    void SetBackground();
    void OnScreenHidden();
    void OnShowScreen();
    void ShowUpgradeScreen();
    void OnEndVersusAnimation();
    void GoToCustomization();
    void ReturnFromCustomization();
    void OnTapToPlay();
    void CallStartGameEvents();
    // The bonus stage's intro: the bonus panel with its play button, for the ladder's stage and
    // for one played on its own.
    void ShowBonusIntro();
    void BrowseUpgrades();
    void BrowseShop();
    void EndBrowsing();
    bool browsing() const { return browsing_ != Browsing::None; }

    void Awake() override;
    void OnDestroy() override;
    bool OnAnimationEvent(std::string_view name) override;

  private:
    void ShowModel(CharacterConfig& enemyConfig);
    void Trigger(std::string_view name);
    void ListenToButtons();

    enum class Browsing { None, Upgrades, Shop };
    Browsing browsing_ = Browsing::None;
    // The bonus panel is up for a stage, whether or not the ladder's current match is a bonus.
    bool bonusIntro_ = false;
    // The intro begun by this scene's versus animation, whose events show the panel and the
    // upgrade screen.
    bool introRunning_ = false;
    int playListener_ = 0;
    int playBonusListener_ = 0;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onShowVersus.Clear();
        onTapToPlay.Clear();
        onEndBrowsing.Clear();
    }};
};

}  // namespace kickrally
