#pragma once
// Templates of scene objects registered by path ("Characters/" + a name, "Match/Target"...):
// a template is loaded once as an inactive object that can be read but never runs, and
// Instantiate makes live copies of it by running its builder again.

#include <functional>
#include <map>
#include <string>

#include "platform/math.hpp"

namespace platform {

class Engine;
class SceneObject;

class TemplateStore {
  public:
    // Fills `root` (already named after the template) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    explicit TemplateStore(Engine& engine);

    void Register(const std::string& path, Builder builder);
    bool Has(const std::string& path) const;
    // The template object, or null (with an error logged) when no template has that path.
    SceneObject* Load(const std::string& path);
    // A live copy; its creation hooks run once the whole copy is built.
    SceneObject& Instantiate(const std::string& path, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& templateObject, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& templateObject, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    SceneObject* holder() const { return holder_; }

  private:
    // `place` poses the root once it is built, before anything in it wakes.
    SceneObject& Build(const std::string& path, SceneObject* parent,
                       const std::function<void(SceneObject&)>& place = {});

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, SceneObject*> loaded_;
    SceneObject* holder_ = nullptr;
};

}  // namespace platform
