#pragma once
// The engine: owns the scene objects and runs the frame loop over the clock, the timed routines,
// the physics, the scene loads and the engine systems (input, animation, sound, rendering).
//
// One frame, in this order:
//   1. the clock advances (a fixed virtual frame time headless, the wall clock in a window);
//   2. pending scene loads progress or activate; systems' BeginFrame (input is read here, then
//      the interface's pointers are routed to its widgets, then the menus' keys to the focus);
//   3. Start of every component that has not started yet, in creation order;
//   4. as many fixed steps as game time has advanced: FixedUpdate of every component, then the
//      systems' FixedStep (physics steps and delivers its contact notifications);
//   5. Update of every component, in creation order;
//   6. timed routines waiting for the next frame, in the order they were started;
//   7. systems' AfterUpdate (animation advances and fires its clip events; tweens advance);
//   8. LateUpdate of every component, in creation order;
//   9. systems' Render;
//  10. timed routines waiting for the end of the frame;
//  11. destroyed objects are released.
// Exactly one engine exists at a time; Engine::Get() reaches it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "platform/math.hpp"
#include "platform/routine_scheduler.hpp"
#include "platform/scene_object.hpp"

namespace platform {

class SettingsStore;
class SceneManager;
class TemplateStore;
class PhysicsSystem;
class AnimationSystem;
class Input;
class TweenSystem;
class EventSystem;
class FocusNavigator;
class AudioSystem;
class Camera;
class Canvas;

// A service the frame loop drives: physics, input, animation, rendering.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
};

struct EngineOptions {
    bool headless = true;
    // Real seconds per frame of the virtual clock used headless.
    double virtualFrameTime = 1.0 / 60.0;
    // The user's data folder (settings store, log file); empty means not needed.
    std::filesystem::path dataFolder;
    // A settings store kept open by the caller across engines, used in place of the data
    // folder's own; the engine neither closes nor flushes it.
    SettingsStore* sharedSettings = nullptr;
    Vec2 screenSize{1080, 1920};
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    const EngineOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateStore& templates() { return *templates_; }
    PhysicsSystem& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    Input& input() { return *input_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    FocusNavigator& focusNavigator() { return *focusNavigator_; }
    TweenSystem& tweens() { return *tweens_; }
    // Silent until the game gives it an output (AudioSystem::OpenDevice).
    AudioSystem& audio() { return *audio_; }
    SettingsStore& settings();
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Whether something draws the scene every frame (the renderer, in a window). Headless
    // nothing does, and what only shows on screen can wait until somebody looks at it.
    bool drawing() const { return drawing_; }
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Whether the game's window fills the screen: the window follows it, and F11 flips it.
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void DontDestroyOnLoad(SceneObject& object);
    bool IsPersistent(const SceneObject& object) const;
    // Active objects only, as a scene search does.
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    // Every object of the name, active or not, in the order Find looks at them.
    std::vector<SceneObject*> FindAll(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Destroys every object not kept alive across scene loads.
    void DestroySceneObjects();

    // While a build is open, creation hooks wait; closing it runs them in creation order, so a
    // scene's or template's components all exist before any of them wakes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Frames.
    void Frame();                    // one frame of the virtual clock
    void Frame(double realSeconds);  // one frame of the given real duration
    void RunFrames(int count);
    void RunFor(double realSeconds);  // virtual frames until that much real time has passed
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Run once when this engine shuts down (the game has ended), after every object is gone, in
    // the order added: where the game forgets what it kept in process-wide records.
    void AddGameEndedHook(std::function<void()> hook) {
        gameEndedHooks_.push_back(std::move(hook));
    }

    // Systems are driven in the order they were added; the engine does not own them.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Called by objects and components.
    // `hooks` (ComponentHooks) are the per-frame hooks the component's kind overrides.
    void OnComponentAttached(Component& component, unsigned hooks = kEveryHook);
    void RefreshActivation(SceneObject& object);
    void RefreshComponent(Component& component);
    const std::vector<Component*>& allComponents() const { return components_; }
    // Changes whenever a component joins or leaves allComponents(), so that a system can keep
    // what it picked from the list until the list changes.
    std::uint64_t componentListVersion() const { return componentListVersion_; }
    // Changes whenever an object joins, leaves or is destroyed in a hierarchy, so that what was
    // found by a search below an object can be kept until the hierarchy changes.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // The cameras that are active and enabled; kept by the cameras themselves.
    std::vector<Camera*>& enabledCameras() { return cameras_; }
    // The interface canvases that are active and enabled, in no particular order; kept by the
    // canvases themselves.
    std::vector<Canvas*>& enabledCanvases() { return canvases_; }

  private:
    void Wake(Component& component);
    void StartPending();
    void CallEach(const std::vector<Component*>& list, void (Component::*hook)());
    void Release();
    template <class Visit>
    void ForEachObject(bool includeInactive, Visit visit) const;

    EngineOptions options_;
    Vec2 screenSize_;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateStore> templates_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<FocusNavigator> focusNavigator_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SettingsStore> settings_;
    // After the store: it writes the player's volume there until it goes.
    std::unique_ptr<AudioSystem> audio_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // Components whose Start has not run yet, in creation order.
    std::vector<Component*> unstarted_;
    // The components that override each per-frame hook, in creation order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> pendingWake_;
    std::vector<SceneObject*> persistent_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::function<void()>> gameEndedHooks_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::uint64_t componentListVersion_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    int buildDepth_ = 0;
    // Whether a component that has not started has been switched on since the last look.
    bool startDue_ = false;
    bool releaseDue_ = false;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    bool drawing_ = false;
};

template <class Visit>
void Engine::ForEachObject(bool includeInactive, Visit visit) const {
    for (const auto& object : objects_) {
        if (!object->destroyed() && (includeInactive || object->activeInHierarchy())) {
            visit(*object);
        }
    }
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](SceneObject& object) {
        if (!found) {
            found = object.GetComponent<T>();
        }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachObject(includeInactive, [&](SceneObject& object) {
        for (T* c : object.GetComponents<T>()) {
            found.push_back(c);
        }
    });
    return found;
}

// Short ways to the frame clock, as game code reads it.
namespace Time {
inline float time() {
    return Engine::Get().clock().time();
}
inline double timeAsDouble() {
    return Engine::Get().clock().timeAsDouble();
}
inline float unscaledTime() {
    return Engine::Get().clock().unscaledTime();
}
inline float realtimeSinceStartup() {
    return Engine::Get().clock().realtimeSinceStartup();
}
inline float deltaTime() {
    return Engine::Get().clock().deltaTime();
}
inline float unscaledDeltaTime() {
    return Engine::Get().clock().unscaledDeltaTime();
}
inline float fixedDeltaTime() {
    return Engine::Get().clock().fixedDeltaTime();
}
inline float timeScale() {
    return Engine::Get().clock().timeScale();
}
inline void SetTimeScale(float scale) {
    Engine::Get().clock().SetTimeScale(scale);
}
inline std::int64_t frameCount() {
    return Engine::Get().clock().frameCount();
}
}  // namespace Time

}  // namespace platform
