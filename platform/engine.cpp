/*
 * Owns the scene objects and drives their components from attachment through waking, starting and
 * per-frame hooks to destruction. An attached component is listed by the hooks it has, woken and
 * enabled by RefreshComponent, and started by StartPending at the next frame that finds it active.
 * Destroy runs the farewell hooks at once but only marks objects and components as destroyed;
 * Release frees them at the end of the frame, so plain pointers taken during a frame stay usable
 * until then. While buildDepth_ is above zero, waking is put off until EndBuild. startDue_ and
 * releaseDue_ let a frame skip those passes when nothing has changed.
 */
#include "platform/engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/animation_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics_settings.hpp"
#include "platform/physics_system.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/template_store.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/focus_navigator.hpp"

namespace platform {
namespace {
// Cleared only at the end of the destructor body, so OnDestroy and the game-ended hooks can still
// call Engine::Get().
Engine* current = nullptr;

// Lists a parent before its children, depth first: A with children B and D, where B has child C,
// gives A, B, C, D. Callers walk this copy, so hooks may change the hierarchy meanwhile.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.children()) {
        CollectSubtree(*child, out);
    }
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      screenSize_(options_.screenSize),
      scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<TemplateStore>(*this)),
      physics_(std::make_unique<PhysicsSystem>()),
      input_(std::make_unique<Input>()),
      eventSystem_(std::make_unique<EventSystem>(*this)),
      focusNavigator_(std::make_unique<FocusNavigator>(*this)) {
    if (current) {
        throw std::logic_error("only one engine may exist at a time");
    }
    current = this;
    Physics::SetGravity(Physics::kDefaultGravity);
    // The clock takes its step from the physics world, so that each fixed step in Frame advances
    // both by the same time.
    clock_.SetFixedDeltaTime(physics_->world().FixedStep());
    // Frame calls the systems in the order they are added here, so input begins its frame before
    // the event system and the focus navigator do.
    AddSystem(*input_);
    AddSystem(*eventSystem_);
    AddSystem(*focusNavigator_);
    AddSystem(*physics_);
    animation_ = std::make_unique<AnimationSystem>(clock_);
    AddSystem(*animation_);
    tweens_ = std::make_unique<TweenSystem>(clock_);
    AddSystem(*tweens_);
    audio_ = std::make_unique<AudioSystem>();
    AddSystem(*audio_);
}

Engine::~Engine() {
    // Every component's destruction hook runs, persistent ones included, so that whatever they
    // hold (the log file, the settings store) is flushed.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Indexed, with the size read again each round, because an OnDestroy hook may create
        // objects; those are reached and destroyed too. Only roots are passed on, since Destroy
        // takes the whole subtree.
        SceneObject& object = *objects_[i];
        if (!object.destroyed() && !object.parent()) {
            Destroy(object);
        }
    }
    routines_.ResumeEndOfFrame();
    objects_.clear();
    templates_.reset();
    audio_.reset();
    // Saved after the components are gone, so that values they set in OnDestroy are included.
    // settings_ is empty when shared settings are in use or nobody asked for any, and then nothing
    // is saved here.
    if (settings_) {
        settings_->Save();
    }
    for (const std::function<void()>& hook : gameEndedHooks_) {
        hook();
    }
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) {
        throw std::logic_error("no engine is running");
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

SettingsStore& Engine::settings() {
    if (options_.sharedSettings) {
        return *options_.sharedSettings;
    }
    if (!settings_) {
        settings_ = std::make_unique<SettingsStore>(options_.dataFolder / "settings.db");
    }
    return *settings_;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    // Each object has its own allocation, so references to it survive the growth of objects_.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    HierarchyChanged();
    if (parent) {
        object.SetParent(parent, false);
    }
    return object;
}

// Works in passes over the whole subtree: every active component is disabled before the first
// OnDestroy runs, and the objects are marked last. A hook may therefore call Destroy on the same
// object and get past the first check; the flags on each component keep its hooks from running
// twice.
void Engine::Destroy(SceneObject& object) {
    if (object.destroyed()) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Component*> doomed;
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (!c->destroyed_) {
                doomed.push_back(c.get());
            }
        }
    }
    for (Component* c : doomed) {
        if (c->active_) {
            c->active_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : doomed) {
        if (c->destroyed_) {
            continue;  // an earlier OnDestroy destroyed it already, hooks included
        }
        routines_.StopAllOf(*c);
        // Set before the hook, so that a nested Destroy skips this component. One that never woke
        // gets no OnDestroy.
        c->destroyed_ = true;
        if (c->awoken_) {
            c->OnDestroy();
        }
        c->life_->component = nullptr;
    }
    for (SceneObject* o : subtree) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    // Only the top object is unlinked; those below keep their links to each other until Release
    // frees them.
    if (object.parent_) {
        object.parent_->RemoveChild(&object);
        object.parent_ = nullptr;
    }
    std::erase(persistent_, &object);
    HierarchyChanged();
    ++componentListVersion_;  // its components are gone for a search from now on
    std::erase_if(pendingWake_, [](Component* c) { return c->destroyed_; });
    releaseDue_ = true;
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.Root();
    if (!IsPersistent(root)) {
        persistent_.push_back(&root);
    }
}

