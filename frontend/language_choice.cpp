/*
 * Moves the language setting round a ring of choices and puts the result in force. Stored() is the
 * one place the setting is read, so Apply(), Next() and Show() agree on what an unknown value
 * means.
 */
#include "frontend/language_choice.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/translation.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {

using platform::Translation;

// The choices in the order the button goes through them: the system's first.
std::vector<std::string> Choices() {
    // With "" in front the list has at least one entry, which Next() needs to wrap round.
    std::vector<std::string> choices{""};
    for (const std::string& language : Translation::Languages()) {
        choices.push_back(language);
    }
    return choices;
}

// How a choice is shown: a language by its own name, which no catalog changes.
const char* NameOf(const std::string& choice) {
    if (choice == "pt_BR") {
        return "Português (Brasil)";
    }
    if (choice == "es") {
        return "Español";
    }
    if (choice == Translation::kEnglish) {
        return "English";
    }
    // Reached by "" and by any code not named above, so a newly shipped language needs its own
    // case.
    return "Automatic";
}

}  // namespace

std::string LanguageChoice::Stored(const platform::SettingsStore& store) {
    std::string stored = store.GetString(kLanguageKey);
    std::vector<std::string> choices = Choices();
    if (std::find(choices.begin(), choices.end(), stored) != choices.end()) {
        return stored;
    }
    // The value itself is left in the store, so each read warns again until Next() overwrites it.
    platform::Log::Warning(std::string(kLanguageKey) + " names no language the game ships (got \"" +
                               stored + "\"); following the system's",
                           store.File().string());
    return "";
}

std::string LanguageChoice::Apply(const platform::SettingsStore& store) {
    std::string choice = Stored(store);
    return Translation::Use(choice.empty() ? Translation::SystemLanguage() : choice);
}

void LanguageChoice::Awake() {
    if (button) {
        button->AddListener([this] { Next(); });
    }
}

void LanguageChoice::OnEnable() {
    Show();
}

void LanguageChoice::Next() {
    platform::SettingsStore& store = engine().settings();
    std::vector<std::string> choices = Choices();
    auto at = std::find(choices.begin(), choices.end(), Stored(store));
    // The search cannot miss, as Stored() returns only members of this list. With "", "es" and
    // "pt_BR" as the choices, "es" leads to "pt_BR" and "pt_BR" back to "".
    std::string next = at + 1 == choices.end() ? choices.front() : *(at + 1);
    // Stored before the two calls below, since both read the choice back from the store.
    store.SetString(kLanguageKey, next);
    Apply(store);
    Show();
}

void LanguageChoice::Show() {
    if (label) {
        label->text = NameOf(Stored(engine().settings()));
    }
}

}  // namespace kickrally
