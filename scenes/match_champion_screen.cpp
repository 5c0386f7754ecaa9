// The champion screen of the match overlay: after a tournament's champion match the trophy
// won, the prize and the claim button, and below them the trophy row the claimed trophy flies
// into.

#include <string>
#include <vector>

#include "frontend/custom_button.hpp"
#include "platform/template_store.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "progression/trophies_versus_view.hpp"
#include "progression/unlocked_items_line.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Rgba;
using platform::SceneObject;

namespace {

// The trophy on the screen and its flying template both take this size, so a copy laid over the
// picture matches it exactly.
constexpr Vec2 kTrophySize{256, 320};
// Same 4:5 shape as kTrophySize (112 / 140 = 256 / 320 = 0.8), so a trophy picture keeps its
// proportions in the row.
constexpr Vec2 kSlotSize{112, 140};
// A one-line label's box across the champion screen, a little taller than its text.
Vec2 LineBox(float fontSize) {
    return {900, fontSize * 1.6f};
}

// One flying copy per trophy, its picture already in place.
void RegisterFlyingTrophies(platform::Engine& engine, const std::vector<Trophy>& trophies) {
    for (const Trophy& trophy : trophies) {
        const std::string path = "UI/FlyingTrophy/" + std::to_string(trophy.id);
        // A path can be in the engine's store already when this screen is built again. Two
        // trophies with the same id also share a path, and the first one's picture then stays.
        if (engine.templates().Has(path)) {
            continue;
        }
        // The sprite is captured by value, so the stored builder keeps no reference to the loop's
        // trophy.
        engine.templates().Register(path, [sprite = trophy.unlockedSprite](SceneObject& root) {
            root.AddComponentWith<platform::Image>([&](platform::Image& i) {
                i.size = kTrophySize;
                i.sprite = sprite;
            });
        });
    }
}

// Builds one slot per trophy and hands the views over in list order. The dark panel is 980 wide,
// which holds six slots: the outermost centres lie at ±425 and reach 481 of the 490 on each side,
// while a seventh trophy would put centres at ±510, outside it.
TrophiesVersusView& BuildRow(SceneObject& screen, const std::vector<Trophy>& trophies) {
    SceneObject& row = Child(screen, "Trophies", {0, -720});
    SceneObject& holder = Child(row, "Holder", {});
    Picture(holder, {980, 190}, {0, 0, 0, 0.35f}, 30);
    std::vector<TrophyView*> views;
    const float step = 170;
    // The x of the leftmost slot, chosen to centre the row: four trophies stand at -255, -85, 85
    // and 255. With no trophies the loop places nothing and the value goes unused.
    const float first = -step * static_cast<float>(trophies.size() - 1) / 2;
    for (const Trophy& trophy : trophies) {
        // The id, not the place in the list, picks the column, so the row is centred only while
        // the ids run from 0 to the number of trophies less one.
        SceneObject& slot = Child(holder, "Trophy" + std::to_string(trophy.id),
                                  {first + step * static_cast<float>(trophy.id), 0});
        platform::Image& image = Picture(slot, kSlotSize, Rgba::White());
        platform::Text& count = Label(slot, "Quantity", {45, -55}, LineBox(text_size::kSmall), "",
                                      {.fontSize = text_size::kSmall, .color = palette::kGold});
        // Replaces the 900 wide line box, which would stretch across the neighbouring slots, with
        // a small one at the slot's lower right corner.
        count.size = {90, 50};
        views.push_back(&slot.AddComponentWith<TrophyView>([&](TrophyView& v) {
            v.id = trophy.id;
            v.trophyImage = &image;
            v.quantity = &count;
        }));
    }
    return row.AddComponentWith<TrophiesVersusView>([&](TrophiesVersusView& v) {
        v.holder = &holder;
        v.trophiesView = views;
    });
}

constexpr const char* kFlyingStar = "UI/FlyingStar";

// Under the claim button: the items the trophy unlocks in the shop, with a star flying from the
// trophy to the first one's swatch.
void BuildUnlockedItemsLine(SceneObject& screen, platform::Canvas& canvas, SceneObject& trophy) {
    // The strip is 110 high around y -500, so it spans -555 to -445. That fits between the claim
    // button, which ends at -405, and the trophy row, which starts at -625; moving one of them
    // means checking the other two.
    platform::TemplateStore& templates = screen.engine().templates();
    if (!templates.Has(kFlyingStar)) {
        templates.Register(kFlyingStar, [](SceneObject& root) {
            root.AddComponentWith<platform::Image>([](platform::Image& i) {
                i.size = {90, 90};
                i.icon = platform::Icon::Star;
                i.color = palette::kGold;
            });
        });
    }
    SceneObject& holder = Child(screen, "UnlockedItems", {0, -500});
    Picture(holder, {960, 110}, {0, 0, 0, 0.35f}, 30);
    platform::Image& swatch =
        Picture(Child(holder, "Swatch", {-410, 0}), {80, 80}, Rgba::White(), 16);
    platform::Text& line =
        Label(holder, "Line", {50, 0}, LineBox(44), "", {.fontSize = 44, .color = palette::kGold});
    // Narrowed from the line box to clear the swatch: centred at 50, the text runs from -360 to
    // 460, while the swatch ends at -370 and the panel at 480. A long list of items shrinks to
    // fit.
    line.size = {820, 90};
    line.bestFit = true;
    holder.AddComponentWith<UnlockedItemsLine>([&](UnlockedItemsLine& l) {
        l.holder = &holder;
        l.line = &line;
        l.swatch = &swatch;
        l.flightStart = &trophy;
        l.canvas = &canvas;
        l.flyingStar = templates.Load(kFlyingStar);
    });
}

}  // namespace

// The parts come first and the controller last, because it takes pointers to the row, the picture
// and the button. The caller passes the returned controller on to the canvas manager.
ClaimTrophyController& BuildChampionScreen(SceneObject& matchEnd, platform::Canvas& canvas,
                                           const GameAssets& assets) {
    RegisterFlyingTrophies(matchEnd.engine(), assets.trophies);
    SceneObject& screen = OverlayScreen(matchEnd, "ChampionScreen", {0.22f, 0.08f, 0.04f, 0.94f});
    Label(screen, "Title", {0, 640}, LineBox(140), "Champion!",
          {.fontSize = 140, .color = palette::kGold});
    platform::Image& trophy =
        Picture(Child(screen, "Trophy", {0, 330}), kTrophySize, Rgba::White());
    platform::Text& prize = Label(screen, "Prize", {0, 60}, LineBox(100), "",
                                  {.fontSize = 100, .color = palette::kGold});
    SceneObject& coins = Child(screen, "CoinsHolder", {0, -40});
    Label(coins, "Caption", {0, 0}, LineBox(text_size::kButton), "coins in your purse",
          {.fontSize = text_size::kButton});
    platform::Button& claim = OverlayButton(screen, "ClaimButton", {0, -330}, "Claim");
    TrophiesVersusView& row = BuildRow(screen, assets.trophies);
    BuildUnlockedItemsLine(screen, canvas, trophy.gameObject());
    return screen.AddComponentWith<ClaimTrophyController>([&](ClaimTrophyController& c) {
        c.canvas = &canvas;
        c.trophiesVersusView = &row;
        c.trophyImage = &trophy;
        c.claimTrophyButton = &claim;
        c.claimTrophyButtonVisual = claim.GetComponent<CustomButton>();
        c.prizeChampion = &prize;
        c.coinsHolder = &coins;
    });
}

}  // namespace kickrally::match_scene
