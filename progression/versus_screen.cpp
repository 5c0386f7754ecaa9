/*
 * Drives the screen between the start screen and play by showing and hiding scene objects as
 * events arrive. For a ladder match, OnStartGame triggers the "intro" clip, whose events return
 * through OnAnimationEvent: OnScreenHidden raises onShowVersus, which this class also listens to,
 * and ShowUpgradeScreen offers the play button. OnTapToPlay then triggers the outro and leads to
 * CallStartGameEvents. The object outlives scene loads, so ConfigEnemy clears what the last scene
 * left. browsing_, bonusIntro_ and introRunning_ hold which route is under way.
 */
#include "progression/versus_screen.hpp"

#include <string>

#include "characters/character_config.hpp"
#include "foundation/timed_routines.hpp"
#include "frontend/back_key.hpp"
#include "match/global_manager.hpp"
#include "match_aids/intro_camera_player.hpp"
#include "platform/engine.hpp"
#include "platform/template_store.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {

namespace {

// Scene references may be unset, so both forms of Show ignore null. The template below switches
// the whole object its component sits on, not the component alone.
void Show(platform::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class C>
void Show(C* component, bool shown) {
    if (component) {
        component->gameObject().SetActive(shown);
    }
}

bool IsBonus(const MatchConfig* match) {
    return match && match->type == MatchType::Bonus;
}

bool CurrentIsBonus() {
    return IsBonus(LevelManager::currentMatch);
}

// The layer belongs to a single object, so the whole tree is walked; a child left out would stay
// on its own layer.
void SetLayer(platform::SceneObject& object, int layer) {
    object.layer = layer;
    for (platform::SceneObject* child : object.children()) {
        SetLayer(*child, layer);
    }
}

}  // namespace

void VersusScreen::Awake() {
    // The first screen survives scene loads, so a scene that brings its own copy would make a
    // second one. The copy leaves before subscribing, otherwise each event would be handled twice.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    LevelManager::onGetEnemyConfig += Bind(this, &VersusScreen::ConfigEnemy);
    LevelManager::onBeginNewTournament += Bind(this, &VersusScreen::OnNewTournament);
    GlobalManager::onStartGame += Bind(this, &VersusScreen::OnStartGame);
    onShowVersus += Bind(this, &VersusScreen::OnShowScreen);
    ListenToButtons();
}

void VersusScreen::ListenToButtons() {
    if (playButton) {
        playListener_ = playButton->AddListener([this] { OnTapToPlay(); });
    }
    if (playButtonBonusStage) {
        playBonusListener_ = playButtonBonusStage->AddListener([this] { OnTapToPlay(); });
    }
    if (backButton) {
        backButton->AddListener([this] { EndBrowsing(); });
        Show(backButton, false);
    }
}

void VersusScreen::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; it subscribed to nothing and must
    // not clear the surviving screen's instance.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    LevelManager::onGetEnemyConfig -= Bind(this, &VersusScreen::ConfigEnemy);
    LevelManager::onBeginNewTournament -= Bind(this, &VersusScreen::OnNewTournament);
    GlobalManager::onStartGame -= Bind(this, &VersusScreen::OnStartGame);
    onShowVersus -= Bind(this, &VersusScreen::OnShowScreen);
}

bool VersusScreen::OnAnimationEvent(std::string_view name) {
    // The events of an intro begun over an earlier scene fall away.
    if (!introRunning_) {
        return name == "OnScreenHidden" || name == "ShowUpgradeScreen" ||
               name == "OnEndVersusAnimation";
    }
    if (name == "OnScreenHidden") {
        OnScreenHidden();
    } else if (name == "ShowUpgradeScreen") {
        ShowUpgradeScreen();
    } else if (name == "OnEndVersusAnimation") {
        OnEndVersusAnimation();
    } else {
        return false;
    }
    return true;
}

void VersusScreen::OnNewTournament(TournamentConfig* tournament) {
    if (!tournament) {
        return;
    }
    if (progressBar) {
        progressBar->SetupBar(*tournament);
    }
    // An event that returns a value needs a subscriber to answer it, so a scene without a trophy
    // collection counts as having no list.
    std::vector<Trophy>* trophies = TrophiesController::getTrophies.HasSubscribers()
                                        ? TrophiesController::getTrophies()
                                        : nullptr;
    // The tournament's trophy number is used as an index, hence both bounds: with four trophies, 3
    // shows the last one, while -1 and 4 hide the view.
    bool atStake = trophies && tournament->trophy >= 0 &&
                   tournament->trophy < static_cast<int>(trophies->size());
    if (atStake && trophyToBeWon) {
        trophyToBeWon->Setup((*trophies)[static_cast<std::size_t>(tournament->trophy)], true);
    }
    Show(trophyToBeWon, atStake);
}

