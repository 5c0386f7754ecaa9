#pragma once
// A headless engine with its own temporary data folder and a quiet console, for the match aids'
// tests. The game's events are process-wide: each test builds its components anew, and they
// leave those events as they destroy with the engine.

#include <gtest/gtest.h>
#include <stdlib.h>
#include "tests/support/engine_test.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "progression/level_manager.hpp"

namespace kickrally::aids_test {

class AidsTest : public test_support::EngineTest {
  protected:
    AidsTest() : EngineTest({.folderPrefix = "kickrally-aids"}) {}
    // Where the player stands on the tournament ladder, as the ladder tells it.
    void PlaceOnLadder(int tournamentId, int matchId) {
        tournament_.tournamentId = tournamentId;
        match_.matchId = matchId;
        LevelManager::currentTournament = &tournament_;
        LevelManager::currentMatch = &match_;
    }

  private:
    TournamentConfig tournament_;
    MatchConfig match_;
};

}  // namespace kickrally::aids_test
