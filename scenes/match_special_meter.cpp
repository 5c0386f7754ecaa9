// The special meter of the match scene: it rides beside the user's character, and its bar is
// drawn on the interface over that point: a gold-framed gauge with a star and its name, whose
// empty track reads as a meter waiting to fill.

#include "characters/player_behaviour.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/screen_anchor.hpp"
#include "platform/widgets.hpp"
#include "scenes/interface_parts.hpp"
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
        i.size = kBarSize + Vec2{12, 12};
        i.color = {1, 0.8f, 0.25f, 0.95f};
        i.cornerRadius = 19;
    });
    Picture(Child(holder, "Track", {}), kBarSize, {0.1f, 0.1f, 0.18f, 0.92f}, 13);
    SceneObject& fill = engine.CreateObject("Fill", &holder);
    auto& fillImage = fill.AddComponentWith<Image>([](Image& i) {
        i.size = kBarSize;
        i.color = {1, 0.55f, 0.1f, 1};
        i.fillAmount = 0;
    });
    Picture(Child(holder, "StarBack", {-kBarSize.x / 2 - 8, 0}), {46, 46}, {0.1f, 0.1f, 0.18f, 1},
            23);
    Picture(Child(holder, "Star", {-kBarSize.x / 2 - 8, 0}), {38, 38}, {1, 0.8f, 0.25f, 1}).icon =
        platform::Icon::Star;
    // On a backing of its own, readable on every court's colour.
    Picture(Child(holder, "NameBack", {8, kBarSize.y / 2 + 20}), {112, 30},
            {0.1f, 0.1f, 0.18f, 0.85f}, 15);
    Child(holder, "Name", {8, kBarSize.y / 2 + 20})
        .AddComponentWith<platform::Text>([](platform::Text& t) {
            t.size = {kBarSize.x, 30};
            t.text = "SPECIAL";
            t.fontSize = 22;
            t.color = {1, 0.85f, 0.35f, 1};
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
