// The versus screen's wiring. The opponent's model stands on a lit stage far from any court,
// on a layer of its own that only the stage camera draws; the panel shows that camera's
// picture.

#include "scenes/versus_scene.hpp"

#include <memory>
#include <string>

#include "economy/coins_tracker.hpp"
#include "economy/upgrade_screen.hpp"
#include "frontend/focus_on_appear.hpp"
#include "frontend/hidden_at_start.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render_texture.hpp"
#include "platform/widgets.hpp"
#include "progression/progression_bar_controller.hpp"
#include "progression/trophies_versus_view.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/figure_filming.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {

namespace {

using platform::Rgba;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Builds the versus screen as one tree under a single root: the filming stage, the opponent's
// panel and the upgrade screen. The helpers return the widgets they make, and BuildVersusScreen
// passes them on to the VersusScreen component. The root stays switched off until that wiring is
// complete. The calls at the end depend on their order: the panels go off, the root goes on, and
// the upgrade screen is hidden after that.
constexpr int kModelLayer = 11;
// Far from every court, so no match camera ever has it in view.
constexpr Vec3 kStage{400, 0, 400};
constexpr Rgba kChampionPanel{0.22f, 0.08f, 0.04f, 1};
constexpr Rgba kCard{0.1f, 0.15f, 0.28f, 1};
// Tied to the spacing in BuildIcon: six slots 180 apart span 900, the same as the track's length.
constexpr int kIconSlots = 6;

// A square picture with an icon set on it; the caller keeps the returned image if it has to switch
// or recolour the symbol later.
platform::Image& Symbol(SceneObject& parent, const std::string& name, Vec2 at, float size,
                        platform::Icon icon, Rgba color) {
    platform::Image& image = Picture(Child(parent, name, at), {size, size}, color);
    image.icon = icon;
    return image;
}

// The picture and the button component get the same size, so the drawn shape and the button's own
// extent agree.
platform::Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                             const std::string& caption) {
    SceneObject& object = Child(parent, name, at);
    Picture(object, size, palette::kButtonOrange, 40);
    auto& button =
        object.AddComponentWith<platform::Button>([&](platform::Button& b) { b.size = size; });
    Label(object, "Caption", {0, 0}, size, caption,
          {.fontSize = text_size::kLarge, .bestFit = true});
    return button;
}

// The backdrop goes in first, so whatever the caller adds to the screen afterwards lies over it.
SceneObject& Screen(SceneObject& parent, const std::string& name, Rgba color) {
    SceneObject& screen = Child(parent, name, {0, 0});
    Backdrop(screen, color);
    return screen;
}

// The stage: the model's stand-in and the camera that draws its layer. The court's sun lights
// it too (the renderer takes the first light, so the stage brings none of its own).
struct Stage {
    // The two objects belong to the scene tree and are only pointed to here; the picture is held
    // by a shared pointer.
    SceneObject* stage;
    SceneObject* display;
    std::shared_ptr<platform::RenderTexture> picture;
};

// The camera stands at (400, 1.1, 395.8) and is aimed at (400, 0.95, 400), slightly downwards at
// the model. The 600 by 800 given here has the same 3:4 proportion as the 720 by 960 image on the
// panel, so change both together or the model will look stretched.
Stage BuildStage(platform::Engine& engine, SceneObject& root) {
    SceneObject& stage = Child(root, "Stage", {});
    stage.SetPosition(kStage);
    SceneObject& display = engine.CreateObject("EnemyOnDisplay", &stage);
    // Set as a scene position, not as an offset from the parent: the stage is already at kStage,
    // and a local offset of the same amount would count the distance twice.
    display.SetPosition(kStage);
    // A half turn about the vertical axis, since the camera stands on the negative z side.
    display.SetEulerAngles({0, 180, 0});
    return {&stage, &display,
            FilmLayer(stage, "StageCamera",
                      {kStage + Vec3{0, 1.1f, -4.2f}, kStage + Vec3{0, 0.95f, 0}, 40, kModelLayer,
                       600, 800})};
}

