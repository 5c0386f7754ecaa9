// The coin counter of the match screen, under the score board on the right, and the coin that
// flies into it.

#include "economy/coins_hud.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "scenes/game_sounds.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::Image;
using platform::SceneObject;

namespace {
constexpr const char* kFlyingCoinTemplate = "Match/FlyingCoin";
constexpr Vec3 kCounterPosition{350, 680, 0};
// The corner radius, the icon's place and the text's box are all worked out from this size, so a
// change here carries them along; kIconSize has to stay below the height.
constexpr Vec2 kCounterSize{300, 96};
constexpr Vec2 kIconSize{76, 76};

void RegisterFlyingCoin(Engine& engine) {
    // The template store belongs to the engine, so the coin may be registered already when the
    // counter is built again.
    if (engine.templates().Has(kFlyingCoinTemplate)) {
        return;
    }
    engine.templates().Register(kFlyingCoinTemplate, [](SceneObject& root) {
        root.AddComponentWith<Image>([](Image& i) {
            i.size = {150, 150};
            i.icon = platform::Icon::Coin;
            i.color = palette::kCoinGold;
        });
        // Rings as the coin swoops into the counter.
        root.AddComponentWith<platform::AudioSource>([](platform::AudioSource& s) {
            s.clip = sounds::kCoin;
            s.volume = 0.35f;
        });
    });
}
}  // namespace

// Must run before BuildCollectables, which finds this canvas by the name "CoinsHUD" and gives its
// spawner a null canvas if it is not there.
void BuildCoinsHUD(Engine& engine, const GameAssets& assets) {
    RegisterFlyingCoin(engine);
    SceneObject& canvasObject = engine.CreateObject("CoinsHUD");
    // Between the pick-ups' "+10" labels at 4 and the overlay at 10.
    auto& canvas = canvasObject.AddComponentWith<platform::Canvas>(
        [](platform::Canvas& c) { c.sortOrder = 5; });
    // The counter stands out while it counts.
    canvasObject.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("coins_hud")); });
    SceneObject& counter = engine.CreateObject("Counter", &canvasObject);
    counter.SetLocalPosition(kCounterPosition);
    counter.AddComponentWith<Image>([](Image& i) {
        i.size = kCounterSize;
        i.color = {0.05f, 0.08f, 0.16f, 0.75f};
        // Half the height, 48, turns both ends into half circles.
        i.cornerRadius = kCounterSize.y / 2;
    });
    SceneObject& icon = engine.CreateObject("CoinIcon", &counter);
    // The centre of the rounded left end: -150 + 48 = -102. The 76 high icon leaves 10 above and
    // below it.
    icon.SetLocalPosition({-kCounterSize.x / 2 + kCounterSize.y / 2, 0, 0});
    icon.AddComponentWith<Image>([](Image& i) {
        i.size = kIconSize;
        i.icon = platform::Icon::Coin;
        i.color = palette::kCoinGold;
    });
    // Centred at 38 and 194 wide, the number runs from -59 to 135: just right of the icon, which
    // ends at -64, and 15 short of the right edge. Large totals shrink to stay inside.
    platform::Text& text =
        Label(counter, "CoinsText", {kCounterSize.y / 2 - 10, 0},
              {kCounterSize.x - kCounterSize.y - 10, kCounterSize.y - 16}, "0",
              {.fontSize = 60, .align = platform::TextAlign::Right, .bestFit = true});
    canvasObject.AddComponentWith<CoinsHUD>([&](CoinsHUD& hud) {
        hud.coinsText = &text;
        // The target is the icon and not the whole counter, so the flight ends on the drawn coin.
        hud.coinsTarget = &icon;
        hud.screenAnimationCoin = engine.templates().Load(kFlyingCoinTemplate);
        hud.canvas = &canvas;
    });
}

}  // namespace kickrally::match_scene
