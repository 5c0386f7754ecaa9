/*
 * Wires the start screen's buttons to their actions and shows at most one of the menu's own
 * screens at a time. Awake attaches the listeners; a handler then either goes through Open, which
 * closes the other screens and gives Escape a way back, or closes them and hands over to
 * VersusScreen or LevelManager. Free play takes two steps that share choices_: OpenFreePlay fills
 * it and labels the slots from it, and PlayFreeMatch later reads it by the same slot index.
 */
#include "frontend/start_menu.hpp"

#include <algorithm>
#include <string>

#include "frontend/back_key.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "progression/trophy_view.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {
namespace {

void Show(platform::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// 0 gives "Not won yet", 1 gives "Won once" and 3 gives "Won 3 times".
std::string TimesWon(int times) {
    if (times == 0) {
        return "Not won yet";
    }
    return times == 1 ? "Won once" : "Won " + std::to_string(times) + " times";
}

}  // namespace

void StartMenu::Awake() {
    ListenTo(shopButton, [this] { OpenShop(); });
    ListenTo(upgradesButton, [this] { OpenUpgrades(); });
    ListenTo(trophiesButton, [this] { OpenTrophies(); });
    ListenTo(freePlayButton, [this] { OpenFreePlay(); });
    ListenTo(settingsButton, [this] { OpenSettings(); });
    ListenTo(quitButton, [this] { AskToQuit(); });
    ListenTo(quitYes, [this] { ConfirmQuit(); });
    ListenTo(quitNo, [this] { CloseScreens(); });
    for (platform::Button* back : backButtons) {
        ListenTo(back, [this] { CloseScreens(); });
    }
    // The slot is captured by value, so a button keeps its own index after the loop has moved on.
    for (std::size_t slot = 0; slot < freeMatchSlots.size(); ++slot) {
        ListenTo(freeMatchSlots[slot].button, [this, slot] { PlayFreeMatch(slot); });
    }
    // Screens left active in the scene are hidden here, so the menu starts alone.
    CloseScreens();
}

void StartMenu::ListenTo(platform::Button* button, std::function<void()> action) {
    if (button) {
        button->AddListener(std::move(action));
    }
}

// Escape on the menu itself asks to quit.
void StartMenu::OnEnable() {
    BackKey::Open(this, [this] { AskToQuit(); });
}

void StartMenu::OnDisable() {
    // The back-key actions capture this, so the screens' entries and the menu's own are closed
    // before the menu stops being usable.
    CloseScreens();
    BackKey::Close(this);
}

void StartMenu::OnDestroy() {
    OnDisable();
}

void StartMenu::Open(platform::SceneObject* screen) {
    // Closing first keeps two screens from showing together and drops the back-key entry of the
    // one being left.
    CloseScreens();
    Show(screen, true);
    BackKey::Open(screen, [this] { CloseScreens(); });
}

void StartMenu::CloseScreens() {
    for (platform::SceneObject* screen :
         {trophiesScreen, freePlayScreen, settingsScreen, quitQuestion}) {
        if (screen) {
            // The screen's pointer is the key Open registered it under, so the two calls must use
            // the same one.
            BackKey::Close(screen);
            screen->SetActive(false);
        }
    }
}

void StartMenu::OpenShop() {
    CloseScreens();
    if (VersusScreen::instance) {
        VersusScreen::instance->BrowseShop();
    }
}

void StartMenu::OpenUpgrades() {
    CloseScreens();
    if (VersusScreen::instance) {
        VersusScreen::instance->BrowseUpgrades();
    }
}

void StartMenu::OpenTrophies() {
    // With nobody to answer the query the list is null: the loop below does not run, and the
    // cabinet opens with its views as they were.
    std::vector<Trophy>* trophies = TrophiesController::getTrophies.HasSubscribers()
                                        ? TrophiesController::getTrophies()
                                        : nullptr;
    for (std::size_t i = 0; trophies && i < trophyViews.size(); ++i) {
        // Trophies are matched by id, so the list and the views may be in different orders. The
        // counts go by the view's index, and there may be fewer of them than views.
        auto found = std::find_if(trophies->begin(), trophies->end(),
                                  [&](const Trophy& t) { return t.id == trophyViews[i]->id; });
        if (found == trophies->end()) {
            continue;
        }
        trophyViews[i]->Setup(*found, false);
        if (i < trophyCounts.size()) {
            trophyCounts[i]->text = TimesWon(found->quantityWon);
        }
    }
    Open(trophiesScreen);
}

std::vector<StartMenu::FreeMatchChoice> StartMenu::BeatenMatches() {
    std::vector<FreeMatchChoice> beaten;
    const LevelManager* ladder = LevelManager::instance;
    if (!ladder || !ladder->tournamentsConfig) {
        return beaten;
    }
    for (const TournamentConfig& tournament : ladder->tournamentsConfig->tournaments) {
        // Progress is compared by id. With lastTournamentId 2 and lastMatchId 3, all of tournament
        // 1 is behind the user, and so is match 2 of tournament 2, but match 3 is not.
        bool completed = tournament.tournamentId < ladder->lastTournamentId;
        bool current = tournament.tournamentId == ladder->lastTournamentId;
        for (const MatchConfig& match : tournament.matches) {
            bool behind = completed || (current && match.matchId < ladder->lastMatchId);
            // A match without a characterConfig is left out because the captions and the log read
            // the opponent's name through that pointer.
            if (behind && match.type != MatchType::Bonus && match.characterConfig) {
                // The address points into the tournament config itself, which is why both loops go
                // by reference; a copied match would leave a dangling pointer.
                beaten.push_back({&match, tournament.scene});
            }
        }
    }
    // Latest first, each opponent once.
    std::reverse(beaten.begin(), beaten.end());
    // Walking from the latest match back, the first one met per opponent is kept: A, B, A in
    // ladder order gives A's later match, then B.
    std::vector<FreeMatchChoice> once;
    for (const FreeMatchChoice& choice : beaten) {
        bool seen = std::any_of(once.begin(), once.end(), [&](const FreeMatchChoice& c) {
            return c.match->characterConfig == choice.match->characterConfig;
        });
        if (!seen) {
            once.push_back(choice);
        }
    }
    return once;
}

void StartMenu::OpenFreePlay() {
    choices_ = BeatenMatches();
    for (std::size_t slot = 0; slot < freeMatchSlots.size(); ++slot) {
        const FreeMatchSlot& line = freeMatchSlots[slot];
        // With 3 choices and 5 slots, slots 3 and 4 are hidden. With more choices than slots, the
        // earliest matches are the ones not shown.
        bool used = slot < choices_.size();
        if (line.button) {
            line.button->gameObject().SetActive(used);
        }
        if (used && line.caption) {
            line.caption->text = choices_[slot].match->characterConfig->name();
        }
    }
    if (freePlayHint) {
        freePlayHint->gameObject().SetActive(choices_.empty());
    }
    Open(freePlayScreen);
}

void StartMenu::PlayFreeMatch(std::size_t slot) {
    if (slot >= choices_.size() || !LevelManager::instance) {
        return;
    }
    // The choice is copied, so the lines below do not depend on choices_ staying as it is.
    const FreeMatchChoice choice = choices_[slot];
    CloseScreens();
    platform::Log::Info("[StartMenu] Free match against " + choice.match->characterConfig->name());
    // Set before the ladder is called, so the flag already holds when the match is started.
    CanvasManager::goStraightOn = true;
    LevelManager::instance->PlayFreeMatch(*choice.match, choice.court);
}

void StartMenu::OpenSettings() {
    Open(settingsScreen);
}

void StartMenu::AskToQuit() {
    // The question is opened like the other screens, so "no" and Escape both dismiss it through
    // CloseScreens.
    Open(quitQuestion);
}

void StartMenu::ConfirmQuit() {
    platform::Log::Info("[StartMenu] Quit the game");
    engine().RequestQuit();
}

}  // namespace kickrally
