// The user's bindings: what the store keeps is what plays, a stored binding the game cannot
// use gives way to its default with one warning, and a rebinding that clashes is refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input_fixture.hpp"
#include "match/input_bindings.hpp"
#include "platform/input_names.hpp"
#include "platform/settings_store.hpp"
#include "warning_log.hpp"

namespace input_test {
namespace {

using kickrally::InputAction;
using kickrally::InputBindings;
using platform::GamepadButton;
using platform::Key;

// Runs InputBindings against the settings store of a headless engine. Load turns the stored names
// into bindings and settles clashes among them, BindKey and BindButton check a change before they
// keep and store it, and Active gives the one set that the game plays with. The tests write to the
// store or rebind first, then compare the bindings, the store and the logged warnings. The last
// test needs no engine and checks the name lists on which storing rests.
class Bindings : public EngineInputTest {
  protected:
    platform::SettingsStore& store() { return engine().settings(); }
};

// One entry in the store and what must play because of it. The key and the button are both
// checked, so a bad key name must not disturb the button of the same action.
struct StoredCase {
    const char* name;
    const char* key;
    const char* value;
    InputAction action;
    Key playedKey;
    // Empty for an action that has no button of its own, such as AimUp.
    std::optional<GamepadButton> playedButton;
    std::size_t warnings;
};
// gtest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

// A name can be well formed and still be refused: "Space" for Walk reads as a key, but Kick has
// it, so Walk stays on LeftShift and one warning is logged.
const StoredCase kStoredCases[] = {
    {"AStoredKeyPlays", "controls/kick/key", "K", InputAction::Kick, Key::K, GamepadButton::South,
     0},
    {"AStoredButtonPlays", "controls/walk/button", "North", InputAction::Walk, Key::LeftShift,
     GamepadButton::North, 0},
    {"AnUnknownKeyNameFallsBack", "controls/kick/key", "Spacebar", InputAction::Kick, Key::Space,
     GamepadButton::South, 1},
    {"AKeyNameInTheWrongCaseFallsBack", "controls/aimUp/key", "uparrow", InputAction::AimUp,
     Key::UpArrow, std::nullopt, 1},
    {"AnUnknownButtonNameFallsBack", "controls/walk/button", "Triangle", InputAction::Walk,
     Key::LeftShift, GamepadButton::West, 1},
    {"AKeyTheGameKeepsFallsBack", "controls/walk/key", "F11", InputAction::Walk, Key::LeftShift,
     GamepadButton::West, 1},
    {"AKeyOfAnotherActionFallsBack", "controls/walk/key", "Space", InputAction::Walk,
     Key::LeftShift, GamepadButton::West, 1},
    {"AButtonOfAnotherActionFallsBack", "controls/pause/button", "South", InputAction::Pause,
     Key::Escape, GamepadButton::Start, 1},
    {"AButtonOfTheMenusFallsBack", "controls/kick/button", "East", InputAction::Kick, Key::Space,
     GamepadButton::South, 1},
};

class StoredBindings : public Bindings, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBindings, PlayWhenUsableAndGiveWayToTheDefaultWithOneWarningOtherwise) {
    const StoredCase& c = GetParam();
    // Stored before the first call of Active, which reads the store once in a game.
    store().SetString(c.key, c.value);
    WarningLog log;
    // The first of two calls: the second must neither read nor warn again, or the count below
    // would double.
    InputBindings::Active();
    const InputBindings& active = InputBindings::Active();
    EXPECT_EQ(active.Of(c.action).key, c.playedKey);
    EXPECT_EQ(active.Of(c.action).button, c.playedButton);
    ASSERT_EQ(log.lines.size(), c.warnings) << "read once a game, reported once";
    if (c.warnings > 0) {
        EXPECT_NE(log.lines[0].find(c.key), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(store().GetString(c.key), c.value) << "the user's store is left as it was";
}

INSTANTIATE_TEST_SUITE_P(InputBindings, StoredBindings, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither K is wrong by itself; the clash arises between the two entries. Walk gives way and
// returns to LeftShift, Pause keeps K, and the pair costs one warning, not two.
TEST_F(Bindings, TwoActionsMovedOntoOneKeyLeaveItToTheSecond) {
    store().SetString("controls/walk/key", "K");
    store().SetString("controls/pause/key", "K");
    WarningLog log;
    InputBindings loaded = InputBindings::Load(store());
    EXPECT_EQ(loaded.Of(InputAction::Walk).key, Key::LeftShift);
    EXPECT_EQ(loaded.Of(InputAction::Pause).key, Key::K);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Bindings, ARebindingThatClashesIsRefusedWithTheReasonAndNothingStored) {
    // Starts from the defaults, with Kick on Space and the South button and Walk on LeftShift.
    InputBindings bindings;
    struct {
        Key key;
        const char* reason;
    } refused[] = {{Key::Space, "Space is already used for Kick"},
                   {Key::Tab, "Tab is kept for the game's own use"}};
    for (const auto& r : refused) {
        // An empty result means the key was taken; a text is the reason it was refused.
        std::optional<std::string> why = bindings.BindKey(InputAction::Walk, r.key, store());
        EXPECT_EQ(why, r.reason);
    }
    EXPECT_EQ(bindings.BindButton(InputAction::Walk, GamepadButton::South, store()),
              "South button is already used for Kick");
    // Refused because of the action and not the button: North is free, but aiming takes no button
    // at all.
    EXPECT_EQ(bindings.BindButton(InputAction::AimUp, GamepadButton::North, store()),
              "Aim up is played with the stick and the d-pad");
    // A refusal must leave both sides alone, the bindings in memory and the store.
    EXPECT_EQ(bindings.Of(InputAction::Walk).key, Key::LeftShift);
    EXPECT_FALSE(store().HasKey("controls/walk/key"));
    EXPECT_FALSE(store().HasKey("controls/walk/button"));
}

TEST_F(Bindings, ARebindingIsKeptAndTheResetForgetsEveryOne) {
    InputBindings bindings;
    // The order matters: Kick has to leave Space before Walk may take it, as Walk asking first
    // would be refused.
    EXPECT_EQ(bindings.BindKey(InputAction::Kick, Key::K, store()), std::nullopt);
    EXPECT_EQ(bindings.BindKey(InputAction::Walk, Key::Space, store()), std::nullopt)
        << "the key Kick gave up is free";
    EXPECT_EQ(bindings.BindButton(InputAction::Walk, GamepadButton::North, store()), std::nullopt);
    // Read into a second object, so the values can only have come through the store.
    InputBindings reread = InputBindings::Load(store());
    EXPECT_EQ(reread.Of(InputAction::Kick).key, Key::K);
    EXPECT_EQ(reread.Of(InputAction::Walk).key, Key::Space);
    EXPECT_EQ(reread.Of(InputAction::Walk).button, GamepadButton::North);

    // The reset has to clear the stored entries as well as the bindings in memory, or the next
    // Load would bring the old ones back.
    bindings.ResetToDefaults(store());
    EXPECT_EQ(bindings.Of(InputAction::Kick).key, Key::Space);
    EXPECT_FALSE(store().HasKey("controls/kick/key"));
    EXPECT_FALSE(store().HasKey("controls/walk/button"));
}

TEST_F(Bindings, TheKeysPlayWhatTheyAreBoundTo) {
    // Held by reference, so the rebinding below changes the very set the game plays with.
    InputBindings& active = InputBindings::Active();
    ASSERT_EQ(active.BindKey(InputAction::Kick, Key::K, store()), std::nullopt);
    // The old key is tried first: once Kick has moved to K, Space must no longer kick.
    driver().KeyDown(Key::Space);
    Frames(1);
    EXPECT_FALSE(active.Pressed(InputAction::Kick));
    driver().KeyDown(Key::K);
    Frames(1);
    EXPECT_TRUE(active.Pressed(InputAction::Kick));
    driver().GamepadAdded(3);
    driver().GamepadButtonDown(3, GamepadButton::West);
    Frames(1);
    EXPECT_TRUE(active.Pressed(InputAction::Walk));
    // K went down a frame earlier and has not been lifted, so the kick still counts as held.
    EXPECT_TRUE(active.Held(InputAction::Kick));
}

// A binding is stored by name: a name list out of step with the keys would store one key and
// read back another.
TEST(InputNames, EveryKeyAndButtonReadsBackFromItsOwnName) {
    // Going there and back also catches two keys sharing a name, since one of them would then read
    // back as the other.
    for (int k = 0; k < platform::kKeyCount; ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(platform::KeyNamed(platform::KeyName(key)), key) << platform::KeyName(key);
    }
    for (int b = 0; b < platform::kGamepadButtonCount; ++b) {
        auto button = static_cast<GamepadButton>(b);
        EXPECT_EQ(platform::GamepadButtonNamed(platform::GamepadButtonName(button)), button);
    }
    // Digits are stored as the bare digit, not under the name the enumerator has in the code.
    EXPECT_EQ(platform::KeyName(Key::Digit7), "7");
    EXPECT_EQ(platform::KeyName(Key::Tab), "Tab");
}

}  // namespace
}  // namespace input_test
