/*
 * Turns the game-data asset into a checked GameData record, and holds the one sensitivity rule
 * that GlobalManager also applies to stored values.
 */
#include "match/game_data.hpp"

#include "platform/data_file.hpp"

namespace kickrally {

platform::Limit SensitivityLimit() {
    return platform::GreaterThan(0);
}

GameData ReadGameDataAsset(const std::filesystem::path& file) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const platform::DataReader root(file, document);
    GameData data;
    // Read before maxBallGravity, whose upper bound it is: with -20 here, -32 passes and -10 is
    // refused.
    data.gravity = root.Float("gravity", platform::LessThan(0));
    // A rally only ever speeds up: its gravity moves from gravity towards maxBallGravity.
    data.maxBallGravity = root.Float("maxBallGravity", platform::AtMost(data.gravity, "gravity"));
    // The court sizes may be left out; the record's own 7.5 by 16 then stands.
    data.courtXSize = root.FloatOr("courtXSize", data.courtXSize, platform::GreaterThan(0));
    data.courtZSize = root.FloatOr("courtZSize", data.courtZSize, platform::GreaterThan(0));
    data.sensibilityX = root.Float("sensibilityX", SensitivityLimit());
    data.sensibilityY = root.Float("sensibilityY", SensitivityLimit());
    root.RejectUnknownFields();
    return data;
}

}  // namespace kickrally
