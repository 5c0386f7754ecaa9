/*
 * Reads JSON files and hands out their fields with checked types and ranges, reporting bad data as
 * a DataError that names the file, the field's path and the reason. ReadJsonFile parses the text
 * while ParsePath follows the parser's events to know where it is. A DataReader wraps one object
 * of the result: its getters fetch through Required or Optional, which also record the key, and
 * convert through the To functions. RejectUnknownFields compares the record with those keys, so it
 * belongs after the last getter. Readers only point at the JSON value, which must outlive them.
 */
#include "platform/data_file.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <utility>

namespace platform {
namespace {

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// An empty path drops out with its colon: "a.json: file not found" beside "a.json: ball.mass:
// missing required field".
std::string Message(const std::string& file, const std::string& path, const std::string& reason) {
    return file + ": " + (path.empty() ? "" : path + ": ") + reason;
}

std::string FormatNumber(double value) {
    // Whole bounds are written out in full: "1000000", not "1e+06".
    if (std::floor(value) == value && std::abs(value) < 1e15) {
        // The size test above keeps this cast within long long's range.
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    // The stream's default precision keeps six significant digits: 0.1234567 is shown as 0.123457.
    out << value;
    return out.str();
}

constexpr std::size_t kShownLength = 40;

// The first bytes of `text`, cut on a character boundary, with "..." when anything was cut.
std::string Shortened(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) {
        return std::string(text);
    }
    // Leaves room for the dots: a limit of 40 cuts at 37. A limit below 3 would wrap around; the
    // callers here pass 40 or more.
    std::size_t cut = maxLength - 3;
    // A UTF-8 continuation byte has the top bits 10. If the cut falls on one, it moves back to the
    // character's first byte, dropping that character whole: one occupying bytes 36 to 38 moves
    // the cut from 37 to 36.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

// Writes the start of `value` as JSON, stopping once `out` is long enough to show: a huge or
// deeply nested value costs no more than its first few dozen characters.
void Preview(const nlohmann::json& value, std::string& out, int depth = 0) {
    constexpr int kMaxPreviewDepth = 8;
    if (out.size() > kShownLength) {
        return;
    }
    // Nested brackets add only one character a level, so the length test alone would let the
    // recursion run far deeper. Depths 0 to 8 are written and the next level becomes dots.
    if (depth > kMaxPreviewDepth) {
        out += "...";
    } else if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto item = value.begin(); item != value.end() && out.size() <= kShownLength; ++item) {
            out += first ? "" : ",";
            // Dumping the key as a JSON value gives it its quotes and escapes.
            out += value.is_object() ? nlohmann::json(item.key()).dump() + ":" : "";
            Preview(*item, out, depth + 1);
            first = false;
        }
        out += value.is_array() ? ']' : '}';
    } else if (value.is_string()) {
        // Cut before escaping, so a huge string is never dumped whole. 41 bytes and two quotes
        // make 43, just what Shown lets through, so a plain string is not shortened twice. dump
        // throws on broken UTF-8, which is why the cut has to fall between characters.
        out +=
            nlohmann::json(Shortened(value.get_ref<const std::string&>(), kShownLength + 1)).dump();
    } else {
        out += value.dump();
    }
}

// The offending value as the designer wrote it, shortened so the message stays one line.
std::string Shown(const nlohmann::json& value) {
    std::string text;
    Preview(value, text);
    return Shortened(text, kShownLength + 3);
}

std::string Got(const nlohmann::json& value) {
    return " (got " + Shown(value) + ")";
}

std::string TooFew(std::size_t minCount, std::size_t count) {
    return "must have at least " + std::to_string(minCount) +
           (minCount == 1 ? " entry" : " entries") + " (got " + std::to_string(count) + ")";
}

std::string Joined(std::span<const std::string_view> names) {
    std::string list;
    for (std::string_view name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// nlohmann words a syntax error as "[json.exception.parse_error.101] parse error at line 3,
// column 7: <reason>"; the line and column become the error's path.
DataError SyntaxError(const std::string& file, const std::string& what) {
    const std::size_t at = what.find("at line ");
    // Searching from `at` passes over earlier colons. If "at line " was not found, this search
    // starts at npos and finds nothing either, and the whole text becomes the reason.
    const std::size_t colon = what.find(": ", at);
    if (at == std::string::npos || colon == std::string::npos) {
        return DataError(file, "", "invalid JSON: " + what);
    }
    return DataError(file, what.substr(at + 3, colon - at - 3),
                     "invalid JSON: " + what.substr(colon + 2));
}

// Follows the parser through a file, so that what the parser itself refuses (a number beyond
// double range) or what it would accept silently (a field written twice, nesting deep enough to
// exhaust the stack of whoever walks the value) is refused at the field where it happens.
class ParsePath {
  public:
    explicit ParsePath(std::string file) : file_(std::move(file)) {}

    // Returning true tells the parser to keep the value; a refusal is thrown instead. Each start
    // event pushes a frame and each end event pops one, so frames_ holds the open containers from
    // the outermost in.
    bool On(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                Enter(event == Event::array_start);
                break;
            case Event::key:
                Key(parsed.get<std::string>());
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                // A closed container is itself one finished item of the array around it, so that
                // array's index moves on as it does after a plain value.
                Next();
                break;
            case Event::value:
                Next();
                break;
        }
        return true;
    }

    // Where the parser is, as error messages show a field's path.
    std::string Path() const {
        // In {"a": [5, {"b": 1}]} the frames at the 1 are the object at "a", the array at index 1
        // and the object at "b", which gives "a[1].b".
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (frame.named) {
                path += (path.empty() ? "" : ".") + Shortened(frame.key, kShownLength);
            }
        }
        return path;
    }

  private:
    static constexpr std::size_t kMaxNesting = 32;

    struct Frame {
        bool array = false;
        std::size_t index = 0;
        // False from an object's opening until its first key, while there is no field to show.
        bool named = false;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    void Enter(bool array) {
        // Tested before the push: 32 open containers are accepted and the 33rd is refused.
        if (frames_.size() >= kMaxNesting) {
            // The path down to the innermost named field, without the run of [0]s below it.
            while (!frames_.empty() && frames_.back().array) {
                frames_.pop_back();
            }
            throw DataError(file_, Path(),
                            "is nested more than " + std::to_string(kMaxNesting) + " levels deep");
        }
        Frame frame;
        frame.array = array;
        frames_.push_back(std::move(frame));
    }

    void Key(std::string key) {
        Frame& frame = frames_.back();
        frame.named = true;
        // Set before the duplicate test, so that the path in its error already ends in the
        // repeated field. It is a copy because the key itself is moved into the set next.
        frame.key = key;
        if (!frame.keys.insert(std::move(key)).second) {
            throw DataError(file_, Path(), "is written twice in the same record");
        }
    }

    // Objects need no step, as their next key replaces the name. After the outermost value closes
    // there is no frame left to count in.
    void Next() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    std::string file_;
    std::vector<Frame> frames_;
};

}  // namespace

// The base class is initialised before the members, so Message reads file and path before they are
// moved from.
DataError::DataError(std::string file, std::string path, std::string reason)
    : std::runtime_error(Message(file, path, OneLine(reason))),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(OneLine(std::move(reason))) {}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The open fails alike for a missing file and an unreadable one; this tells them apart for
        // the message.
        const bool exists = std::filesystem::exists(file);
        throw DataError(file.string(), "", exists ? "cannot be read" : "file not found");
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParsePath where(file.string());
    auto watch = [&where](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        return where.On(event, parsed);
    };
    // A DataError thrown by the watcher passes through these handlers, since it is no nlohmann
    // exception. The two specific types must stay ahead of their base class, which would otherwise
    // catch them first.
    try {
        return nlohmann::json::parse(text.str(), watch);
    } catch (const nlohmann::json::parse_error& error) {
        throw SyntaxError(file.string(), error.what());
    } catch (const nlohmann::json::out_of_range&) {
        // The parser refuses such a number before reporting it as a value, so the path still
        // points at its place.
        throw DataError(file.string(), where.Path(),
                        "is a number too large to read (beyond about 1.8e308)");
    } catch (const nlohmann::json::exception& error) {
        throw DataError(file.string(), where.Path(), OneLine(error.what()));
    }
}

