#pragma once
// Plays an animation controller on a scene object: gameplay code sets the controller's
// parameters, the state machine follows its transitions, clip events call the object's entry
// points, clip curves move, size, tint, fade and switch its children. It runs on game time, so slow
// motion slows it and a time scale of 0 stops it. Deactivating the object (or disabling the
// component) and activating it again restarts it from the default state with every parameter back
// at its default.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.hpp"
#include "platform/component.hpp"

namespace platform {

class Animator : public Component {
  public:
    // The skeleton binding the renderer poses this controller's clips on; copied with it.
    std::string avatar;

    // A different controller restarts from its default state with its own parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A trigger stays set until a transition that waits for it is taken. A name the controller
    // does not have (or of another kind) logs a warning once and does nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    bool IsTriggerSet(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // The value of the float parameter at `index` in the controller's list, for a caller that
    // found it once (AnimatorController::FindParameter) instead of by name every frame.
    float FloatAt(std::size_t index) const { return values_[index].number; }

    // Jumps to a state, from the start of its clip.
    void Play(std::string_view stateName);
    // Empty while there is no controller.
    const std::string& currentStateName() const;
    // Clips' worth the state has played since it was entered: 0.5 halfway through the first
    // pass, 2.25 a quarter into a looping clip's third pass.
    float normalizedTime() const;
    // Seconds into the clip's current pass (a one-shot clip holds at its end), for posing.
    float clipTime() const;

    // Plays on by `deltaTime` seconds of game time; the animation system calls it each frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ExitDue {
        const AnimatorTransition* transition;
        double moment;  // clip seconds at which it is taken
    };
    // The ways out whose conditions hold, in the order they are tried: those from any state,
    // then the state's own. Worked out again only after a change that can open or close one.
    struct Open {
        std::uint64_t at = ~std::uint64_t{0};  // the value of changes_ they were worked out at
        std::vector<const AnimatorTransition*> anyState, own;
    };

    const AnimatorState& current() const { return controller_->state(state_); }
    void Restart();
    void Enter(std::size_t state);
    void Take(const AnimatorTransition& transition);
    std::optional<ExitDue> NextExit(double until) const;
    const Open& OpenTransitions() const;
    const AnimatorTransition* ReadyTransition() const;
    // Which conditions of the ways out of the state playing read each parameter, so that a
    // value that turns none of them leaves the open ways out as they were.
    void Watch();
    void Assign(std::size_t parameter, const AnimatorValue& value);
    void TakeReadyTransitions(int& taken);
    bool PlayTo(double until);
    void Dispatch(const ClipEvent& event);
    void ApplyCurves();
    // The objects the state's curves move, found by name below this object; kept until the
    // state or the hierarchy changes.
    const std::vector<SceneObject*>& CurveTargets();
    void ApplyCurve(const ClipCurve& curve, SceneObject& child, float time);
    // Calls `change` with the colour of every picture and text on the object.
    template <class Change>
    static void ForEachGraphic(SceneObject& object, Change change);
    // The parameter's index, or none (with a warning once) when there is no such parameter.
    std::optional<std::size_t> Find(std::string_view name, AnimatorParameterKind kind) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimatorValue> values_;
    std::size_t state_ = 0;
    double played_ = 0;  // clip seconds played in this state, over every pass
    bool fresh_ = true;  // nothing played since the state was entered: its start is still due
    std::uint64_t entries_ = 0;  // counts state changes, so a change by an event is noticed
    // Counts state changes and changes of parameters that turn a condition of the state's ways
    // out.
    std::uint64_t changes_ = 0;
    std::vector<std::vector<const AnimatorCondition*>> watchers_;  // by parameter index
    mutable Open open_;
    std::vector<SceneObject*> curveTargets_;
    std::uint64_t targetsEntry_ = 0, targetsHierarchy_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
