/*
 * Plays the states of a controller on one object: it moves time forward, fires clip events, poses
 * the children from curves and changes state when a transition's conditions hold. Callers set
 * parameters by name, and Advance then plays the frame in pieces, each ending at an exit moment or
 * at the frame's end. Two counters tie the parts together: entries_ grows whenever a state is
 * entered or playback restarts, so running loops and cached curve targets notice they are out of
 * date, and changes_ grows when the set of open transitions may differ. Values, watchers and the
 * current state belong to the present controller, so replacing it restarts everything.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animation_system.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/widgets.hpp"

namespace platform {
namespace {

// Bounds the state changes of one frame, so transitions that lead round in a circle without
// waiting for anything cannot hang the game.
constexpr int kMaxTransitionsPerFrame = 8;

// currentStateName() returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoState;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string_view Article(AnimatorParameterKind kind) {
    return kind == AnimatorParameterKind::Int ? "an " : "a ";
}

}  // namespace

// Setting the controller already in use changes nothing, so the state and parameters survive. A
// different one resets both, and clears the record of warnings because those were about the old
// controller's names.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) {
        return;
    }
    controller_ = std::move(controller);
    warned_.clear();
    Restart();
}

// Each activation starts from the default state with initial parameter values, so anything set
// while the animator was off is lost.
void Animator::OnEnable() {
    Restart();
    engine().animation().Add(*this);
}

void Animator::OnDisable() {
    engine().animation().Remove(*this);
}

// Counting the entry even without a controller lets a PlayTo in progress see that its state is
// gone. The values are filled before Enter, because Watch sizes its lists from them.
void Animator::Restart() {
    ++entries_;
    values_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters()) {
        values_.push_back(p.initial);
    }
    Enter(controller_->defaultState());
}

// Gives the index of a parameter only if it exists with the requested kind; otherwise setters do
// nothing and getters return false or zero. The three failures share one warning key, so a name is
// reported once per controller even if it fails in several ways.
std::optional<std::size_t> Animator::Find(std::string_view name, AnimatorParameterKind kind) const {
    if (!controller_) {
        WarnOnce("parameter " + std::string(name),
                 "Animator has no controller; parameter " + Quoted(name) + " is ignored");
        return std::nullopt;
    }
    const std::optional<std::size_t> index = controller_->FindParameter(name);
    if (!index) {
        WarnOnce("parameter " + std::string(name), "Animator parameter " + Quoted(name) +
                                                       " does not exist in controller " +
                                                       Quoted(controller_->name()));
        return std::nullopt;
    }
    const AnimatorParameterKind actual = controller_->parameters()[*index].kind;
    if (actual != kind) {
        WarnOnce("parameter " + std::string(name),
                 "Animator parameter " + Quoted(name) + " is " + std::string(Article(actual)) +
                     std::string(AnimatorParameter::KindName(actual)) + ", not " +
                     std::string(Article(kind)) + std::string(AnimatorParameter::KindName(kind)));
        return std::nullopt;
    }
    return index;
}

// Stores a value and marks the open transitions as outdated only if some watched condition changes
// its answer. A parameter set every frame to values that flip no condition therefore costs no new
// search. Every change to values_ must come through here or be followed by Watch.
void Animator::Assign(std::size_t parameter, const AnimatorValue& value) {
    const AnimatorValue before = values_[parameter];
    values_[parameter] = value;
    if (before == value) {
        return;
    }
    for (const AnimatorCondition* condition : watchers_[parameter]) {
        if (condition->HoldsFor(before) != condition->HoldsFor(value)) {
            ++changes_;
            return;
        }
    }
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// animator restarts.
void Animator::SetTrigger(std::string_view name) {
    if (const auto i = Find(name, AnimatorParameterKind::Trigger)) {
        AnimatorValue value = values_[*i];
        value.flag = true;
        Assign(*i, value);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const auto i = Find(name, AnimatorParameterKind::Trigger)) {
        AnimatorValue value = values_[*i];
        value.flag = false;
        Assign(*i, value);
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const auto i = Find(name, AnimatorParameterKind::Int)) {
        AnimatorValue changed = values_[*i];
        changed.integer = value;
        Assign(*i, changed);
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const auto i = Find(name, AnimatorParameterKind::Bool)) {
        AnimatorValue changed = values_[*i];
        changed.flag = value;
        Assign(*i, changed);
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const auto i = Find(name, AnimatorParameterKind::Float)) {
        AnimatorValue changed = values_[*i];
        changed.number = value;
        Assign(*i, changed);
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto i = Find(name, AnimatorParameterKind::Trigger);
    return i && values_[*i].flag;
}

int Animator::GetInteger(std::string_view name) const {
    const auto i = Find(name, AnimatorParameterKind::Int);
    return i ? values_[*i].integer : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const auto i = Find(name, AnimatorParameterKind::Bool);
    return i && values_[*i].flag;
}

float Animator::GetFloat(std::string_view name) const {
    const auto i = Find(name, AnimatorParameterKind::Float);
    return i ? values_[*i].number : 0;
}

// Enters the state at once, whatever the transitions say. Naming the current state starts it again
// from zero.
void Animator::Play(std::string_view stateName) {
    const std::optional<std::size_t> state =
        controller_ ? controller_->FindState(stateName) : std::nullopt;
    if (!state) {
        WarnOnce("state " + std::string(stateName),
                 "Animator cannot play state " + Quoted(stateName) + ": " +
                     (controller_ ? "controller " + Quoted(controller_->name()) + " has none"
                                  : "there is no controller"));
        return;
    }
    Enter(*state);
}

const std::string& Animator::currentStateName() const {
    return controller_ ? current().name : kNoState;
}

// Counts whole passes as well: 5 seconds into a 2-second state gives 2.5, looping or not. Exit
// times are compared on this scale.
float Animator::normalizedTime() const {
    return controller_ ? static_cast<float>(played_ / current().length) : 0;
}

// The time at which curves are read. With 5 seconds played of a 2-second state, a loop gives 1,
// while a state that does not loop stays at its end, 2.
float Animator::clipTime() const {
    if (!controller_) {
        return 0;
    }
    const AnimatorState& s = current();
    return static_cast<float>(s.loop ? std::fmod(played_, double{s.length})
                                     : std::min(played_, double{s.length}));
}

// The state, time and entry count must be set before Watch and ApplyCurves, which read them. The
// fresh mark lets an event at time 0 fire, since nothing has been played yet.
void Animator::Enter(std::size_t state) {
    state_ = state;
    played_ = 0;
    fresh_ = true;
    ++entries_;
    Watch();
    ApplyCurves();
}

// Lists, for each parameter, the conditions that could open a way out of the current state. The
// pointers lead into the controller, so they have to be rebuilt whenever the state or controller
// changes.
void Animator::Watch() {
    ++changes_;
    // Cleared in place: a state change takes nothing from the heap once each list has grown.
    watchers_.resize(values_.size());
    for (std::vector<const AnimatorCondition*>& watching : watchers_) {
        watching.clear();
    }
    auto watch = [&](const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions) {
            watchers_[c.parameter].push_back(&c);
        }
    };
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        watch(t);
    }
    for (const AnimatorTransition& t : current().transitions) {
        watch(t);
    }
}

// Clears the triggers this transition tested, so one SetTrigger causes one such change. The flags
// are written without Assign, which is sound only because Enter renews the watchers and the count.
void Animator::Take(const AnimatorTransition& transition) {
    // Entering the target works out its ways out afresh, the consumed triggers included.
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.test == AnimatorCondition::Test::TriggerSet) {
            values_[c.parameter].flag = false;
        }
    }
    Enter(transition.target);
}

// Plays one frame: up to each exit moment in turn, then the remainder, then transitions that are
// ready at the end. Time that is zero or negative leaves everything as it is, including set
// triggers.
void Animator::Advance(float deltaTime) {
    if (!controller_ || deltaTime <= 0) {
        return;
    }
    // A state with no events, no curves and no way out open now only plays on: the common case
    // of an idle loop, or a pick-up's resting state.
    if (const AnimatorState& s = current(); s.events.empty() && s.curves.empty()) {
        const Open& open = OpenTransitions();
        if (open.anyState.empty() && open.own.empty()) {
            played_ = played_ + double{deltaTime} * s.speed;
            fresh_ = false;
            return;
        }
    }
    // An entry point may swap the controller; the one playing stays alive until the frame ends.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    // State time runs at the state's speed, so what is left is converted back to game seconds at
    // each exit. With speed 2, 0.8 played and a frame of 0.1, the target is 1.0; an exit at 0.9
    // leaves 0.1 of state time, which is 0.05 game seconds for the next state.
    double remaining = deltaTime;  // game seconds still to play this frame
    int taken = 0;
    for (;;) {
        const AnimatorState& s = current();
        const double until = played_ + remaining * s.speed;
        // Once the limit is reached, no exit is sought and the rest of the frame plays in the
        // current state.
        const std::optional<ExitDue> exit =
            taken < kMaxTransitionsPerFrame ? NextExit(until) : std::nullopt;
        // False means an entry point has already changed the state or switched this animator off,
        // so the rest of the frame is dropped rather than played in the wrong state.
        if (!PlayTo(exit ? exit->moment : until)) {
            return;
        }
        if (!exit) {
            break;
        }
        // The rest of the frame plays in the next state, so timing does not drift.
        remaining = (until - exit->moment) / s.speed;
        // Poses the children at the exit moment first, so those the next state does not move keep
        // the pose they had there.
        ApplyCurves();
        Take(*exit->transition);
        ++taken;
    }
    ApplyCurves();
    // The count carries over, so timed exits and these transitions share one limit per frame.
    TakeReadyTransitions(taken);
}

// Finds the earliest timed exit up to the given moment; on a tie the one listed first wins. With
// length 2 and exit time 0.75 the moment is 1.5. If the conditions come to hold after that point,
// the exit is due at once, even in a loop, because played_ does not wrap.
std::optional<Animator::ExitDue> Animator::NextExit(double until) const {
    const AnimatorState& s = current();
    std::optional<ExitDue> next;
    for (const AnimatorTransition* t : OpenTransitions().own) {
        if (!t->exitTime) {
            continue;
        }
        const double moment = std::max(played_, double{*t->exitTime} * s.length);
        if (moment <= until && (!next || moment < next->moment)) {
            next = ExitDue{t, moment};
        }
    }
    return next;
}

// Collects the transitions whose conditions hold, leaving exit times to the callers, and reuses
// the result until changes_ moves. The returned lists are overwritten by the next search, so do
// not keep them across a state change.
const Animator::Open& Animator::OpenTransitions() const {
    if (open_.at == changes_) {
        return open_;
    }
    open_.at = changes_;
    open_.anyState.clear();
    open_.own.clear();
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        if (t.ConditionsHold(values_)) {
            open_.anyState.push_back(&t);
        }
    }
    for (const AnimatorTransition& t : current().transitions) {
        if (t.ConditionsHold(values_)) {
            open_.own.push_back(&t);
        }
    }
    return open_;
}

// Transitions from any state come before the state's own and are taken without looking at their
// exit time. Within each group the listed order decides.
const AnimatorTransition* Animator::ReadyTransition() const {
    const Open& open = OpenTransitions();
    if (!open.anyState.empty()) {
        return open.anyState.front();
    }
    for (const AnimatorTransition* t : open.own) {
        if (!t->exitTime || normalizedTime() >= *t->exitTime) {
            return t;
        }
    }
    return nullptr;
}

// A state entered here starts at time 0 and plays from the next frame, when its event at time 0
// can still fire.
void Animator::TakeReadyTransitions(int& taken) {
    for (; taken < kMaxTransitionsPerFrame; ++taken) {
        const AnimatorTransition* t = ReadyTransition();
        if (!t) {
            return;
        }
        Take(*t);
    }
}

// Plays the current state to a moment, firing the events passed on the way, and returns false if
// one of them interrupted it. For a 1-second loop going from 0.8 to 1.3, passes 0 and 1 are
// walked: an event at 0.9 fires in the first and one at 0.2 fires at 1.2. Events must be listed in
// time order, because played_ moves to each and earlier ones no longer count as due.
bool Animator::PlayTo(double until) {
    const AnimatorState& s = current();
    const double length = s.length;
    const std::uint64_t entry = entries_;
    const double firstPass = s.loop ? std::floor(played_ / length) : 0;
    const double lastPass = s.loop ? std::floor(until / length) : 0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : s.events) {
            const double at = pass * length + event.time;
            // After the first step the start is excluded, so an event exactly where the last step
            // ended does not fire twice.
            const bool due = (fresh_ ? at >= played_ : at > played_) && at <= until;
            if (!due) {
                continue;
            }
            // Time is moved before the call, so the entry point reads the event's own moment from
            // this animator.
            played_ = at;
            fresh_ = false;
            // The entry point sees the children where the clip has them at its moment.
            ApplyCurves();
            Dispatch(event);
            // An entry point may have restarted, switched or switched off this animator.
            if (entries_ != entry || !isActiveAndEnabled()) {
                return false;
            }
        }
    }
    played_ = until;
    fresh_ = false;
    return true;
}

void Animator::Dispatch(const ClipEvent& event) {
    // Copied because an entry point may change the state before the warning below needs the name.
    const std::string stateName = current().name;
    // Weak references are gathered first, since an entry point may add, remove or destroy
    // components while the receivers are being called.
    std::vector<WeakRef<Component>> receivers;
    for (const auto& c : gameObject().components()) {
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) {
            receivers.push_back(c->handle());
        }
    }
    bool handled = false;
    for (const WeakRef<Component>& ref : receivers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) {
            // The call stands before the "or", so every receiver is told even after one has
            // handled the event.
            handled = dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event.function) ||
                      handled;
        }
    }
    if (!handled) {
        WarnOnce("event " + event.function, "Animation event " + event.function + " of state " +
                                                Quoted(stateName) +
                                                " has no receiver on this object");
    }
}

void Animator::ApplyCurves() {
    const std::vector<ClipCurve>& curves = current().curves;
    if (curves.empty()) {
        return;
    }
    const float time = clipTime();
    const std::vector<SceneObject*>& targets = CurveTargets();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& curve = curves[i];
        // A missing target is only reported; the other curves still apply.
        if (!targets[i]) {
            WarnOnce("object " + curve.object(), "Clip curve of state " + Quoted(current().name) +
                                                     " moves " + Quoted(curve.object()) +
                                                     ", which is not below this object");
            continue;
        }
        ApplyCurve(curve, *targets[i], time);
    }
}

// Looks the curves' objects up by name and keeps them until a state is entered or the hierarchy
// changes. A name that was not found is kept as null, so it is not searched for every frame.
const std::vector<SceneObject*>& Animator::CurveTargets() {
    const std::vector<ClipCurve>& curves = current().curves;
    const std::uint64_t hierarchy = engine().hierarchyVersion();
    // A target renamed since it was found is looked for again.
    bool kept = targetsEntry_ == entries_ && targetsHierarchy_ == hierarchy &&
                curveTargets_.size() == curves.size();
    for (std::size_t i = 0; kept && i < curves.size(); ++i) {
        kept = !curveTargets_[i] || curveTargets_[i]->name == curves[i].object();
    }
    if (kept) {
        return curveTargets_;
    }
    curveTargets_.clear();
    for (const ClipCurve& curve : curves) {
        curveTargets_.push_back(gameObject().FindDescendant(curve.object()));
    }
    targetsEntry_ = entries_;
    targetsHierarchy_ = hierarchy;
    return curveTargets_;
}

void Animator::ApplyCurve(const ClipCurve& curve, SceneObject& child, float time) {
    if (curve.movesPosition()) {
        child.SetLocalPosition(curve.PositionAt(time));
    }
    if (curve.movesRotation()) {
        child.SetLocalRotation(curve.RotationAt(time));
    }
    if (curve.movesScale()) {
        child.SetLocalScale(curve.ScaleAt(time));
    }
    if (curve.tints()) {
        const Rgba tint = curve.ColorAt(time);
        ForEachGraphic(child, [&](Rgba& color) { color = tint; });
    }
    // Fading follows tinting because a tint writes the whole colour, alpha included, and would
    // undo the fade.
    if (curve.fades()) {
        // A group fades everything below it; without one, the object's own pictures and texts.
        const float alpha = curve.AlphaAt(time);
        if (auto* group = child.GetComponent<CanvasGroup>()) {
            group->alpha = alpha;
        } else {
            ForEachGraphic(child, [&](Rgba& color) { color.a = alpha; });
        }
    }
    if (curve.switches()) {
        child.SetActive(curve.ActiveAt(time));
    }
}

// Applies a change to the colour of each image and text on the object itself, not on its children.
// Destroyed components can still be in the list and are passed over.
template <class Change>
void Animator::ForEachGraphic(SceneObject& object, Change change) {
    // Walked in place rather than through GetComponents, which would build two lists a frame.
    for (const auto& component : object.components()) {
        if (component->destroyed()) {
            continue;
        }
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            change(image->color);
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            change(text->color);
        }
    }
}

// The key, not the message, decides whether a warning is new; without this a bad name used every
// frame would flood the log.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) {
        Log::Warning(message, gameObject().name);
    }
}

}  // namespace platform