std::string ShortName(std::string_view name) {
    return Shortened(name, kShownLength);
}

std::string QuotedName(std::string_view name) {
    return "\"" + ShortName(name) + "\"";
}

// An absent bound accepts everything on its side, so a Limit with neither takes any ordinary
// number. At the bound itself `inclusive` decides: AtLeast(0) takes 0, GreaterThan(0) does not.
bool Limit::Accepts(double value) const {
    const bool aboveLower =
        !lower || (lower->inclusive ? value >= lower->value : value > lower->value);
    const bool belowUpper =
        !upper || (upper->inclusive ? value <= upper->value : value < upper->value);
    return aboveLower && belowUpper;
}

namespace {
// A named bound shows its name before its number: AtMost(8, "width") reads "at most width, 8".
std::string Worded(const Limit::Bound& bound, const char* inclusive, const char* exclusive) {
    const std::string value = FormatNumber(bound.value);
    return std::string(bound.inclusive ? inclusive : exclusive) + " " +
           (bound.name.empty() ? value : bound.name + ", " + value);
}
}  // namespace

std::string Limit::Expectation() const {
    // Between(0, 1) reads "from 0 to 1". An exclusive, named or absent bound needs the longer
    // form, such as "greater than 0 and at most 1".
    const bool plainRange = lower && upper && lower->inclusive && upper->inclusive &&
                            lower->name.empty() && upper->name.empty();
    if (plainRange) {
        return "from " + FormatNumber(lower->value) + " to " + FormatNumber(upper->value);
    }
    std::string words;
    if (lower) {
        words = Worded(*lower, "at least", "greater than");
    }
    if (upper) {
        words += (words.empty() ? "" : " and ") + Worded(*upper, "at most", "less than");
    }
    return words.empty() ? "any number" : words;
}

