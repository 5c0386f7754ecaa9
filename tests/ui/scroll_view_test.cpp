// Scroll views: the content follows a dragging finger and the wheel, never further than its
// ends; pointers outside the viewport reach neither the view nor its content; a press on a tile
// that turns into a drag is no click.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/event_system.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/scroll_view.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace ui_test {
namespace {

using platform::EventSystem;
using platform::ScrollView;
using testing::ElementsAre;

constexpr Vec2 kInside{540, 960};  // the viewport covers x 240..840, y 560..1360
// The content is 2000 tall and hangs from the viewport's top at y 1360, so at rest it reaches
// below this point. Only the clipping to the viewport keeps pointers here away from it.
constexpr Vec2 kBelowViewport{540, 160};

// A vertical list in the middle of the screen, with content 1200 units taller than its viewport.
// Tests that need another shape change the sizes afterwards.
class ScrollViews : public InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        platform::SceneObject& list = Place("List", kScreen * 0.5f, nullptr);
        view = &list.AddComponent<ScrollView>();
        view->size = {600, 800};
        content = &engine().CreateObject("Content", &list).AddComponent<platform::Image>();
        content->size = {600, 2000};
        view->content = content;
        // The frame lets the view place its content before a test reads or drags it.
        Frames(1);
    }

    // The whole distance is covered in a single move, so the view gets one large step and not a
    // gradual drag.
    void Drag(Vec2 from, Vec2 to) {
        Down(PointerKind::Touch, from);
        Move(PointerKind::Touch, to);
        Up(PointerKind::Touch, to);
    }
    // The move and the notches fall into the same frame, so the wheel acts at the new position. A
    // negative y notch scrolls towards the end of the content.
    void Wheel(Vec2 at, Vec2 notches) {
        driver().MouseMove(at);
        driver().MouseWheel(notches);
        Frames(1);
    }
    // The content's centre relative to the view's. At rest it is 400 - 1000 = -600, and it rises
    // by the scroll offset.
    float ContentY() const { return content->gameObject().localPosition().y; }

    ScrollView* view = nullptr;
    platform::Image* content = nullptr;
};

// The range is content size less viewport size: 600 - 600 = 0 across and 2000 - 800 = 1200 down.
TEST_F(ScrollViews, ContentStartsWithItsTopAtTheViewportsTop) {
    EXPECT_EQ(view->ContentRect().yMax(), view->ViewportRect().yMax());
    EXPECT_EQ(view->MaxScrollOffset(), Vec2(0, 1200));
}

TEST_F(ScrollViews, DragMovesTheContentWithTheFinger) {
    Drag(kInside, kInside + Vec2{0, 300});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 300));
    // The resting -600 plus the 300 scrolled.
    EXPECT_FLOAT_EQ(ContentY(), -300);
}

TEST_F(ScrollViews, DragsAreClampedAtBothEnds) {
    Drag(kInside, kInside + Vec2{0, 5000});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 1200));
    EXPECT_EQ(view->ContentRect().yMin, view->ViewportRect().yMin);
    // Starts from the far end, 1200, and overshoots the start.
    Drag(kInside, kInside - Vec2{0, 5000});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
}

TEST_F(ScrollViews, MovesShorterThanTheDragThresholdDoNotScroll) {
    Drag(kInside, kInside + Vec2{0, EventSystem::kDragThreshold - 1});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
}

TEST_F(ScrollViews, WheelScrollsOnlyOverTheViewportAndStopsAtTheEnds) {
    Wheel(kInside, {0, -1});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, view->wheelStep));
    // Three notches back against one forward overshoot the start, so the offset stops at 0. The
    // last wheel turn, below the viewport, would show as one step if the view took it.
    Wheel(kInside, {0, 3});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
    Wheel(kBelowViewport, {0, -1});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
}