// Builds one opponent's icon with all its marks present; which of them show is left to the
// ProgressionIcon component. The upgrade screen uses it too, for the next opponent.
ProgressionIcon& BuildIcon(SceneObject& parent, int slot) {
    // Slot 0 lands at x = -450, slot 1 at -270 and slot 5 at 450, so the row is centred on its
    // parent.
    SceneObject& object = Child(parent, "Icon" + std::to_string(slot),
                                {-450.0f + 180.0f * static_cast<float>(slot), 0});
    // The border is a 140 square under a 120 picture, which leaves a rim of 10 on each side. That
    // rim is where the border's colour shows.
    platform::Image& border = Picture(Child(object, "Border", {}), {140, 140}, Rgba::White(), 28);
    platform::Image& picture = Picture(Child(object, "Picture", {}), {120, 120}, Rgba::White(), 22);
    platform::Image& check =
        Symbol(object, "Defeated", {40, -40}, 60, platform::Icon::Check, {0.3f, 0.9f, 0.4f, 1});
    platform::Image& star =
        Symbol(object, "Champion", {0, 96}, 56, platform::Icon::Trophy, palette::kGold);
    platform::Image& arrow =
        Symbol(object, "Current", {0, 150}, 56, platform::Icon::ArrowDown, palette::kGold);
    platform::Text& name =
        Label(object, "Name", {0, -100}, {170, 50}, "", {.fontSize = 36, .bestFit = true});
    return object.AddComponentWith<ProgressionIcon>([&](ProgressionIcon& i) {
        i.icon = &picture;
        i.border = &border;
        i.currentEnemyColor = palette::kGold;
        i.normalEnemyColor = {0.55f, 0.6f, 0.7f, 1};
        i.defeatCheckIcon = &check.gameObject();
        i.championTitle = &star.gameObject();
        i.currentEnemyIcon = &arrow.gameObject();
        i.enemyName = &name;
    });
}

// The track, the fill and then the icons are added in that order, so that the icons lie over the
// bar.
ProgressionBarController& BuildBar(SceneObject& panel) {
    SceneObject& object = Child(panel, "ProgressBar", {0, -470});
    Picture(Child(object, "Track", {}), {900, 24}, {0.2f, 0.25f, 0.35f, 1}, 12);
    platform::Image& fill = Picture(Child(object, "Fill", {}), {900, 24}, palette::kGold, 12);
    std::vector<ProgressionIcon*> icons;
    for (int slot = 0; slot < kIconSlots; ++slot) {
        icons.push_back(&BuildIcon(object, slot));
    }
    return object.AddComponentWith<ProgressionBarController>([&](ProgressionBarController& b) {
        b.icons = icons;
        b.fill = &fill;
        b.animationDuration = 0.6f;
        // Must equal the width of the track and the fill above, and the distance from the first
        // icon to the last, 5 x 180 = 900.
        b.trackLength = 900;
    });
}

// Used both for the row of trophies and for the single one at stake. The quantity sits near the
// lower right corner at 40% of the size from the centre: for a 112 by 140 trophy that is (44.8,
// -56).
TrophyView& BuildTrophy(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size, int id) {
    SceneObject& object = Child(parent, name, at);
    platform::Image& image = Picture(object, size, Rgba::White());
    platform::Text& count =
        Label(object, "Quantity", {size.x * 0.4f, -size.y * 0.4f}, {90, 50}, "",
              {.fontSize = text_size::kSmall, .color = palette::kGold, .bestFit = true});
    return object.AddComponentWith<TrophyView>([&](TrophyView& v) {
        v.id = id;
        v.trophyImage = &image;
        v.quantity = &count;
    });
}

