// The match hub's start-up: the working game data and its stored sensitivities, the single
// instance, the world gravity and the frame rate.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "match/global_manager.hpp"
#include "match/ui_game_data_config.hpp"
#include "platform/physics_settings.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

using kickrally::GameData;
using kickrally::GlobalManager;

namespace {

using test_support::EngineTest;

// Reads the game data from its file anew for each test and keeps it const, so a test that needs
// other values changes a copy and can still compare against what was read.
class MatchHub : public EngineTest {
  protected:
    MatchHub() : asset(kickrally::ReadGameDataAsset(KICKRALLY_ASSET_DIR "/game_data.json")) {}

    // The first scene's hub object, its record set to `data` as the scene wiring does.
    GlobalManager& CreateHub(const GameData& data) {
        // The record goes in through the set-up callback because the hub's start-up reads it. The
        // tests look at the store and the gravity straight after this call, with no frame run in
        // between.
        return Create("GlobalManager").AddComponentWith<GlobalManager>([&](GlobalManager& hub) {
            hub.gameData = data;
        });
    }
    platform::SettingsStore& store() { return engine().settings(); }

    const GameData asset;
};

TEST_F(MatchHub, FirstRunStoresTheAssetsSensitivitiesAndWorksOnACopyEqualToTheAsset) {
    // Guards the premise: with "saved" already present the hub would take the path of a later run.
    ASSERT_FALSE(store().HasKey("saved"));

    GlobalManager& hub = CreateHub(asset);

    EXPECT_EQ(GlobalManager::instance, &hub);
    EXPECT_EQ(store().GetInt("saved"), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityX"), asset.sensibilityX);
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityY"), asset.sensibilityY);
    // Compares the whole record, so a field lost in the copy fails here as well as a wrong
    // sensitivity.
    EXPECT_EQ(GlobalManager::GetGameData(), asset);
}

TEST_F(MatchHub, ALaterRunReadsTheStoredSensitivitiesAndTakesTheRestFromTheAsset) {
    // "saved" marks the store as filled. Without it the hub would treat this as a first run and
    // the two values below would not be read.
    store().SetInt("saved", 1);
    store().SetFloat("sensibilityX", 1.3f);
    store().SetFloat("sensibilityY", 0.8f);
    RestartEngine();

    CreateHub(asset);

    // Only the two sensitivities differ from the asset, so the comparison also shows that no other
    // field came out changed.
    GameData expected = asset;
    expected.sensibilityX = 1.3f;
    expected.sensibilityY = 0.8f;
    EXPECT_EQ(GlobalManager::GetGameData(), expected);
}

TEST_F(MatchHub, SetGameDataIsKeptForTheNextRun) {
    CreateHub(asset);
    GameData changed = GlobalManager::GetGameData();
    changed.sensibilityX = 1.5f;
    changed.sensibilityY = 1.1f;
    GlobalManager::SetGameData(changed);
    // Checked before the restart, this covers the working data alone; the checks after the restart
    // cover the stored values.
    EXPECT_EQ(GlobalManager::GetGameData(), changed);
    RestartEngine();

    // The new hub is handed the unchanged asset again, so 1.5 and 1.1 can only have come from the
    // store.
    CreateHub(asset);

    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityX, 1.5f);
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityY, 1.1f);
}

TEST_F(MatchHub, StartUpSetsTheWorldGravityToTheRecordsAndTargets60FramesPerSecond) {
    GameData data = asset;
    data.gravity = -17.5f;

    CreateHub(data);

    // The record holds gravity as one signed number, which becomes the y component; x and z are 0.
    EXPECT_EQ(platform::Physics::gravity(), (platform::Vec3{0, -17.5f, 0}));
    EXPECT_EQ(engine().clock().targetFrameRate(), 60);
}

// A listener of the hub's events, as the match's components are.
class HitWatcher : public platform::Component {
  public:
    // Counts calls, whereas the empty OnGround matters only as a subscription whose presence is
    // counted.
    void OnHit(kickrally::Vec2, float) { ++hits; }
    void OnGround(kickrally::BallBehaviour*) {}
    int hits = 0;
};