// With only the horizontal axis on, the ordinary up and down wheel drives it. Dragging left by 300
// adds 300 to the offset, since the content goes with the finger.
TEST_F(ScrollViews, ASidewaysStripTakesFingerAndWheelSideways) {
    view->vertical = false;
    view->horizontal = true;
    content->size = {2000, 800};
    Wheel(kInside, {0, -1});
    EXPECT_EQ(view->scrollOffset(), Vec2(view->wheelStep, 0));
    Drag(kInside, kInside - Vec2{300, 0});
    EXPECT_EQ(view->scrollOffset(), Vec2(view->wheelStep + 300, 0));
    // At rest the left edges meet, so the content's centre is at -300 + 1000 = 700; scrolling
    // takes it left from there.
    EXPECT_FLOAT_EQ(content->gameObject().localPosition().x, 700 - view->wheelStep - 300);
}

// Content of 500 in a viewport of 800 has a range of 0. It stays at the top and is not centred:
// 400 - 250 = 150.
TEST_F(ScrollViews, ContentThatFitsDoesNotScroll) {
    content->size = {600, 500};
    Drag(kInside, kInside + Vec2{0, 300});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(ContentY(), 150);
}

TEST_F(ScrollViews, APressOnATileClicksUnlessItTurnsIntoADrag) {
    // Content-local y 900 is canvas y 300 at rest: pixel y 1260, inside the viewport.
    AddButton("Tile", {0, 900}, {600, 200}, &content->gameObject());
    Vec2 onTile{540, 1260};
    Down(PointerKind::Touch, onTile);
    Up(PointerKind::Touch, onTile);
    // The same spot is pressed again, now with a move past the drag threshold. The tile gets its
    // Up but no Click.
    Drag(onTile, onTile + Vec2{0, 300});
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.Up", "Tile.Click", "Tile.Down", "Tile.Exit",
                                     "Tile.Up"));
    // The press began on the tile, yet the view still received the drag.
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 300));
}

TEST_F(ScrollViews, ATileOutsideTheViewportCannotBePressed) {
    // The content's centre is at canvas y -600, so the tile is at -800, and 960 - 800 = 160.
    AddButton("Hidden", {0, -200}, {600, 200}, &content->gameObject());  // at pixel y 160
    Down(PointerKind::Touch, kBelowViewport);
    Up(PointerKind::Touch, kBelowViewport);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(kBelowViewport));
}

TEST_F(ScrollViews, AFittedGridSetsTheRangeInTheFrameItChanges) {
    platform::SceneObject& list = view->gameObject();
    auto& grid = engine().CreateObject("Grid", &list).AddComponent<platform::GridLayout>();
    grid.columns = 3;
    grid.cellSize = {200, 200};
    grid.spacing = {0, 20};
    // The grid takes its height from its rows, and the view takes its range from that height.
    grid.fitContent = true;
    view->content = &grid;
    std::vector<platform::SceneObject*> tiles;
    for (int i = 0; i < 13; ++i) {
        tiles.push_back(&engine().CreateObject("Tile", &grid.gameObject()));
        tiles.back()->AddComponent<platform::Image>().size = {200, 200};
    }
    Frames(1);  // five rows: 5 x 200 + 4 x 20
    view->SetScrollOffset({0, 1000});
    // 1080 of rows less the 800 of the viewport leaves 280.
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 280));
    // Ten tiles stay active, which is four rows: 4 x 200 + 3 x 20 = 860, and a range of 60.
    // Inactive tiles take no cell.
    for (int i = 10; i < 13; ++i) {
        tiles[i]->SetActive(false);
    }
    Frames(1);  // four rows: the view scrolled to the end stays at the new end
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 60));
    EXPECT_EQ(view->ContentRect().yMin, view->ViewportRect().yMin);
}

// A finger moves in pixels and the offset is in canvas units: 150 pixels at half scale are 300
// units.
TEST_F(ScrollViews, OnASmallerScreenTheContentStillFollowsTheFinger) {
    engine().SetScreenSize({540, 960});  // half a pixel per canvas unit
    Drag(kInside * 0.5f, kInside * 0.5f + Vec2{0, 150});
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 300));
}

}  // namespace
}  // namespace ui_test
