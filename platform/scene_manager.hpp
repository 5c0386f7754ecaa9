#pragma once
// Scenes registered by name and build position, each made by a builder function. A load
// replaces the current scene (objects kept alive across loads survive) and is announced once.
// Asynchronous loads report progress and wait at 0.9 until their activation is allowed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct SceneLoad {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    explicit SceneManager(Engine& engine);

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown
    std::string NameAt(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // Replaces the current scene now.
    void LoadScene(const std::string& name);
    // Progresses over the next frames; the scene replaces the current one once progress has
    // reached 0.9 and activation is allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const { return BuildIndexOf(active_); }
    // True while an asynchronous load waits to replace the current scene.
    bool loading() const { return !pending_.empty(); }

    int SubscribeLoaded(LoadedListener listener);
    void UnsubscribeLoaded(int id);

    // Driven by the frame loop.
    void Update();

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        std::string name;
        std::shared_ptr<SceneLoad> load;
    };

    Engine& engine_;
    std::vector<Entry> scenes_;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListenerId_ = 1;
    std::string active_;
};

}  // namespace platform
