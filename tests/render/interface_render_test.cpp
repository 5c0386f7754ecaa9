// The interface over the world: labels in their rectangles, bars cut by their fill amount,
// groups fading what is under them, and canvases stacked by sort order.

#include "platform/render/canvas_layout.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

// Builds small widget trees, draws a frame and checks the colours inside pixel rectangles worked
// out separately with CanvasLayout. Widgets are placed in interface units from the middle of the
// canvas, and PixelRect maps the same numbers to the screen so that a test can state both in the
// same terms. Slice then narrows a rectangle to part of its width. Tests that draw several cases
// destroy their canvas after each one, so that an earlier case cannot show through in the next.
class InterfaceRender : public RenderFixture {
  protected:
    // A widget's rectangle in pixels, for a widget placed directly under a root canvas.
    static Rect2 PixelRect(Vec2 centre, Vec2 size) {
        // The offset is scaled by hand because RectOf applies the placement's scale to the size
        // only, not to the centre.
        CanvasLayout layout({kWidth, kHeight});
        CanvasLayout::Placement root = layout.Root();
        return CanvasLayout::RectOf({root.centre + centre * layout.unitScale(), root.scale}, size);
    }

    static Rect2 Slice(Rect2 r, float from, float to) {
        // The fractions run from the left edge. Two pixels are dropped at the top and bottom, so
        // rows only partly covered at the edge do not count.
        return {r.xMin + r.width * from, r.yMin + 2, r.width * (to - from), r.height - 4};
    }

    static bool Magentaish(FrameCapture::Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; }
};

TEST_F(InterfaceRender, LabelPixelsLieInsideItsRectangle) {
    BuildCourt();
    SceneObject& canvas = AddCanvas();
    Text& score = AddWidget<Text>(canvas, {0, 700}, {800, 200});
    score.text = "12 - 7";
    score.fontSize = 150;
    score.color = {1, 0.9f, 0, 1};
    FrameCapture frame = DrawFrame();
    // Stops here if no font was loaded, so that a missing font is not mistaken for a layout error.
    ASSERT_TRUE(renderer_->hasFont());
    Rect2 inside = PixelRect({0, 700}, {800, 200});
    EXPECT_GT(Share(frame, inside, Yellowish), 0.04f);
    // Reaches up to y = 500, while the label's rectangle starts at y = 600, so any yellow found
    // here has strayed well outside the label.
    Rect2 below = PixelRect({0, 0}, {1080, 1000});
    EXPECT_EQ(Share(frame, below, Yellowish), 0);
}

// The font is built for the first frame that shows a label, and that frame shows it.
TEST_F(InterfaceRender, LabelDrawsInTheFirstFrameThatShowsOne) {
    SceneObject& canvas = AddCanvas();
    AddWidget<Image>(canvas, {0, -700}, {400, 100}).color = {0, 1, 0, 1};
    DrawFrame();
    Text& label = AddWidget<Text>(canvas, {0, 700}, {800, 200});
    label.text = "GO";
    label.fontSize = 150;
    label.color = {1, 0.9f, 0, 1};
    FrameCapture frame = DrawFrame();
    EXPECT_GT(Share(frame, PixelRect({0, 700}, {800, 200}), Yellowish), 0.02f);
    EXPECT_GT(Share(frame, PixelRect({0, -700}, {380, 80}), Greenish), 0.99f);
}

