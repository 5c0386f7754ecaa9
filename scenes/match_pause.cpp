// The match's pause: a pause button in the corner under the score board, and the panel it
// opens over the court, with the settings the user may change during a match.

#include "frontend/controls_panel.hpp"
#include "frontend/language_choice.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/settings_panel.hpp"
#include "match/ui_game_data_config.hpp"
#include "platform/ui/slider.hpp"
#include "platform/widgets.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::Rgba;
using platform::SceneObject;

namespace {

constexpr Rgba kCard{0.07f, 0.1f, 0.2f, 0.96f};
constexpr Rgba kTrack{0.22f, 0.27f, 0.42f, 1};
constexpr Rgba kAccent{1, 0.8f, 0.2f, 1};
constexpr Rgba kButtonColour{0.16f, 0.45f, 0.85f, 1};
constexpr Vec2 kRowSize{760, 90};
constexpr TextLook kRowLabel{
    .fontSize = text_size::kSmall, .align = platform::TextAlign::Left, .bestFit = true};
constexpr TextLook kRowCentred{
    .fontSize = text_size::kSmall, .align = platform::TextAlign::Center, .bestFit = true};

// A button of a symbol or a box, with the game's pressed look and click.
platform::Button& Button(SceneObject& object, Vec2 size) {
    // Only the area that reacts is set here. The picture is drawn by the caller with its own size,
    // so the two sizes have to be changed together.
    auto& button =
        object.AddComponentWith<platform::Button>([&](platform::Button& b) { b.size = size; });
    AddGameButtonFeel(object);
    return button;
}

platform::Button& TextButton(SceneObject& parent, const char* name, Vec2 at, const char* text) {
    GameButtonLook look;
    look.size = {520, 110};
    look.face = kButtonColour;
    look.fontSize = 48;
    return BuildGameButton(parent, name, at, text, look);
}

// A labelled slider on a row: the label on top, the track under it.
platform::Slider& SliderRow(SceneObject& parent, const char* name, float y, const char* text) {
    SceneObject& row = Child(parent, name, {0, y});
    Label(row, "Label", {-40, 40}, {kRowSize.x - 80, 60}, text, kRowLabel);
    SceneObject& track = Child(row, "Track", {-40, -30});
    Picture(track, {600, 24}, kTrack, 12);
    SceneObject& fillObject = Child(track, "Fill", {0, 0});
    platform::Image& fill = Picture(fillObject, {600, 24}, kAccent, 0);
    SceneObject& handle = Child(track, "Handle", {0, 0});
    Picture(handle, {64, 64}, Rgba::White(), 32);
    return track.AddComponentWith<platform::Slider>([&](platform::Slider& s) {
        s.size = {640, 90};  // taller than drawn, so that a finger finds it
        s.handle = &handle;
        s.fill = &fill;
    });
}

// A switch on a row: its label on the left, a box on the right with a check mark while on.
platform::Button& SwitchRow(SceneObject& parent, const char* name, float y, const char* text,
                            SceneObject*& check) {
    SceneObject& row = Child(parent, name, {0, y});
    Label(row, "Label", {-90, 0}, {kRowSize.x - 180, 70}, text, kRowLabel);
    SceneObject& box = Child(row, "Box", {320, 0});
    Picture(box, {90, 90}, kTrack, 18);
    check = &Child(box, "Check", {0, 0});
    check->AddComponentWith<platform::Image>([](platform::Image& i) {
        i.size = {70, 70};
        i.icon = platform::Icon::Check;
        i.color = kAccent;
    });
    return Button(box, {90, 90});
}

void BuildSensitivities(SceneObject& card) {
    platform::Slider& x = SliderRow(card, "SensitivityX", 290, "Sensitivity left-right");
    platform::Slider& y = SliderRow(card, "SensitivityY", 140, "Sensitivity up-down");
    for (platform::Slider* slider : {&x, &y}) {
        slider->minValue = 0.5f;
        slider->maxValue = 3;
    }
    platform::Text& xValue = Label(card, "ValueX", {330, 260}, {120, 60}, "", kRowLabel);
    platform::Text& yValue = Label(card, "ValueY", {330, 110}, {120, 60}, "", kRowLabel);
    card.AddComponentWith<UIGameDataConfig>([&](UIGameDataConfig& c) {
        c.sensibilityX = &xValue;
        c.sensibilityY = &yValue;
        c.sliderX = &x;
        c.sliderY = &y;
    });
}

// The language: its label on the left, the choice's name in a box on the right.
void BuildLanguageRow(SceneObject& card, float y) {
    SceneObject& row = Child(card, "Language", {0, y});
    Label(row, "Label", {-190, 0}, {kRowSize.x - 380, 70}, "Language", kRowLabel);
    SceneObject& box = Child(row, "Choice", {220, 0});
    Picture(box, {320, 84}, kTrack, 18);
    platform::Text& name = Label(box, "Name", {0, 0}, {300, 70}, "", kRowCentred);
    platform::Button& choose = Button(box, {320, 84});
    row.AddComponentWith<LanguageChoice>([&](LanguageChoice& l) {
        l.button = &choose;
        l.label = &name;
    });
}

void BuildSettings(SceneObject& card) {
    platform::Slider& volume = SliderRow(card, "Volume", -10, "Sound");
    // Clear of the slider's knob at full volume.
    SceneObject& muteObject = Child(card, "Mute", {370, -40});
    platform::Image& muteIcon =
        muteObject.AddComponentWith<platform::Image>([](platform::Image& i) {
            i.size = {90, 90};
        });
    platform::Button& mute = Button(muteObject, {90, 90});
    SceneObject* fullscreenCheck = nullptr;
    SceneObject* analyticsCheck = nullptr;
    platform::Button& fullscreen =
        SwitchRow(card, "Fullscreen", -145, "Full screen", fullscreenCheck);
    platform::Button& analytics =
        SwitchRow(card, "Analytics", -245, "Record analytics", analyticsCheck);
    BuildLanguageRow(card, -345);
    card.AddComponentWith<SettingsPanel>([&](SettingsPanel& s) {
        s.volume = &volume;
        s.mute = &mute;
        s.muteIcon = &muteIcon;
        s.fullscreen = &fullscreen;
        s.fullscreenCheck = fullscreenCheck;
        s.analytics = &analytics;
        s.analyticsCheck = analyticsCheck;
    });
}

// A cell of the controls page: a small box showing a binding, pressed to change it.
platform::Button& BindingCell(SceneObject& row, const char* name, float x, float width,
                              platform::Text*& label) {
    SceneObject& cell = Child(row, name, {x, 0});
    Picture(cell, {width, 76}, kTrack, 16);
    label = &Label(cell, "Binding", {0, 0}, {width - 20, 64}, "", kRowCentred);
    return Button(cell, {width, 76});
}

// The controls page, over the settings' card: each action with its key and its controller
// button, a line for what the page has to say, the reset and the way back.
SceneObject& BuildControlsPage(SceneObject& card) {
    SceneObject& page = Child(card, "ControlsPage", {0, 0});
    Picture(page, {900, 1460}, kCard, 48).raycastTarget = true;
    Label(page, "Title", {0, 620}, {800, 110}, "Controls", kRowCentred).fontSize = 80;
    Label(page, "KeyHeading", {70, 520}, {230, 60}, "Key", kRowCentred);
    Label(page, "ButtonHeading", {320, 520}, {220, 60}, "Controller", kRowCentred);
    struct {
        InputAction action;
        const char* label;
    } const actions[] = {
        {InputAction::AimUp, "Aim up"},     {InputAction::AimDown, "Aim down"},
        {InputAction::AimLeft, "Aim left"}, {InputAction::AimRight, "Aim right"},
        {InputAction::Kick, "Kick"},        {InputAction::Walk, "Walk to the arrow"},
        {InputAction::Pause, "Pause"}};
    std::vector<ControlsPanel::Row> rows;
    float y = 420;
    for (const auto& a : actions) {
        SceneObject& row = Child(page, InputBindings::Name(a.action), {0, y});
        // The cells are as wide as the card allows: a key's or a button's name ("Seta
        // esquerda", "South button") is as long as many an action's.
        Label(row, "Action", {-250, 0}, {360, 70}, a.label, kRowLabel);
        ControlsPanel::Row r{a.action};
        r.keyCell = &BindingCell(row, "KeyCell", 70, 230, r.keyLabel);
        if (InputBindings().Of(a.action).button) {
            r.buttonCell = &BindingCell(row, "ButtonCell", 320, 220, r.buttonLabel);
        } else {
            Label(row, "Stick", {320, 0}, {220, 64}, "Stick", kRowCentred);
        }
        rows.push_back(r);
        y -= 100;
    }
    platform::Text& message = Label(page, "Message", {0, -300}, {800, 90}, "", kRowCentred);
    message.wrap = true;
    platform::Button& reset = TextButton(page, "Reset", {0, -430}, "Reset to defaults");
    platform::Button& back = TextButton(page, "Back", {0, -570}, "Back");
    back.AddListener([&page] { page.SetActive(false); });
    page.AddComponentWith<ControlsPanel>([&](ControlsPanel& c) {
        c.rows = rows;
        c.message = &message;
        c.reset = &reset;
    });
    page.SetActive(false);
    return page;
}

}  // namespace

