/*
 * Builds a controller by handing JSON to an AnimatorControllerReader, which does the checking, and
 * then answers lookups by name with indexes into the stored lists.
 */
#include "platform/animation/animator_controller.hpp"

#include <algorithm>

#include "platform/animation/animator_controller_reader.hpp"
#include "platform/data_file.hpp"

namespace platform {
namespace {

// A linear scan for the first item with exactly this name; no match gives nullopt. The index is
// the item's place in the list, the same number state() takes.
template <class Named>
std::optional<std::size_t> IndexOf(const std::vector<Named>& items, std::string_view name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Named& i) { return i.name == name; });
    if (found == items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - items.begin());
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(
    const std::filesystem::path& file) {
    return FromJson(ReadJsonFile(file), file);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(
    const nlohmann::json& json, const std::filesystem::path& file) {
    return AnimatorControllerReader(file, json).Read();
}

// Stores what it is given without checking: `defaultState` and each transition's target must
// already be valid indexes into `states`. The reader ensures this by resolving them from state
// names.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states, std::size_t defaultState,
                                       std::vector<AnimatorTransition> anyStateTransitions)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      states_(std::move(states)),
      defaultState_(defaultState),
      anyState_(std::move(anyStateTransitions)) {}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexOf(parameters_, name);
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    return IndexOf(states_, name);
}

}  // namespace platform
