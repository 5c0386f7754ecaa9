// The start screen's menu: two columns of buttons under Play, and the screens they open over
// the start screen (the trophy cabinet, the free-play list, the settings, the question before
// quitting). The shop and the upgrades are the versus screen's own, browsed from here.

#include <string>
#include <vector>

#include "frontend/start_menu.hpp"
#include "platform/widgets.hpp"
#include "progression/trophy_view.hpp"
#include "replay/replays_screen.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Rgba;
using platform::SceneObject;

namespace {

// Not quite opaque, so a trace of the start screen stays behind the trophy and free-play pages.
// The settings and the quit question dim it with a black of 0.6 instead.
constexpr Rgba kScreenColor{0.04f, 0.06f, 0.14f, 0.97f};
constexpr Rgba kMenuColor{0.16f, 0.45f, 0.85f, 1};
constexpr Rgba kBackColor{0.35f, 0.38f, 0.5f, 1};
constexpr Rgba kCard{0.1f, 0.15f, 0.28f, 1};
// The free-play buttons are laid out once for this many. The last one, slot 7, stands at 380 - 150
// * 7 = -670, so a larger number carries the column further down the page.
constexpr int kFreeMatchSlots = 8;

// The font size stays 56 whatever size is passed, so a smaller button such as the 220 by 100 Back
// gets the same lettering as a full menu button.
platform::Button& MenuButton(SceneObject& parent, const char* name, Vec2 at, const char* caption,
                             Vec2 size = {440, 130}, Rgba face = kMenuColor) {
    GameButtonLook look;
    look.size = size;
    look.face = face;
    look.fontSize = 56;
    return BuildGameButton(parent, name, at, caption, look);
}

// A full-screen page over the start screen, with its title and a Back button in the corner.
SceneObject& Page(SceneObject& screen, const char* name, const char* title,
                  std::vector<platform::Button*>& backs) {
    SceneObject& page = Child(screen, name, {0, 0});
    Backdrop(page, kScreenColor);
    Label(page, "Title", {0, 800}, {700, 120}, title,
          {.fontSize = 96, .color = palette::kGold, .bestFit = true});
    // Each caller passes the same list, so the Back buttons of separate pages end up together and
    // the menu can treat them alike.
    backs.push_back(&MenuButton(page, "Back", {-380, 640}, "Back", {220, 100}, kBackColor));
    return page;
}

// Makes one card per trophy, in the order of the assets. The view and the count label are appended
// in the same pass, so one index means the same trophy in trophyViews and in trophyCounts; a card
// that added just one of them would shift the rest.
void BuildCabinet(SceneObject& screen, const GameAssets& assets, StartMenu& menu,
                  std::vector<platform::Button*>& backs) {
    SceneObject& page = Page(screen, "Trophies", "Trophies", backs);
    menu.trophiesScreen = &page;
    const int columns = 3;
    for (std::size_t i = 0; i < assets.trophies.size(); ++i) {
        // Cards fill a row of three before starting the next. Trophy index 4 gives row 1 and
        // column 1, which puts it at x = -320 + 320 = 0 and y = 330 - 440 = -110.
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        SceneObject& place = Child(page, "Trophy" + std::to_string(assets.trophies[i].id),
                                   {-320.0f + 320.0f * static_cast<float>(column),
                                    330.0f - 440.0f * static_cast<float>(row)});
        Picture(place, {290, 400}, kCard, 30);
        platform::Image& image =
            Picture(Child(place, "Picture", {0, 40}), {180, 225}, Rgba::White());
        // Empty here; the number is written later through the pointer kept in trophyCounts.
        platform::Text& count =
            Label(place, "Count", {0, -140}, {270, 60}, "",
                  {.fontSize = text_size::kSmall, .color = palette::kGold, .bestFit = true});
        menu.trophyViews.push_back(&place.AddComponentWith<TrophyView>([&](TrophyView& v) {
            v.id = assets.trophies[i].id;
            v.trophyImage = &image;
        }));
        menu.trophyCounts.push_back(&count);
    }
}

// Builds a fixed set of blank buttons instead of one per opponent, because the assets are not
// consulted here. The menu receives each button with its caption text.
void BuildFreePlay(SceneObject& screen, StartMenu& menu, std::vector<platform::Button*>& backs) {
    SceneObject& page = Page(screen, "FreePlay", "Free play", backs);
    menu.freePlayScreen = &page;
    Label(page, "Rules", {0, 520}, {900, 70}, "A match on the opponent's court, for no prize",
          {.fontSize = 44, .bestFit = true});
    // It covers y 120 to 280, where the second slot's button also lies (y 230), so the hint and
    // that button cannot both be readable at once.
    menu.freePlayHint = &Label(page, "NoneYet", {0, 200}, {900, 160},
                               "Beat an opponent on the ladder to play them again here",
                               {.fontSize = 48, .bestFit = true});
    menu.freePlayHint->wrap = true;  // two lines at a size one reads, not one tiny line
    for (int slot = 0; slot < kFreeMatchSlots; ++slot) {
        platform::Button& button =
            MenuButton(page, ("Opponent" + std::to_string(slot)).c_str(),
                       {0, 380.0f - 150.0f * static_cast<float>(slot)}, "", {640, 120});
        // The caption is found by the child name "Label" and used without a check, so the button
        // builder must keep giving its text that name.
        menu.freeMatchSlots.push_back(
            {&button, button.gameObject().FindChild("Label")->GetComponent<platform::Text>()});
    }
}

// Does not go through Page, since it is a card over a dimmed start screen and not a full page. It
// therefore adds its own Back button to the shared list, or the menu would not know of it.
void BuildSettingsPage(SceneObject& screen, StartMenu& menu,
                       std::vector<platform::Button*>& backs) {
    SceneObject& page = Child(screen, "Settings", {0, 0});
    Backdrop(page, {0, 0, 0, 0.6f});
    SceneObject& card = Child(page, "Card", {0, 0});
    Picture(card, {900, 1460}, {0.07f, 0.1f, 0.2f, 0.98f}, 48);
    Label(card, "Title", {0, 620}, {800, 120}, "Settings",
          {.fontSize = text_size::kBanner, .color = palette::kGold, .bestFit = true});
    BuildSettingsRows(card);
    backs.push_back(&MenuButton(card, "Back", {0, -600}, "Back", {440, 120}, kBackColor));
    BuildControlsButton(card, {0, -465});
    menu.settingsScreen = &page;
}

// Takes no list of Back buttons: Stay is the way out of this question, and both answers go to
// fields of their own.
void BuildQuitQuestion(SceneObject& screen, StartMenu& menu) {
    SceneObject& page = Child(screen, "QuitQuestion", {0, 0});
    Backdrop(page, {0, 0, 0, 0.6f});
    SceneObject& card = Child(page, "Card", {0, 0});
    Picture(card, {820, 480}, {0.07f, 0.1f, 0.2f, 0.98f}, 48);
    Label(card, "Question", {0, 110}, {740, 110}, "Quit the game?",
          {.fontSize = 80, .bestFit = true});
    menu.quitYes =
        &MenuButton(card, "Quit", {-190, -110}, "Quit", {320, 120}, {0.85f, 0.3f, 0.25f, 1});
    menu.quitNo = &MenuButton(card, "Stay", {190, -110}, "Stay", {320, 120});
    menu.quitQuestion = &page;
}

}  // namespace

