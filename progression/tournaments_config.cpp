/*
 * Builds the tournament ladder from a JSON file, checking it on the way. ReadTournamentsAsset
 * walks the tournaments, ReadTournament their matches, and ReadMatch ties each match to a
 * character of the roster. Each level passes the list index down, so that ids can be compared with
 * positions. The resulting matches hold pointers into the caller's CharactersConfig, which has to
 * outlive the ladder.
 */
#include "progression/tournaments_config.hpp"

#include <array>
#include <string_view>

#include "characters/character_config.hpp"
#include "platform/data_file.hpp"

namespace kickrally {
namespace {

using platform::AtLeast;
using platform::DataReader;

// Listed in the order of the Scenes values: index 3 is StadiumTennis, whose value is 3. A new
// court needs its name at the matching place.
constexpr std::array<std::string_view, 5> kSceneNames = {"Normal", "Stadium", "StadiumGrass",
                                                         "StadiumTennis", "StadiumTennisSand"};
// Same order as the MatchType values, 0 to 2.
constexpr std::array<std::string_view, 3> kMatchTypeNames = {"Normal", "Champion", "Bonus"};

// An id is compared with the user's stored place, which counts list positions.
void CheckId(const DataReader& entry, std::string_view key, int id, std::size_t position) {
    // The third entry of a list has position 2, so an id of 3 there is refused.
    if (id != static_cast<int>(position)) {
        entry.Fail(key, "is " + std::to_string(id) + " but the entry is number " +
                            std::to_string(position) + " of its list (ids count from 0)");
    }
}

// Starts after kPlayerIndex, so the user's own character is never found as an opponent. The first
// entry whose prefabName or second name equals `name` wins; null means no such opponent. The
// pointer refers to an element of the vector, so adding or removing characters later could leave
// it dangling.
CharacterConfig* FindOpponent(CharactersConfig& characters, const std::string& name) {
    for (std::size_t i = CharactersConfig::kPlayerIndex + 1; i < characters.characters.size();
         ++i) {
        CharacterConfig& c = characters.characters[i];
        if (c.prefabName == name || (c.names.size() > 1 && c.names[1] == name)) {
            return &c;
        }
    }
    return nullptr;
}

MatchConfig ReadMatch(const DataReader& entry, std::size_t position, CharactersConfig& characters) {
    MatchConfig match;
    match.matchId = entry.Int("matchId");
    CheckId(entry, "matchId", match.matchId, position);
    match.type = entry.EnumOr("type", MatchType::Normal, kMatchTypeNames);
    // A bonus stage is played against the barrels, not an opponent.
    if (match.type != MatchType::Bonus || !entry.StringOr("opponent", "").empty()) {
        std::string name = entry.String("opponent", platform::kMaxNameLength);
        match.characterConfig = FindOpponent(characters, name);
        if (!match.characterConfig) {
            entry.Fail("opponent", "\"" + name + "\" is not an opponent of characters.json");
        }
    }
    // Both pictures are optional and stay empty when the file leaves them out.
    match.icon = entry.StringOr("icon", "", platform::kMaxNameLength);
    match.defeatedIcon = entry.StringOr("defeatedIcon", "", platform::kMaxNameLength);
    entry.RejectUnknownFields();
    return match;
}

TournamentConfig ReadTournament(const DataReader& entry, std::size_t position,
                                CharactersConfig& characters) {
    TournamentConfig tournament;
    tournament.tournamentId = entry.Int("tournamentId");
    CheckId(entry, "tournamentId", tournament.tournamentId, position);
    tournament.scene = entry.Enum<Scenes>("scene", kSceneNames);
    // Trophies are numbered; the trophy collection checks the number once it exists.
    tournament.trophy = entry.Int("trophy", AtLeast(0));
    std::vector<DataReader> matches = entry.Objects("matches", 1);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        // The index restarts at 0 in each tournament, so matchId is unique only within its own
        // tournament.
        tournament.matches.push_back(ReadMatch(matches[i], i, characters));
    }
    entry.RejectUnknownFields();
    return tournament;
}

}  // namespace

TournamentsConfig ReadTournamentsAsset(const std::filesystem::path& file,
                                       CharactersConfig& characters) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    TournamentsConfig ladder;
    std::vector<DataReader> tournaments = root.Objects("tournaments", 1);
    for (std::size_t i = 0; i < tournaments.size(); ++i) {
        ladder.tournaments.push_back(ReadTournament(tournaments[i], i, characters));
    }
    root.RejectUnknownFields();
    return ladder;
}

}  // namespace kickrally