TEST_F(MatchHub, ASecondHubDestroysItselfAndLeavesTheFirstItsRecordAndItsEventsAlone) {
    GlobalManager& first = CreateHub(asset);
    HitWatcher& watcher = Create("Watcher").AddComponent<HitWatcher>();
    // The watcher has to outlive the scene load below, or its subscriptions could not show what
    // the second hub did to the events.
    engine().DontDestroyOnLoad(watcher.gameObject());
    GlobalManager::onPlayerHitBall.Insert(kickrally::Bind(&watcher, &HitWatcher::OnHit), &watcher,
                                          0);
    GlobalManager::onBallHitGround += kickrally::Bind(&watcher, &HitWatcher::OnGround);
    // The second hub arrives the way a real one would, with a newly loaded scene. Its record
    // differs in sensitivity (3) and gravity (-5), so a takeover of the data, the store or the
    // physics would show in the checks below.
    engine().scenes().Register("Match", [&](platform::Engine&) {
        GameData other = asset;
        other.sensibilityX = 3;
        other.gravity = -5;
        CreateHub(other);
    });

    engine().scenes().LoadScene("Match");
    engine().Frame();

    EXPECT_EQ(GlobalManager::instance, &first);
    EXPECT_FALSE(first.destroyed()) << "kept across the load";
    EXPECT_EQ(engine().FindObjectsOfType<GlobalManager>().size(), 1u);
    EXPECT_EQ(GlobalManager::GetGameData(), asset);
    EXPECT_FLOAT_EQ(platform::Physics::gravity().y, asset.gravity);
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityX"), asset.sensibilityX);
    // Exactly one hit is expected: 0 would mean that the second hub cleared the event, 2 that the
    // listener was registered twice.
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.5f}, 1);
    EXPECT_EQ(watcher.hits, 1);
    EXPECT_EQ(GlobalManager::onBallHitGround.SubscriberCount(), 1u);
}

TEST_F(MatchHub, LoadGameDataGivesNothingBeforeTheFirstSave) {
    GlobalManager& hub = CreateHub(asset);
    // The hub's own first start has already saved, so the marker is removed by hand to get back to
    // the state before a save. The sensitivities themselves stay in the store, which shows that
    // the marker alone decides.
    store().DeleteKey("saved");

    EXPECT_FALSE(GlobalManager::LoadGameData().has_value());
    EXPECT_EQ(hub.gameData, asset);
}

// Another program holds the store's write lock through the whole first start.
TEST_F(MatchHub, AFirstStartWhoseWritesFailPlaysWithTheAssetsSensitivities) {
    // The result is not used: the store is reached once before the other connection takes the
    // lock, so that the lock meets the hub's writes.
    store();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "settings.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the lock
    // is held before the hub starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    CreateHub(asset);

    // Nothing was written in this transaction; ending it only releases the lock.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(GlobalManager::GetGameData(), asset);
    EXPECT_FALSE(store().HasKey("saved")) << "none of the first start's keys, or all";
    EXPECT_FALSE(store().HasKey("sensibilityX"));
}

// A stored sensitivity the game cannot play with, as a damaged or hand-edited store holds it.
struct BadSensitivity {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*store)(platform::SettingsStore& store);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadSensitivity& bad, std::ostream* out) {
    *out << bad.name;
}

// Each case spoils sensibilityX only, by range, by type or by absence. Infinity is greater than 0
// and must still be refused, so a bare comparison with 0 would not do.
const BadSensitivity kBadSensitivities[] = {
    {"Zero", [](platform::SettingsStore& s) { s.SetFloat("sensibilityX", 0); }},
    {"Negative", [](platform::SettingsStore& s) { s.SetFloat("sensibilityX", -5); }},
    {"Infinite",
     [](platform::SettingsStore& s) {
         s.SetFloat("sensibilityX", std::numeric_limits<float>::infinity());
     }},
    {"AString", [](platform::SettingsStore& s) { s.SetString("sensibilityX", "fast"); }},
    {"Missing", [](platform::SettingsStore& s) { s.DeleteKey("sensibilityX"); }},
};

class BadStoredSensitivity : public MatchHub, public testing::WithParamInterface<BadSensitivity> {};

