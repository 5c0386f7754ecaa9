#include "scenes/game_button.hpp"

#include "frontend/button_click_sound.hpp"
#include "frontend/custom_button.hpp"
#include "platform/engine.hpp"
#include "platform/widgets.hpp"
#include "scenes/game_sounds.hpp"
#include "scenes/interface_parts.hpp"

namespace kickrally {

platform::Button& BuildGameButton(platform::SceneObject& parent, const std::string& name,
                                  platform::Vec2 at, const std::string& label,
                                  const GameButtonLook& look) {
    platform::Engine& engine = parent.engine();
    platform::SceneObject& object = Child(parent, name, at);
    auto& button =
        object.AddComponentWith<platform::Button>([&](platform::Button& b) { b.size = look.size; });
    // The face and the label sit below the button's own object, so that the pressed look
    // darkens them.
    engine.CreateObject("Face", &object).AddComponentWith<platform::Image>([&](platform::Image& i) {
        i.size = look.size;
        i.color = look.face;
        i.cornerRadius = look.size.y * 0.3f;
    });
    // Clear of the rounded ends, so that a long caption ("Guardar repetición") shrinks
    // before it touches the edges.
    const platform::Vec2 captionBox{look.size.x - look.size.y * 0.4f, look.size.y};
    Label(object, "Label", {0, 0}, captionBox, label,
          {.fontSize = look.fontSize, .color = look.labelColor, .bestFit = true});
    AddGameButtonFeel(object);
    return button;
}

// Kept apart from the builder so that a button assembled in another way can get the same feel.
void AddGameButtonFeel(platform::SceneObject& object) {
    object.AddComponent<CustomButton>();
    object.AddComponentWith<ButtonClickSound>(
        [](ButtonClickSound& s) { s.clip = sounds::kButton; });
}

}  // namespace kickrally
