/*
 * Checks the layer that turns JSON into typed values and faults into a DataError with file, path
 * and reason. One test reads a valid record with the different getters, and the table of bad
 * fields gives each reader call a JSON text it must refuse. A reader remembers the fields it was
 * asked for, present or not, and RejectUnknownFields compares the record with that memory, so it
 * belongs after the last read.
 */
#include "platform/data_file.hpp"

#include <array>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bad_file_case.hpp"

namespace {

using platform::DataError;
using platform::DataReader;
using testing::HasSubstr;

enum class Kind { First, Second, Third };
// A name's position is the value it stands for: "Third" at index 2 becomes Kind::Third. The array
// must therefore keep the order of the enum.
constexpr std::array<std::string_view, 3> kKindNames = {"First", "Second", "Third"};

TEST(DataError, ReadsAsOneLineNamingFileFieldAndReason) {
    // The line break inside the reason must come out as a space, so that the message stays on one
    // line.
    const DataError error("data/characters.json", "opponents[2].speed",
                          "must be greater than 0\n(got -1)");
    EXPECT_STREQ(error.what(),
                 "data/characters.json: opponents[2].speed: must be greater than 0 (got -1)");
    // An empty path drops out together with its colon, as for a fault of the file as a whole.
    EXPECT_STREQ(DataError("data/x.json", "", "file not found").what(),
                 "data/x.json: file not found");
}

TEST(ReadJsonFile, MissingFileIsRefusedByName) {
    try {
        platform::ReadJsonFile(FixtureFile("no_such_file.json"));
        // Reached only when nothing was thrown; without it, a load that succeeds would pass the
        // test.
        FAIL() << "a missing file loaded";
    } catch (const DataError& error) {
        EXPECT_EQ(error.file(), FixtureFile("no_such_file.json"));
        EXPECT_EQ(error.reason(), "file not found");
    }
}

TEST(DataReader, ReadsFieldsAndFallsBackOnlyForAbsentOnes) {
    const auto json = nlohmann::json::parse(R"({
        "speed": 2.5, "coins": 7, "tackle": false, "name": "Pip",
        "offset": [1, 2, 3], "kind": "Third", "names": ["a", "b"], "inner": {"x": 1}
    })");
    const DataReader reader("test.json", json);
    EXPECT_FLOAT_EQ(reader.FloatOr("speed", 9), 2.5f);
    // The record has no height, so the fallback 9 is returned; speed above is present, and its
    // fallback 9 must be ignored.
    EXPECT_FLOAT_EQ(reader.FloatOr("height", 9), 9);
    EXPECT_EQ(reader.Int("coins"), 7);
    // The fallback is the opposite of the stored value, so a reader that took false for absent
    // would fail here.
    EXPECT_FALSE(reader.BoolOr("tackle", true));
    EXPECT_EQ(reader.String("name"), "Pip");
    EXPECT_EQ(reader.Vector3("offset"), platform::Vec3(1, 2, 3));
    EXPECT_EQ(reader.Enum<Kind>("kind", kKindNames), Kind::Third);
    EXPECT_EQ(reader.EnumOr("other", Kind::Second, kKindNames), Kind::Second);
    EXPECT_THAT(reader.Strings("names", 2), testing::ElementsAre("a", "b"));
    EXPECT_FLOAT_EQ(reader.Object("inner").Float("x"), 1);
    // Passes because each of the record's eight fields has been asked for above; moved further up,
    // it would refuse those not yet read.
    EXPECT_NO_THROW(reader.RejectUnknownFields());
}

struct BadFieldCase {
    std::string name;
    std::string json;
    // The reader call that has to fail; it may make several reads when the fault shows only after
    // them.
    std::function<void(const DataReader&)> read;
    std::string path;
    std::string reason;
};

// Prints just the name, since a row's JSON can be 400,000 brackets long.
void PrintTo(const BadFieldCase& bad, std::ostream* out) {
    *out << bad.name;
}

class BadField : public testing::TestWithParam<BadFieldCase> {};

TEST_P(BadField, IsRefusedAtItsPathWithTheReason) {
    const BadFieldCase& bad = GetParam();
    const auto json = nlohmann::json::parse(bad.json);
    try {
        // The reader is built inside the try because building it can already throw: the row with a
        // top-level array has an empty read and fails right here.
        bad.read(DataReader("test.json", json));
        FAIL() << "the bad field was accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(error.file(), "test.json");
        EXPECT_EQ(error.path(), bad.path);
        // The whole reason is compared, not a part of it, so a change of wording in the reader has
        // to be made in the rows too.
        EXPECT_EQ(error.reason(), bad.reason);
    }
}

