/*
 * Keeps the trophy collection and how often each trophy was won, with the counts stored in the
 * settings. One instance survives scene loads and answers the static events through which other
 * code looks trophies up or reports a win. Awake subscribes and then loads the counts; a win
 * raises one count and saves them all in a transaction.
 */
#include "progression/trophies_controller.hpp"

#include <limits>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

namespace {

// One key per trophy: id 2 is stored under "tournaments/2". Changing the format would lose the
// counts users already have.
std::string TrophyKey(int id) {
    return "tournaments/" + std::to_string(id);
}

}  // namespace

void TrophiesController::Awake() {
    // A scene loaded again may bring a second controller; it leaves before subscribing, so a win
    // is not counted twice.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    onTrophyWon.Insert(Bind(this, &TrophiesController::OnWonTrophy), this, 0);
    getTrophies += Bind(this, &TrophiesController::GetTrophies);
    getTrophy += Bind(this, &TrophiesController::GetTrophy);
    getCurrentTrophy += Bind(this, &TrophiesController::GetCurrentTrophy);
    LoadData();
}

void TrophiesController::OnDestroy() {
    // A duplicate turned away in Awake also ends up here and must not clear the surviving instance
    // or its subscriptions.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    onTrophyWon.Remove(Bind(this, &TrophiesController::OnWonTrophy));
    getTrophies -= Bind(this, &TrophiesController::GetTrophies);
    getTrophy -= Bind(this, &TrophiesController::GetTrophy);
    getCurrentTrophy -= Bind(this, &TrophiesController::GetCurrentTrophy);
}

// Hands out the live collection, not a copy, so a change made through the pointer changes the
// counts that SaveData writes.
std::vector<Trophy>* TrophiesController::GetTrophies() {
    return &trophies;
}

Trophy* TrophiesController::GetTrophy(int id) {
    for (Trophy& trophy : trophies) {
        if (trophy.id == id) {
            return &trophy;
        }
    }
    return nullptr;
}

Trophy* TrophiesController::GetCurrentTrophy() {
    TournamentConfig* tournament = LevelManager::currentTournament;
    // Null when no tournament is current, or when its trophy number is not in the collection.
    return tournament ? GetTrophy(tournament->trophy) : nullptr;
}

void TrophiesController::OnWonTrophy(Trophy* trophy) {
    if (!trophy) {
        platform::Log::Warning(
            "TrophiesController: a trophy was won that is not in the collection");
        return;
    }
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction win(store);
    const int before = trophy->quantityWon;
    // The store knows nothing of the count in memory, so this puts it back if the win is not kept:
    // 2 goes to 3, and a rollback makes it 2 again. The lambda holds a pointer into `trophies`,
    // which must not be resized before the transaction ends.
    store.OnRollback([trophy, before] { trophy->quantityWon = before; });
    // A count at the end of int's range stays there.
    if (trophy->quantityWon < std::numeric_limits<int>::max()) {
        ++trophy->quantityWon;
    }
    SaveData();
    win.Commit();
}

// A negative count cannot come from a win; it is read as none and left in the store as it is.
void TrophiesController::LoadData() {
    const platform::SettingsStore& store = engine().settings();
    for (Trophy& trophy : trophies) {
        const std::string key = TrophyKey(trophy.id);
        trophy.quantityWon = store.GetInt(key, 0);
        if (trophy.quantityWon < 0) {
            platform::Log::Warning("TrophiesController: the stored \"" + key + "\" is " +
                                   std::to_string(trophy.quantityWon) + "; counting it as 0");
            trophy.quantityWon = 0;
        }
    }
}

void TrophiesController::SaveData() {
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction save(store);
    // Writes every trophy, not just the one won, so a negative count that LoadData read as 0 is
    // replaced in the store by the next save.
    for (const Trophy& trophy : trophies) {
        store.SetInt(TrophyKey(trophy.id), trophy.quantityWon);
    }
    save.Commit();
}

}  // namespace kickrally
