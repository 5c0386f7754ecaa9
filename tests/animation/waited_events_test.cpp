// The shipped game data with one thing the game waits for taken out of an animation controller:
// each load is refused naming the controller file, the JSON path and what is missing, instead
// of a match that stands still at the next serve.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data_file.hpp"
#include "scenes/game_assets.hpp"
#include "tests/support/temp_folder.hpp"

namespace animation_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each case edits the parsed JSON of one controller through a small function, using these helpers
// to find a state or to drop events and transitions. The parameterised test copies the whole asset
// folder to a temporary place, applies the edit to the copy, loads the game data from there and
// compares the error's file, path and reason with the case. A last test loads the untouched
// assets, which shows that the refusals come from the edits. A state name that is not found
// throws, so a misspelt one fails its test.
json& State(json& controller, const std::string& name) {
    for (json& state : controller["states"]) {
        if (state["name"] == name) {
            return state;
        }
    }
    throw std::out_of_range("no state " + name);
}

void DropEvent(json& state, const std::string& call) {
    json kept = json::array();
    // Every event with this call goes, however often it occurs, and the rest keep their order. A
    // state without an events key behaves as an empty list and ends up with an empty array.
    for (const json& event : state["events"]) {
        if (event["call"] != call) {
            kept.push_back(event);
        }
    }
    state["events"] = kept;
}

void DropTransitionsTo(json& controller, const std::string& target) {
    json kept = json::array();
    for (const json& transition : controller["transitions"]) {
        if (transition["to"] != target) {
            kept.push_back(transition);
        }
    }
    controller["transitions"] = kept;
}

struct MissingCase {
    std::string name;
    std::string controller;  // file name without ".json"
    std::function<void(json&)> change;
    // Compared in full, and the index in states[14] is the state's position in the shipped file,
    // so reordering the states there changes the expected path.
    std::string path;
    std::string reason;
};

// GoogleTest finds this through the argument's namespace and prints the case name in its messages
// instead of the struct's raw bytes.
void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

const MissingCase kMissingCases[] = {
    {"CurtainWithoutItsEndEvent", "overlay",
     [](json& c) { State(c, "Curtain")["events"] = json::array(); }, "states[1].events",
     "state \"Curtain\" has no event calling \"OnTransitionEnd\""},
    {"CurtainWithoutTransitions", "overlay", [](json& c) { c["transitions"] = json::array(); },
     "transitions", "no transition leads to state \"Curtain\" on the trigger \"change\""},
    {"NoCurtainState", "overlay",
     [](json& c) {
         // Transitions to the state are dropped and those from it are renamed along with it, so
         // that no transition names a state that is gone.
         DropTransitionsTo(c, "Curtain");
         State(c, "Curtain")["name"] = "Closed";
         for (json& transition : c["transitions"]) {
             if (transition["from"] == "Curtain") {
                 transition["from"] = "Closed";
             }
         }
     },
     "states", "has no state \"Curtain\""},
    {"ControlThatNeverFinishes", "character",
     [](json& c) { DropEvent(State(c, "LowControl"), "OnFinishControl"); }, "states[14].events",
     "\"LowControl\" has no event calling \"OnFinishControl\""},
    {"StrikeWithoutContact", "character",
     [](json& c) { DropEvent(State(c, "Kneeing"), "OnAttackHitBall"); }, "states[10].events",
     "\"Kneeing\" has no event calling \"OnAttackHitBall\""},
    {"ServeNeverReached", "character", [](json& c) { DropTransitionsTo(c, "Serve"); },
     "transitions", "no transition leads to state \"Serve\" on the trigger \"serve\""},
};

class WaitedEvents : public testing::TestWithParam<MissingCase> {};

TEST_P(WaitedEvents, MissingOnesAreRefusedWhenTheGameDataLoads) {
    const MissingCase& c = GetParam();
    test_support::TempFolder folder("kickrally-waited");
    const fs::path assets = folder.Path() / "assets";
    fs::copy(KICKRALLY_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path file = assets / "animations" / (c.controller + ".json");
    json controller = json::parse(std::ifstream(file));
    c.change(controller);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(file) << controller.dump(2);
    try {
        kickrally::LoadGameAssets(assets);
        ADD_FAILURE() << "the game data loaded although " << c.name;
    } catch (const platform::DataError& error) {
        EXPECT_EQ(error.file(), file.string());
        EXPECT_EQ(error.path(), c.path);
        EXPECT_THAT(error.reason(), testing::HasSubstr(c.reason));
    }
}

INSTANTIATE_TEST_SUITE_P(AnimationRequirements, WaitedEvents, testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return info.param.name; });

TEST(AnimationRequirements, TheShippedControllersHaveEverythingTheGameWaitsFor) {
    EXPECT_NO_THROW(kickrally::LoadGameAssets(KICKRALLY_ASSET_DIR));
}

}  // namespace
}  // namespace animation_test
