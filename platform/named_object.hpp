#pragma once
// The active object of a name, as Engine::Find finds it, for code that asks for the same name
// every frame: the objects of that name are kept between calls and looked for again only after
// an object was made, moved in the hierarchy or destroyed.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

class NamedObject {
  public:
    explicit NamedObject(std::string name) : name_(std::move(name)) {}

    // One NamedObject serves one engine.
    SceneObject* Get(const Engine& engine);

  private:
    std::string name_;
    std::uint64_t at_ = ~std::uint64_t{0};  // the engine's hierarchy version then
    std::vector<SceneObject*> named_;       // in the order Find meets them
};

}  // namespace platform
