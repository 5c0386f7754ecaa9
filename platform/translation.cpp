#include "platform/translation.hpp"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "platform/log.hpp"

#ifndef __EMSCRIPTEN__
// The C library's count of catalog changes: raising it makes gettext look the catalogs up
// afresh, the documented way to change the language of a running program.
extern "C" int _nl_msg_cat_cntr;
#endif

namespace platform {
namespace {

struct State {
    std::filesystem::path folder;
    bool bound = false;
    std::string language = Translation::kEnglish;
    // The user's LANGUAGE as the game found it, before choosing a language set it.
    bool systemRead = false;
    std::optional<std::string> systemLanguage;
};

State& Current() {
    static State state;
    return state;
}

// Whether gettext found a catalog for the language in force: every compiled catalog answers
// the empty text with its header.
// How each language groups the digits of a whole number.
struct DigitGrouping {
    const char* language;
    const char* separator;
    std::size_t fromDigits;  // shorter numbers are written ungrouped
};
constexpr DigitGrouping kGroupings[] = {{"en", ",", 4}, {"pt_BR", ".", 4}, {"es", ".", 5}};

std::optional<std::string> Grouped(const std::string& text, const std::string& language) {
    std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = text.size() - sign;
    if (digits == 0 || text.find_first_not_of("0123456789", sign) != std::string::npos) {
        return std::nullopt;
    }
    for (const DigitGrouping& grouping : kGroupings) {
        if (language != grouping.language) {
            continue;
        }
        if (digits < grouping.fromDigits) {
            return std::nullopt;
        }
        std::string out = text.substr(0, sign);
        for (std::size_t i = 0; i < digits; ++i) {
            if (i > 0 && (digits - i) % 3 == 0) {
                out += grouping.separator;
            }
            out += text[sign + i];
        }
        return out;
    }
    return std::nullopt;
}

bool CatalogRead() {
    const char* header = dgettext(Translation::kDomain, "");
    return header && *header;
}

void Select(const std::string& language) {
    State& state = Current();
    if (!state.systemRead) {
        const char* found = std::getenv("LANGUAGE");
        state.systemLanguage = found ? std::optional<std::string>(found) : std::nullopt;
        state.systemRead = true;
    }
#ifdef __EMSCRIPTEN__
    // The browser build's C library reads no LANGUAGE: its gettext looks the catalog up by the
    // name of the messages' locale, which it takes whatever it is, with nothing installed.
    std::setlocale(LC_MESSAGES, language.c_str());
#else
    // gettext honours LANGUAGE over the locale whenever the messages' locale is not plain "C";
    // the C library's built-in UTF-8 locale needs nothing installed.
    setenv("LANGUAGE", language.c_str(), 1);
    ++_nl_msg_cat_cntr;
#endif
}

}  // namespace

const std::vector<std::string>& Translation::Languages() {
    static const std::vector<std::string> languages = {kEnglish, "pt_BR", "es"};
    return languages;
}

void Translation::SetCatalogFolder(const std::filesystem::path& folder) {
    State& state = Current();
    state.folder = folder;
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    state.bound = true;
    Select(state.language);
}

std::optional<std::string> Translation::ShippedLanguageOf(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    for (const std::string& language : Languages()) {
        if (name == language) {
            return language;
        }
    }
    // Another country's Portuguese, Spanish or English reads the shipped one.
    std::string tongue = name.substr(0, name.find('_'));
    for (const std::string& language : Languages()) {
        if (tongue == language.substr(0, language.find('_'))) {
            return language;
        }
    }
    return std::nullopt;
}

std::string Translation::SystemLanguage(const std::function<const char*(const char*)>& variable) {
    const State& state = Current();
    auto read = [&](const char* name) -> std::string {
        if (variable) {
            const char* value = variable(name);
            return value ? value : "";
        }
        if (state.systemRead && std::string_view(name) == "LANGUAGE") {
            return state.systemLanguage.value_or("");
        }
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    // LANGUAGE lists the user's languages by preference; the first shipped one wins.
    std::string list = read("LANGUAGE");
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(':', start);
        std::string entry = list.substr(start, end == std::string::npos ? end : end - start);
        if (auto language = ShippedLanguageOf(entry)) {
            return *language;
        }
        start = end == std::string::npos ? list.size() : end + 1;
    }
    // Otherwise the first of these that is set names the locale, as POSIX orders them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string locale = read(name);
        if (!locale.empty()) {
            return ShippedLanguageOf(locale).value_or(kEnglish);
        }
    }
    return kEnglish;
}

std::string Translation::Use(const std::string& language) {
    State& state = Current();
    state.language = language;
    if (!state.bound) {
        return state.language = kEnglish;
    }
    Select(language);
    if (!CatalogRead()) {
        std::filesystem::path file =
            state.folder / language / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
        Log::Warning("No readable message catalog for the language " + language +
                         " (missing or damaged); the texts are in English",
                     file.string());
        state.language = kEnglish;
        Select(kEnglish);
    }
    return state.language;
}

const std::string& Translation::language() {
    return Current().language;
}

const char* Translation::Translate(const std::string& text) {
    if (text.empty() || !Current().bound) {
        return text.c_str();
    }
    return dgettext(kDomain, text.c_str());
}

std::string Translation::Format(const std::string& pattern, const std::vector<std::string>& parts) {
    std::string text = Translate(pattern);
    for (std::size_t n = 0; n < parts.size(); ++n) {
        std::string mark = "{" + std::to_string(n) + "}";
        if (std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), parts[n]);
        }
    }
    return text;
}

std::string_view Translation::Localize(const std::string& text, std::string& storage) {
    if (std::optional<std::string> grouped = Grouped(text, Current().language)) {
        storage = std::move(*grouped);
        return storage;
    }
    return Translate(text);
}

}  // namespace platform
