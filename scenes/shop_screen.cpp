/*
 * Builds the shop as a canvas that outlives scene loads and hands its parts to ShopController,
 * which runs it. The tile is registered as a template first, because the controller is later given
 * the loaded template. A figure on a distant stage is filmed into a texture that the screen shows,
 * and the controller dresses that figure through its customizer. The grid is only sized and
 * divided into sections here, from the number of items of each type. Joining the shop to a versus
 * screen is a separate step, which needs that screen to exist already.
 */
#include "scenes/shop_screen.hpp"

#include <map>
#include <memory>
#include <string>

#include "economy/character_customizer2.hpp"
#include "economy/coins_tracker.hpp"
#include "economy/shop_controller.hpp"
#include "economy/shop_item_view.hpp"
#include "figure/character_figure.hpp"
#include "frontend/custom_button.hpp"
#include "platform/engine.hpp"
#include "platform/render_texture.hpp"
#include "platform/template_store.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/character_looks.hpp"
#include "scenes/figure_filming.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {

using platform::Engine;
using platform::Image;
using platform::SceneObject;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr const char* kTileTemplate = "Shop/Tile";
constexpr Vec2 kTile{190, 190};
constexpr float kSpacing = 24;
// Four tiles of 190 with three gaps of 24 take 832 of the 960 units of scroll width. Five would
// need 1046 and no longer fit.
constexpr int kColumns = 4;
constexpr float kSectionTitle = 80;
constexpr Vec2 kScrollSize{960, 860};
// The preview camera is given the same 420 by 560 as plain numbers in BuildPreview. Change both
// together, or the picture is stretched.
constexpr Vec2 kPreviewSize{420, 560};
// Far from every court, so that no match camera ever sees the preview figure.
constexpr Vec3 kPreviewSpot{200, 0, 200};
constexpr platform::Rgba kPanel{0.07f, 0.09f, 0.16f, 1};

// Indexed by the numeric value of ShopItemTypes, so the order must follow that enum. A new type
// needs a name here, or BuildGrid reads past the end of the array.
const char* const kSectionNames[] = {"Skin",    "Hair",  "Shirts", "Shorts",
                                     "Anklets", "Heads", "Body"};

Image& Panel(SceneObject& parent, const std::string& name, Vec2 size, platform::Rgba colour,
             Vec2 at = {}) {
    return Picture(Child(parent, name, at), size, colour, 18);
}

// Returns the object and not the image, because ShopItemView keeps its indicators as objects.
SceneObject& Marker(SceneObject& tile, const std::string& name, Vec2 at, Vec2 size,
                    platform::Icon icon, platform::Rgba colour) {
    Image& image = Panel(tile, name, size, colour, at);
    image.icon = icon;
    return image.gameObject();
}

// Does nothing when the template is already there, so building the screen again does not register
// it twice.
void RegisterTile(Engine& engine) {
    if (engine.templates().Has(kTileTemplate)) {
        return;
    }
    engine.templates().Register(kTileTemplate, [](SceneObject& root) {
        auto& button =
            root.AddComponentWith<platform::Button>([](platform::Button& b) { b.size = kTile; });
        // It is 16 larger than the tile in both directions, so with the swatch over its middle a
        // gold rim of 8 shows on each side.
        Image& frame = Panel(root, "Selected", kTile + Vec2{16, 16}, palette::kCoinGold);
        Image& swatch = Panel(root, "Swatch", kTile, platform::Rgba::White());
        SceneObject& using_ =
            Marker(root, "Using", {62, 62}, {50, 50}, platform::Icon::Star, {0.3f, 0.95f, 0.4f, 1});
        SceneObject& locked =
            Marker(root, "Locked", {}, {90, 90}, platform::Icon::Lock, {0.1f, 0.1f, 0.12f, 0.9f});
        Image& price = Panel(root, "Price", {170, 52}, {0, 0, 0, 0.7f}, {0, -62});
        Marker(price.gameObject(), "Coin", {-58, 0}, {40, 40}, platform::Icon::Coin,
               palette::kCoinGold);
        Text& priceText = Label(price.gameObject(), "Amount", {18, 0}, {110, 46}, "0",
                                {.fontSize = text_size::kSmall, .bestFit = true});
        // The view points only at pieces under its own root, so a tile carries everything it
        // refers to.
        auto& view = root.AddComponentWith<ShopItemView>([&](ShopItemView& v) {
            v.itemImage = &swatch;
            v.usingIndicator = &using_;
            v.selectedIndicator = &frame.gameObject();
            v.lockedIndicator = &locked;
            v.coinsHolder = &price.gameObject();
            v.coinsPrice = &priceText;
        });
        // A tile starts unselected. The other indicators are left as built for the view to set.
        frame.gameObject().SetActive(false);
        // Holding the view by reference works because it sits on the same object as the button and
        // shares its lifetime.
        button.AddListener([&view] { view.OnClick(); });
    });
}

