#pragma once
// The language setting: the system's language ("Automatic") or one of the shipped ones, kept in
// the settings store under "language" as the language's code ("" for the system's). Pressing it
// moves to the next choice, and every text on the screen changes at once.

#include <string>

#include "platform/component.hpp"

namespace platform {
class Button;
class SettingsStore;
class Text;
}  // namespace platform

namespace kickrally {

class LanguageChoice : public platform::Component {
  public:
    static constexpr const char* kLanguageKey = "language";

    platform::Button* button = nullptr;
    platform::Text* label = nullptr;  // the choice's name, in its own language

    // Plays in the stored language, or the system's; a stored value that names no shipped
    // language is reported and read as the system's. Returns the language in force.
    static std::string Apply(const platform::SettingsStore& store);
    // The stored choice: "" for the system's language.
    static std::string Stored(const platform::SettingsStore& store);

    void Next();

    void Awake() override;
    void OnEnable() override;

  private:
    void Show();
};

}  // namespace kickrally
