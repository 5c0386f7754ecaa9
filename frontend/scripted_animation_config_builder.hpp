#pragma once
// The parameters of a flying-reward animation and their chainable setters, shared by every
// kind of reward config: each setter returns the config itself, so a caller writes
//
//     ScriptedAnimationConfig config;
//     config.SetTemplate(coin).SetTarget(counter).SetQuantity(30).AddCallback(done);

#include <functional>
#include <string>
#include <utility>

#include "platform/math.hpp"

namespace platform {
class SceneObject;
}

namespace kickrally {

template <class Config>
class ScriptedAnimationConfigBuilder {
  public:
    // The picture to copy (a template object: read, never run).
    const platform::SceneObject* template_ = nullptr;
    platform::SceneObject* target = nullptr;
    // In the canvas's world space.
    platform::Vec3 sourcePosition;
    int quantity = 1;
    float duration = 1;
    // A free label for the caller; the animation does not read it.
    std::string type;
    std::string layerName = "AboveAll";
    int orderId = 30;
    float scale = 1.0f / 3.0f;
    // Scatter radius, in canvas world units.
    float spread = 50;
    std::function<void()> callback;

    Config& SetTemplate(const platform::SceneObject* value) { return Set(template_, value); }
    Config& SetTarget(platform::SceneObject* value) { return Set(target, value); }
    Config& SetSourcePosition(platform::Vec3 value) { return Set(sourcePosition, value); }
    Config& SetQuantity(int value) { return Set(quantity, value); }
    Config& SetDuration(float value) { return Set(duration, value); }
    Config& SetType(std::string value) { return Set(type, std::move(value)); }
    Config& SetLayer(std::string value) { return Set(layerName, std::move(value)); }
    Config& SetOrderId(int value) { return Set(orderId, value); }
    Config& SetScale(float value) { return Set(scale, value); }
    Config& SetSpread(float value) { return Set(spread, value); }
    // Runs after the callbacks already added; an empty one adds nothing.
    Config& AddCallback(std::function<void()> value) {
        if (value && callback) {
            value = [first = std::move(callback), then = std::move(value)] {
                first();
                then();
            };
        }
        if (value) {
            callback = std::move(value);
        }
        return static_cast<Config&>(*this);
    }

  private:
    template <class Field, class Value>
    Config& Set(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        return static_cast<Config&>(*this);
    }
};

}  // namespace kickrally
