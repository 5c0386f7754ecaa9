/*
 * Keeps one builder per path and runs it to make either a cached template or a fresh copy. Load
 * and the Instantiate overloads check the path and then go through Build, which relies on that
 * check. Load reports an unknown path with a null, Instantiate with an exception.
 */
#include "platform/template_store.hpp"

#include <stdexcept>

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace platform {

TemplateStore::TemplateStore(Engine& engine) : engine_(engine) {}

void TemplateStore::Register(const std::string& path, Builder builder) {
    builders_[path] = std::move(builder);
}

bool TemplateStore::Has(const std::string& path) const {
    return builders_.count(path) > 0;
}

SceneObject* TemplateStore::Load(const std::string& path) {
    // A template destroyed since it was loaded is built again, and its new pointer replaces the
    // old entry.
    if (auto it = loaded_.find(path); it != loaded_.end() && !it->second->destroyed()) {
        return it->second;
    }
    if (!Has(path)) {
        Log::Error("No template at \"" + path + "\"");
        return nullptr;
    }
    if (!holder_) {
        // Templates live under an inactive object that outlives every scene.
        holder_ = &engine_.CreateObject("Templates");
        // Must be inactive before Build puts a template under it, or the template would run.
        holder_->SetActive(false);
        engine_.DontDestroyOnLoad(*holder_);
    }
    SceneObject& object = Build(path, holder_);
    loaded_[path] = &object;
    return &object;
}

SceneObject& TemplateStore::Instantiate(const std::string& path, SceneObject* parent) {
    if (!Has(path)) {
        throw std::invalid_argument("no template at \"" + path + "\"");
    }
    return Build(path, parent);
}

SceneObject& TemplateStore::Instantiate(const SceneObject& templateObject, SceneObject* parent) {
    // Only the path is taken from the object; its current state is not copied.
    return Instantiate(templateObject.templatePath(), parent);
}

SceneObject& TemplateStore::Instantiate(const SceneObject& templateObject, Vec3 position,
                                        Quat rotation, SceneObject* parent) {
    const std::string& path = templateObject.templatePath();
    if (!Has(path)) {
        throw std::invalid_argument("no template at \"" + path + "\"");
    }
    // Placed before the copy wakes, so that its Awake already sees its pose.
    return Build(path, parent, [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

SceneObject& TemplateStore::Build(const std::string& path, SceneObject* parent,
                                  const std::function<void(SceneObject&)>& place) {
    // "Match/Target" gives "Target". Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    engine_.BeginBuild();
    SceneObject& root = engine_.CreateObject(name, parent);
    // Set before the builder runs; the overloads taking an object find its builder through this
    // path.
    root.templatePath_ = path;
    builders_.at(path)(root);
    if (place) {
        place(root);
    }
    engine_.EndBuild();
    return root;
}

}  // namespace platform
