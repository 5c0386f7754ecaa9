// The analytics facade and its two clients: each operation recorded in both vocabularies, the
// social client's events dropped while it is not initialised, one facade per launch, recording
// switched off by the user, and files that start afresh at their size limit.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytics_manager.hpp"
#include "analytics/social_events_manager.hpp"
#include "platform/analytics/event_log_file.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

using Json = nlohmann::json;

// Checks the analytics facade by calling its static functions and reading back the files that its
// two clients write. Start creates the facade and runs one frame, which initialises both clients;
// a test that needs them uninitialised leaves that frame out. The parameterised cases pair one
// call with the record expected in each file, and the remaining tests cover duplicates, the
// recording setting and the size limit of a log file.
class Analytics : public test_support::EngineTest {
  protected:
    Analytics() : EngineTest({.folderPrefix = "kickrally-analytics"}) {}

    AnalyticsManager& Start() {
        AnalyticsManager& manager =
            engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        engine().Frame();
        return manager;
    }
    // The records of one client's file, without the time each was made.
    std::vector<Json> Records(const char* fileName) {
        std::vector<Json> records;
        // A file that does not exist gives no lines, so the result is empty just as for an empty
        // file. Tests that expect no records rely on this.
        std::ifstream in(engine().dataFolder() / fileName);
        for (std::string line; std::getline(in, line);) {
            Json record = Json::parse(line);
            // The time is checked for presence and then dropped, so that records can be compared
            // exactly although each run has other times.
            EXPECT_TRUE(record.contains("time"));
            record.erase("time");
            records.push_back(record);
        }
        return records;
    }
    // Needs at least one record in the file, since the last element of an empty list may not be
    // read.
    Json LastServiceRecord() { return Records(platform::AnalyticsServiceClient::kFileName).back(); }
    Json LastAppEvent() { return Records(platform::AppEventsClient::kFileName).back(); }
};

TEST_F(Analytics, StartUpInitialisesBothClientsAndActivatesTheApp) {
    Start();

    EXPECT_TRUE(AnalyticsManager::analyticsClient()->initialized());
    EXPECT_TRUE(AnalyticsManager::appEventsClient()->IsInitialized());
    // The explicit Json makes the inner braces a single object, so this is a list of one record.
    // Comparing the whole list also shows that the app is activated once and not twice.
    const std::vector<Json> activation{Json{{"event", "activate_app"}}};
    EXPECT_EQ(Records(platform::AppEventsClient::kFileName), activation);
}

// One row of the table below: a name for the test, the call to make and the record expected from
// each client. The call is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct FacadeCase {
    std::string name;
    void (*call)();
    Json service;
    Json appEvent;
};

// Joins the fixture's helpers with the parameter, so that each row runs as a test of its own with
// a fresh fixture.
class Facade : public Analytics, public testing::WithParamInterface<FacadeCase> {};

// Compares just the last record of each file, so what the clients wrote while starting does not
// matter.
TEST_P(Facade, SendsTheEventToBothClientsInTheirOwnVocabulary) {
    Start();
    GetParam().call();

    EXPECT_EQ(LastServiceRecord(), GetParam().service);
    EXPECT_EQ(LastAppEvent(), GetParam().appEvent);
}

// The names become a JSON array whose order counts: the chapter comes before the level, and a call
// without a chapter gives a single name.
Json Progression(const char* status, std::vector<std::string> names) {
    return {{"event", "progression"}, {"status", status}, {"progression", names}};
}

// The amount is fixed at 1.0, so a case that uses this helper must log an amount of 1.
Json Resource(const char* flow, const char* currency, const char* type, const char* id) {
    return {{"event", "resource"}, {"flow", flow},     {"currency", currency},
            {"amount", 1.0},       {"itemType", type}, {"itemId", id}};
}

// Wraps the parameters in the social client's form, with the event's own name beside them instead
// of a general kind such as "progression".
Json AppEvent(const char* name, Json parameters) {
    return {{"event", name}, {"parameters", parameters}};
}

