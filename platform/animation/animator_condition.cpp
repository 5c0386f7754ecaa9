/*
 * Parses a transition phrase into an AnimatorCondition once, then tests it cheaply as often as
 * needed. Parse splits the phrase at spaces, resolves the first word to a parameter index, lets
 * that parameter's kind decide which operators fit, and lets the chosen test decide how the last
 * word is read. Refuse throws on the first thing that does not fit, so no half-read condition gets
 * out. HoldsFor then needs no names or text, only the stored test and operand.
 */
#include "platform/animation/animator_condition.hpp"

#include "platform/data_file.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = AnimatorParameterKind;
using Test = AnimatorCondition::Test;

// Only a space separates words and runs of spaces count as one, so "attack  == 3" gives three
// words but "attack==3" gives one, which is then looked up as a parameter name. The views point
// into `text` and are good only while it lives.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument(reason);
}

// The index is a position in `parameters`, so the values tested later must keep the same order.
std::size_t FindParameter(std::string_view name, std::span<const AnimatorParameter> parameters) {
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const AnimatorParameter& p) { return p.name == name; });
    if (found == parameters.end()) {
        Refuse("unknown parameter " + QuotedName(name) + " (declare it under parameters)");
    }
    return static_cast<std::size_t>(found - parameters.begin());
}

// The whole word must be used up: as an int, "2.5" stops at the dot and is refused, as is a number
// too large for the type.
template <class Number>
Number ReadNumber(std::string_view word, const char* what) {
    Number value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) {
        Refuse(QuotedName(word) + " is not " + what);
    }
    return value;
}

// How each kind of parameter may be compared, for the message when it is compared otherwise.
std::string Usage(const AnimatorParameter& p) {
    switch (p.kind) {
        case Kind::Trigger:
            return QuotedName(p.name) + " is a trigger: write its name alone";
        case Kind::Bool:
            return QuotedName(p.name) + " is a bool: write \"" + p.name + " is true\" or \"" +
                   p.name + " is false\"";
        case Kind::Int:
            return QuotedName(p.name) + " is an int: compare it with == or !=";
        case Kind::Float:
            return QuotedName(p.name) + " is a float: compare it with > or <";
    }
    return QuotedName(p.name);
}

// A trigger matches no operator, so "serve is true" ends in Refuse too.
Test TestFor(const AnimatorParameter& p, std::string_view op) {
    if (p.kind == Kind::Bool && op == "is") {
        return Test::BoolIs;
    }
    if (p.kind == Kind::Int && (op == "==" || op == "!=")) {
        return op == "==" ? Test::IntEquals : Test::IntNotEquals;
    }
    if (p.kind == Kind::Float && (op == ">" || op == "<")) {
        return op == ">" ? Test::FloatGreater : Test::FloatLess;
    }
    Refuse(Usage(p));
}

// Fills just the field that HoldsFor reads for the same test; the two must change together.
AnimatorValue ReadOperand(Test test, std::string_view word) {
    AnimatorValue operand;
    if (test == Test::BoolIs) {
        if (word != "true" && word != "false") {
            Refuse(QuotedName(word) + " is not true or false");
        }
        operand.flag = word == "true";
    } else if (test == Test::IntEquals || test == Test::IntNotEquals) {
        operand.integer = ReadNumber<int>(word, "a whole number");
    } else {
        operand.number = ReadNumber<float>(word, "a number");
    }
    return operand;
}

}  // namespace

AnimatorCondition AnimatorCondition::Parse(std::string_view text,
                                           std::span<const AnimatorParameter> parameters) {
    const std::vector<std::string_view> words = Words(text);
    if (words.size() != 1 && words.size() != 3) {
        Refuse("cannot read condition " + QuotedName(text) +
               " (write a trigger's name, or: name is true, name == 2, name > 0.5)");
    }
    AnimatorCondition condition;
    condition.parameter = FindParameter(words[0], parameters);
    const AnimatorParameter& p = parameters[condition.parameter];
    // A lone name keeps the default test, TriggerSet, which needs no operand.
    if (words.size() == 1) {
        if (p.kind != Kind::Trigger) {
            Refuse(Usage(p));
        }
        return condition;
    }
    condition.test = TestFor(p, words[1]);
    condition.operand = ReadOperand(condition.test, words[2]);
    return condition;
}

bool AnimatorCondition::HoldsFor(const AnimatorValue& value) const {
    switch (test) {
        case Test::TriggerSet:
            return value.flag;
        case Test::BoolIs:
            return value.flag == operand.flag;
        case Test::IntEquals:
            return value.integer == operand.integer;
        case Test::IntNotEquals:
            return value.integer != operand.integer;
        // Both float tests are strict: with an operand of 0.5, a value of exactly 0.5 passes
        // neither.
        case Test::FloatGreater:
            return value.number > operand.number;
        case Test::FloatLess:
            return value.number < operand.number;
    }
    return false;
}

}  // namespace platform
