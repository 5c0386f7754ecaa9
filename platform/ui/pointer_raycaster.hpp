#pragma once
// Finds the widget a pointer lands on: the topmost widget that catches pointers under a pixel,
// the way the renderer stacks them. Canvases with a higher sort order lie on top (among equal
// ones, the later); within a canvas, children lie over their parent and later siblings over
// earlier ones. A canvas group faded out to nothing hides its whole subtree from pointers, and
// a scroll view's content can be hit only inside the scroll view's viewport.

#include <vector>

#include "platform/render/canvas_layout.hpp"

namespace platform {

class Canvas;
class SceneObject;
class Widget;

class PointerRaycaster {
  public:
    struct Hit {
        Widget* widget = nullptr;
        // False when a canvas group above the widget is not interactable.
        bool groupsInteractable = true;

        explicit operator bool() const { return widget != nullptr; }
    };

    // Stacks the active `canvases` for a screen of `screenPixels`.
    PointerRaycaster(const std::vector<Canvas*>& canvases, Vec2 screenPixels);

    Hit Raycast(Vec2 pixel) const;
    const CanvasLayout& layout() const { return layout_; }

  private:
    bool Visit(const SceneObject& object, const CanvasLayout::Placement& placement, float alpha,
               bool interactable, Vec2 pixel, Hit& hit) const;
    static bool ChildrenOutOfReach(const SceneObject& object,
                                   const CanvasLayout::Placement& placement, Vec2 pixel);

    CanvasLayout layout_;
    std::vector<const Canvas*> canvases_;  // bottom first
};

}  // namespace platform
