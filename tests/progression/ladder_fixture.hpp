#pragma once
// A headless engine with a data folder that survives a restart of the game, a small ladder of
// two courts and three opponents, and the long-lived components of the ladder, built as the
// startup scene builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_config.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "progression/level_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::ladder_test {

class LadderTest : public test_support::EngineTest {
  protected:
    LadderTest() {
        for (const char* name : {"Pip", "Nina", "Oz"}) {
            CharacterConfig c;
            c.prefabName = name;
            c.names = {name, std::string(name) + " the opponent"};
            c.coins = static_cast<int>(roster.size() + 1) * 100;
            roster.push_back(c);
        }
        // Tournament 0 on the plain court: Pip, Nina, then Oz as its champion. Tournament 1 in
        // the stadium: Nina, a bonus stage, then Oz as its champion.
        ladder.tournaments = {
            Tournament(0, Scenes::Normal,
                       {Match(0, 0), Match(1, 1), Match(2, 2, MatchType::Champion)}),
            Tournament(
                1, Scenes::Stadium,
                {Match(0, 1), Match(1, -1, MatchType::Bonus), Match(2, 2, MatchType::Champion)})};
        RegisterCourts();
    }

    TournamentConfig Tournament(int id, Scenes scene, std::vector<MatchConfig> matches) {
        TournamentConfig t;
        t.tournamentId = id;
        t.scene = scene;
        t.matches = std::move(matches);
        t.trophy = id;
        return t;
    }
    MatchConfig Match(int id, int opponent, MatchType type = MatchType::Normal) {
        MatchConfig m;
        m.matchId = id;
        m.characterConfig = opponent >= 0 ? &roster[static_cast<std::size_t>(opponent)] : nullptr;
        m.type = type;
        return m;
    }

    // The next run of the game on the same data folder, its courts registered.
    void StartEngine() {
        EngineTest::StartEngine();
        RegisterCourts();
    }
    void RestartEngine() { StartEngine(); }

    // The long-lived ladder and coin balance, as at start-up. The first match's scene loads in
    // the frames after.
    LevelManager& CreateLadder() {
        engine().CreateObject("CoinsManager").AddComponent<CoinsManager>();
        return engine()
            .CreateObject("LevelManager")
            .AddComponentWith<LevelManager>([&](LevelManager& l) {
                l.tournamentsConfig = &ladder;
                l.scenesName = {{Scenes::Normal, "Court"}, {Scenes::Stadium, "Stadium"}};
            });
    }

    // Frames until the next scene has loaded (at most two seconds).
    void UntilLoaded() {
        const std::size_t before = loaded.size();
        for (int i = 0; i < 120 && loaded.size() == before; ++i) {
            engine().Frame();
        }
        ASSERT_GT(loaded.size(), before) << "no scene was loaded";
    }

    platform::SettingsStore& store() { return engine().settings(); }
    std::vector<int> StoredPlace() {
        return {store().GetInt("tournamentId", -1), store().GetInt("matchId", -1),
                store().GetInt("tournamentsWon", -1)};
    }

    std::vector<CharacterConfig> roster;
    TournamentsConfig ladder;
    // Scene names in load order.
    std::vector<std::string> loaded;

  private:
    void RegisterCourts() {
        for (const char* name : {"Court", "Stadium", "PongMinigame"}) {
            engine().scenes().Register(name, [this, name](platform::Engine& e) {
                loaded.push_back(name);
                e.CreateObject(std::string(name) + "Ground");
            });
        }
    }
};

}  // namespace kickrally::ladder_test
