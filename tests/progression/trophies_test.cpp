// The trophy collection: counts kept in the store, the queries, the pictures and count labels
// of the row and of the trophy at stake, and the row redrawn after a win.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "progression/trophies_versus_view.hpp"
#include "progression/trophy_view.hpp"
#include "tests/support/engine_test.hpp"

using namespace kickrally;

namespace {

// The fixture builds a two-trophy TrophiesController and, when a test wants it, a row of two
// TrophyView objects driven by a TrophiesVersusView. A win travels from onTrophyWon to the
// controller, which raises the count and stores it under "tournaments/" plus the id, and the row
// then redraws its pictures and labels. What is at stake comes from the static
// LevelManager::currentTournament, so a test sets that before calling WinCurrentTrophy. Stored
// counts have to be seeded before CreateCollection, because the controller reads them as it
// starts.
class Trophies : public test_support::EngineTest {
  protected:
    // Each id equals its index here, so the tests can use trophies[1] and getTrophy(1) for the
    // same trophy.
    TrophiesController& CreateCollection() {
        return Create("Trophies").AddComponentWith<TrophiesController>([](TrophiesController& c) {
            c.trophies = {{0, "trophies/cup_shore", "trophies/cup_shore_locked"},
                          {1, "trophies/cup_sand", "trophies/cup_sand_locked"}};
        });
    }

    // The label gets a child object of its own, so that the count can be hidden while the picture
    // stays visible.
    TrophyView& CreateView(platform::SceneObject& parent, int id) {
        platform::SceneObject& object = Create("Trophy", &parent);
        auto& image = object.AddComponent<platform::Image>();
        auto& label = Create("Quantity", &object).AddComponent<platform::Text>();
        return object.AddComponentWith<TrophyView>([&](TrophyView& v) {
            v.id = id;
            v.trophyImage = &image;
            v.quantity = &label;
        });
    }

    // The row of both trophies, shown while a match is set.
    TrophiesVersusView& CreateRow() {
        LevelManager::currentMatch = &match;
        platform::SceneObject& object = Create("TrophyRow");
        // The row stays inactive while its fields are filled in, so that SetActive(true) below
        // enables a view that already has its holder and views.
        object.SetActive(false);
        platform::SceneObject& holder = Create("Holder", &object);
        // Starting the holder hidden lets a test prove that the view itself turned it on.
        holder.SetActive(false);
        row = {&CreateView(holder, 0), &CreateView(holder, 1)};
        TrophiesVersusView& view =
            object.AddComponentWith<TrophiesVersusView>([&](TrophiesVersusView& v) {
                v.holder = &holder;
                v.trophiesView = row;
            });
        object.SetActive(true);
        return view;
    }

    // The trophy is looked up at each call, and the lookup gives null while no tournament is set.
    void WinCurrentTrophy() {
        TrophiesController::onTrophyWon.Trigger(TrophiesController::getCurrentTrophy());
    }
    // The argument is a position in the row, not a trophy id, though CreateRow makes the two
    // equal.
    bool CountShown(int view) { return row[view]->quantity->gameObject().activeSelf(); }

