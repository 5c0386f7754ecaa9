/*
 * Builds overlay canvases that survive scene loads and the keys that switch them. One extra object
 * carries the key toggles, and each toggle holds a pointer to the canvas it acts on. The
 * frame-rate panel is built first and for everyone, because the debug screen, added only for a
 * developer, also keeps a pointer to it. Call BuildDeveloperAids once per run: each call creates
 * another persistent set, and nothing here looks for an earlier one.
 */
#include "scenes/developer_aids.hpp"

#include "diagnostics/cheater.hpp"
#include "diagnostics/debug_canvas.hpp"
#include "diagnostics/fps_display.hpp"
#include "diagnostics/key_toggle.hpp"
#include "diagnostics/memory_usage_tracker.hpp"
#include "platform/widgets.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {

using platform::Engine;
using platform::SceneObject;
using platform::Text;
using platform::Vec2;

namespace {

constexpr platform::Rgba kPanelColor{0.02f, 0.03f, 0.08f, 0.8f};
constexpr TextLook kReadout{.fontSize = text_size::kSmall, .align = platform::TextAlign::Left};
constexpr TextLook kRightReadout{.fontSize = text_size::kSmall,
                                 .align = platform::TextAlign::Right};
constexpr TextLook kCentredReadout{.fontSize = text_size::kSmall};

// The sort order ranks the two canvases where they overlap: the debug screen passes 50, the
// frame-rate panel 40.
SceneObject& PersistentCanvas(Engine& engine, const char* name, int sortOrder) {
    SceneObject& object = engine.CreateObject(name);
    object.AddComponentWith<platform::Canvas>(
        [&](platform::Canvas& c) { c.sortOrder = sortOrder; });
    engine.DontDestroyOnLoad(object);
    return object;
}

void Panel(SceneObject& parent, Vec2 at, Vec2 size) {
    // As a raycast target the panel catches presses on its area, so that they don't reach what
    // lies under it.
    Picture(Child(parent, "Panel", at), size, kPanelColor, 24).raycastTarget = true;
}

// Top left, below the score board: a name and its figure on each row.
SceneObject& BuildFrameRatePanel(Engine& engine) {
    SceneObject& canvas = PersistentCanvas(engine, "FPSPanel", 40);
    constexpr Vec2 kOrigin{-370, 620};
    // The rows sit at 0, -50, -100 and -150 from the origin, so their middle is at -75. Four boxes
    // of 50 take 200 of the 230 height, leaving 15 above and below; a fifth row needs a new offset
    // and height.
    Panel(canvas, kOrigin + Vec2{0, -75}, {320, 230});
    const char* names[] = {"FPS", "Avg", "10%", "1%"};
    Text* values[4];
    for (int row = 0; row < 4; ++row) {
        Vec2 at = kOrigin + Vec2{0, -50.0f * static_cast<float>(row)};
        // The name's box spans -140 to 20 and the value's 0 to 140. They share 20 units, but the
        // name is aligned left and the value right.
        Label(canvas, names[row], at - Vec2{60, 0}, {160, 50}, names[row], kReadout);
        values[row] = &Label(canvas, "Value", at + Vec2{70, 0}, {140, 50}, "--.-", kRightReadout);
    }
    canvas.AddComponentWith<FPSDisplay>([&](FPSDisplay& d) {
        // The indices follow the order of `names`, so reordering the rows means reordering these
        // too.
        d.fpsValue = values[0];
        d.averageValue = values[1];
        d.tenPercentValue = values[2];
        d.onePercentValue = values[3];
    });
    // Starts hidden; the key toggle brings it up.
    canvas.SetActive(false);
    return canvas;
}

SceneObject& BuildDebugScreen(Engine& engine, SceneObject& fpsPanel) {
    SceneObject& canvas = PersistentCanvas(engine, "DebugCanvas", 50);
    Panel(canvas, {0, 0}, {620, 760});
    Text& system = Label(canvas, "Platform", {0, 300}, {560, 60}, "", kCentredReadout);
    Text& version = Label(canvas, "Version", {0, 240}, {560, 60}, "", kCentredReadout);
    platform::Button& toggle = BuildGameButton(canvas, "TogglePanel", {0, 100}, "FPS panel");
    platform::Button& reset = BuildGameButton(canvas, "ResetScene", {0, -60}, "Reset scene");
    GameButtonLook warning;
    warning.face = {0.85f, 0.25f, 0.2f, 1};
    platform::Button& clear =
        BuildGameButton(canvas, "ClearPrefs", {0, -220}, "Clear prefs", warning);
    auto& debug = canvas.AddComponentWith<TarnUtils::DebugCanvas>([&](TarnUtils::DebugCanvas& d) {
        d.togglePanel = &toggle;
        d.resetScene = &reset;
        d.clearPrefs = &clear;
        d.fpsPanel = &fpsPanel;
        d.platform = &system;
        d.versionNumber = &version;
    });
    // Called after the initializer, so that Setup finds the buttons, the panel and both texts
    // already wired.
    debug.Setup();
    return canvas;
}

// `keys` may carry several toggles, one per key. The target is kept as a bare pointer, which holds
// across scene changes because both canvases are exempt from destruction on load.
void AddKeyToggle(SceneObject& keys, platform::Key key, SceneObject& target) {
    keys.AddComponentWith<KeyToggle>([&](KeyToggle& k) {
        k.key = key;
        k.target = &target;
    });
}

}  // namespace

void BuildDeveloperAids(Engine& engine, bool developer) {
    SceneObject& keys = engine.CreateObject("DeveloperAids");
    engine.DontDestroyOnLoad(keys);
    SceneObject& fpsPanel = BuildFrameRatePanel(engine);
    AddKeyToggle(keys, kFrameRatePanelKey, fpsPanel);
    if (!developer) {
        return;
    }
    keys.AddComponent<MemoryUsageTracker>();
    keys.AddComponent<Cheater>();
    AddKeyToggle(keys, kDebugScreenKey, BuildDebugScreen(engine, fpsPanel));
}

}  // namespace kickrally