// Lays out the buttons first, then the pages, which write their pointers straight into the
// StartMenu component while it is being set up.
void BuildStartMenu(SceneObject& screen, const GameAssets& assets) {
    SceneObject& buttons = Child(screen, "Menu", {0, -120});
    const float left = -235;
    const float right = 235;
    platform::Button& shop = MenuButton(buttons, "ShopButton", {left, 150}, "Shop");
    platform::Button& upgrades = MenuButton(buttons, "UpgradesButton", {right, 150}, "Upgrades");
    platform::Button& trophies = MenuButton(buttons, "TrophiesButton", {left, 0}, "Trophies");
    platform::Button& freePlay = MenuButton(buttons, "FreePlayButton", {right, 0}, "Free play");
    platform::Button& settings = MenuButton(buttons, "SettingsButton", {left, -150}, "Settings");
    // The one button here with its action attached on the spot. The others are handed to StartMenu
    // as pointers. The lambda captures nothing, so it does not depend on this function's locals.
    MenuButton(buttons, "ReplaysButton", {right, -150}, "Replays").AddListener([] {
        RequestReplaysScreen();
    });
    // Apart under the two columns: the down key goes from Play to the nearest button straight
    // below it before one further off to the side, and must go down the columns first.
    platform::Button& quit =
        MenuButton(buttons, "QuitButton", {0, -470}, "Quit", {440, 130}, kBackColor);

    StartMenu* built = nullptr;
    std::vector<platform::Button*> backs;
    // The lambda uses the local buttons and list by reference, so it has to run before this
    // function returns.
    screen.AddComponentWith<StartMenu>([&](StartMenu& menu) {
        built = &menu;
        menu.shopButton = &shop;
        menu.upgradesButton = &upgrades;
        menu.trophiesButton = &trophies;
        menu.freePlayButton = &freePlay;
        menu.settingsButton = &settings;
        menu.quitButton = &quit;
        BuildCabinet(screen, assets, menu, backs);
        BuildFreePlay(screen, menu, backs);
        BuildSettingsPage(screen, menu, backs);
        BuildQuitQuestion(screen, menu);
        // Comes after the page builders, as they are what fills the list; assigned earlier, it
        // would be empty.
        menu.backButtons = backs;
    });
}

}  // namespace kickrally::match_scene