    MatchConfig match;
    // The closing 1 is the id of the trophy at stake, so WinCurrentTrophy counts for the second
    // trophy.
    TournamentConfig lastTournament{4, Scenes::StadiumTennisSand, {}, 1};
    std::vector<TrophyView*> row;
};

TEST_F(Trophies, AFirstWinUnlocksThePictureWithoutACountAndIsStored) {
    CreateCollection();
    CreateRow();
    EXPECT_EQ(row[1]->trophyImage->sprite, "trophies/cup_sand_locked");
    LevelManager::currentTournament = &lastTournament;
    WinCurrentTrophy();

    EXPECT_EQ(row[1]->trophyImage->sprite, "trophies/cup_sand");
    EXPECT_FALSE(CountShown(1));
    EXPECT_EQ(engine().settings().GetInt("tournaments/1"), 1);
    // The fallback of -1 tells a stored zero from a missing key, so the trophy not won must have a
    // written 0.
    EXPECT_EQ(engine().settings().GetInt("tournaments/0", -1), 0);
    EXPECT_EQ(row[0]->trophyImage->sprite, "trophies/cup_shore_locked");
}

TEST_F(Trophies, TheRepeatedLastTournamentWonTwiceCountsTwoAndShowsX2) {
    CreateCollection();
    CreateRow();
    LevelManager::currentTournament = &lastTournament;
    WinCurrentTrophy();
    WinCurrentTrophy();

    // The count goes 0, 1, 2, and the label that stayed hidden at one win appears at the second.
    EXPECT_EQ(TrophiesController::getTrophy(1)->quantityWon, 2);
    EXPECT_TRUE(CountShown(1));
    EXPECT_EQ(row[1]->quantity->text, "x2");
    EXPECT_EQ(engine().settings().GetInt("tournaments/1"), 2);
}

TEST_F(Trophies, ALaterRunReadsTheCountsAndTheRowShowsThemWhenEnabled) {
    engine().settings().SetInt("tournaments/0", 3);
    CreateCollection();
    TrophiesVersusView& view = CreateRow();

    EXPECT_TRUE(view.holder->activeSelf());
    EXPECT_EQ(row[0]->trophyImage->sprite, "trophies/cup_shore");
    EXPECT_EQ(row[0]->quantity->text, "x3");
}

TEST_F(Trophies, TheTrophyAtStakeIsShownUnlockedWithTheSameCountRule) {
    CreateCollection();
    TrophyView& atStake = CreateView(Create("Versus"), 1);
    // The second argument asks for the unlocked picture although quantityWon is still 0; the count
    // label stays hidden all the same.
    atStake.Setup(*TrophiesController::getTrophy(1), true);

    EXPECT_EQ(atStake.trophyImage->sprite, "trophies/cup_sand");
    EXPECT_FALSE(atStake.quantity->gameObject().activeSelf());
}

TEST_F(Trophies, QueriesFindByIdAndByTheTournamentBeingPlayed) {
    TrophiesController& collection = CreateCollection();

    // Comparing addresses checks that the queries hand out the controller's own list and entries,
    // not copies that would miss later wins.
    EXPECT_EQ(TrophiesController::getTrophies(), &collection.trophies);
    EXPECT_EQ(TrophiesController::getTrophy(1), &collection.trophies[1]);
    EXPECT_EQ(TrophiesController::getTrophy(7), nullptr);
    EXPECT_EQ(TrophiesController::getCurrentTrophy(), nullptr) << "no tournament yet";
    LevelManager::currentTournament = &lastTournament;
    EXPECT_EQ(TrophiesController::getCurrentTrophy(), &collection.trophies[1]);
}

TEST_F(Trophies, ANegativeStoredCountIsReadAsNoneAndLeftInTheStore) {
    engine().settings().SetInt("tournaments/1", -2);
    CreateCollection();

    EXPECT_EQ(TrophiesController::getTrophy(1)->quantityWon, 0);
    EXPECT_EQ(engine().settings().GetInt("tournaments/1"), -2);
}

TEST_F(Trophies, ARowViewOfNoTrophyIsLoggedAndTheOthersStillShow) {
    CreateCollection();
    std::vector<std::string> errors;
    // The subscription must be in place before the row is enabled, since that is when the error is
    // logged, and it ends before the captured vector goes out of scope.
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Error) {
                errors.push_back(message);
            }
        });
    LevelManager::currentMatch = &match;
    platform::SceneObject& object = Create("TrophyRow");
    object.SetActive(false);
    // The unknown id comes first, so the second view is drawn only if the row carries on past the
    // failure.
    row = {&CreateView(object, 9), &CreateView(object, 0)};
    object.AddComponentWith<TrophiesVersusView>(
        [&](TrophiesVersusView& v) { v.trophiesView = row; });
    object.SetActive(true);
    platform::Log::Unsubscribe(id);

    EXPECT_EQ(errors,
              std::vector<std::string>{"TrophiesVersusView: no trophy has the id 9 of a view of "
                                       "the row"});
    EXPECT_EQ(row[1]->trophyImage->sprite, "trophies/cup_shore_locked");
}

TEST_F(Trophies, ASecondCollectionRemovesItselfAndAWinIsCountedOnce) {
    TrophiesController& first = CreateCollection();
    CreateCollection();
    // A frame lets the second collection's removal take effect before the win is raised.
    engine().Frame();
    TrophiesController::onTrophyWon.Trigger(&first.trophies[0]);

    EXPECT_EQ(TrophiesController::instance, &first);
    EXPECT_EQ(first.trophies[0].quantityWon, 1);
    // A subscription left behind by the removed collection would make this 2.
    EXPECT_EQ(TrophiesController::getTrophies.SubscriberCount(), 1u);
}

}  // namespace
