#pragma once
// The language of every text a player reads. The texts are written in English in the game and
// looked up, as they are drawn, in the message catalog of the language in force: gettext
// catalogs compiled from the .po files under data/locale into
// <folder>/<language>/LC_MESSAGES/kickrally.mo, read with the C library's gettext. A text the
// catalog lacks (a name, a number) shows as it is. Log lines, settings keys, event names and the
// designer data's ids never go through it.
//
// The language follows the system's (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) unless the
// game chooses one; a language without a readable catalog plays in English, with one warning.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Translation {
  public:
    static constexpr const char* kDomain = "kickrally";
    static constexpr const char* kEnglish = "en";

    // The languages the game ships a catalog for: English, Brazilian Portuguese, Spanish.
    static const std::vector<std::string>& Languages();

    // Where the catalogs are; until then every text is English.
    static void SetCatalogFolder(const std::filesystem::path& folder);

    // The shipped language the system asks for, English when it asks for none of them.
    // `variable` reads the environment (std::getenv by default).
    static std::string SystemLanguage(
        const std::function<const char*(const char*)>& variable = nullptr);
    // The shipped language a locale name stands for ("pt_BR.UTF-8", "es_MX", "pt"), if any.
    static std::optional<std::string> ShippedLanguageOf(const std::string& locale);

    // Plays in `language` and returns the language now in force: English when the language's
    // catalog is missing or cannot be read (the log says so once).
    static std::string Use(const std::string& language);
    static const std::string& language();

    // The text in the language in force; the text itself when the catalog lacks it.
    static const char* Translate(const std::string& text);
    // A sentence made of parts: `pattern` ("{0} is already used for {1}") translated, then each
    // "{n}" replaced by the n-th part, as given (parts that are texts are translated by the
    // caller).
    static std::string Format(const std::string& pattern, const std::vector<std::string>& parts);
    // A text as the player reads it: translated, and a whole number (a coin count, a price)
    // with its digits grouped as the language writes them: 1,130 in English, 1.130 in
    // Portuguese, 11.130 in Spanish (which leaves four digits alone). `storage` holds what a
    // grouped number needs.
    static std::string_view Localize(const std::string& text, std::string& storage);
};

}  // namespace platform