// Returns the row switched off. The component sits on the row and gets the holder below it as a
// separate object, so the contents can be hidden without switching off the component itself.
SceneObject& BuildTrophyRow(SceneObject& panel, const GameAssets& assets) {
    SceneObject& row = Child(panel, "Trophies", {0, -760});
    row.SetActive(false);
    SceneObject& holder = Child(row, "Holder", {});
    Picture(holder, {980, 190}, {0, 0, 0, 0.35f}, 30);
    std::vector<TrophyView*> views;
    const float step = 170;
    // Centres the row. With four trophies the first stands at -255 and the others at -85, 85 and
    // 255. Places follow the trophy's id and not its position in the list, so the row is centred
    // only when the ids run from 0 without gaps.
    const float first = -step * static_cast<float>(assets.trophies.size() - 1) / 2;
    for (const Trophy& trophy : assets.trophies) {
        views.push_back(&BuildTrophy(holder, "Trophy" + std::to_string(trophy.id),
                                     {first + step * static_cast<float>(trophy.id), 0}, {112, 140},
                                     trophy.id));
    }
    row.AddComponentWith<TrophiesVersusView>([&](TrophiesVersusView& v) {
        v.holder = &holder;
        v.trophiesView = views;
    });
    return row;
}

// Returns the view that sits on the Buy button, beside the button component, and not one on the
// card. Cards are stacked 330 apart and are 290 tall, which leaves a gap of 40: indexes 0, 1 and 2
// stand at y = 380, 50 and -280.
UpgradeView& BuildCard(SceneObject& parent, const UpgradeConfig& upgrade, int index) {
    // Indexed by the numeric value of the upgrade's type, so the titles must keep the order of
    // that enumeration, and a new type needs a title here.
    static const char* const kTitles[] = {"Speed", "Strength", "Special"};
    SceneObject& card =
        Child(parent, "Card" + std::to_string(index), {0, 380 - 330 * static_cast<float>(index)});
    Picture(card, {920, 290}, kCard, 36);
    Label(card, "Title", {-170, 90}, {520, 76}, kTitles[static_cast<int>(upgrade.upgradeType)],
          {.fontSize = 60, .bestFit = true});
    platform::Text& level = Label(card, "Level", {-170, 25}, {520, 60}, "",
                                  {.fontSize = 48, .color = palette::kGold, .bestFit = true});
    // Two lines where a language's longer words need them, rather than a line too small to read.
    platform::Text& effect =
        Label(card, "Effect", {-170, -48}, {560, 84}, "", {.fontSize = 38, .bestFit = true});
    effect.wrap = true;
    platform::Text& missing =
        Label(card, "Missing", {-170, -116}, {560, 44}, "",
              {.fontSize = 36, .color = {1, 0.55f, 0.45f, 1}, .bestFit = true});
    SceneObject& buy = Child(card, "Buy", {270, -10});
    Picture(buy, {300, 180}, palette::kButtonOrange, 30);
    buy.AddComponentWith<platform::Button>([](platform::Button& b) { b.size = {300, 180}; });
    Symbol(buy, "Coin", {-90, 0}, 70, platform::Icon::Coin, palette::kGold);
    platform::Text& price =
        Label(buy, "Price", {40, 0}, {180, 80}, "", {.fontSize = 60, .bestFit = true});
    // Both overlays are added after the coin and the price so that they lie on top of them. They
    // are built switched on and handed to the UpgradeView, which holds them as separate objects.
    SceneObject& mask = Child(buy, "Unavailable", {});
    // Dims the button and puts a lock over the coin, leaving the price readable.
    Picture(mask, {300, 180}, {0.05f, 0.05f, 0.08f, 0.45f}, 30);
    // Shares the coin's offset of -90 and is 90 wide against the coin's 70, so the coin does not
    // show around the lock.
    Picture(Child(mask, "LockBack", {-90, 0}), {90, 90}, {0.3f, 0.3f, 0.34f, 1}, 45);
    Symbol(mask, "Lock", {-90, 0}, 64, platform::Icon::Lock, Rgba::White());
    // At the last level nothing is for sale: the coin goes and the button dims around "Max".
    SceneObject& atMax = Child(buy, "AtMaxLevel", {});
    // Painted in the button's own orange, so the coin seems to be gone rather than covered. The
    // dimming layer must come after it, or the patch would stand out brighter than the rest of the
    // button.
    Picture(Child(atMax, "CoinCover", {-90, 0}), {110, 110}, palette::kButtonOrange, 0);
    Picture(Child(atMax, "Dim", {}), {300, 180}, {0.05f, 0.05f, 0.08f, 0.45f}, 30);
    return buy.AddComponentWith<UpgradeView>([&](UpgradeView& v) {
        v.currentLevelText = &level;
        v.currentPriceText = &price;
        v.unavailableMask = &mask;
        v.effectText = &effect;
        v.missingText = &missing;
        v.maxLevelMask = &atMax;
    });
}

