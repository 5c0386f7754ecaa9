// The ladder file: the shipped ladder is one worth playing, a good file reads as written, and a
// bad one is refused with one line naming the file, the field and the reason.

#include <gtest/gtest.h>

#include <set>

#include "characters/character_config.hpp"
#include "progression/tournaments_config.hpp"
#include "tests/data/bad_file_case.hpp"

namespace {

using kickrally::CharactersConfig;
using kickrally::MatchType;
using kickrally::ReadTournamentsAsset;
using kickrally::Scenes;
using kickrally::TournamentsConfig;

// The roster is read on the first call and then shared by the tests in this program. Being static,
// it outlives each ladder read against it, so whatever a match refers to in it stays valid.
CharactersConfig& Roster() {
    static CharactersConfig roster =
        kickrally::ReadCharactersAsset(KICKRALLY_ASSET_DIR "/characters.json");
    return roster;
}

TEST(Ladder, TheShippedLadderClimbsEveryCourtWithAChampionAtTheEndOfEachTournament) {
    TournamentsConfig ladder =
        ReadTournamentsAsset(KICKRALLY_ASSET_DIR "/tournaments.json", Roster());

    // Too short a ladder ends the test here, while the EXPECT checks below record a failure and
    // carry on.
    ASSERT_GE(ladder.tournaments.size(), 4u);
    std::set<Scenes> looks;
    bool someBonus = false;
    for (const auto& tournament : ladder.tournaments) {
        SCOPED_TRACE(tournament.tournamentId);
        looks.insert(tournament.scene);
        EXPECT_GE(tournament.matches.size(), 3u);
        EXPECT_LE(tournament.matches.size(), 6u);
        // ReadTournamentsAsset refuses a tournament without matches, so back() has an element even
        // when the size checks above have failed.
        EXPECT_EQ(tournament.matches.back().type, MatchType::Champion);
        for (const auto& match : tournament.matches) {
            someBonus = someBonus || match.type == MatchType::Bonus;
            // Comparing two truth values checks both directions at once: a bonus stage must have
            // no opponent, and a match of another type must have one.
            EXPECT_EQ(match.characterConfig == nullptr, match.type == MatchType::Bonus);
        }
    }
    // The set keeps a repeated scene once, and each tournament adds one scene, so five looks take
    // at least five tournaments.
    EXPECT_EQ(looks.size(), 5u);
    EXPECT_TRUE(someBonus);
}

TEST(Ladder, AFileReadsAsWrittenAndABonusStageNeedsNoOpponent) {
    TournamentsConfig ladder =
        ReadTournamentsAsset(FixtureFile("tournaments/bonus_without_opponent.json"), Roster());

    // The sizes are asserted, not just expected, because the lines after them index into the
    // vectors and would read past the end of a shorter one.
    ASSERT_EQ(ladder.tournaments.size(), 1u);
    const auto& tournament = ladder.tournaments[0];
    EXPECT_EQ(tournament.scene, Scenes::StadiumTennisSand);
    EXPECT_EQ(tournament.trophy, 3);
    ASSERT_EQ(tournament.matches.size(), 3u);
    EXPECT_EQ(tournament.matches[0].characterConfig->prefabName, "Pip");
    EXPECT_EQ(tournament.matches[0].type, MatchType::Normal);
    EXPECT_EQ(tournament.matches[1].type, MatchType::Bonus);
    // A bonus stage is read with a null opponent, so code that walks the matches has to check the
    // pointer or the type before using characterConfig.
    EXPECT_EQ(tournament.matches[1].characterConfig, nullptr);
    EXPECT_EQ(tournament.matches[2].characterConfig->prefabName, "Oz");
    EXPECT_EQ(tournament.matches[2].icon, "icons/oz");
}

class BadLadder : public testing::TestWithParam<BadFileCase> {};

// The same roster serves each case, so an opponent's name is judged against the shipped characters
// and not against a list in the fixture.
TEST_P(BadLadder, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused([](const std::string& file) { ReadTournamentsAsset(file, Roster()); },
                  GetParam());
}

// Ids must equal the entry's position counted from 0. In the gap cases the entry at index 1
// carries id 2, so the error names index 1 and quotes both numbers. A missing opponent is an error
// for a normal match only in contrast to the bonus stage read above, and a misspelt key is
// reported under the name as written in the file.
INSTANTIATE_TEST_SUITE_P(
    Tournaments, BadLadder,
    testing::Values(
        BadFileCase{"GapInTournamentIds", "tournaments/gap_in_tournament_ids.json",
                    "tournaments[1].tournamentId", "is 2 but the entry is number 1"},
        BadFileCase{"GapInMatchIds", "tournaments/gap_in_match_ids.json",
                    "tournaments[0].matches[1].matchId", "is 2 but the entry is number 1"},
        BadFileCase{"UnknownOpponent", "tournaments/unknown_opponent.json",
                    "tournaments[0].matches[1].opponent", "\"Nobody\" is not an opponent"},
        BadFileCase{"TheUserIsNoOpponent", "tournaments/user_as_opponent.json",
                    "tournaments[0].matches[0].opponent", "is not an opponent"},
        BadFileCase{"UnknownScene", "tournaments/unknown_scene.json", "tournaments[0].scene",
                    "Moon"},
        BadFileCase{"NormalMatchWithoutOpponent", "tournaments/normal_match_without_opponent.json",
                    "tournaments[0].matches[0].opponent", "missing"},
        BadFileCase{"TournamentWithoutMatches", "tournaments/no_matches.json",
                    "tournaments[0].matches", "at least 1"},
        BadFileCase{"NoTournaments", "tournaments/no_tournaments.json", "tournaments",
                    "at least 1"},
        BadFileCase{"TrophyAsText", "tournaments/trophy_as_text.json", "tournaments[0].trophy",
                    "number"},
        BadFileCase{"MisspeltType", "tournaments/misspelt_type.json",
                    "tournaments[0].matches[0].typ", "unknown field"}),
    CaseName);

}  // namespace