// The bounds are not intersected: where both limits set the same side, `other` wins, so
// AtLeast(5).And(AtLeast(2)) starts at 2.
Limit Limit::And(const Limit& other) const {
    Limit both = *this;
    both.lower = other.lower ? other.lower : lower;
    both.upper = other.upper ? other.upper : upper;
    return both;
}

Limit GreaterThan(double bound) {
    return Limit{Limit::Bound{bound, false, {}}, std::nullopt};
}
Limit AtLeast(double bound) {
    return Limit{Limit::Bound{bound, true, {}}, std::nullopt};
}
Limit LessThan(double bound) {
    return Limit{std::nullopt, Limit::Bound{bound, false, {}}};
}
Limit AtMost(double bound, std::string boundName) {
    return Limit{std::nullopt, Limit::Bound{bound, true, std::move(boundName)}};
}
Limit Between(double low, double high) {
    return AtLeast(low).And(AtMost(high));
}

DataReader::DataReader(std::filesystem::path file, const nlohmann::json& value, std::string path)
    : file_(std::move(file)), value_(&value), path_(std::move(path)) {
    if (!value.is_object()) {
        throw DataError(file_.string(), path_, "must be an object" + Got(value));
    }
}

std::string DataReader::PathOf(std::string_view key) const {
    const std::string shown = Shortened(key, kShownLength);
    return path_.empty() ? shown : path_ + "." + shown;
}

// Never returns. The callers count on that: Required dereferences its pointer right after the null
// test, and the To functions convert without checking the type again.
void DataReader::Fail(std::string_view key, const std::string& reason) const {
    throw DataError(file_.string(), PathOf(key), reason);
}

// The key is recorded even when the field is absent, so that the list of known fields also names
// optional ones the file leaves out; reading a field twice adds it once. A field holding null
// counts as present, so it fails its type check instead of taking the fallback.
const nlohmann::json* DataReader::Optional(std::string_view key) const {
    if (std::find(knownFields_.begin(), knownFields_.end(), key) == knownFields_.end()) {
        knownFields_.emplace_back(key);
    }
    const auto found = value_->find(key);
    return found == value_->end() ? nullptr : &*found;
}

const nlohmann::json& DataReader::Required(std::string_view key) const {
    const nlohmann::json* value = Optional(key);
    if (value == nullptr) {
        Fail(key, "missing required field");
    }
    return *value;
}