// Built switched on, so that it wakes at start-up and follows every game start from the first
// one; it is then hidden until the versus screen shows it.
SceneObject& BuildUpgradeScreen(SceneObject& root, const GameAssets& assets,
                                ProgressionIcon*& enemyIcon, platform::Button*& play,
                                platform::Button*& back) {
    // Besides the returned screen, the function fills its three reference parameters with the
    // opponent's icon and the Play and Back buttons, because the VersusScreen component needs them
    // and this screen's own component does not.
    SceneObject& screen = Screen(root, "UpgradeScreen", palette::kNightBlue);
    Label(screen, "Title", {0, 800}, {520, 120}, "Upgrades",
          {.fontSize = 96, .color = palette::kGold, .bestFit = true});
    back = &BuildGameButton(screen, "Back", {-400, 800}, "Back",
                            {{200, 100}, {0.35f, 0.38f, 0.5f, 1}});
    // The same counter as the shop's.
    SceneObject& coins = Child(screen, "Coins", {380, 800});
    Picture(coins, {240, 84}, {0, 0, 0, 0.5f}, 18);
    Symbol(coins, "Coin", {-80, 0}, 60, platform::Icon::Coin, palette::kGold);
    platform::Text& balance = Label(coins, "Amount", {30, 0}, {160, 70}, "0",
                                    {.fontSize = text_size::kButton, .bestFit = true});
    // The "0" above is just the starting text; the tracker is given the label to write the balance
    // into.
    coins.AddComponentWith<CoinsTracker>([&](CoinsTracker& t) { t.coinsText = &balance; });
    SceneObject& next = Child(screen, "NextOpponent", {0, 640});
    Label(next, "Caption", {-200, 0}, {400, 70},
          "Next:", {.fontSize = text_size::kCaption, .bestFit = true});
    enemyIcon = &BuildIcon(next, 0);
    // BuildIcon placed slot 0 at x = -450 for the progress bar; here the icon is moved beside the
    // "Next:" caption.
    enemyIcon->gameObject().SetLocalPosition({120, 0, 0});
    SceneObject& cards = Child(screen, "Cards", {0, 0});
    std::vector<UpgradeView*> views;
    for (std::size_t i = 0; i < assets.upgrades.size(); ++i) {
        views.push_back(&BuildCard(cards, assets.upgrades[i], static_cast<int>(i)));
    }
    play = &MakeButton(screen, "PlayButton", {0, -760}, {560, 170}, "Play");
    screen.AddComponentWith<UpgradeScreen>([&](UpgradeScreen& u) {
        // The configurations and the views are in the same order, because the loop above adds one
        // card for each upgrade. Entry i of one list belongs to entry i of the other.
        u.upgrades = assets.upgrades;
        u.upgradeViews = views;
    });
    return screen;
}

}  // namespace