// After every scene load: whatever the screen showed over the last scene (a panel left by
// quitting from the pause, an intro still running) goes, and the new scene's flow shows it again.
void VersusScreen::ConfigEnemy(CharacterConfig* enemyConfig) {
    // Must come before the flags and panels are reset, because it closes the back key entries and
    // tells listeners that browsing is over.
    EndBrowsing();
    bonusIntro_ = false;
    introRunning_ = false;
    Show(upgradeScreen, false);
    Show(versusCanvas, false);
    // A bonus stage introduces no opponent, so the flag, name and model of the last one are left
    // as they are.
    if (!CurrentIsBonus() && enemyConfig) {
        if (enemyFlag) {
            enemyFlag->sprite = enemyConfig->flag;
        }
        if (enemyName) {
            enemyName->text = enemyConfig->name();
        }
        ShowModel(*enemyConfig);
        if (upgradeScreenEnemyIcon) {
            upgradeScreenEnemyIcon->Setup(MatchType::Normal, enemyFlag ? enemyFlag->sprite : "",
                                          enemyConfig->names.empty() ? "" : enemyConfig->names[0]);
        }
    }
    CheckEnableComponents();
}

// The model stands where the display object stood, on the layer only the versus camera draws,
// so the match camera never sees it.
void VersusScreen::ShowModel(CharacterConfig& enemyConfig) {
    if (!currentEnemy) {
        return;
    }
    platform::TemplateStore& templates = engine().templates();
    const platform::SceneObject* prefab = templates.Load("Characters/" + enemyConfig.prefabName);
    // Without a prefab the previous model stays on display, since currentEnemy has not been
    // touched yet.
    if (!prefab) {
        return;
    }
    platform::SceneObject* model = &templates.Instantiate(
        *prefab, currentEnemy->position(), currentEnemy->rotation(), currentEnemy->parent());
    model->SetLocalScale(currentEnemy->localScale());
    if (auto* animator = model->GetComponentInChildren<platform::Animator>(true)) {
        animator->SetEnabled(true);
    }
    SetLayer(*model, modelLayer);
    if (platform::SceneObject* particle = model->FindChild("particleInVersus")) {
        particle->SetActive(true);
    }
    // The old object goes last because its place, parent and scale were copied to the new model.
    // currentEnemy then points at the new one, which serves as the placeholder for the next
    // opponent.
    engine().Destroy(*currentEnemy);
    currentEnemy = model;
}

void VersusScreen::CheckEnableComponents() {
    bool bonus = CurrentIsBonus();
    Show(bonusData, bonus);
    // The bonus play button is hidden here but not shown for a bonus; ShowBonusIntro does that.
    if (!bonus) {
        Show(playButtonBonusStage, false);
    }
    Show(trophyToBeWon, !bonus);
    Show(trophiesData, !bonus);
    Show(progressBar, !bonus);
}

void VersusScreen::OnStartGame() {
    Show(playButton, false);
    Show(storeButton, false);
    // A match played outside the ladder (free play, or a single match against a chosen
    // opponent) has no place on the bar and no introduction: it starts at once.
    if (!LevelManager::currentMatch || LevelManager::freeMatch || !versusCanvas) {
        CallStartGameEvents();
        return;
    }
    // Every ladder match, the first of a launch and a retried one too, comes through the
    // versus panel, so that the coins can be spent before it.
    GlobalManager::retrying = false;
    Show(versusCanvas, true);
    DoVersusAnimation();
}

void VersusScreen::DoVersusAnimation() {
    // Set before the trigger, because OnAnimationEvent drops the intro's events while this is
    // false.
    introRunning_ = true;
    GlobalManager::onGameStart.Raise();
    Trigger("intro");
    SetBackground();
    if (progressBar) {
        progressBar->SetCurrentBarConfig(LevelManager::currentMatch);
    }
}

void VersusScreen::SetBackground() {
    bool champion = false;
    const MatchConfig* current = LevelManager::currentMatch;
    if (current && LevelManager::currentTournament) {
        // Looks for the tournament's first champion match and compares ids, so the champion
        // background appears when that match is the current one. Without a current match or
        // tournament the normal background is used.
        for (const MatchConfig& match : LevelManager::currentTournament->matches) {
            if (match.type == MatchType::Champion) {
                champion = match.matchId == current->matchId;
                break;
            }
        }
    }
    Show(championBackground, champion);
    Show(normalBackground, !champion);
}

void VersusScreen::OnScreenHidden() {
    onShowVersus.Raise();
}