void BuildSettingsRows(SceneObject& card) {
    BuildSensitivities(card);
    BuildSettings(card);
}

void BuildControlsButton(SceneObject& card, Vec2 at) {
    platform::Button& controls = TextButton(card, "Controls", at, "Controls");
    SceneObject& page = BuildControlsPage(card);
    controls.AddListener([&page] { page.SetActive(true); });
}

void BuildPauseMenu(Engine& engine) {
    // The button lies under the overlay's screens and the menus (start, versus, results), which
    // cover it while they are up; the panel lies over everything.
    SceneObject& canvas = engine.CreateObject("PauseMenu");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 5; });
    SceneObject& panelCanvas = engine.CreateObject("PausePanel");
    panelCanvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 30; });
    SceneObject& pauseObject = Child(canvas, "PauseButton", {-440, 680});
    Picture(pauseObject, {110, 110}, {0.05f, 0.08f, 0.16f, 0.75f}, 55);
    Child(pauseObject, "Icon", {0, 0}).AddComponentWith<platform::Image>([](platform::Image& i) {
        i.size = {70, 70};
        i.icon = platform::Icon::Pause;
    });
    platform::Button& pause = Button(pauseObject, {110, 110});
    pause.navigable = false;  // the pause key has it; the menus' keys aim in play

    SceneObject& panel = Child(panelCanvas, "Panel", {0, 0});
    // Keeps the court from seeing the pointer while paused.
    Backdrop(panel, {0, 0, 0, 0.55f});
    SceneObject& card = Child(panel, "Card", {0, 0});
    Picture(card, {900, 1460}, kCard, 48);
    Label(card, "Title", {0, 620}, {800, 120}, "Paused",
          {.fontSize = text_size::kBanner, .bestFit = true});
    platform::Button& resume = TextButton(card, "Resume", {0, 440}, "Resume");
    BuildSettingsRows(card);
    platform::Button& quit = TextButton(card, "Quit", {0, -595}, "Quit to start screen");
    BuildControlsButton(card, {0, -465});
    canvas.AddComponentWith<PauseMenu>([&](PauseMenu& p) {
        p.panel = &panel;
        p.pauseButton = &pause;
        p.resumeButton = &resume;
        p.quitButton = &quit;
    });
}

}  // namespace kickrally::match_scene
