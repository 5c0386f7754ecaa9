/*
 * Keeps a list of named scene builders and swaps the running scene by tearing down the old
 * objects, running a builder and then telling the listeners. Asynchronous requests queue up with a
 * shared progress record, and Update advances the front one until it goes through the same
 * LoadScene path as a direct call.
 */
#include "platform/scene_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/engine.hpp"

namespace platform {
namespace {
constexpr float kProgressPerFrame = 0.3f;
// Progress runs 0.3, 0.6, 0.9 over three updates, so the scene is swapped on the fourth at the
// earliest.
constexpr float kActivationGate = 0.9f;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

// Registering a known name again swaps its builder in place, so build positions stay the same.
void SceneManager::Register(const std::string& name, Builder builder) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Entry& e) { return e.name == name; });
    if (it != scenes_.end()) {
        it->builder = std::move(builder);
    } else {
        scenes_.push_back({name, std::move(builder)});
    }
}

bool SceneManager::Has(const std::string& name) const {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SceneManager::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        throw std::out_of_range("no scene at build position " + std::to_string(buildIndex));
    }
    return scenes_[buildIndex].name;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    // Checked before anything is destroyed, so an unknown name leaves the current scene standing.
    if (index < 0) {
        throw std::invalid_argument("no scene named \"" + name + "\"");
    }
    engine_.DestroySceneObjects();
    active_ = name;
    engine_.BeginBuild();
    scenes_[index].builder(engine_);
    engine_.EndBuild();
    // Iterating over a copy lets a listener subscribe or unsubscribe during the call; such changes
    // count from the next load.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        listener(name);
    }
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        throw std::invalid_argument("no scene named \"" + name + "\"");
    }
    auto load = std::make_shared<SceneLoad>();
    pending_.push_back({name, load});
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(NameAt(buildIndex));
}

int SceneManager::SubscribeLoaded(LoadedListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::UnsubscribeLoaded(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Update() {
    if (pending_.empty()) {
        return;
    }
    // Loads complete one at a time, in the order they were asked for.
    Pending& next = pending_.front();
    SceneLoad& load = *next.load;
    if (load.progress < kActivationGate) {
        load.progress = std::min(kActivationGate, load.progress + kProgressPerFrame);
        return;
    }
    // A load held here also holds back those queued behind it.
    if (!load.allowSceneActivation) {
        return;
    }
    // Copied because the erase invalidates `next`, and the builder or a listener may queue further
    // loads.
    Pending done = next;
    pending_.erase(pending_.begin());
    LoadScene(done.name);
    done.load->progress = 1;
    done.load->isDone = true;
}

}  // namespace platform
