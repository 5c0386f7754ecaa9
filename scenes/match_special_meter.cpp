// The special meter of the match scene: it rides beside the user's character, and its bar is
// drawn on the interface over that point.

#include "characters/player_behaviour.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/screen_anchor.hpp"
#include "platform/widgets.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Image;
using platform::SceneObject;

namespace {
// Beside the character's right shoulder, in world units.
constexpr Vec3 kMeterOffset{0.7f, 2.1f, 0};
constexpr Vec2 kBarSize{150, 26};
}  // namespace

void BuildSpecialMeter(platform::Engine& engine, GameAssets& assets, PlayerBehaviour& player) {
    SceneObject& canvas = engine.CreateObject("SpecialMeterCanvas");
    canvas.AddComponent<platform::Canvas>();
    SceneObject& holder = engine.CreateObject("SpecialMeterBar", &canvas);
    holder.AddComponentWith<Image>([](Image& i) {
        i.size = kBarSize + Vec2{10, 10};
        i.color = {0.05f, 0.05f, 0.1f, 0.8f};
    });
    SceneObject& fill = engine.CreateObject("Fill", &holder);
    auto& fillImage = fill.AddComponentWith<Image>([](Image& i) {
        i.size = kBarSize;
        i.color = {1, 0.55f, 0.1f, 1};
        i.fillAmount = 0;
    });
    auto& glow = holder.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("special_meter")); });

    SceneObject& meter = engine.CreateObject("SpecialMeter");
    meter.SetPosition(player.gameObject().position() + kMeterOffset);
    canvas.AddComponent<platform::CanvasGroup>();
    canvas.AddComponentWith<platform::ScreenAnchor>([&](platform::ScreenAnchor& a) {
        a.target = &meter;
        a.widget = &holder;
    });
    meter.AddComponentWith<SpecialController>([&](SpecialController& s) {
        s.hitsToSpecial = kHitsToSpecial;
        s.player = &player.gameObject();
        s.holder = &holder;
        s.fillImage = &fillImage;
        s.anim = &glow;
    });
}

}  // namespace kickrally::match_scene
