/*
 * Turns the trophy JSON into a list in which a trophy's index and id agree. ReadTrophiesAsset
 * walks the entries in file order and passes both picture names through ReadPicture, which checks
 * them against the picture folder; a value that breaks a rule goes to Fail with its field's name.
 * quantityWon is not read here and keeps its default of 0.
 */
#include "progression/trophy.hpp"

#include "platform/data_file.hpp"

namespace kickrally {

namespace {

using platform::AtLeast;
using platform::DataReader;

std::string ReadPicture(const DataReader& entry, std::string_view key,
                        const std::filesystem::path& pictureFolder) {
    std::string sprite = entry.String(key, platform::kMaxNameLength);
    // The name is joined to the folder path below, where ".." could lead out of the folder.
    if (sprite.empty() || sprite.find("..") != std::string::npos) {
        entry.Fail(key, "must name a picture inside the picture folder (got " +
                            platform::QuotedName(sprite) + ")");
    }
    if (!std::filesystem::exists(pictureFolder / (sprite + ".png"))) {
        entry.Fail(key, "names no picture (expected " +
                            (pictureFolder / (sprite + ".png")).string() + ")");
    }
    return sprite;
}

}  // namespace

std::vector<Trophy> ReadTrophiesAsset(const std::filesystem::path& file,
                                      const std::filesystem::path& pictureFolder) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    std::vector<Trophy> trophies;
    for (const DataReader& entry : root.Objects("trophies", 1)) {
        Trophy trophy;
        trophy.id = entry.Int("id", AtLeast(0));
        // The versus screen finds the trophy at stake by position, everything else by id.
        if (trophy.id != static_cast<int>(trophies.size())) {
            // The size so far is the index this entry will take: with two trophies stored, the
            // third must have id 2, so gaps and duplicates stop here.
            entry.Fail("id", "must equal the trophy's position in the list, " +
                                 std::to_string(trophies.size()) + " (got " +
                                 std::to_string(trophy.id) + ")");
        }
        trophy.unlockedSprite = ReadPicture(entry, "unlockedSprite", pictureFolder);
        trophy.lockedSprite = ReadPicture(entry, "lockedSprite", pictureFolder);
        entry.RejectUnknownFields();
        trophies.push_back(trophy);
    }
    root.RejectUnknownFields();
    return trophies;
}

}  // namespace kickrally
