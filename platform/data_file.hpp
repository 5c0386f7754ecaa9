#pragma once
// Designer data files: reading a JSON asset and checking every field of it before gameplay code
// sees it, so that a bad value is refused at load time with a message that names the file, the
// field and the reason, instead of surfacing later as odd behaviour in a match.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.hpp"

namespace platform {

// A data file the game refuses to load. what() reads as one line: "file: path: reason".
class DataError : public std::runtime_error {
  public:
    // `path` is the field's JSON path ("opponents[2].speed"), the line and column of a syntax
    // error ("line 3, column 7"), or empty when the file as a whole is at fault.
    DataError(std::string file, std::string path, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string path_;
    std::string reason_;
};

// Reads and parses a JSON file. A missing file, a syntax error, a number beyond double range, a
// field written twice in one record and values nested more than 32 deep become a DataError.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// A name from a data file as messages show it: at most 40 characters, so that one line stays one
// line whatever the designer wrote.
std::string ShortName(std::string_view name);
// The same name in double quotes, as messages name what the designer wrote.
std::string QuotedName(std::string_view name);

// The range a number read from a data file must lie in, worded for the error message: a lower
// bound, an upper bound, or both.
struct Limit {
    struct Bound {
        double value = 0;
        bool inclusive = true;
        // Names the bound when it is another field's value ("gravity"), so the message says why.
        std::string name;
    };

    std::optional<Bound> lower;
    std::optional<Bound> upper;

    bool Accepts(double value) const;
    // "greater than 0", "at most gravity, -20", "from 0.1 to 10".
    std::string Expectation() const;
    // This limit with the other's bounds in place of its own where the other has them:
    // GreaterThan(0).And(AtMost(10)).
    Limit And(const Limit& other) const;
};

Limit GreaterThan(double bound);
Limit AtLeast(double bound);
Limit LessThan(double bound);
Limit AtMost(double bound, std::string boundName = {});
// From `low` to `high`, both included.
Limit Between(double low, double high);

// The longest name a designer gives to a thing (an id, a display name, a picture, a template):
// long enough for any real name, short enough to stay a valid file name and one line of a message.
inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// Walks one JSON object of a data file and reads its fields by type, keeping the path of each
// field for the error message, so that a record's loader is a short list of its fields. The
// JSON value must outlive the reader.
class DataReader {
  public:
    // `value` must be an object; `path` is where it sits in the file (empty at the top level).
    DataReader(std::filesystem::path file, const nlohmann::json& value, std::string path = {});

    const std::filesystem::path& file() const { return file_; }
    const std::string& path() const { return path_; }
    // The path of one of this object's fields, as error messages show it.
    std::string PathOf(std::string_view key) const;

    // Required fields fail when absent; the ...Or forms return `fallback` instead.
    float Float(std::string_view key, const Limit& limit = {}) const;
    float FloatOr(std::string_view key, float fallback, const Limit& limit = {}) const;
    std::int32_t Int(std::string_view key, const Limit& limit = {}) const;
    std::int32_t IntOr(std::string_view key, std::int32_t fallback, const Limit& limit = {}) const;
    bool Bool(std::string_view key) const;
    bool BoolOr(std::string_view key, bool fallback) const;
    // A string longer than `maxLength` bytes is refused.
    std::string String(std::string_view key, std::size_t maxLength = kAnyLength) const;
    std::string StringOr(std::string_view key, const std::string& fallback,
                         std::size_t maxLength = kAnyLength) const;
    std::vector<std::string> Strings(std::string_view key, std::size_t minCount = 0,
                                     std::size_t maxLength = kAnyLength) const;
    // Written as [x, y, z]; the limit holds for each of the three.
    Vec3 Vector3(std::string_view key, const Limit& limit = {}) const;
    Vec3 Vector3Or(std::string_view key, Vec3 fallback, const Limit& limit = {}) const;
    // Written as [r, g, b] (opaque) or [r, g, b, a], each from 0 to 1.
    Rgba Color(std::string_view key) const;

    // Enumerations are written by name so designers can read them; `names` lists the names in
    // value order, starting at 0.
    template <class E>
    E Enum(std::string_view key, std::span<const std::string_view> names) const {
        return static_cast<E>(NameIndex(key, Required(key), names));
    }
    template <class E>
    E EnumOr(std::string_view key, E fallback, std::span<const std::string_view> names) const {
        const nlohmann::json* value = Optional(key);
        return value ? static_cast<E>(NameIndex(key, *value, names)) : fallback;
    }

    DataReader Object(std::string_view key) const;
    std::vector<DataReader> Objects(std::string_view key, std::size_t minCount = 0) const;

    // Fails on a field that no getter has asked for: most often a misspelt name, which would
    // otherwise silently leave the record's default in place.
    void RejectUnknownFields() const;

    // Refuses the file at one of this object's fields, for checks that involve several fields.
    [[noreturn]] void Fail(std::string_view key, const std::string& reason) const;

  private:
    const nlohmann::json& Required(std::string_view key) const;
    const nlohmann::json* Optional(std::string_view key) const;
    float ToFloat(std::string_view key, const nlohmann::json& value, const Limit& limit) const;
    std::int32_t ToInt(std::string_view key, const nlohmann::json& value, const Limit& limit) const;
    bool ToBool(std::string_view key, const nlohmann::json& value) const;
    std::string ToString(std::string_view key, const nlohmann::json& value,
                         std::size_t maxLength) const;
    Vec3 ToVec3(std::string_view key, const nlohmann::json& value, const Limit& limit) const;
    std::size_t NameIndex(std::string_view key, const nlohmann::json& value,
                          std::span<const std::string_view> names) const;

    std::filesystem::path file_;
    const nlohmann::json* value_;
    std::string path_;
    // Every field a getter asked for, in order, for RejectUnknownFields and its message.
    mutable std::vector<std::string> knownFields_;
};

}  // namespace platform