// Whole numbers stop at 2147483647, so 3000000000 is refused instead of wrapping around. The row
// with 200,000 nested brackets checks that a value of that depth can be quoted at all, and that
// the quote is cut to a few levels. For list elements the path carries the index, as in offset[1]
// and names[1], while a list of the wrong length is reported at the field itself.
INSTANTIATE_TEST_SUITE_P(
    DataReader, BadField,
    testing::Values(
        BadFieldCase{"TopLevelNotAnObject", "[1, 2]", [](const DataReader&) {}, "",
                     "must be an object (got [1,2])"},
        BadFieldCase{"RequiredFieldMissing", "{}", [](const DataReader& r) { r.Float("speed"); },
                     "speed", "missing required field"},
        BadFieldCase{"NumberWrittenAsText", R"({"speed": "fast"})",
                     [](const DataReader& r) { r.FloatOr("speed", 1); }, "speed",
                     "must be a number (got \"fast\")"},
        BadFieldCase{"NumberOutOfRange", R"({"speed": -1})",
                     [](const DataReader& r) { r.Float("speed", platform::GreaterThan(0)); },
                     "speed", "must be greater than 0 (got -1)"},
        BadFieldCase{"WholeNumberWithFraction", R"({"coins": 1.5})",
                     [](const DataReader& r) { r.Int("coins"); }, "coins",
                     "must be a whole number (got 1.5)"},
        BadFieldCase{"WholeNumberBeyond32Bits", R"({"coins": 3000000000})",
                     [](const DataReader& r) { r.Int("coins"); }, "coins",
                     "is too large for a 32-bit number (got 3000000000)"},
        BadFieldCase{"FlagWrittenAsNumber", R"({"tackle": 1})",
                     [](const DataReader& r) { r.BoolOr("tackle", false); }, "tackle",
                     "must be true or false (got 1)"},
        BadFieldCase{"VectorBeyondFloatRange", R"({"offset": [1, 1e308, 3]})",
                     [](const DataReader& r) { r.Vector3("offset"); }, "offset[1]",
                     "is too large (got 1e+308)"},
        BadFieldCase{"DeeplyNestedValueIsShownShortened",
                     "{\"speed\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
                     [](const DataReader& r) { r.Float("speed"); }, "speed",
                     "must be a number (got [[[[[[[[[...]]]]]]]]])"},
        BadFieldCase{"VectorWithTwoNumbers", R"({"offset": [1, 2]})",
                     [](const DataReader& r) { r.Vector3("offset"); }, "offset",
                     "must be an array of three numbers [x, y, z] (got [1,2])"},
        BadFieldCase{"UnknownEnumNameListsTheValidOnes", R"({"kind": "Fourth"})",
                     [](const DataReader& r) { r.Enum<Kind>("kind", kKindNames); }, "kind",
                     "unknown name \"Fourth\" (valid names: First, Second, Third)"},
        BadFieldCase{"TooFewStrings", R"({"names": ["a"]})",
                     [](const DataReader& r) { r.Strings("names", 2); }, "names",
                     "must have at least 2 entries (got 1)"},
        BadFieldCase{"StringListWithANumber", R"({"names": ["a", 3]})",
                     [](const DataReader& r) { r.Strings("names"); }, "names[1]",
                     "must be a string (got 3)"},
        BadFieldCase{"FieldOfANestedRecord", R"({"opponents": [{}, {"speed": -1}]})",
                     [](const DataReader& r) {
                         // The record taken from the list knows its place, so the error says
                         // opponents[1].speed and not just speed. The empty record before it is
                         // not at fault, since nothing is read from it.
                         r.Objects("opponents")[1].Float("speed", platform::AtLeast(0));
                     },
                     "opponents[1].speed", "must be at least 0 (got -1)"},
        BadFieldCase{"MisspeltFieldListsTheKnownOnes", R"({"speed": 1, "sped": 2})",
                     [](const DataReader& r) {
                         // Both reads come first because they make the two names known: height is
                         // listed although the record lacks it, and sped is left over as the field
                         // that was not asked for.
                         r.Float("speed");
                         r.FloatOr("height", 0);
                         r.RejectUnknownFields();
                     },
                     "sped", "unknown field (fields of this record: speed, height)"}),
    [](const testing::TestParamInfo<BadFieldCase>& info) { return info.param.name; });

}  // namespace
