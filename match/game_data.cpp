#include "match/game_data.hpp"

#include "platform/data_file.hpp"

namespace kickrally {

platform::Limit SensitivityLimit() {
    return platform::GreaterThan(0);
}

namespace {
using platform::Between;

// The court the scenes are built around is 7.5 by 16; these leave room for tuning it while the
// camera, the characters and the bonus stage still fit it.
constexpr float kCourtXSizeMin = 3;
constexpr float kCourtXSizeMax = 20;
constexpr float kCourtZSizeMin = 6;
constexpr float kCourtZSizeMax = 40;
}  // namespace

GameData ReadGameDataAsset(const std::filesystem::path& file) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const platform::DataReader root(file, document);
    GameData data;
    // Near zero the ball would hang in the air for minutes; beyond these a rally is a blur.
    data.gravity = root.Float("gravity", Between(-100, -1));
    // A rally only ever speeds up: its gravity moves from gravity towards maxBallGravity.
    data.maxBallGravity = root.Float(
        "maxBallGravity", platform::AtLeast(-200).And(platform::AtMost(data.gravity, "gravity")));
    data.courtXSize =
        root.FloatOr("courtXSize", data.courtXSize, Between(kCourtXSizeMin, kCourtXSizeMax));
    data.courtZSize =
        root.FloatOr("courtZSize", data.courtZSize, Between(kCourtZSizeMin, kCourtZSizeMax));
    // The stored sensitivities only need to be usable; the designed ones sit around 1.
    const platform::Limit designed = SensitivityLimit().And(platform::AtMost(10));
    data.sensibilityX = root.Float("sensibilityX", designed);
    data.sensibilityY = root.Float("sensibilityY", designed);
    root.RejectUnknownFields();
    return data;
}

}  // namespace kickrally
