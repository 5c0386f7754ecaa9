/*
 * Drags, wheel turns and the per-frame update all end in SetScrollOffset, which clamps the
 * requested offset and has Apply turn it into the content's local position. The offset is the
 * state that counts: on a scrolling axis the content's position is derived from it and
 * overwritten. Content sizes include the object's local scale, so a scaled child scrolls over the
 * extent it really covers.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/layout_group.hpp"

namespace platform {

void ScrollView::SetScrollOffset(Vec2 offset) {
    Vec2 max = MaxScrollOffset();
    offset_ = {horizontal ? std::clamp(offset.x, 0.0f, max.x) : 0,
               vertical ? std::clamp(offset.y, 0.0f, max.y) : 0};
    Apply();
}

Vec2 ScrollView::MaxScrollOffset() const {
    Vec2 content = ContentSize();
    return {std::max(0.0f, content.x - size.x), std::max(0.0f, content.y - size.y)};
}

Rect2 ScrollView::ViewportRect() const {
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Rect2 ScrollView::ContentRect() const {
    if (!content) {
        return {};
    }
    Vec2 extent = ContentSize();
    Vec3 centre = content->gameObject().localPosition();
    return {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragStartOffset_ = offset_;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    // The whole movement since the press is added to the offset saved in OnBeginDrag, so rounding
    // does not build up. At 0.5 pixels per unit, a move of 60 pixels up adds 120 units.
    Vec2 moved = data.position - data.pressPosition, scale = PixelsPerUnit();
    // The content follows the finger: up moves it up, right moves it right.
    SetScrollOffset(dragStartOffset_ + Vec2{-moved.x / scale.x, moved.y / scale.y});
}

void ScrollView::OnScroll(const PointerEventData& data) {
    // A strip that only scrolls sideways takes the ordinary wheel as sideways too.
    Vec2 notches =
        vertical || data.scrollDelta.x != 0 ? data.scrollDelta : Vec2{-data.scrollDelta.y, 0};
    // Turning the wheel away from the user shows what lies above.
    SetScrollOffset(offset_ + Vec2{notches.x, -notches.y} * wheelStep);
}

void ScrollView::LateUpdate() {
    if (content) {
        if (auto* layout = content->GetComponent<LayoutGroup>()) {
            layout->Rebuild();  // the size it fits must be this frame's, not the last one's
        }
    }
    SetScrollOffset(offset_);
}

Vec2 ScrollView::ContentSize() const {
    if (!content) {
        return {};
    }
    Vec3 scale = content->gameObject().localScale();
    return {content->size.x * scale.x, content->size.y * scale.y};
}

Vec2 ScrollView::PixelsPerUnit() const {
    CanvasLayout layout(engine().screenSize());
    Vec2 scale = layout.PlacementOf(gameObject()).scale;
    // OnDrag divides by these, so a zero scale counts as 1.
    return {scale.x != 0 ? scale.x : 1, scale.y != 0 ? scale.y : 1};
}

void ScrollView::Apply() {
    if (!content) {
        return;
    }
    SceneObject& object = content->gameObject();
    Vec3 position = object.localPosition();
    Vec2 extent = ContentSize();
    if (horizontal) {
        // The position is the content's centre. Content 300 wide in a viewport 100 wide gives x =
        // 100 at offset 0, so its left edge is at 100 - 150 = -50, the viewport's left edge.
        position.x = (extent.x - size.x) * 0.5f - offset_.x;
    }
    if (vertical) {
        position.y = (size.y - extent.y) * 0.5f + offset_.y;
    }
    object.SetLocalPosition(position);
}

}  // namespace platform
