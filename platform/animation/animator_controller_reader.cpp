/*
 * Builds an AnimatorController from JSON, stopping at the first fault and reporting it through the
 * reader of the node at hand. Read sets the order: parameters, then states with their events and
 * curves, then the default state and the transitions. parameters_ and stateNames_ fill up along
 * the way, so that later steps can spot duplicates and turn names into indexes. A Node pairs a
 * DataReader, which reads values and reports errors, with the raw JSON, which shows whether an
 * optional key was written. RejectUnknownFields has to follow the reads of an object's fields,
 * since a field not yet asked for counts as unknown.
 */
#include "platform/animation/animator_controller_reader.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kKindNames = {"trigger", "int", "bool", "float"};

// A stream prints at most six significant digits by default and drops trailing zeros, so a message
// says 0.5 where std::to_string would give 0.500000.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The separator is added only once the list has text: "idle" and "run" give "idle, run".
std::string Joined(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

std::string Indexed(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

// A time in a clip: from 0 to the clip's length.
float ClipTime(const DataReader& reader, std::string_view key, float length) {
    const float time = reader.Float(key, AtLeast(0));
    if (time > length) {
        reader.Fail(key, "must be at most the state's length, " + Number(length) + " (got " +
                             Number(time) + ")");
    }
    return time;
}

// Every key of a curve sets the same values, so the path between two keys is always defined.
void RequireSameValues(const DataReader& key, std::string_view value, bool here, bool inFirst) {
    // A mismatch either way is refused: a key may neither add a value that keys[0] lacks nor leave
    // out one that it has.
    if (here != inFirst) {
        key.Fail(value, std::string(here ? "is set although keys[0] sets none"
                                         : "missing although keys[0] sets one") +
                            " (every key of a curve sets the same values)");
    }
}

void RequireSameValuesAsFirst(const DataReader& reader, const CurveKey& key,
                              const CurveKey& first) {
    RequireSameValues(reader, "position", key.position.has_value(), first.position.has_value());
    RequireSameValues(reader, "rotation", key.rotation.has_value(), first.rotation.has_value());
    RequireSameValues(reader, "scale", key.scale.has_value(), first.scale.has_value());
    RequireSameValues(reader, "color", key.color.has_value(), first.color.has_value());
    RequireSameValues(reader, "alpha", key.alpha.has_value(), first.alpha.has_value());
    RequireSameValues(reader, "active", key.active.has_value(), first.active.has_value());
}

// A share from 0 to 1: an alpha, a colour channel.
void RequireFraction(const DataReader& reader, std::string_view key, float value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(value >= 0 && value <= 1)) {
        reader.Fail(key, "must be from 0 to 1 (got " + Number(value) + ")");
    }
}

// A number for the same size on every axis, or [x, y, z].
Vec3 ReadScale(const DataReader& reader, const nlohmann::json& value) {
    // The raw JSON only picks the form. The value itself is read through the reader, so that
    // "scale" counts as a known field.
    return value.is_number() ? Vec3::One() * reader.Float("scale") : reader.Vector3("scale");
}

std::string Name(const DataReader& reader, std::string_view key) {
    std::string name = reader.String(key);
    if (name.empty()) {
        reader.Fail(key, "must not be empty");
    }
    return name;
}

}  // namespace

AnimatorControllerReader::AnimatorControllerReader(std::filesystem::path file,
                                                   const nlohmann::json& json)
    : file_(std::move(file)), json_(json) {}

// Both lists come from the same JSON array, so index i means the same element in each.
std::vector<AnimatorControllerReader::Node> AnimatorControllerReader::Children(
    const Node& node, std::string_view key, std::size_t minCount) const {
    std::vector<DataReader> readers = node.reader.Objects(key, minCount);
    const nlohmann::json& list = node.json.at(std::string(key));
    std::vector<Node> children;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        children.push_back({readers[i], list[i]});
    }
    return children;
}

// A missing key gives no children, and an empty list is accepted too. A key that is present still
// goes through Children.
std::vector<AnimatorControllerReader::Node> AnimatorControllerReader::OptionalChildren(
    const Node& node, std::string_view key) const {
    if (!node.json.contains(key)) {
        return {};
    }
    return Children(node, key, 0);
}

