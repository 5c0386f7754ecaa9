#pragma once
// A list or a strip of tiles larger than its frame (the shop's items, the trophy shelf): the
// scroll view's own rectangle is the viewport, and `content`, a widget on a child of the
// viewport's object, slides inside it when the user drags it or turns the mouse wheel over it.
// Pointers outside the viewport reach neither it nor its content; drawing is clipped by a
// RectMask on the same object as the scroll view.
//
// The scroll offset says how far the content has been moved from its start, in the viewport's
// canvas units: at (0, 0) the content's top-left corner sits at the viewport's top-left corner;
// a positive y has moved it up (showing what lies further down), a positive x has moved it left.
// Each axis is clamped to 0 .. content size - viewport size (0 when the content fits). An axis
// that does not scroll keeps the content's position as set in the scene.

#include "platform/ui/drag_handler.hpp"
#include "platform/ui/scroll_handler.hpp"
#include "platform/widgets.hpp"

namespace platform {

class ScrollView : public Widget, public DragHandler, public ScrollHandler {
  public:
    ScrollView() {
        AddRole(kScrollViewRole);
        raycastTarget = true;
    }

    Widget* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units one notch of the wheel scrolls.
    float wheelStep = 120;

    Vec2 scrollOffset() const { return offset_; }
    void SetScrollOffset(Vec2 offset);
    Vec2 MaxScrollOffset() const;
    // Both rectangles in the viewport's own canvas units, its centre at the origin.
    Rect2 ViewportRect() const;
    Rect2 ContentRect() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    // The content may have grown or shrunk (a layout refitted it): the offset is clamped anew.
    void LateUpdate() override;

  private:
    Vec2 ContentSize() const;
    Vec2 PixelsPerUnit() const;
    void Apply();

    Vec2 offset_;
    Vec2 dragStartOffset_;
};

}  // namespace platform