// The list of sections, one per item type present, each a title over a grid of tiles.
std::map<ShopItemTypes, SceneObject*> BuildGrid(SceneObject& screen,
                                                const std::vector<ShopItemData>& catalogue) {
    Engine& engine = screen.engine();
    SceneObject& viewport = engine.CreateObject("Items", &screen);
    viewport.SetLocalPosition({0, -470, 0});
    auto& scroll = viewport.AddComponentWith<platform::ScrollView>(
        [](platform::ScrollView& s) { s.size = kScrollSize; });
    viewport.AddComponentWith<platform::RectMask>(
        [](platform::RectMask& m) { m.size = kScrollSize; });
    SceneObject& content = engine.CreateObject("Content", &viewport);
    // The map sorts by type, so sections follow the enum's order however the catalogue is
    // arranged, and a type without items gets no section.
    std::map<ShopItemTypes, int> counts;
    for (const ShopItemData& item : catalogue) {
        ++counts[item.type];
    }
    float height = 0;
    std::map<ShopItemTypes, SceneObject*> holders;
    // Positions are kept as distances from the top, since the origin is the content's centre and
    // its height is unknown until the loop has ended.
    std::vector<std::pair<SceneObject*, float>> placed;
    for (auto [type, count] : counts) {
        // Rounds up, so a part-filled row counts as a whole one: 5 items give (5 + 3) / 4 = 2
        // rows, and 4 items give 1. Two rows make a grid 2 * 214 + 24 = 452 high.
        int rows = (count + kColumns - 1) / kColumns;
        float gridHeight = rows * (kTile.y + kSpacing) + kSpacing;
        SceneObject& title =
            Label(content, "Title", {}, {900, 64}, kSectionNames[static_cast<int>(type)],
                  {.fontSize = 54, .bestFit = true})
                .gameObject();
        // In a first section with that 452 high grid, the title's centre is 40 from the top, the
        // grid's is 80 + 226 = 306, and the next section starts at 532.
        placed.emplace_back(&title, height + kSectionTitle / 2);
        SceneObject& holder = engine.CreateObject(std::string(ShopItemTypeName(type)), &content);
        holder.AddComponentWith<platform::GridLayout>([&](platform::GridLayout& g) {
            g.size = {kScrollSize.x, gridHeight};
            g.cellSize = kTile;
            g.spacing = {kSpacing, kSpacing};
            g.columns = kColumns;
        });
        placed.emplace_back(&holder, height + kSectionTitle + gridHeight / 2);
        holders[type] = &holder;
        height += kSectionTitle + gridHeight;
    }
    auto& widget = content.AddComponentWith<platform::Widget>([&](platform::Widget& w) {
        w.size = {kScrollSize.x, height};
    });
    // Lines up the top of the content with the top of the viewport. At a height of 1500 the centre
    // goes to 430 - 750 = -320, and the top edge is then at 430.
    content.SetLocalPosition({0, kScrollSize.y / 2 - height / 2, 0});
    for (auto [object, fromTop] : placed) {
        // Turns a distance from the top into an offset from the centre: with a height of 1500, a
        // title 40 down lands at 710.
        object->SetLocalPosition({0, height / 2 - fromTop, 0});
    }
    scroll.content = &widget;
    return holders;
}

// A figure standing far from the court and a camera that draws only it into a picture.
struct Preview {
    // The root of the figure and its camera, needed again to tie the filming to the screen.
    SceneObject* stage;
    CharacterCustomizer2* dresser;
    std::shared_ptr<platform::RenderTexture> picture;
};

// The stage is not a child of the screen, so it needs its own DontDestroyOnLoad; otherwise a scene
// load would remove the figure while the shop still pointed at it.
Preview BuildPreview(Engine& engine, const GameAssets& assets) {
    SceneObject& stage = engine.CreateObject("ShopPreview");
    engine.DontDestroyOnLoad(stage);
    stage.SetPosition(kPreviewSpot);
    SceneObject& model = engine.CreateObject("Dummy", &stage);
    model.SetEulerAngles({0, 200, 0});
    auto& figure = model.AddComponent<CharacterFigure>();
    figure.Build();
    CharacterCustomizer2& dresser = MakeDressable(figure, assets.shopItems, true);
    // Set once the figure has been built and made dressable, so that its parts exist by then.
    SetLayer(model, kPreviewLayer);
    // Both camera points are reckoned from kPreviewSpot, so moving the spot takes the camera along
    // with the figure.
    return {&stage, &dresser,
            FilmLayer(stage, "PreviewCamera",
                      {kPreviewSpot + Vec3{0, 1.1f, -3.2f}, kPreviewSpot + Vec3{0, 0.95f, 0}, 38,
                       kPreviewLayer, 420, 560})};
}
// How the items of each trophy unlock: by winning the tournament that first awards it.
std::map<int, std::string> UnlockHints(const GameAssets& assets) {
    std::map<int, std::string> hints;
    for (const TournamentConfig& tournament : assets.tournaments.tournaments) {
        // emplace keeps an existing entry, so when two tournaments give the same trophy the
        // earlier one in the list supplies the hint. Ids count from 0 and the text from 1: id 0
        // reads "Tournament 1".
        hints.emplace(tournament.trophy, "Unlocks with the cup of Tournament " +
                                             std::to_string(tournament.tournamentId + 1));
    }
    return hints;
}
}  // namespace