// Call this once per reader: it moves parameters_ into the controller and leaves stateNames_
// filled, so a second call would refuse the first state as declared twice.
std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read() {
    const Node root{DataReader(file_, json_), json_};
    for (const Node& node : OptionalChildren(root, "parameters")) {
        parameters_.push_back(ReadParameter(node));
    }
    std::vector<AnimatorState> states;
    for (const Node& node : Children(root, "states", 1)) {
        states.push_back(ReadState(node));
        // Grows in step with `states`, so an index into one is an index into the other. Adding the
        // name only after ReadState keeps a state from clashing with itself.
        stateNames_.push_back(states.back().name);
    }
    const std::size_t defaultState = StateIndex(root, "defaultState");
    std::vector<AnimatorTransition> anyState;
    // Transitions wait until all states are read, so one may lead to a state listed further down.
    for (const Node& node : OptionalChildren(root, "transitions")) {
        ReadTransition(node, states, anyState);
    }
    root.reader.RejectUnknownFields();
    return std::make_shared<const AnimatorController>(file_.stem().string(), std::move(parameters_),
                                                      std::move(states), defaultState,
                                                      std::move(anyState));
}

AnimatorParameter AnimatorControllerReader::ReadParameter(const Node& node) const {
    const DataReader& r = node.reader;
    AnimatorParameter p;
    p.name = Name(r, "name");
    const bool taken = std::any_of(parameters_.begin(), parameters_.end(),
                                   [&](const AnimatorParameter& q) { return q.name == p.name; });
    if (taken) {
        r.Fail("name", "parameter " + QuotedName(p.name) + " is declared twice");
    }
    p.kind = r.Enum<AnimatorParameterKind>("type", kKindNames);
    // A trigger has no default: asking for none makes a written one an unknown field.
    if (p.kind == AnimatorParameterKind::Int) {
        p.initial.integer = r.IntOr("default", 0);
    } else if (p.kind == AnimatorParameterKind::Bool) {
        p.initial.flag = r.BoolOr("default", false);
    } else if (p.kind == AnimatorParameterKind::Float) {
        p.initial.number = r.FloatOr("default", 0);
    }
    r.RejectUnknownFields();
    return p;
}

AnimatorState AnimatorControllerReader::ReadState(const Node& node) const {
    const DataReader& r = node.reader;
    AnimatorState state;
    state.name = Name(r, "name");
    if (state.name == AnimatorController::kAnyState) {
        r.Fail("name", QuotedName(state.name) + " is kept for transitions from any state");
    }
    if (std::find(stateNames_.begin(), stateNames_.end(), state.name) != stateNames_.end()) {
        r.Fail("name", "state " + QuotedName(state.name) + " is declared twice");
    }
    // Read before the events and curves, because their times are checked against it.
    state.length = r.Float("length", AtLeast(0.01));
    state.loop = r.BoolOr("loop", false);
    state.speed = r.FloatOr("speed", 1, GreaterThan(0));
    state.events = ReadEvents(node, state.length);
    for (const Node& curve : OptionalChildren(node, "curves")) {
        state.curves.push_back(ReadCurve(curve, state.length));
    }
    r.RejectUnknownFields();
    return state;
}

// Times may repeat: the stable sort keeps events of equal time in file order, so "a" at 0.5, "b"
// at 0.2 and "c" at 0.5 become b, a, c.
std::vector<ClipEvent> AnimatorControllerReader::ReadEvents(const Node& state, float length) const {
    std::vector<ClipEvent> events;
    for (const Node& node : OptionalChildren(state, "events")) {
        events.push_back({ClipTime(node.reader, "time", length), Name(node.reader, "call")});
        node.reader.RejectUnknownFields();
    }
    // Designers may list them in any order; they fire in time order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return events;
}

// Keys, unlike events, are not sorted: each must be strictly later than the one before, so times
// 0, 0.5, 0.5 fail at the third key. The first key need not be at 0, nor the last at the clip's
// length.
ClipCurve AnimatorControllerReader::ReadCurve(const Node& node, float length) const {
    std::string object = Name(node.reader, "object");
    std::vector<CurveKey> keys;
    const std::vector<Node> keyNodes = Children(node, "keys", 1);
    for (const Node& keyNode : keyNodes) {
        CurveKey key = ReadKey(keyNode, length);
        if (!keys.empty() && key.time <= keys.back().time) {
            keyNode.reader.Fail("time", "must be later than the previous key's, " +
                                            Number(keys.back().time) + " (got " + Number(key.time) +
                                            ")");
        }
        // Comparing with the first key alone is enough: keys that all match it also match one
        // another.
        if (!keys.empty()) {
            RequireSameValuesAsFirst(keyNode.reader, key, keys[0]);
        }
        keys.push_back(key);
    }
    node.reader.RejectUnknownFields();
    return ClipCurve(std::move(object), std::move(keys));
}