// The assets are read while building. Widgets are created before the components that point to
// them, so moving a block up can leave a pointer with nothing to refer to.
void BuildVersusScreen(platform::Engine& engine, const GameAssets& assets) {
    SceneObject& root = engine.CreateObject("VersusScreen");
    // Switched off before anything is added, so that no component under the root wakes while its
    // fields or its neighbours are still missing.
    root.SetActive(false);
    root.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 20; });
    auto [stage, display, texture] = BuildStage(engine, root);

    SceneObject& panel = Child(root, "VersusPanel", {0, 0});
    // Both backgrounds fill the same area and come before the labels, so the texts stay readable
    // over either of them. The VersusScreen gets the two as separate objects to choose between.
    SceneObject& normal = Screen(panel, "NormalBackground", palette::kNightBlue);
    SceneObject& champion = Screen(panel, "ChampionBackground", kChampionPanel);
    platform::Text& tournament = Label(panel, "Tournament", {0, 840}, {900, 110}, "",
                                       {.fontSize = 80, .color = palette::kGold, .bestFit = true});
    // The id 0 is a starting value; the view itself goes to the VersusScreen as the trophy to be
    // won.
    TrophyView& atStake = BuildTrophy(panel, "TrophyToBeWon", {390, 690}, {128, 160}, 0);
    platform::Text& name =
        Label(panel, "EnemyName", {-60, 690}, {640, 110}, "", {.fontSize = 84, .bestFit = true});
    platform::Image& flag = Picture(Child(panel, "EnemyFlag", {-60, 590}), {96, 64}, Rgba::White());
    SceneObject& model = Child(panel, "EnemyModel", {0, 60});
    // The texture is copied into the callback under its own name, so the image shows the very
    // picture that the stage camera draws into.
    model.AddComponentWith<platform::RawImage>([&, texture = texture](platform::RawImage& r) {
        r.size = {720, 960};
        r.texture = texture;
    });
    ProgressionBarController& bar = BuildBar(panel);
    SceneObject& trophies = BuildTrophyRow(panel, assets);
    // Inside the panel: shown only while the versus screen itself is up.
    SceneObject& bonus = Screen(panel, "BonusPanel", palette::kNightBlue);
    Label(bonus, "Title", {0, 300}, {900, 140}, "Bonus stage",
          {.fontSize = text_size::kHeadline, .color = palette::kGold, .bestFit = true});
    Label(bonus, "Hint", {0, 120}, {900, 80}, "Kick the balls into the barrels",
          {.fontSize = text_size::kCaption, .bestFit = true});
    platform::Button& playBonus = MakeButton(bonus, "PlayBonus", {0, -400}, {560, 170}, "Play");

    // Null until BuildUpgradeScreen fills them in, so that call must come before the VersusScreen
    // and the focus components are set up.
    ProgressionIcon* enemyIcon = nullptr;
    platform::Button* play = nullptr;
    platform::Button* back = nullptr;
    SceneObject& upgrades = BuildUpgradeScreen(root, assets, enemyIcon, play, back);
    // The last child of the root, so the black covers the panel and the upgrade screen alike.
    platform::Image& fade = Backdrop(Child(root, "Fade", {}), {0, 0, 0, 1});
    fade.raycastTarget = false;  // it only fades: presses go to the screens under it
    fade.gameObject().SetActive(false);

    auto& animator = root.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("versus")); });
    root.AddComponentWith<VersusScreen>([&, display = display](VersusScreen& v) {
        v.transitionAnimator = &animator;
        v.versusCanvas = &panel;
        v.normalBackground = &normal;
        v.championBackground = &champion;
        v.currentTournament = &tournament;
        v.progressBar = &bar;
        v.currentEnemy = display;
        v.bonusData = &bonus;
        v.enemyFlag = &flag;
        v.enemyName = &name;
        v.playButton = play;
        v.backButton = back;
        v.playButtonBonusStage = &playBonus;
        v.trophyToBeWon = &atStake;
        v.upgradeScreen = &upgrades;
        v.upgradeScreenEnemyIcon = enemyIcon;
        v.trophiesData = &trophies;
        v.modelLayer = kModelLayer;
    });
    // The keys' ring starts on the way into the match, not on a buy button above it.
    for (platform::Button* main : {play, &playBonus}) {
        // The root carries two of these components, one for each button, because each holds a
        // single button.
        root.AddComponentWith<FocusOnAppear>([&](FocusOnAppear& f) { f.button = main; });
    }
    // Both go off before the root goes on, so that switching on the root does not bring up the
    // panel. The upgrade screen is deliberately left on at this point.
    panel.SetActive(false);
    bonus.SetActive(false);
    root.SetActive(true);
    // Hidden only once its upgrade screen has woken, so that the upgrades are set up at
    // start-up and the first match of a launch already plays with the bought levels.
    upgrades.AddComponent<HiddenAtStart>();
    FilmWhileShown(*stage, model);
}

}  // namespace kickrally