// Persistence belongs to the root, so marking any object keeps its whole tree, and the answer for
// a child is that of the root above it.
bool Engine::IsPersistent(const SceneObject& object) const {
    const SceneObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    return std::find(persistent_.begin(), persistent_.end(), root) != persistent_.end();
}

SceneObject* Engine::Find(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& o) {
        // The callback cannot stop the walk, so the test on found is what keeps the first match
        // instead of the last.
        if (!found && o.name == name) {
            found = &o;
        }
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAll(const std::string& name) const {
    std::vector<SceneObject*> found;
    ForEachObject(true, [&](SceneObject& o) {
        if (o.name == name) {
            found.push_back(&o);
        }
    });
    return found;
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& o) {
        if (!found && o.tag == tag) {
            found = &o;
        }
    });
    return found;
}

void Engine::DestroySceneObjects() {
    // Collected first because the hooks that Destroy runs may add to objects_ and invalidate the
    // iteration. Objects created by those hooks are not in this list and stay. The templates'
    // holder is spared as persistent roots are.
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!object->destroyed() && !object->parent() && !IsPersistent(*object) &&
            object.get() != templates_->holder()) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        Destroy(*root);
    }
}

// `hooks` is a bit mask of the per-frame hooks the component has, so CallEach never visits
// components without the hook.
void Engine::OnComponentAttached(Component& component, unsigned hooks) {
    components_.push_back(&component);
    ++componentListVersion_;
    unstarted_.push_back(&component);
    if (hooks & kFixedUpdateHook) {
        fixedUpdaters_.push_back(&component);
    }
    if (hooks & kUpdateHook) {
        updaters_.push_back(&component);
    }
    if (hooks & kLateUpdateHook) {
        lateUpdaters_.push_back(&component);
    }
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&component);
    } else {
        RefreshComponent(component);
    }
}

void Engine::EndBuild() {
    // Builds nest and only the outermost end wakes anything: going from 2 to 1 returns, going from
    // 1 to 0 continues.
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Component*> waking;
    // Emptied before waking, because an Awake may open a build of its own and queue more
    // components. Destroy removes entries only from pendingWake_, hence the destroyed_ test on
    // this local list.
    waking.swap(pendingWake_);
    for (Component* c : waking) {
        if (!c->destroyed_) {
            RefreshComponent(*c);
        }
    }
}

void Engine::Wake(Component& component) {
    // Set first, so that a refresh triggered from inside Awake does not wake the component again.
    component.awoken_ = true;
    component.Awake();
}