float DataReader::ToFloat(std::string_view key, const nlohmann::json& value,
                          const Limit& limit) const {
    if (!value.is_number()) {
        Fail(key, "must be a number" + Got(value));
    }
    const double number = value.get<double>();
    // Must come before the cast: converting a double outside float's range is undefined behaviour.
    // 1e39 stops here.
    if (std::abs(number) > FLT_MAX) {
        Fail(key, "is too large" + Got(value));
    }
    // The limit holds for the value the game keeps: 5e-324 is above 0, but its float is 0.
    const float stored = static_cast<float>(number);
    if (!limit.Accepts(stored)) {
        Fail(key, "must be " + limit.Expectation() + Got(value));
    }
    return stored;
}

std::int32_t DataReader::ToInt(std::string_view key, const nlohmann::json& value,
                               const Limit& limit) const {
    using Limits = std::numeric_limits<std::int32_t>;
    // nlohmann goes by how the number is written: 3.0 and 1e3 are stored as floating point and
    // refused, whole though they are.
    if (!value.is_number_integer()) {
        Fail(key, "must be a whole number" + Got(value));
    }
    // Parsed integers are stored unsigned unless negative, and each kind is compared in its own
    // 64-bit type. 3000000000 fails the first test and -3000000000 the second, where narrowing
    // first could have wrapped either into range.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{Limits::max()}
                          : value.get<std::int64_t>() >= Limits::min() &&
                                value.get<std::int64_t>() <= Limits::max();
    if (!fits) {
        Fail(key, "is too large for a 32-bit number" + Got(value));
    }
    const auto number = static_cast<std::int32_t>(value.get<std::int64_t>());
    if (!limit.Accepts(number)) {
        Fail(key, "must be " + limit.Expectation() + Got(value));
    }
    return number;
}

bool DataReader::ToBool(std::string_view key, const nlohmann::json& value) const {
    if (!value.is_boolean()) {
        Fail(key, "must be true or false" + Got(value));
    }
    return value.get<bool>();
}

std::string DataReader::ToString(std::string_view key, const nlohmann::json& value,
                                 std::size_t maxLength) const {
    if (!value.is_string()) {
        Fail(key, "must be a string" + Got(value));
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > maxLength) {
        Fail(key, "must be at most " + std::to_string(maxLength) + " characters long (got " +
                      std::to_string(text.size()) + ": " + Shown(value) + ")");
    }
    return text;
}

Vec3 DataReader::ToVec3(std::string_view key, const nlohmann::json& value,
                        const Limit& limit) const {
    const bool numbers = value.is_array() && value.size() == 3 &&
                         std::all_of(value.begin(), value.end(),
                                     [](const nlohmann::json& item) { return item.is_number(); });
    if (!numbers) {
        Fail(key, "must be an array of three numbers [x, y, z]" + Got(value));
    }
    float xyz[3];
    // Each number is read under its own name, such as "position[1]", so an error points at the
    // component at fault.
    for (std::size_t i = 0; i < 3; ++i) {
        xyz[i] = ToFloat(std::string(key) + "[" + std::to_string(i) + "]", value[i], limit);
    }
    return {xyz[0], xyz[1], xyz[2]};
}

// The result is a position in `names`, so whoever maps it to a value depends on the order of that
// list.
std::size_t DataReader::NameIndex(std::string_view key, const nlohmann::json& value,
                                  std::span<const std::string_view> names) const {
    if (!value.is_string()) {
        Fail(key, "must be one of the names " + Joined(names) + Got(value));
    }
    const auto found = std::find(names.begin(), names.end(), value.get<std::string>());
    if (found == names.end()) {
        Fail(key, "unknown name " + Shown(value) + " (valid names: " + Joined(names) + ")");
    }
    return static_cast<std::size_t>(found - names.begin());
}

float DataReader::Float(std::string_view key, const Limit& limit) const {
    return ToFloat(key, Required(key), limit);
}

// The fallback stands in for an absent field only and is returned without being held to the limit.
// A field that is present but wrong still throws; the other Or getters work the same way.
float DataReader::FloatOr(std::string_view key, float fallback, const Limit& limit) const {
    const nlohmann::json* value = Optional(key);
    return value ? ToFloat(key, *value, limit) : fallback;
}

