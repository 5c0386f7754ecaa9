#pragma once
// The whole tournament ladder in play order, as the designers wrote it in data/tournaments.json.
// Checked once at load time: the stored place of the user is matched against the ids, so they
// must follow the list positions, and every opponent must be one of the roster.

#include <filesystem>
#include <vector>

#include "progression/tournament_config.hpp"

namespace kickrally {

class CharactersConfig;

struct TournamentsConfig {
    std::vector<TournamentConfig> tournaments;
};

// Reads and checks the ladder; opponents are looked up in `characters` (by template or display
// name) and point into it. A bad file is refused with a platform::DataError.
TournamentsConfig ReadTournamentsAsset(const std::filesystem::path& file,
                                       CharactersConfig& characters);

}  // namespace kickrally