// Calls with and without a chapter are listed separately because their records differ in shape.
// Starting level 3 gives the service "Level 3" and the social client "3"; chapter 2, level 5 gives
// two names and the single string "2/5". Completing a level differs again: level 4 alone is a
// "Value" of 4.0, while chapter 1, level 4 is sent as two separate numbers.
INSTANTIATE_TEST_SUITE_P(
    Analytics, Facade,
    testing::Values(
        FacadeCase{"LevelStart", [] { AnalyticsManager::LogLevelStartEvent(3); },
                   Progression("start", {"Level 3"}),
                   AppEvent("fb_mobile_level_achieved", {{"fb_level", "3"}})},
        FacadeCase{"LevelStartInAChapter", [] { AnalyticsManager::LogLevelStartEvent(2, 5); },
                   Progression("start", {"Chapter 2", "Level 5"}),
                   AppEvent("fb_mobile_level_achieved", {{"fb_level", "2/5"}})},
        FacadeCase{"LevelComplete", [] { AnalyticsManager::LogLevelCompleteEvent(4); },
                   Progression("complete", {"Level 4"}),
                   AppEvent("Level completed", {{"Value", 4.0}})},
        FacadeCase{"LevelCompleteInAChapter", [] { AnalyticsManager::LogLevelCompleteEvent(1, 4); },
                   Progression("complete", {"Chapter 1", "Level 4"}),
                   AppEvent("Level completed", {{"Chapter", 1}, {"Level", 4}})},
        FacadeCase{"LevelFailInAChapter", [] { AnalyticsManager::LogLevelFailEvent(1, 2); },
                   Progression("fail", {"Chapter 1", "Level 2"}),
                   AppEvent("Level failed", {{"Chapter", 1}, {"Level", 2}})},
        FacadeCase{"CurrencyGain",
                   [] { AnalyticsManager::LogCurrencyGainEvent(1, "coins", "win"); },
                   Resource("source", "Currency", "coins", "win"),
                   AppEvent("Resource Gained", {{"Resource Name", "Currency"},
                                                {"Amount", 1.0},
                                                {"Resource Type", "coins"},
                                                {"From What", "win"}})},
        FacadeCase{"LifeLost", [] { AnalyticsManager::LogLifeLostEvent(1, "fell in the sea"); },
                   Resource("sink", "Life", "lifepoints", "fell in the sea"),
                   AppEvent("Resource Lost", {{"Resource Name", "Life"},
                                              {"Amount", 1.0},
                                              {"Resource Type", "lifepoints"},
                                              {"On What", "fell in the sea"}})},
        FacadeCase{"CustomWithValue", [] { AnalyticsManager::LogCustomEvent("rally", 7); },
                   Json{{"event", "design"}, {"eventId", "rally"}, {"value", 7.0}},
                   AppEvent("rally", {{"Value", 7.0}})}),
    [](const testing::TestParamInfo<FacadeCase>& info) { return info.param.name; });

TEST_F(Analytics, WithTheSocialClientNotInitialisedEveryCallStillReachesTheService) {
    engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // No frame has run, so the facade has not initialised either client. Starting the service
    // alone by hand gives the state under test.
    AnalyticsManager::analyticsClient()->Initialize();
    AnalyticsManager::LogLevelFailEvent(6);

    EXPECT_EQ(LastServiceRecord(), Progression("fail", {"Level 6"}));
    EXPECT_TRUE(Records(platform::AppEventsClient::kFileName).empty());
}

TEST_F(Analytics, ASecondFacadeRemovesItselfAndTheClientsStartOnce) {
    AnalyticsManager& first = Start();
    engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // The duplicate is given a frame to remove itself before the objects are counted. A single
    // activation record then shows that it did not start the clients again.
    engine().Frame();

    EXPECT_EQ(AnalyticsManager::instance, &first);
    EXPECT_EQ(engine().FindObjectsOfType<AnalyticsManager>().size(), 1u);
    EXPECT_EQ(Records(platform::AppEventsClient::kFileName).size(), 1u);
}

TEST_F(Analytics, WithRecordingSwitchedOffNothingIsWrittenAndTheChoiceIsKept) {
    Start();
    // Switched off after the start, so the activation is already in the social client's file and
    // remains its single record.
    AnalyticsManager::SetRecording(false);
    AnalyticsManager::LogLevelStartEvent(1);

    EXPECT_TRUE(Records(platform::AnalyticsServiceClient::kFileName).empty());
    EXPECT_EQ(Records(platform::AppEventsClient::kFileName).size(), 1u) << "the activation only";
    // The default of -1 differs from both stored values, so a setting that was never written
    // cannot pass for the 0 expected here.
    EXPECT_EQ(engine().settings().GetInt(AnalyticsManager::kRecordingKey, -1), 0);
    EXPECT_FALSE(AnalyticsManager::IsRecording());
}

// Only 0 and 1 are the setting's values; anything else is the default, recording.
TEST_F(Analytics, AStoredRecordingFlagThatIsNeitherZeroNorOneReadsAsRecording) {
    engine().settings().SetString(AnalyticsManager::kRecordingKey, "off");
    EXPECT_TRUE(AnalyticsManager::IsRecording());
    engine().settings().SetInt(AnalyticsManager::kRecordingKey, 7);
    EXPECT_TRUE(AnalyticsManager::IsRecording());
    // A stored 0 must still switch recording off, which shows that the earlier results come from
    // the invalid values and not from a setting that is ignored.
    engine().settings().SetInt(AnalyticsManager::kRecordingKey, 0);
    EXPECT_FALSE(AnalyticsManager::IsRecording());
}

TEST_F(Analytics, AFileAtItsSizeLimitIsKeptAsABackupAndStartedAfresh) {
    const auto file = engine().dataFolder() / "events.jsonl";
    // Allows 200 bytes for the file and keeps one backup.
    platform::EventLogFile log(file, 200, 1);
    std::string error;
    ASSERT_TRUE(log.Open(error)) << error;
    // Even in its shortest form a record such as {"event":"kick","number":0} takes 27 characters,
    // so ten of them need at least 270 and must pass the limit of 200.
    for (int i = 0; i < 10; ++i) {
        log.Write({{"event", "kick"}, {"number", i}});
    }

    // The current file has to stay within the limit after the last write, with the older records
    // moved to the backup numbered 1. A backup numbered 2 would mean that more were kept than the
    // one allowed.
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_TRUE(std::filesystem::exists(engine().dataFolder() / "events.1.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(engine().dataFolder() / "events.2.jsonl"));
}

}  // namespace
}  // namespace kickrally