std::int32_t DataReader::Int(std::string_view key, const Limit& limit) const {
    return ToInt(key, Required(key), limit);
}

std::int32_t DataReader::IntOr(std::string_view key, std::int32_t fallback,
                               const Limit& limit) const {
    const nlohmann::json* value = Optional(key);
    return value ? ToInt(key, *value, limit) : fallback;
}

bool DataReader::Bool(std::string_view key) const {
    return ToBool(key, Required(key));
}

bool DataReader::BoolOr(std::string_view key, bool fallback) const {
    const nlohmann::json* value = Optional(key);
    return value ? ToBool(key, *value) : fallback;
}

std::string DataReader::String(std::string_view key, std::size_t maxLength) const {
    return ToString(key, Required(key), maxLength);
}

std::string DataReader::StringOr(std::string_view key, const std::string& fallback,
                                 std::size_t maxLength) const {
    const nlohmann::json* value = Optional(key);
    return value ? ToString(key, *value, maxLength) : fallback;
}

std::vector<std::string> DataReader::Strings(std::string_view key, std::size_t minCount,
                                             std::size_t maxLength) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_array()) {
        Fail(key, "must be an array of strings" + Got(value));
    }
    // A minimum of 0 accepts an empty array, though the field itself must still be there.
    if (value.size() < minCount) {
        Fail(key, TooFew(minCount, value.size()));
    }
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < value.size(); ++i) {
        strings.push_back(
            ToString(std::string(key) + "[" + std::to_string(i) + "]", value[i], maxLength));
    }
    return strings;
}

Vec3 DataReader::Vector3(std::string_view key, const Limit& limit) const {
    return ToVec3(key, Required(key), limit);
}

Vec3 DataReader::Vector3Or(std::string_view key, Vec3 fallback, const Limit& limit) const {
    const nlohmann::json* value = Optional(key);
    return value ? ToVec3(key, *value, limit) : fallback;
}

Rgba DataReader::Color(std::string_view key) const {
    const nlohmann::json& value = Required(key);
    const bool numbers = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                         std::all_of(value.begin(), value.end(),
                                     [](const nlohmann::json& item) { return item.is_number(); });
    if (!numbers) {
        Fail(key, "must be [r, g, b] or [r, g, b, a]" + Got(value));
    }
    // With three numbers the alpha keeps its 1, fully opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        channels[i] =
            ToFloat(std::string(key) + "[" + std::to_string(i) + "]", value[i], AtLeast(0));
        // Tested on the stored float, as the lower limit is: 1.00000001 rounds to 1 and passes,
        // while 1.5 is refused.
        if (channels[i] > 1) {
            Fail(std::string(key) + "[" + std::to_string(i) + "]",
                 "must be at most 1 (got " + value[i].dump() + ")");
        }
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// The child starts with no known fields of its own, so checking the parent for unknown fields does
// not look inside it; the child needs its own call.
DataReader DataReader::Object(std::string_view key) const {
    return DataReader(file_, Required(key), PathOf(key));
}

std::vector<DataReader> DataReader::Objects(std::string_view key, std::size_t minCount) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_array()) {
        Fail(key, "must be an array of objects" + Got(value));
    }
    if (value.size() < minCount) {
        Fail(key, TooFew(minCount, value.size()));
    }
    std::vector<DataReader> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An element that is not an object is refused by the constructor, under a path such as
        // "levels[2]".
        items.emplace_back(file_, value[i], PathOf(key) + "[" + std::to_string(i) + "]");
    }
    return items;
}

// Catches a misspelt optional field, which would otherwise quietly take its fallback. It stops at
// the first unknown one and lists the known fields in the order they were first asked for.
void DataReader::RejectUnknownFields() const {
    for (const auto& [key, item] : value_->items()) {
        if (std::find(knownFields_.begin(), knownFields_.end(), key) == knownFields_.end()) {
            std::vector<std::string_view> known(knownFields_.begin(), knownFields_.end());
            Fail(key, "unknown field (fields of this record: " + Joined(known) + ")");
        }
    }
}

}  // namespace platform
