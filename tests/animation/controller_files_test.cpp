/*
 * Checks that faulty controller files are refused with an error that points to the fault, and that
 * the shipped ones load. Each faulty fixture is a row in a table giving the place and the reason
 * the error must report, and one parameterized test loads them all. The shipped files are found by
 * listing the asset folder, so a new one is covered without changing the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/animation/animator_controller.hpp"
#include "platform/data_file.hpp"

namespace animation_test {
namespace {

using platform::AnimatorController;

// One row of the table. File and path are compared in full, the reason only as a substring, so its
// wording may grow around the expected part.
struct BadFile {
    std::string name;    // the fault, as the test's name
    std::string file;    // under the animation fixtures
    std::string path;    // JSON path the error must name
    std::string reason;  // part of the reason the error must give
};

// Makes GoogleTest show the fixture's file name for a parameter; it must stay in the namespace of
// BadFile to be found.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.file;
}

// Used both to load a file and to state the name expected in the error, so the two strings are
// built in the same way.
std::string Fixture(const std::string& file) {
    return (std::filesystem::path(KICKRALLY_TEST_FIXTURES) / "animation" / file).string();
}

class BadControllerFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadControllerFile, IsRefusedNamingFileFieldAndReason) {
    const BadFile& bad = GetParam();
    try {
        // The load has to throw. If it returns, the next line records a failure; an exception of
        // another type is not caught below, so GoogleTest reports it as a failure too.
        AnimatorController::Load(Fixture(bad.file));
        ADD_FAILURE() << bad.file << " loaded although it is bad";
    } catch (const platform::DataError& error) {
        EXPECT_EQ(error.file(), Fixture(bad.file));
        EXPECT_EQ(error.path(), bad.path);
        EXPECT_THAT(error.reason(), testing::HasSubstr(bad.reason));
    }
}

// Paths count from zero, so transitions[0].when[1] is the second condition of the first
// transition. A syntax error has no field to name and gives a line and column in the path's place.
// Misspelt fields must be refused rather than skipped: "loops" would otherwise leave a clip
// playing once without notice. Curve keys have to agree, so a value set by keys[0] is required in
// the later keys as well. A transition from any state needs a trigger and cannot have an exit
// time.
INSTANTIATE_TEST_SUITE_P(
    ControllerFiles, BadControllerFile,
    testing::Values(
        BadFile{"SyntaxError", "malformed.json", "line 3, column 37", "invalid JSON"},
        BadFile{"FileMissing", "no_such_controller.json", "", "file not found"},
        BadFile{"DefaultStateMissing", "missing_default_state.json", "defaultState",
                "missing required field"},
        BadFile{"DefaultStateMisspelt", "unknown_default_state.json", "defaultState",
                "unknown state \"Iddle\" (states: Idle, Kick)"},
        BadFile{"StateDeclaredTwice", "duplicate_state.json", "states[1].name",
                "state \"Idle\" is declared twice"},
        BadFile{"ClipOfNoLength", "zero_length.json", "states[0].length",
                "must be at least 0.01 (got 0)"},
        BadFile{"MisspeltFieldWouldBeIgnored", "misspelt_loop.json", "states[0].loops",
                "unknown field"},
        BadFile{"EventAfterTheClipsEnd", "event_after_end.json", "states[1].events[1].time",
                "must be at most the state's length, 1 (got 1.5)"},
        BadFile{"CurveKeysOutOfOrder", "keys_out_of_order.json", "states[1].curves[0].keys[1].time",
                "must be later than the previous key's, 0.5 (got 0.4)"},
        BadFile{"CurveKeyMissingAValueTheOthersSet", "key_without_rotation.json",
                "states[1].curves[0].keys[1].rotation", "missing although keys[0] sets one"},
        BadFile{"CurvePropertyMisspelt", "misspelt_colour.json",
                "states[0].curves[0].keys[0].colour", "unknown field"},
        BadFile{"CurveKeyWithNothingToSet", "key_without_values.json",
                "states[0].curves[0].keys[0].position", "needs at least one of position"},
        BadFile{"AlphaBeyondOpaque", "alpha_out_of_range.json", "states[0].curves[0].keys[1].alpha",
                "must be from 0 to 1 (got 1.5)"},
        BadFile{"ColourOfTwoNumbers", "colour_of_two_numbers.json",
                "states[0].curves[0].keys[0].color", "must be [r, g, b] or [r, g, b, a]"},
        BadFile{"ColourChannelBeyondFull", "colour_channel_out_of_range.json",
                "states[0].curves[0].keys[0].color[1]", "must be at most 1 (got 2)"},
        BadFile{"CurveKeyMissingAScaleTheFirstSets", "key_without_scale.json",
                "states[0].curves[0].keys[1].scale", "missing although keys[0] sets one"},
        BadFile{"ActivationWrittenAsANumber", "active_written_as_a_number.json",
                "states[0].curves[0].keys[0].active", "true or false"},
        BadFile{"TriggerWithADefault", "trigger_with_default.json", "parameters[0].default",
                "unknown field"},
        BadFile{"UnknownParameterType", "unknown_parameter_type.json", "parameters[1].type",
                "unknown name \"integer\""},
        BadFile{"ConditionOnAnUndeclaredParameter", "unknown_parameter_in_condition.json",
                "transitions[0].when[0]", "unknown parameter \"jump\""},
        BadFile{"IntComparedAsABool", "int_compared_as_bool.json", "transitions[0].when[1]",
                "\"attack\" is an int: compare it with == or !="},
        BadFile{"NumberWrittenAsAWord", "number_written_as_word.json", "transitions[0].when[1]",
                "\"one\" is not a whole number"},
        BadFile{"AnyStateWithoutATrigger", "any_state_without_trigger.json", "transitions[0].when",
                "needs a trigger"},
        BadFile{"AnyStateWithAnExitTime", "any_state_with_exit_time.json",
                "transitions[0].exitTime", "cannot wait for an exit time"},
        BadFile{"TransitionToAnUnknownState", "unknown_target_state.json", "transitions[0].to",
                "unknown state \"Volley\""}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(ShippedControllers, EveryFileInTheAssetFolderLoads) {
    // Counts the files tried, because with an empty folder the loop would check nothing and the
    // test would still pass.
    int files = 0;
    // Lists this folder only, without its subfolders. A folder that does not exist makes the
    // iterator throw, which fails the test.
    for (const auto& entry :
         std::filesystem::directory_iterator(KICKRALLY_ASSET_DIR "/animations")) {
        if (entry.path().extension() == ".json") {
            ++files;
            // Does not stop at the first failure, so one run names each file that fails to load.
            EXPECT_NO_THROW(AnimatorController::Load(entry.path())) << entry.path();
        }
    }
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace animation_test