// A value that is not written leaves its optional empty, which keeps "not set" apart from a
// written value such as an alpha of 0.
CurveKey AnimatorControllerReader::ReadKey(const Node& node, float length) const {
    const DataReader& r = node.reader;
    CurveKey key;
    key.time = ClipTime(r, "time", length);
    if (node.json.contains("position")) {
        key.position = r.Vector3("position");
    }
    if (node.json.contains("rotation")) {
        key.rotation = Quat::Euler(r.Vector3("rotation"));
    }
    if (node.json.contains("scale")) {
        key.scale = ReadScale(r, node.json.at("scale"));
    }
    if (node.json.contains("color")) {
        key.color = r.Color("color");
    }
    if (node.json.contains("alpha")) {
        key.alpha = r.Float("alpha");
        RequireFraction(r, "alpha", *key.alpha);
    }
    if (node.json.contains("active")) {
        key.active = r.Bool("active");
    }
    // A misspelt value is named as such rather than as a key with nothing to set.
    r.RejectUnknownFields();
    // These test whether a value was written, not what it is: `active` set to false is enough for
    // a valid key.
    if (!key.position && !key.rotation && !key.scale && !key.color && !key.alpha && !key.active) {
        r.Fail("position",
               "a key needs at least one of position, rotation, scale, color, alpha, active");
    }
    return key;
}

std::size_t AnimatorControllerReader::StateIndex(const Node& node, std::string_view key) const {
    const std::string name = node.reader.String(key);
    const auto found = std::find(stateNames_.begin(), stateNames_.end(), name);
    if (found == stateNames_.end()) {
        // Fail must not return here: past it, the end iterator would give an index one beyond the
        // last state.
        node.reader.Fail(
            key, "unknown state " + QuotedName(name) + " (states: " + Joined(stateNames_) + ")");
    }
    return static_cast<std::size_t>(found - stateNames_.begin());
}

// Appends the finished transition to its source state's list or to `anyState`, so both keep file
// order. `states` must already hold the states that stateNames_ lists, because `from` indexes it
// directly.
void AnimatorControllerReader::ReadTransition(const Node& node, std::vector<AnimatorState>& states,
                                              std::vector<AnimatorTransition>& anyState) const {
    const DataReader& r = node.reader;
    const bool fromAny = r.String("from") == AnimatorController::kAnyState;
    // The 0 is only a filler: a transition from any state does not use `from`.
    const std::size_t from = fromAny ? 0 : StateIndex(node, "from");
    AnimatorTransition transition;
    transition.target = StateIndex(node, "to");
    transition.conditions = ReadConditions(node);
    if (node.json.contains("exitTime")) {
        transition.exitTime = r.Float("exitTime", AtLeast(0));
    }
    transition.blend = r.FloatOr("blend", 0, AtLeast(0));
    r.RejectUnknownFields();
    if (!fromAny) {
        states[from].transitions.push_back(std::move(transition));
        return;
    }
    // Tests whether an exit time was written, so even 0 is refused.
    if (transition.exitTime) {
        r.Fail("exitTime", "a transition from any state cannot wait for an exit time");
    }
    // One trigger among the conditions is enough: "serve" with "speedForward > 0.5" passes,
    // "speedForward > 0.5" alone does not. any_of gives false for an empty list, so a missing
    // "when" is refused too.
    const bool hasTrigger =
        std::any_of(transition.conditions.begin(), transition.conditions.end(),
                    [&](const AnimatorCondition& c) {
                        return parameters_[c.parameter].kind == AnimatorParameterKind::Trigger;
                    });
    if (!hasTrigger) {
        r.Fail("when",
               "a transition from any state needs a trigger, or it would restart its state "
               "every frame");
    }
    anyState.push_back(std::move(transition));
}

// A missing "when" gives an empty list. The parsed conditions hold indexes into parameters_, so
// that list must be complete by now and keep its order afterwards.
std::vector<AnimatorCondition> AnimatorControllerReader::ReadConditions(const Node& node) const {
    std::vector<AnimatorCondition> conditions;
    if (!node.json.contains("when")) {
        return conditions;
    }
    const std::vector<std::string> phrases = node.reader.Strings("when");
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        try {
            conditions.push_back(AnimatorCondition::Parse(phrases[i], parameters_));
        } catch (const std::invalid_argument& error) {
            // Parse knows the phrase but not its place in the file, so its reason is reported
            // again with the path added: a fault in the second phrase is reported at when[1].
            node.reader.Fail(Indexed("when", i), error.what());
        }
    }
    return conditions;
}

}  // namespace platform
