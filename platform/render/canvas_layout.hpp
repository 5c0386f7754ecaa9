#pragma once
// Where interface widgets land on the screen. The interface is laid out in a reference
// resolution of 1080 by 1920 canvas units, scaled uniformly to fit inside the screen: by width
// on a screen narrower than 9:16, by height on a wider one. The reference area is centred and
// always fully visible; on other shapes the canvas extends past it on two sides.
//
// A widget's object local x and y place its centre, in canvas units, relative to its parent's
// centre (the root canvas's centre is the screen's); its local scale x and y scale it and its
// children. Rotation plays no part. Pixels count from the bottom-left corner, y up.

#include "platform/math.hpp"

namespace platform {

class SceneObject;

class CanvasLayout {
  public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    // Where a widget's centre is and how many pixels one of its canvas units covers.
    struct Placement {
        Vec2 centre;
        Vec2 scale;
    };

    explicit CanvasLayout(Vec2 screenPixels);

    float unitScale() const { return unitScale_; }
    Placement Root() const;
    static Placement Child(const Placement& parent, const SceneObject& child);
    // The placement of any object of an interface: the nearest canvas at or above it is laid
    // out from the root, as the renderer lays out every canvas.
    Placement PlacementOf(const SceneObject& object) const;
    static Rect2 RectOf(const Placement& placement, Vec2 size);

  private:
    Vec2 screen_;
    float unitScale_;
};

}  // namespace platform
