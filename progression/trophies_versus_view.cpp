/*
 * Redraws a row of trophy views from the shared collection, once when the row is enabled during a
 * tournament and again after each win. Views are paired with trophies by id, so their order in the
 * row is free.
 */
#include "progression/trophies_versus_view.hpp"

#include <string>

#include "platform/log.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {

void TrophiesVersusView::Awake() {
    TrophiesController::onTrophyWon.Insert(Bind(this, &TrophiesVersusView::OnTrophyChange), this,
                                           0);
}

void TrophiesVersusView::OnDestroy() {
    TrophiesController::onTrophyWon.Remove(Bind(this, &TrophiesVersusView::OnTrophyChange));
}

void TrophiesVersusView::OnEnable() {
    // Without a current match the holder is left as it is and nothing is drawn.
    if (LevelManager::currentMatch) {
        if (holder) {
            holder->SetActive(true);
        }
        UpdateTrophies();
    }
}

void TrophiesVersusView::UpdateTrophies() {
    // With no collection subscribed there would be no list to read through the pointer below.
    if (!TrophiesController::getTrophies.HasSubscribers()) {
        return;
    }
    std::vector<Trophy>* trophies = TrophiesController::getTrophies();
    for (TrophyView* view : trophiesView) {
        const Trophy* match = nullptr;
        for (const Trophy& trophy : *trophies) {
            if (trophy.id == view->id) {
                match = &trophy;
                break;
            }
        }
        // A view with an unknown id is logged and skipped, so the rest of the row is still drawn.
        if (!match) {
            platform::Log::Error("TrophiesVersusView: no trophy has the id " +
                                 std::to_string(view->id) + " of a view of the row");
            continue;
        }
        view->Setup(*match, false);
    }
}

// Equal priorities run in the order they were registered: the collection exists from start-up,
// before any row, so it has counted the win when a row redraws.
void TrophiesVersusView::OnTrophyChange(Trophy*) {
    UpdateTrophies();
}

}  // namespace kickrally
