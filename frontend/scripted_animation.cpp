/*
 * Turns one reward request into a number of copies under a canvas, each flown by its own
 * controller. ScreenAnimation packs its arguments into a config; CreateGenericPrize wraps the
 * caller's callback in a shared countdown and starts the copies with it.
 */
#include "frontend/scripted_animation.hpp"

#include <memory>

#include "frontend/scripted_animation_controller.hpp"
#include "platform/engine.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void ScriptedAnimation::ScreenAnimation(const platform::SceneObject& template_,
                                        platform::Vec3 sourcePosition,
                                        platform::SceneObject& target, platform::Canvas& canvas,
                                        float duration, int quantity, float scale, float spread,
                                        std::function<void()> callback) {
    ScriptedAnimationConfig config;
    config.SetTemplate(&template_)
        .SetSourcePosition(sourcePosition)
        .SetTarget(&target)
        .SetDuration(duration)
        .SetQuantity(quantity)
        .SetScale(scale)
        .SetSpread(spread)
        .AddCallback(std::move(callback));
    CreateGenericPrize(std::move(config), canvas);
}

void ScriptedAnimation::CreateGenericPrize(ScriptedAnimationConfig config,
                                           platform::Canvas& canvas) {
    // With no copies nothing would ever count down, so the callback runs at once.
    if (config.quantity == 0) {
        if (config.callback) {
            config.callback();
        }
        return;
    }
    // The counter and the caller's callback live on the heap, since each controller copies the
    // config and this function returns before the flights end. With 3 copies the count goes 2, 1,
    // 0, and the third report runs the callback.
    auto remaining = std::make_shared<int>(config.quantity);
    auto finished = std::make_shared<std::function<void()>>(std::move(config.callback));
    config.callback = [remaining, finished] {
        if (--*remaining == 0 && *finished) {
            (*finished)();
        }
    };
    // The engine stacks canvases by sort order alone; the order puts the copies above all.
    canvas.sortOrder = config.orderId;
    platform::SceneObject& parent = canvas.gameObject();
    for (int i = 0; i < config.quantity; ++i) {
        platform::SceneObject& copy =
            parent.engine().templates().Instantiate(*config.template_, &parent);
        copy.SetPosition(config.sourcePosition);
        copy.SetLocalScale(platform::Vec3::One() * config.scale);
        // A template may bring its own controller, for example one set up with a sound; otherwise
        // a plain one is added.
        auto* controller = copy.GetComponent<ScriptedAnimationController>();
        if (!controller) {
            controller = &copy.AddComponent<ScriptedAnimationController>();
        }
        controller->StartAnimation(config, i);
    }
}

}  // namespace kickrally