SceneObject& BuildShopScreen(Engine& engine, const GameAssets& assets) {
    RegisterTile(engine);
    auto [stage, dresser, picture] = BuildPreview(engine, assets);
    SceneObject& screen = engine.CreateObject(kShopScreen);
    engine.DontDestroyOnLoad(screen);
    screen.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 25; });
    // Before the shop's own components, which dress the preview when the shop opens.
    FilmWhileShown(*stage, screen);
    Backdrop(Child(screen, "Background", {}), kPanel);
    Label(screen, "Title", {0, 860}, {600, 110}, "Shop",
          {.fontSize = text_size::kBanner, .bestFit = true});
    Panel(screen, "PreviewFrame", kPreviewSize + Vec2{16, 16}, {0.2f, 0.25f, 0.4f, 1}, {0, 440});
    Child(screen, "Preview", {0, 440})
        .AddComponentWith<platform::RawImage>([&, picture = picture](platform::RawImage& r) {
            r.size = kPreviewSize;
            r.texture = picture;
        });

    Image& coins = Panel(screen, "Coins", {260, 84}, {0, 0, 0, 0.5f}, {360, 860});
    Marker(coins.gameObject(), "Coin", {-90, 0}, {60, 60}, platform::Icon::Coin,
           palette::kCoinGold);
    Text& coinsText = Label(coins.gameObject(), "Amount", {30, 0}, {170, 70}, "0",
                            {.fontSize = text_size::kButton, .bestFit = true});
    coins.gameObject().AddComponentWith<CoinsTracker>(
        [&](CoinsTracker& t) { t.coinsText = &coinsText; });

    Label(screen, "TotalLabel", {-300, 80}, {240, 80}, "Total",
          {.fontSize = text_size::kCaption, .bestFit = true});
    Text& price = Label(screen, "Total", {-90, 80}, {200, 80}, "0",
                        {.fontSize = text_size::kLarge, .bestFit = true});
    price.color = palette::kCoinGold;
    platform::Button& buy = BuildGameButton(screen, "Buy", {260, 80}, "Buy", {{380, 120}});
    Text& status = Label(screen, "Status", {0, -20}, {900, 60}, "",
                         {.fontSize = 42, .color = palette::kCoinGold, .bestFit = true});
    platform::Button& close =
        BuildGameButton(screen, "Back", {-380, 860}, "Back", {{220, 100}, {0.35f, 0.38f, 0.5f, 1}});
    std::map<ShopItemTypes, SceneObject*> holders = BuildGrid(screen, assets.shopItems);

    // dresser comes from a structured binding, which C++17 does not let a lambda capture directly,
    // so the capture makes a copy of the pointer under the same name.
    auto& shop = screen.AddComponentWith<ShopController>([&, dresser = dresser](ShopController& s) {
        s.buyButton = &buy;
        s.buyButtonVisuals = buy.GetComponent<CustomButton>();
        s.priceText = &price;
        s.buyLabel = buy.gameObject().FindChild("Label")->GetComponent<Text>();
        s.statusText = &status;
        s.unlockHints = UnlockHints(assets);
        s.itensHolder = holders;
        s.baseShopItensData = assets.shopItems;
        s.itemView = engine.templates().Load(kTileTemplate);
        s.displayCharacter = dresser;
    });
    // The selection is reset before leaving by either way. The versus screen is looked up at each
    // click, because the shop outlives scenes and may be open without one; it then simply hides
    // itself.
    close.AddListener([&shop] {
        shop.ResetScreen();
        if (VersusScreen::instance) {
            VersusScreen::instance->ReturnFromCustomization();
        } else {
            shop.gameObject().SetActive(false);
        }
    });
    return screen;
}

// Leaves everything as it was when there is no versus screen or it has no upgrade screen. Each
// successful call adds another button in the same place, so call it once per versus screen.
void ConnectToVersusScreen(Engine& engine, SceneObject& shopScreen) {
    auto* versus = engine.FindObjectOfType<VersusScreen>(true);
    if (!versus || !versus->upgradeScreen) {
        return;
    }
    versus->customizationCanvas = &shopScreen;
    platform::Button& open = BuildGameButton(*versus->upgradeScreen, "ShopButton", {-410, -760},
                                             "Shop", {{200, 140}, {0.95f, 0.55f, 0.15f, 1}});
    // The pointer is copied into the listener, as the local is gone by the time of a click. The
    // versus screen must live as long as this button.
    open.AddListener([versus] { versus->GoToCustomization(); });
}

}  // namespace kickrally
