#pragma once
// Places the children of an interface object in a pattern (a row of buttons, a grid of shop
// tiles) so that screens need not position each one by hand. The group's own rectangle is the
// area laid out; padding keeps the children off its edges. Active children count, in order; a
// child's size is that of its first widget. Positions are set every frame in LateUpdate, and at
// once by Rebuild. With `fitContent` the group's rectangle grows or shrinks to hold its children
// along the direction they flow (what a scroll view's content wants).

#include <vector>

#include "platform/widgets.hpp"

namespace platform {

class LayoutGroup : public Widget {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    // Where the children sit along the direction they flow, when they do not fill it.
    enum class Alignment { Start, Center, End };

    Padding padding;
    Alignment alignment = Alignment::Start;
    bool fitContent = false;

    virtual void Rebuild() = 0;
    void LateUpdate() override { Rebuild(); }

  protected:
    // Valid until the next call; the list's storage is kept from frame to frame.
    const std::vector<SceneObject*>& LaidOutChildren();
    static Vec2 SizeOf(const SceneObject& child);
    // Where a run of `length` starts inside `available`, measured from its start.
    float Lead(float available, float length) const;

  private:
    std::vector<SceneObject*> laidOut_;
};

}  // namespace platform