// Brings a component in line with its object's activity and its own enabled flag, calling a hook
// only on a change. Awake needs just an active object: a disabled component in one is woken, but
// gets no OnEnable until it is enabled.
void Engine::RefreshComponent(Component& c) {
    if (c.destroyed_ || buildDepth_ > 0) {
        return;
    }
    if (c.object_->activeInHierarchy() && !c.awoken_) {
        Wake(c);
        if (c.destroyed_) {
            return;
        }
    }
    // Read after Awake, which may have deactivated the object.
    bool inHierarchy = c.object_->activeInHierarchy();
    if (!inHierarchy) {
        // An inactive object runs no routines, whether or not this component was enabled.
        routines_.StopAllOf(c);
    }
    bool shouldBeActive = inHierarchy && c.enabled_ && c.awoken_;
    if (shouldBeActive == c.active_) {
        return;
    }
    // Updated before the hook, so a refresh from within it compares against the new state.
    // Switching an already started component back on does not request another StartPending pass.
    c.active_ = shouldBeActive;
    if (shouldBeActive) {
        startDue_ = startDue_ || !c.started_;
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Engine::RefreshActivation(SceneObject& object) {
    if (buildDepth_ > 0) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Component*> list;
    for (SceneObject* o : subtree) {
        // Copy: a hook may add components to this object.
        list.clear();
        for (const auto& c : o->components_) {
            list.push_back(c.get());
        }
        for (Component* c : list) {
            RefreshComponent(*c);
        }
    }
}

void Engine::StartPending() {
    // Only the components that have not started yet are looked at: most of a scene started long
    // ago, and the hidden screens' components wait here until they are first switched on. They
    // are looked at only in a frame after one of them was switched on.
    if (!startDue_) {
        return;
    }
    // Cleared before the pass, so that a Start which switches on another component requests a pass
    // for the next frame.
    startDue_ = false;
    std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->active_ && !c->destroyed_) {
            c->started_ = true;
            c->Start();
        }
    }
    // Removed only after the loop, since erasing earlier would shift the indices. Components still
    // switched off stay in the list.
    std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

void Engine::CallEach(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass wait for the next frame; destroyed ones are skipped.
    std::size_t count = list.size();
    // Indexed because a hook that attaches a component can make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->active_ && c->started_ && !c->destroyed_) {
            (c->*hook)();
        }
    }
}

void Engine::Frame() {
    Frame(options_.virtualFrameTime);
}

// Starting comes before the fixed steps and updates, so no component gets those hooks before its
// Start. The fixed loop may run several times in a frame or not at all, and FixedUpdate precedes
// the systems' step, so what it sets counts in that same step. Release comes last, when no hook
// list is being walked.
void Engine::Frame(double realSeconds) {
    clock_.BeginFrame(realSeconds);
    scenes_->Update();
    for (EngineSystem* system : systems_) {
        system->BeginFrame();
    }
    StartPending();
    while (clock_.FixedStepDue()) {
        clock_.AdvanceFixedStep();
        CallEach(fixedUpdaters_, &Component::FixedUpdate);
        for (EngineSystem* system : systems_) {
            system->FixedStep();
        }
    }
    CallEach(updaters_, &Component::Update);
    routines_.ResumeFrame();
    for (EngineSystem* system : systems_) {
        system->AfterUpdate();
    }
    CallEach(lateUpdaters_, &Component::LateUpdate);
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    routines_.ResumeEndOfFrame();
    Release();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) {
        Frame();
    }
}

void Engine::RunFor(double realSeconds) {
    double elapsed = 0;
    // The small margin absorbs rounding: ten frames of 0.1 add up to just under 1.0, and without
    // it RunFor(1.0) would run an eleventh. The frame time must be above zero for the loop to end
    // without a quit request.
    while (elapsed + 1e-9 < realSeconds && !quitRequested_) {
        Frame();
        elapsed += options_.virtualFrameTime;
    }
}

void Engine::AddSystem(EngineSystem& system) {
    // Only the pointer is kept, so a system must be removed before it is destroyed, unless no
    // further frame runs.
    systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

void Engine::Release() {
    if (!releaseDue_) {
        return;
    }
    releaseDue_ = false;
    ++componentListVersion_;
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(unstarted_, gone);
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    // Must come last: the objects own their components, and the filters above still read
    // destroyed_ from them.
    std::erase_if(objects_, [](const auto& o) { return o->destroyed(); });
}

}  // namespace platform
