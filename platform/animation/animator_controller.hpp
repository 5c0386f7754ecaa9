#pragma once
// The animation set-up of a character (or of any animated object): its parameters, its states
// and clips, and the transitions between them. Designers write it as a JSON file; one asset is
// shared by every Animator that plays it and never changes once loaded.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_parameter.hpp"
#include "platform/animation/animator_state.hpp"
#include "platform/animation/animator_transition.hpp"

namespace platform {

class AnimatorController {
  public:
    // The word a transition's "from" uses for "whatever state is playing".
    static constexpr std::string_view kAnyState = "any";

    // Reads and checks a controller file; a bad file throws DataError naming the file, the JSON
    // path and the reason.
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file);
    // The same from JSON already read; `file` names the source in error messages.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json,
                                                              const std::filesystem::path& file);

    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorState> states, std::size_t defaultState,
                       std::vector<AnimatorTransition> anyStateTransitions);

    // The file's name without its folder and extension ("character").
    const std::string& name() const { return name_; }
    std::span<const AnimatorParameter> parameters() const { return parameters_; }
    std::span<const AnimatorState> states() const { return states_; }
    const AnimatorState& state(std::size_t index) const { return states_[index]; }
    std::size_t defaultState() const { return defaultState_; }
    // Tried before the playing state's own transitions, in order.
    std::span<const AnimatorTransition> anyStateTransitions() const { return anyState_; }

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindState(std::string_view name) const;

  private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::size_t defaultState_;
    std::vector<AnimatorTransition> anyState_;
};

}  // namespace platform
