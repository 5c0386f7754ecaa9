#pragma once
// The few C++20 pieces the browser build's standard library (libc++ 13) lacks, so that the game
// is written in plain C++20 for every build. With any newer library this header only includes
// <coroutine>. The browser build includes it ahead of every file (see web/web.cmake).

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

// The coroutine support lives under std::experimental there.
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) To bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// Parsing a float or a double, which this library's from_chars only does for whole numbers. The
// text is copied so that strtod stops at `last` (and before an 'x': from_chars reads no hex
// floats); it reads the "C" locale's form, as from_chars does, since the browser build never
// changes the locale.
template <typename Real>
requires is_floating_point_v<Real> from_chars_result from_chars(const char* first, const char* last,
                                                                Real& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) {
        return {first, errc::invalid_argument};
    }
    string text(first, std::find_if(first, last, [](char c) { return c == 'x' || c == 'X'; }));
    char* end = nullptr;
    errno = 0;
    // Each type by its own function: out of range for it is ERANGE.
    Real parsed;
    if constexpr (is_same_v<Real, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else if constexpr (is_same_v<Real, double>) {
        parsed = std::strtod(text.c_str(), &end);
    } else {
        parsed = std::strtold(text.c_str(), &end);
    }
    const char* stop = first + (end - text.c_str());
    if (stop == first) {
        return {first, errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, {}};
}

namespace ranges {

template <typename Range, typename Predicate>
bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), std::ref(predicate));
}

template <typename Range, typename Predicate>
bool none_of(Range&& range, Predicate predicate) {
    return std::none_of(std::begin(range), std::end(range), std::ref(predicate));
}

template <typename Left, typename Right, typename Equal = std::equal_to<>>
bool equal(Left&& left, Right&& right, Equal same = {}) {
    return std::equal(std::begin(left), std::end(left), std::begin(right), std::end(right),
                      std::ref(same));
}

}  // namespace ranges
}  // namespace std

#else
#include <coroutine>
#endif
