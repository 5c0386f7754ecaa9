// The match's pause: a pause button in the corner under the score board, and the panel it
// opens over the court, with the settings the user may change during a match.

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
constexpr float kLabelSize = 40;

platform::Text& Label(SceneObject& parent, const char* name, Vec2 at, Vec2 size, const char* text,
                      platform::TextAlign align = platform::TextAlign::Left) {
    return Child(parent, name, at).AddComponentWith<platform::Text>([&](platform::Text& t) {
        t.size = size;
        t.text = text;
        t.fontSize = kLabelSize;
        t.align = align;
        t.bestFit = true;
    });
}

// A button of a symbol or a box, with the game's pressed look and click.
platform::Button& Button(SceneObject& object, Vec2 size) {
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
    Label(row, "Label", {-40, 40}, {kRowSize.x - 80, 60}, text);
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
    Label(row, "Label", {-90, 0}, {kRowSize.x - 180, 70}, text);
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
    platform::Text& xValue = Label(card, "ValueX", {330, 260}, {120, 60}, "");
    platform::Text& yValue = Label(card, "ValueY", {330, 110}, {120, 60}, "");
    card.AddComponentWith<UIGameDataConfig>([&](UIGameDataConfig& c) {
        c.sensibilityX = &xValue;
        c.sensibilityY = &yValue;
        c.sliderX = &x;
        c.sliderY = &y;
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
        SwitchRow(card, "Fullscreen", -160, "Full screen", fullscreenCheck);
    platform::Button& analytics =
        SwitchRow(card, "Analytics", -280, "Record analytics", analyticsCheck);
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

}  // namespace

void BuildSettingsRows(SceneObject& card) {
    BuildSensitivities(card);
    BuildSettings(card);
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

    SceneObject& panel = Child(panelCanvas, "Panel", {0, 0});
    // Covers every screen shape and keeps the court from seeing the pointer while paused.
    Picture(panel, {4000, 4000}, {0, 0, 0, 0.55f}, 0).raycastTarget = true;
    SceneObject& card = Child(panel, "Card", {0, 0});
    Picture(card, {900, 1300}, kCard, 48);
    Label(card, "Title", {0, 570}, {800, 120}, "Paused", platform::TextAlign::Center).fontSize = 90;
    platform::Button& resume = TextButton(card, "Resume", {0, 440}, "Resume");
    BuildSettingsRows(card);
    platform::Button& quit = TextButton(card, "Quit", {0, -440}, "Quit to start screen");
    canvas.AddComponentWith<PauseMenu>([&](PauseMenu& p) {
        p.panel = &panel;
        p.pauseButton = &pause;
        p.resumeButton = &resume;
        p.quitButton = &quit;
    });
}

}  // namespace kickrally::match_scene
