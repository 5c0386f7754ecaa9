// Checks, in the browser build's own standard library, the pieces platform/compat.hpp fills in,
// a chain of nested routines run through the scheduler there, and the game's texts read from the
// message catalogs in each language (web/catalog_files.cpp). scripts/test --web runs it under
// node before playing the page; it prints "compat: N passed, N failed" and fails on any.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/routine.hpp"
#include "platform/scene_object.hpp"
#include "platform/translation.hpp"

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL %s\n", what.c_str());
    }
}

// Reads as the data files' readers do: the whole word, or an error.
struct Parse {
    std::string_view text;
    std::errc error;
    std::size_t stop;  // characters read
    double value;      // when read
};

void CheckFromChars() {
    const double untouched = -7;
    const Parse cases[] = {
        {"1.5", {}, 3, 1.5},
        {"-0.25", {}, 5, -0.25},
        {"1e3", {}, 3, 1000},
        {"2.5E-1", {}, 6, 0.25},
        {"1.5abc", {}, 3, 1.5},
        {"0x1", {}, 1, 0},  // no hex floats: "0", then 'x' is not part of the number
        {".5", {}, 2, 0.5},
        {"+1", std::errc::invalid_argument, 0, untouched},
        {" 1", std::errc::invalid_argument, 0, untouched},
        {"abc", std::errc::invalid_argument, 0, untouched},
        {"", std::errc::invalid_argument, 0, untouched},
        {"1e999", std::errc::result_out_of_range, 5, untouched},
    };
    for (const Parse& c : cases) {
        double value = untouched;
        const char* first = c.text.data();
        auto [stop, error] = std::from_chars(first, first + c.text.size(), value);
        const std::string name = "from_chars(\"" + std::string(c.text) + "\")";
        Check(error == c.error, name + " error");
        Check(static_cast<std::size_t>(stop - first) == c.stop, name + " stop");
        Check(value == c.value, name + " value " + std::to_string(value));
    }
    // Only the given characters are read, not what follows them in memory.
    const char text[] = "12345";
    float value = 0;
    auto [stop, error] = std::from_chars(text, text + 2, value);
    Check(error == std::errc() && stop == text + 2 && value == 12.0f, "from_chars stops at last");
}

void CheckRangesAndBits() {
    const std::vector<int> numbers{1, 2, 3};
    Check(std::ranges::any_of(numbers, [](int n) { return n == 3; }), "any_of finds");
    Check(!std::ranges::any_of(numbers, [](int n) { return n > 3; }), "any_of misses");
    Check(std::ranges::none_of(numbers, [](int n) { return n > 3; }), "none_of");
    Check(!std::ranges::none_of(std::vector<bool>{false, true}, [](bool b) { return b; }),
          "none_of on bools");
    auto sameLetter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    Check(std::ranges::equal(std::string("Pip"), std::string("pIP"), sameLetter), "equal");
    Check(!std::ranges::equal(std::string("Pip"), std::string("Pipe"), sameLetter),
          "equal with lengths apart");
    Check(std::ranges::equal(numbers, std::vector<int>{1, 2, 3}), "equal by ==");
    Check(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast");
}

// Every nested routine passes through the scheduler: no tail calls are needed, and the stack
// does not grow with the depth.
platform::Routine Nest(int depth, int& reached) {
    if (depth == 0) {
        co_await platform::NextFrame{};
    } else {
        co_await Nest(depth - 1, reached);
    }
    ++reached;
}

struct Owner : platform::Component {};

void CheckRoutines() {
    platform::Engine engine;
    Owner& owner = engine.CreateObject("Owner").AddComponent<Owner>();
    int reached = 0;
    constexpr int kDepth = 100'000;
    platform::RoutineHandle handle = owner.StartRoutine(Nest(kDepth, reached));
    engine.Frame();
    Check(reached == kDepth + 1 && !handle.IsRunning(), "nested routines end in one step");
}

// The catalogs are embedded at /locale, as the page's bundle holds them at /game/locale.
void CheckCatalogs() {
    using platform::Translation;
    Translation::SetCatalogFolder("/locale");
    struct Case {
        const char* language;
        const char* play;
        const char* settings;
    };
    for (const Case& c : {Case{"pt_BR", "Jogar", "Configurações"}, Case{"es", "Jugar", "Ajustes"},
                          Case{"en", "Play", "Settings"}}) {
        const std::string used = Translation::Use(c.language);
        Check(used == c.language, std::string(c.language) + " is used, not " + used);
        Check(std::string(Translation::Translate("Play")) == c.play &&
                  std::string(Translation::Translate("Settings")) == c.settings,
              std::string("the texts read in ") + c.language);
    }
    // A language without a catalog falls back to English, whatever was in force before, and
    // the log names the catalog it looked for.
    Translation::Use("es");
    std::string warned;
    platform::Log::SetConsoleEnabled(false);
    const platform::Log::ListenerId listener =
        platform::Log::Subscribe([&](const std::string&, const std::string& context,
                                     platform::LogLevel) { warned = context; });
    Check(Translation::Use("fr") == Translation::kEnglish &&
              std::string(Translation::Translate("Play")) == "Play",
          "a language without a catalog reads English");
    platform::Log::Unsubscribe(listener);
    platform::Log::SetConsoleEnabled(true);
    Check(warned == "/locale/fr/LC_MESSAGES/kickrally.mo",
          "the missing catalog is named, not \"" + warned + "\"");
}

}  // namespace

int main() {
    CheckFromChars();
    CheckRangesAndBits();
    CheckRoutines();
    CheckCatalogs();
    std::printf("compat: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
