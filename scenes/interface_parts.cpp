/*
 * Creates the small interface pieces that screens are assembled from. Child makes and places the
 * object, and the other helpers add a component to it and return that component, so a caller can
 * adjust it further.
 */
#include "scenes/interface_parts.hpp"

#include "frontend/fill_window.hpp"
#include "frontend/kick_hint.hpp"
#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 at) {
    platform::SceneObject& object = parent.engine().CreateObject(name, &parent);
    object.SetLocalPosition({at.x, at.y, 0});
    return object;
}

platform::Image& Picture(platform::SceneObject& object, platform::Vec2 size, platform::Rgba color,
                         float radius) {
    return object.AddComponentWith<platform::Image>([&](platform::Image& i) {
        i.size = size;
        i.color = color;
        i.cornerRadius = radius;
    });
}

platform::Image& Backdrop(platform::SceneObject& object, platform::Rgba color, bool slides) {
    platform::Image& picture = Picture(object, platform::CanvasLayout::kReferenceResolution, color);
    picture.raycastTarget = true;
    object.AddComponentWith<FillWindow>([&](FillWindow& f) {
        f.widget = &picture;
        // Takes the size Picture has just set, so the column's proportions are recorded before any
        // stretching.
        f.columnSize = picture.size;
        // A sliding backdrop keeps its height, so only one that stays put is stretched vertically.
        f.tallToo = !slides;
    });
    return picture;
}

platform::Text& KickHintFor(platform::Text& label, const char* keyboard, const char* gamepad) {
    label.gameObject().AddComponentWith<KickHint>([&](KickHint& h) {
        h.text = &label;
        // The label's current text becomes the swipe wording, so set that text before calling
        // this; a later change to the label isn't picked up here.
        h.pointer = label.text;
        h.keyboard = keyboard;
        h.gamepad = gamepad;
    });
    return label;
}

platform::Text& Label(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                      platform::Vec2 size, const std::string& text, const TextLook& look) {
    return Child(parent, name, at).AddComponentWith<platform::Text>([&](platform::Text& t) {
        t.size = size;
        t.text = text;
        t.fontSize = look.fontSize;
        t.color = look.color;
        t.align = look.align;
        t.bestFit = look.bestFit;
    });
}

}  // namespace kickrally