void VersusScreen::OnShowScreen() {
    if (currentTournament) {
        // Counts the tournament in progress: with two won, the text reads "Tournament 3".
        currentTournament->text = "Tournament " + std::to_string(LevelManager::tournamentsWon + 1);
    }
    Show(customizationCanvas, false);
    Show(upgradeScreen, false);
    CheckEnableComponents();
    Show(versusCanvas, true);
    if (progressBar) {
        progressBar->UpdateBar(LevelManager::previousMatch, LevelManager::currentMatch);
    }
}

void VersusScreen::ShowUpgradeScreen() {
    // A bonus stage keeps its panel and its own play button.
    if (bonusIntro_) {
        return;
    }
    // Has to precede the calls below: when browsing is under way it hides the upgrade screen,
    // which is then shown again for the match.
    EndBrowsing();
    Show(upgradeScreen, true);
    Show(versusCanvas, false);
    Show(playButton, true);
    if (playButton) {
        playButton->interactable = true;
    }
}

void VersusScreen::OnEndVersusAnimation() {}

void VersusScreen::GoToCustomization() {
    // The back key entry is registered under the canvas, so ReturnFromCustomization and
    // EndBrowsing can close it by the same pointer.
    BackKey::Open(customizationCanvas, [this] { ReturnFromCustomization(); });
    Show(bonusData, false);
    Show(versusCanvas, false);
    Show(upgradeScreen, false);
    Show(customizationCanvas, true);
}

void VersusScreen::ReturnFromCustomization() {
    BackKey::Close(customizationCanvas);
    // The way back depends on how the shop was reached: when browsed on its own, everything
    // closes; before a match, the upgrade screen returns.
    if (browsing_ == Browsing::Shop) {
        EndBrowsing();
        return;
    }
    Show(versusCanvas, false);
    Show(customizationCanvas, false);
    Show(upgradeScreen, true);
}

void VersusScreen::ShowBonusIntro() {
    // Recorded separately from the ladder's current match, because a bonus stage can be played on
    // its own. It keeps ShowUpgradeScreen from replacing the panel and makes OnTapToPlay take the
    // bonus route.
    bonusIntro_ = true;
    EndBrowsing();
    Show(upgradeScreen, false);
    Show(customizationCanvas, false);
    Show(versusCanvas, true);
    Show(bonusData, true);
    Show(playButtonBonusStage, true);
    if (playButtonBonusStage) {
        playButtonBonusStage->interactable = true;
    }
    Show(trophyToBeWon, false);
    Show(trophiesData, false);
    Show(progressBar, false);
}

void VersusScreen::BrowseUpgrades() {
    browsing_ = Browsing::Upgrades;
    BackKey::Open(this, [this] { EndBrowsing(); });
    Show(versusCanvas, false);
    Show(playButton, false);
    Show(backButton, true);
    Show(upgradeScreen, true);
}

void VersusScreen::BrowseShop() {
    browsing_ = Browsing::Shop;
    // Two back key entries are open while the shop is browsed, this one and the canvas's from
    // GoToCustomization; EndBrowsing closes both.
    BackKey::Open(this, [this] { EndBrowsing(); });
    GoToCustomization();
}

void VersusScreen::EndBrowsing() {
    // Lets callers end browsing without asking first, and keeps onEndBrowsing from being raised
    // when nothing was being browsed.
    if (browsing_ == Browsing::None) {
        return;
    }
    // Reset before the event goes out, so a listener that asks browsing() already gets false.
    browsing_ = Browsing::None;
    BackKey::Close(this);
    BackKey::Close(customizationCanvas);
    Show(upgradeScreen, false);
    Show(customizationCanvas, false);
    Show(backButton, false);
    onEndBrowsing.Raise();
}

void VersusScreen::OnTapToPlay() {
    // Disabled at the first tap so that a second one during the outro cannot start the match
    // again. ShowUpgradeScreen and ShowBonusIntro enable their own button for the next match.
    for (platform::Button* play : {playButton, playButtonBonusStage}) {
        if (play) {
            play->interactable = false;
        }
    }
    onTapToPlay.Raise();
    Trigger("outro");
    // A bonus stage waits one second in place of the camera introduction. Other matches start when
    // the camera's introduction calls back, or at once when the scene has no such player.
    if (CurrentIsBonus() || bonusIntro_) {
        TimedRoutines::DoAfterTime(
            1.0f, [this] { CallStartGameEvents(); }, *this);
    } else if (IntroCameraPlayer::instance) {
        IntroCameraPlayer::Play([this] { CallStartGameEvents(); });
    } else {
        CallStartGameEvents();
    }
}

void VersusScreen::CallStartGameEvents() {
    bonusIntro_ = false;
    GlobalManager::onGameStart.Raise();
    GlobalManager::firstMatch = false;
}

void VersusScreen::Trigger(std::string_view name) {
    if (transitionAnimator) {
        transitionAnimator->SetTrigger(name);
    }
}

}  // namespace kickrally
