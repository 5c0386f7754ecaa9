// The languages: which one the system asks for, the catalogs that translate the texts, the
// fallback to English with one warning when a catalog is missing or damaged, and the language
// setting that switches every text at once and is kept in the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "frontend/language_choice.hpp"
#include "match/input_bindings.hpp"
#include "platform/settings_store.hpp"
#include "platform/translation.hpp"
#include "tests/input/warning_log.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace translation_test {
namespace {

using platform::Translation;

// The tests put a text or a language choice in and compare what comes out, mostly from tables of
// cases that run as one named test a row. Translation is reached through static calls, so the
// catalog folder and the language in force outlive a test; the tests that change them go back to
// English at the end. The folder has to be set before Use, which picks the language that Translate
// and Localize then answer in. The later tests add an engine for its settings store, where
// LanguageChoice keeps the player's choice.
struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* language;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the case as raw bytes.
void PrintTo(const EnvironmentCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first row "de" is passed over because it is not shipped, and "es" wins over the pt_BR in
// LANG. In the German row neither variable names a shipped language, so the answer is "en".
const EnvironmentCase kEnvironmentCases[] = {
    {"LanguageListGivesItsFirstShippedEntry",
     {{"LANGUAGE", "de:es:pt_BR"}, {"LANG", "pt_BR.UTF-8"}},
     "es"},
    {"LcAllComesBeforeLang", {{"LC_ALL", "pt_BR.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "pt_BR"},
    {"LcMessagesComesBeforeLang", {{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "pt_BR"}}, "es"},
    {"AnotherCountrysSpanishReadsTheShippedOne", {{"LANG", "es_MX.UTF-8"}}, "es"},
    {"PortugalsPortugueseReadsTheBrazilianOne", {{"LANG", "pt_PT@euro"}}, "pt_BR"},
    {"ALanguageNotShippedIsEnglish", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "en"},
    {"TheCLocaleIsEnglish", {{"LANG", "C.UTF-8"}}, "en"},
    {"NothingSetIsEnglish", {}, "en"},
};

class SystemLanguage : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SystemLanguage, FollowsTheEnvironmentInItsOrder) {
    const EnvironmentCase& c = GetParam();
    // Stands in for getenv, with null for a variable that is not set, so the process's own
    // environment plays no part. The pointers stay valid because the strings live in the case
    // table.
    auto variable = [&](const char* name) -> const char* {
        auto it = c.variables.find(name);
        return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Translation::SystemLanguage(variable), c.language);
}

// GoogleTest takes letters, digits and underscores in these names and wants them unique, which
// binds the name field of a new row.
INSTANTIATE_TEST_SUITE_P(Translation, SystemLanguage, ::testing::ValuesIn(kEnvironmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a catalog folder holds for Brazilian Portuguese.
enum class Catalog { Shipped, Missing, Damaged };

// `language` is what the test asks for and `inForce` what Use must answer. Asking for "pt_BR" from
// a folder without it gives "en", "Play" and 1 warning.
struct CatalogCase {
    const char* name;
    Catalog catalog;
    const char* language;
    const char* inForce;
    const char* play;  // how "Play" reads
    std::size_t warnings;
};
void PrintTo(const CatalogCase& c, std::ostream* os) {
    *os << c.name;
}

const CatalogCase kCatalogCases[] = {
    {"AShippedCatalogTranslates", Catalog::Shipped, "pt_BR", "pt_BR", "Jogar", 0},
    {"TheOtherShippedCatalogToo", Catalog::Shipped, "es", "es", "Jugar", 0},
    {"EnglishReadsItsOwnCatalog", Catalog::Shipped, "en", "en", "Play", 0},
    {"AMissingCatalogFallsBackToEnglish", Catalog::Missing, "pt_BR", "en", "Play", 1},
    {"ADamagedCatalogFallsBackToEnglish", Catalog::Damaged, "pt_BR", "en", "Play", 1},
    {"ALanguageNotShippedFallsBackToEnglish", Catalog::Shipped, "de", "en", "Play", 1},
};

class Catalogs : public ::testing::TestWithParam<CatalogCase> {
  protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    // The folder goes back before Use, so English is asked for from the shipped catalogs and not
    // from the case's temporary folder. The console stays silent until both are done.
    void TearDown() override {
        Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
        Translation::Use(Translation::kEnglish);
        platform::Log::SetConsoleEnabled(true);
    }

    // A missing catalog is the temporary folder left empty; a damaged one is a file at the path
    // gettext looks in, with contents it cannot read.
    std::filesystem::path FolderWith(Catalog catalog) {
        if (catalog == Catalog::Shipped) {
            return KICKRALLY_LOCALE_DIR;
        }
        if (catalog == Catalog::Damaged) {
            std::filesystem::path file = folder_.Path() / "pt_BR" / "LC_MESSAGES";
            std::filesystem::create_directories(file);
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before the folder is handed to Translation.
            std::ofstream(file / "kickrally.mo") << "not a message catalog";
        }
        return folder_.Path();
    }

  private:
    test_support::TempFolder folder_{"kickrally-catalogs"};
};

TEST_P(Catalogs, TranslateTheTextsOrFallBackToEnglishWithOneWarning) {
    const CatalogCase& c = GetParam();
    Translation::SetCatalogFolder(FolderWith(c.catalog));
    // Listens from just before Use until the count is read after two lookups, so a warning
    // repeated for each text would break the expected 1.
    input_test::WarningLog log;
    EXPECT_EQ(Translation::Use(c.language), c.inForce);
    EXPECT_EQ(Translation::language(), c.inForce);
    EXPECT_STREQ(Translation::Translate("Play"), c.play);
    // A text without a translation comes back as its own key, and this must hold in the fallback
    // rows as well.
    EXPECT_STREQ(Translation::Translate("Pip Marlow"), "Pip Marlow") << "a name shows as it is";
    EXPECT_EQ(log.lines.size(), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Translation, Catalogs, ::testing::ValuesIn(kCatalogCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* language;
    const char* text;
    const char* shown;
};

TEST(Translation, WholeNumbersAreGroupedAsTheLanguageWritesThemAndOtherTextsAreNot) {
    platform::Log::SetConsoleEnabled(false);
    Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
    // Spanish leaves four digits alone and groups from five: "1130" stays, "11130" becomes
    // "11.130". A sign is kept in front of the groups, but "-" alone has no digits to group. "LV.
    // 1000" is not a whole number, so its digits are untouched, while "Max" goes through the
    // catalog.
    const NumberCase cases[] = {
        {"en", "1130", "1,130"},
        {"pt_BR", "1130", "1.130"},
        {"es", "1130", "1130"},
        {"es", "11130", "11.130"},
        {"en", "1234567", "1,234,567"},
        {"pt_BR", "-2500", "-2.500"},
        {"en", "999", "999"},
        {"en", "x3000", "x3000"},
        {"pt_BR", "LV. 1000", "LV. 1000"},
        {"pt_BR", "Max", "Máx."},
        {"en", "-", "-"},
    };
    for (const NumberCase& c : cases) {
        Translation::Use(c.language);
        // Fresh for each row, so nothing written for an earlier number can be left in it.
        std::string storage;
        EXPECT_EQ(Translation::Localize(c.text, storage), c.shown) << c.language << " " << c.text;
    }
    // There is no fixture here to restore these. A failed EXPECT does not leave the function, so
    // they run after a wrong row too.
    Translation::Use(Translation::kEnglish);
    platform::Log::SetConsoleEnabled(true);
}

class LanguageSetting : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
    }
    // Undoes SetUp in reverse: the language first, the engine that owns the store last.
    void TearDown() override {
        Translation::Use(Translation::kEnglish);
        EngineTest::TearDown();
    }
    platform::SettingsStore& store() { return engine().settings(); }
};

TEST_F(LanguageSetting, TheStoredChoiceOverridesTheSystemsAndABadOneIsReportedOnce) {
    store().SetString(kickrally::LanguageChoice::kLanguageKey, "es");
    EXPECT_EQ(kickrally::LanguageChoice::Apply(store()), "es");
    store().SetString(kickrally::LanguageChoice::kLanguageKey, "klingon");
    // Created after the "es" choice was applied, so the count covers the bad value alone.
    input_test::WarningLog log;
    // Compared with a call and not a fixed language, since the machine running the test may be set
    // to any.
    EXPECT_EQ(kickrally::LanguageChoice::Apply(store()), Translation::SystemLanguage());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store().GetString(kickrally::LanguageChoice::kLanguageKey), "klingon")
        << "the store is left as it was";
}

TEST_F(LanguageSetting, ChoosingALanguageLeavesTheSystemsAsTheUserSetIt) {
    // Taken before the first Use, so the loop would notice if choosing a language changed what
    // SystemLanguage reads.
    std::string system = Translation::SystemLanguage();
    for (const char* language : {"es", "pt_BR", "en"}) {
        Translation::Use(language);
        EXPECT_EQ(Translation::SystemLanguage(), system) << "after choosing " << language;
    }
}

TEST_F(LanguageSetting, ARefusedBindingIsExplainedInTheUsersLanguage) {
    kickrally::InputBindings bindings;
    Translation::Use("pt_BR");
    // Nothing was bound before this, so the clash is with a binding that a new InputBindings
    // starts with.
    EXPECT_EQ(bindings.BindKey(kickrally::InputAction::Walk, platform::Key::Space, store()),
              "Espaço já é usado para Chutar")
        << "the key is named in the user's language too";
    // The same bindings object answers in Spanish after the switch, so the explanation must be
    // worded at the time of the call.
    Translation::Use("es");
    EXPECT_EQ(
        bindings.BindButton(kickrally::InputAction::AimUp, platform::GamepadButton::North, store()),
        "Apuntar arriba se juega con la palanca y la cruceta");
}

// A key or button added to the game without a name in the catalogs would show in English on the
// controls page of every language.
TEST(KeyLabels, EveryKeyAndButtonThatIsNotALetterDigitOrFKeyHasItsNameInTheCatalog) {
    std::ifstream file(KICKRALLY_ASSET_DIR "/locale/en.po");
    const std::string catalog{std::istreambuf_iterator<char>(file), {}};
    // Stops here when the file cannot be read; otherwise every label below would be reported as
    // missing.
    ASSERT_FALSE(catalog.empty());
    // The closing quote and line end make the whole msgid match, so "Tab" is not found inside a
    // longer name such as "Table".
    auto listed = [&](const std::string& label) {
        return catalog.find("msgid \"" + label + "\"\n") != std::string::npos;
    };
    // Depends on the order of the Key enum: a key placed before UpArrow is not checked, and one
    // placed between F1 and F12 is skipped.
    for (int k = static_cast<int>(platform::Key::UpArrow); k < platform::kKeyCount; ++k) {
        const auto key = static_cast<platform::Key>(k);
        if (key < platform::Key::F1 || key > platform::Key::F12) {
            EXPECT_TRUE(listed(kickrally::KeyLabel(key))) << kickrally::KeyLabel(key);
        }
    }
    for (int b = 0; b < platform::kGamepadButtonCount; ++b) {
        const std::string label = kickrally::ButtonLabel(static_cast<platform::GamepadButton>(b));
        EXPECT_TRUE(listed(label)) << label;
    }
    EXPECT_EQ(kickrally::KeyLabel(platform::Key::Q), "Q");
    EXPECT_EQ(kickrally::KeyLabel(platform::Key::F5), "F5");
}

TEST_F(LanguageSetting, EachPressSwitchesEveryTextAtOnceAndIsKept) {
    auto& choice = engine().CreateObject("Language").AddComponent<kickrally::LanguageChoice>();
    engine().RunFrames(1);
    std::vector<std::string> seen;
    // Three presses go through the languages and the fourth returns to the system's choice, which
    // is stored as an empty value.
    for (int i = 0; i < 4; ++i) {
        choice.Next();
        seen.push_back(store().GetString(kickrally::LanguageChoice::kLanguageKey) + " " +
                       Translation::Translate("Play"));
    }
    // The last entry starts with the separating blank because the stored value is empty. Its text
    // is asked for here, with that choice still in force, because it depends on the machine.
    EXPECT_EQ(seen, (std::vector<std::string>{"en Play", "pt_BR Jogar", "es Jugar",
                                              " " + std::string(Translation::Translate("Play"))}))
        << "English, Brazilian Portuguese, Spanish, then the system's again";
}

}  // namespace
}  // namespace translation_test