TEST_F(InterfaceRender, LabelAlignmentPicksTheSideOfItsRectangle) {
    struct Case {
        TextAlign align;
        float expectLeftShare, expectRightShare;  // of the label's pixels
    };
    for (Case c : {Case{TextAlign::Left, 1, 0}, Case{TextAlign::Right, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        SceneObject& canvas = AddCanvas();
        Text& label = AddWidget<Text>(canvas, {0, 0}, {1000, 200});
        label.text = "NICE";
        label.fontSize = 120;
        label.align = c.align;
        label.color = {1, 1, 0, 1};
        FrameCapture frame = DrawFrame();
        Rect2 rect = PixelRect({0, 0}, {1000, 200});
        float left = Share(frame, Slice(rect, 0, 0.5f), Yellowish);
        float right = Share(frame, Slice(rect, 0.5f, 1), Yellowish);
        EXPECT_EQ(left > 0, c.expectLeftShare > 0);
        EXPECT_EQ(right > 0, c.expectRightShare > 0);
        engine().Destroy(canvas);
    }
}

TEST_F(InterfaceRender, BarIsFilledFromTheLeftByItsFillAmount) {
    SceneObject& canvas = AddCanvas();
    Image& bar = AddWidget<Image>(canvas, {0, -600}, {800, 60});
    bar.color = {1, 0, 1, 1};
    bar.fillAmount = 0.25f;
    FrameCapture frame = DrawFrame();
    Rect2 rect = PixelRect({0, -600}, {800, 60});
    // The fill ends at 0.25 of the width. Stopping at 0.24 and starting again at 0.26 leaves 8
    // units on either side for the blended edge.
    EXPECT_GT(Share(frame, Slice(rect, 0.01f, 0.24f), Magentaish), 0.99f);
    EXPECT_EQ(Share(frame, Slice(rect, 0.26f, 0.99f), Magentaish), 0);
}

TEST_F(InterfaceRender, GroupAlphaFadesEveryWidgetBelowIt) {
    struct Case {
        float alpha;
        int expectRed;  // white over black
    };
    for (Case c : {Case{1, 255}, Case{0.5f, 128}, Case{0, 0}}) {
        SCOPED_TRACE(c.alpha);
        SceneObject& canvas = AddCanvas();
        SceneObject& panel = engine().CreateObject("Panel", &canvas);
        panel.AddComponent<CanvasGroup>().alpha = c.alpha;
        SceneObject& row = engine().CreateObject("Row", &panel);
        AddWidget<Image>(row, {0, 0}, {400, 400}).color = Rgba::White();
        FrameCapture frame = DrawFrame();
        EXPECT_NEAR(frame.At(kWidth / 2, kHeight / 2).r, c.expectRed, 2);
        engine().Destroy(canvas);
    }
}

TEST_F(InterfaceRender, ChildIsPlacedRelativeToItsParentAndScaledWithIt) {
    SceneObject& canvas = AddCanvas();
    SceneObject& panel = engine().CreateObject("Panel", &canvas);
    panel.SetLocalPosition({200, 300, 0});
    panel.SetLocalScale({2, 2, 1});
    AddWidget<Image>(panel, {50, 0}, {100, 100}).color = {1, 0, 1, 1};
    FrameCapture frame = DrawFrame();
    // Centre at (200 + 2 * 50, 300) and 200 units wide.
    Rect2 expected = PixelRect({300, 300}, {200, 200});
    EXPECT_GT(Share(frame, Slice(expected, 0.02f, 0.98f), Magentaish), 0.99f);
    EXPECT_EQ(Share(frame, PixelRect({100, 300}, {100, 100}), Magentaish), 0);
}

TEST_F(InterfaceRender, HigherSortOrderCanvasDrawsOnTop) {
    // Created before the other canvas, so drawing in creation order would leave green on top; only
    // the sort order can bring magenta forward.
    SceneObject& top = AddCanvas();
    top.GetComponent<Canvas>()->sortOrder = 5;
    AddWidget<Image>(top, {0, 0}, {300, 300}).color = {1, 0, 1, 1};
    SceneObject& bottom = AddCanvas();
    AddWidget<Image>(bottom, {0, 0}, {300, 300}).color = {0, 1, 0, 1};
    FrameCapture frame = DrawFrame();
    EXPECT_TRUE(Magentaish(frame.At(kWidth / 2, kHeight / 2)));
}

// Plain panels are shaded without reading the atlas, labels with it: each kind in a row draws
// in one call.
TEST_F(InterfaceRender, PanelsAndLabelsDrawInOneCallForEachKind) {
    SceneObject& canvas = AddCanvas();
    for (int i = 0; i < 30; ++i) {
        AddWidget<Image>(canvas, {0, -900.0f + 60 * i}, {500, 40});
    }
    for (int i = 0; i < 30; ++i) {
        AddWidget<Text>(canvas, {0, -900.0f + 60 * i}, {500, 40}).text = "x" + std::to_string(i);
    }
    DrawFrame();
    EXPECT_EQ(renderer_->drawCalls(), 2);
}

// What has no pixel on the screen adds no draw call: two panels around it still share one,
// while what shows even in part draws as ever.
TEST_F(InterfaceRender, WidgetsOffTheScreenAddNoDrawCall) {
    struct Case {
        const char* name;
        Vec2 centre;
        float scale;  // of the object holding them
        bool masked;  // under a mask over the middle of the screen
        int drawCalls;
    };
    const Case cases[] = {
        {"left of the screen", {-1400, 0}, 1, false, 1},
        {"below the screen", {0, -1400}, 1, false, 1},
        {"scaled to nothing", {0, 0}, 0, false, 1},
        {"outside its mask", {0, 500}, 1, true, 1},
        {"half on the screen", {-540, 0}, 1, false, 3},
        {"inside its mask", {0, 0}, 1, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& canvas = AddCanvas();
        AddWidget<Image>(canvas, {0, 600}, {500, 100}).color = {0, 1, 0, 1};
        SceneObject& holder = engine().CreateObject("Holder", &canvas);
        holder.SetLocalScale({c.scale, c.scale, 1});
        if (c.masked) {
            holder.AddComponent<RectMask>().size = {600, 300};
        }
        AddWidget<Text>(holder, c.centre, {300, 60}).text = "Hidden";
        AddWidget<Image>(holder, c.centre, {300, 60}).icon = Icon::Star;
        AddWidget<Image>(canvas, {0, -600}, {500, 100}).color = {0, 1, 0, 1};
        FrameCapture frame = DrawFrame();
        EXPECT_EQ(renderer_->drawCalls(), c.drawCalls);
        EXPECT_GT(Share(frame, PixelRect({0, -600}, {500, 100}), Greenish), 0.99f);
        engine().Destroy(canvas);
    }
}

// An opaque plain backdrop over the whole screen hides the world and the canvases below it: they
// are not drawn, and the screen shows the backdrop's colour and what lies on it. Anything that
// lets the world through still has it drawn.
TEST_F(InterfaceRender, OpaqueBackdropHidesWhatIsBelowIt) {
    struct Case {
        const char* name;
        Vec2 size;
        float alpha;
        float cornerRadius;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, larger than the screen", {4000, 4000}, 1, 0, true},
        {"see-through", {4000, 4000}, 0.95f, 0, false},
        {"rounded corners", {1080, 1920}, 1, 40, false},
        {"narrower than the screen", {1000, 1920}, 1, 0, false},
    };
    BuildCourt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& below = AddCanvas();
        AddWidget<Image>(below, {0, 0}, {300, 300}).color = {0, 1, 0, 1};
        SceneObject& screen = AddCanvas();
        screen.GetComponent<Canvas>()->sortOrder = 10;
        Image& backdrop = AddWidget<Image>(screen, {0, 0}, c.size);
        backdrop.color = {1, 0, 1, c.alpha};
        backdrop.cornerRadius = c.cornerRadius;
        AddWidget<Image>(screen, {0, 600}, {200, 200}).color = {1, 1, 0, 1};
        FrameCapture frame = DrawFrame();
        EXPECT_EQ(renderer_->drawCalls() == 1, c.hides);
        if (c.hides) {
            FrameCapture::Pixel middle = frame.At(kWidth / 2, kHeight / 2);
            EXPECT_EQ(middle.r, 255);
            EXPECT_EQ(middle.g, 0);
            EXPECT_EQ(middle.b, 255);
            Rect2 top = PixelRect({0, 600}, {200, 200});
            EXPECT_GT(Share(frame, Slice(top, 0.1f, 0.9f), Yellowish), 0.99f);
        }
        engine().Destroy(screen);
        engine().Destroy(below);
    }
}

}  // namespace
}  // namespace render_test