TEST_P(BadStoredSensitivity, GivesWayToTheAssetsValueWithOneWarningAndIsRepaired) {
    // With the marker set and sensibilityY valid, the spoiled key is the one thing wrong with the
    // store.
    store().SetInt("saved", 1);
    store().SetFloat("sensibilityY", 0.8f);
    GetParam().store(store());
    RestartEngine();
    std::vector<std::string> warnings;
    // Subscribed before the first start and kept through both, so the single warning expected
    // below is the total of the two starts.
    platform::Log::ListenerId id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level != platform::LogLevel::Info) {
                warnings.push_back(message);
            }
        });

    CreateHub(asset);
    // The second start reads what the first one left behind: a value that was replaced only in
    // memory would be warned about again.
    RestartEngine();
    CreateHub(asset);

    // The listener holds a reference to the local vector, so it is removed before the ASSERT
    // below, which can leave the function early.
    platform::Log::Unsubscribe(id);
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityX, asset.sensibilityX);
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityY, 0.8f);
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityX"), asset.sensibilityX);
    ASSERT_EQ(warnings.size(), 1u) << "one warning, and none on the next start";
    EXPECT_NE(warnings[0].find("sensibilityX"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("greater than 0"), std::string::npos) << warnings[0];
}

// The case's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BadStoredSensitivity, testing::ValuesIn(kBadSensitivities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using kickrally::UIGameDataConfig;

TEST(SensitivityFormat, ShowsAtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* shown;
    };
    // 0.999 rounds to 1.00 and then loses both zeros and the point. 2.1f + 0.1f need not be
    // exactly 2.2 in binary, yet it must be shown as 2.2.
    for (Case c : {Case{1.0f, "1"}, Case{1.3f, "1.3"}, Case{1.25f, "1.25"}, Case{0.999f, "1"},
                   Case{2.1f + 0.1f, "2.2"}}) {
        EXPECT_EQ(UIGameDataConfig::FormatSensitivity(c.value), c.shown) << c.value;
    }
}

class SensitivityPanel : public MatchHub {
  protected:
    UIGameDataConfig& CreatePanel(GameData data) {
        // The hub comes first because the panel shows the working data as soon as it is created.
        CreateHub(data);
        platform::SceneObject& panel = Create("Panel");
        x_ = &Create("X").AddComponent<platform::Text>();
        y_ = &Create("Y").AddComponent<platform::Text>();
        return panel.AddComponentWith<UIGameDataConfig>([&](UIGameDataConfig& p) {
            p.sensibilityX = x_;
            p.sensibilityY = y_;
        });
    }
    platform::Text* x_ = nullptr;
    platform::Text* y_ = nullptr;
};

// The vertical button adds 0.1 to both values, the horizontal one to its own only: 1 and 1 become
// 1.1 and 1.1, then 1.2 and 1.1.
TEST_F(SensitivityPanel, VerticalButtonsMoveBothValuesAndAreStored) {
    GameData data = asset;
    data.sensibilityX = 1;
    data.sensibilityY = 1;
    UIGameDataConfig& panel = CreatePanel(data);
    EXPECT_EQ(x_->text, "1");
    panel.IncreaseSensibilityY();
    EXPECT_EQ(x_->text, "1.1");
    EXPECT_EQ(y_->text, "1.1");
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityY"), 1.1f);
    panel.IncreaseSensibilityX();
    EXPECT_EQ(x_->text, "1.2");
    EXPECT_EQ(y_->text, "1.1");
}

// The horizontal value guards both buttons, so the vertical one stays at 1.4 although it is far
// above 0.9. The guard looks at the value before the step, which is how 0.95 can end at 0.85,
// below the limit.
TEST_F(SensitivityPanel, DecreasingStopsOnceTheHorizontalValueIsNoLongerAbove0Point9) {
    GameData data = asset;
    data.sensibilityX = 0.95f;
    data.sensibilityY = 1.5f;
    UIGameDataConfig& panel = CreatePanel(data);
    panel.DecreaseSensibilityY();  // 0.95 > 0.9: both drop
    EXPECT_EQ(x_->text, "0.85");
    EXPECT_EQ(y_->text, "1.4");
    panel.DecreaseSensibilityY();  // 0.85: nothing
    panel.DecreaseSensibilityX();
    EXPECT_EQ(x_->text, "0.85");
    EXPECT_EQ(y_->text, "1.4");
}

}  // namespace
