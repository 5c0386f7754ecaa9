// Pictures on the interface: PNG pictures tinted and cut by their fill amount, loaded once;
// rounded panels, icons, wrapped and aligned labels; masks that clip what lies under them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/render/canvas_layout.hpp"
#include "render_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace render_test {
namespace {

// Draws canvases of images, labels and masks through a renderer and judges them by pixels read
// back from the frame. A test writes the picture files it needs into a temporary folder, builds
// widgets, calls DrawFrame, then samples points with At or measures areas with Count and Share.
// Positions are canvas units from the centre with y up, which PixelRect turns into frame pixels.
// The fixture also gathers log lines, so that repeated load failures can be counted. No test here
// makes a camera, so the frame behind the widgets is black.
constexpr Rgba kBlue{0.1f, 0.2f, 0.9f, 1};

// Passes both kBlue, about (25, 51, 230) in bytes, and the blue half of the test picture, (25, 50,
// 230), so plain and pictured images share one check.
bool Blueish(FrameCapture::Pixel p) {
    return p.b > 150 && p.r < 80 && p.g < 100;
}
// Doubles as "nothing was drawn here", since the frame is cleared to black and the untinted
// colours used with it are far brighter than 10 in some channel.
bool Black(FrameCapture::Pixel p) {
    return p.r < 10 && p.g < 10 && p.b < 10;
}
bool White(FrameCapture::Pixel p) {
    return p.r > 240 && p.g > 240 && p.b > 240;
}
bool Magentaish(FrameCapture::Pixel p) {
    return p.r > 200 && p.b > 200 && p.g < 60;
}

// The base SetUp builds the renderer before a test body runs, so picture files are written after
// the renderer exists but must be in place before the first frame that shows them.
class PictureRender : public RenderFixture {
  protected:
    // A skip in the base SetUp returns only from the base, so the subscription is made either way
    // and TearDown always has one to remove. Lines logged while the renderer is built come too
    // early to be collected.
    void SetUp() override {
        RenderFixture::SetUp();
        logId_ = Log::Subscribe([this](const std::string& line, const std::string&, LogLevel) {
            log_.push_back(line);
        });
    }

    void TearDown() override {
        // The subscribed lambda holds `this`, so it has to go before the fixture does; a line
        // logged later would otherwise be pushed into a destroyed vector.
        Log::Unsubscribe(logId_);
        RenderFixture::TearDown();
    }

    // Called from the base SetUp rather than its constructor, so this override is the one that
    // runs and folder_ is already constructed.
    RendererOptions Options() const override {
        RendererOptions options;
        options.pictureFolder = folder_.Path();
        return options;
    }

    // A picture whose left half is white and right half blue, `size` texels square.
    void WriteHalfAndHalf(const std::string& name, int size) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                bool left = x < size / 2;
                rgba.insert(rgba.end(), {static_cast<unsigned char>(left ? 255 : 25),
                                         static_cast<unsigned char>(left ? 255 : 50),
                                         static_cast<unsigned char>(left ? 255 : 230), 255});
            }
        }
        // A name may hold a subfolder: "panels/half" needs "panels" to exist before the file can
        // be written. For a plain name the parent is the temporary folder itself.
        std::filesystem::create_directories((folder_.Path() / name).parent_path());
        // Four channels per texel with no padding between rows, hence a stride of size * 4 bytes;
        // 64 for a picture of 16.
        stbi_write_png((folder_.Path() / (name + ".png")).c_str(), size, size, 4, rgba.data(),
                       size * 4);
    }

    // The offset from the canvas centre is scaled to pixels before it is added to the root's
    // centre, while `size` stays in canvas units and is scaled by RectOf through the placement's
    // scale.
    static Rect2 PixelRect(Vec2 centre, Vec2 size) {
        CanvasLayout layout({kWidth, kHeight});
        CanvasLayout::Placement root = layout.Root();
        return CanvasLayout::RectOf({root.centre + centre * layout.unitScale(), root.scale}, size);
    }

    // Pixels of the rectangle that pass `test`.
    static int Count(const FrameCapture& frame, Rect2 rect,
                     const std::function<bool(FrameCapture::Pixel)>& test) {
        // Unlike Share, this clamps the rectangle to the frame, so a rectangle as large as the
        // whole canvas can be counted without reading outside it. Two absolute counts can also be
        // compared exactly, which shows that no matching pixel lies between a small rectangle and
        // a larger one around it.
        int hits = 0;
        for (int y = std::max(0, static_cast<int>(rect.yMin));
             y < std::min(kHeight, static_cast<int>(rect.yMax())); ++y) {
            for (int x = std::max(0, static_cast<int>(rect.xMin));
                 x < std::min(kWidth, static_cast<int>(rect.xMax())); ++x) {
                hits += test(frame.At(x, y)) ? 1 : 0;
            }
        }
        return hits;
    }

    // A rectangle of no size has its minimum corner at its centre, so this reuses PixelRect's
    // conversion for a single point.
    static Vec2 PixelAt(Vec2 canvasPoint) {
        Rect2 r = PixelRect(canvasPoint, {0, 0});
        return {r.xMin, r.yMin};
    }

    // Truncates to a whole pixel without clamping, so the point must lie inside the frame. Test
    // points keep a few units away from edges, where rounding could change the answer.
    static FrameCapture::Pixel At(const FrameCapture& frame, Vec2 canvasPoint) {
        Vec2 p = PixelAt(canvasPoint);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Counts lines, not occurrences: a line holding the words twice adds one. The log grows over
    // the whole test, so the words must be specific enough to tell one cause from another.
    int LinesMentioning(const std::string& words) const {
        int count = 0;
        for (const std::string& line : log_) {
            count += line.find(words) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    test_support::TempFolder folder_{"kickrally-pictures"};
    std::vector<std::string> log_;
    Log::ListenerId logId_ = 0;
};

TEST_F(PictureRender, PictureIsTintedByTheImageColour) {
    WriteHalfAndHalf("panels/half", 16);
    SceneObject& canvas = AddCanvas();
    Image& image = AddWidget<Image>(canvas, {0, 0}, {400, 400});
    image.sprite = "panels/half";
    image.color = {1, 0, 0, 1};
    FrameCapture frame = DrawFrame();
    // Each channel is multiplied: white (255, 255, 255) by red leaves (255, 0, 0), and blue (25,
    // 50, 230) by red leaves (25, 0, 0).
    FrameCapture::Pixel left = At(frame, {-100, 0}), right = At(frame, {100, 0});
    // White times red is red; blue times red is nearly black.
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g, 10);
    EXPECT_NEAR(right.r, 25, 3);
    EXPECT_LT(right.b, 10);
}

TEST_F(PictureRender, PictureKeepsItsOrientation) {
    WriteHalfAndHalf("half", 16);
    SceneObject& canvas = AddCanvas();
    AddWidget<Image>(canvas, {0, 0}, {400, 400}).sprite = "half";
    FrameCapture frame = DrawFrame();
    // White at both the top and bottom left rules out a mirrored picture and also a quarter turn,
    // which would put the two halves above each other.
    EXPECT_TRUE(White(At(frame, {-150, 150})));
    EXPECT_TRUE(White(At(frame, {-150, -150})));
    EXPECT_TRUE(Blueish(At(frame, {150, 150})));
}

TEST_F(PictureRender, MissingOrBrokenPictureIsLoggedOnceAndDrawsThePlainColour) {
    // Text under a .png name makes a file that can be opened but not decoded, while "missing" has
    // no file at all, so the two failures are tried separately.
    std::ofstream(folder_.Path() / "broken.png") << "not a picture at all";
    for (const char* sprite : {"missing", "broken"}) {
        SCOPED_TRACE(sprite);
        SceneObject& canvas = AddCanvas();
        Image& image = AddWidget<Image>(canvas, {0, 0}, {400, 400});
        image.sprite = sprite;
        image.color = kBlue;
        // Two frames are drawn on purpose: a renderer that tried the failed picture again each
        // frame would log a second line and break the count of 1 below.
        DrawFrame();
        FrameCapture frame = DrawFrame();
        EXPECT_TRUE(Blueish(At(frame, {0, 0})));
        // Looks for the full path of the file, so lines left from the other sprite's turn are not
        // counted.
        EXPECT_EQ(LinesMentioning((folder_.Path() / (std::string(sprite) + ".png")).string()), 1);
        // Both turns draw the same blue square, so the first has to be removed or it could stand
        // in for the second.
        engine().Destroy(canvas);
    }
}

TEST_F(PictureRender, PicturesShareOneTexturePerFile) {
    WriteHalfAndHalf("half", 16);
    SceneObject& canvas = AddCanvas();
    for (int i = 0; i < 5; ++i) {
        // Centres run from -400 to 400 in steps of 200, so the 100-unit squares never overlap.
        AddWidget<Image>(canvas, {0, -400.0f + 200 * i}, {100, 100}).sprite = "half";
    }
    DrawFrame();
    // Consecutive images of one picture draw together.
    EXPECT_EQ(renderer_->drawCalls(), 1);
}

// One fill setting with sample points to probe; the points are kept off the fill's edge so that
// smoothing there does not matter.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Canvas points inside a 400 x 400 image at the centre, and whether each is drawn.
    std::vector<std::pair<Vec2, bool>> points;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureFill : public PictureRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PictureFill, ShowsTheShareOfThePictureFilled) {
    WriteHalfAndHalf("half", 16);
    const FillCase& c = GetParam();
    SceneObject& canvas = AddCanvas();
    Image& image = AddWidget<Image>(canvas, {0, 0}, {400, 400});
    image.sprite = "half";
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    FrameCapture frame = DrawFrame();
    for (auto [point, drawn] : c.points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        // Neither half of the picture is black, so any pixel that is not black was drawn,
        // whichever half it falls in.
        EXPECT_EQ(!Black(At(frame, point)), drawn);
    }
}

// The image spans -200 to 200 on both axes. A horizontal quarter is 100 units wide and ends at x =
// -100, between the samples at -120 and -80. The radial fill starts at the top and runs clockwise:
// 0.625 is 225 degrees, the direction of the bottom-left corner, so (-100, -180) at about 209
// degrees is drawn and (-180, -100) at about 241 is not. The case names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFill,
    ::testing::Values(
        FillCase{"HorizontalQuarter",
                 FillMethod::Horizontal,
                 0.25f,
                 {{{-180, 0}, true}, {{-120, 150}, true}, {{-80, 0}, false}, {{150, 0}, false}}},
        FillCase{"RadialQuarterIsTheTopRight",
                 FillMethod::Radial360,
                 0.25f,
                 {{{100, 100}, true},
                  {{20, 180}, true},
                  {{180, 20}, true},
                  {{-100, 100}, false},
                  {{100, -100}, false},
                  {{-100, -100}, false}}},
        FillCase{"RadialFiveEighthsEndsAtTheBottomLeftCorner",
                 FillMethod::Radial360,
                 0.625f,
                 {{{100, -100}, true},
                  {{-20, -180}, true},
                  {{-100, -180}, true},
                  {{-180, -100}, false},
                  {{-180, 100}, false}}},
        FillCase{"RadialFullIsTheWholePicture",
                 FillMethod::Radial360,
                 1,
                 {{{-190, 190}, true}, {{190, -190}, true}}},
        FillCase{"NothingFilledDrawsNothing", FillMethod::Radial360, 0, {{{0, 0}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel spans 400 units to each side and 150 up and down, so the top-left arc is centred on
// (-300, 50). Point (-385, 135) is 85 off on each axis, about 120 away and outside the radius of
// 100; (-365, 115) is 65 off on each, about 92 away and inside.
TEST_F(PictureRender, RoundedPanelCutsItsCornersAtAnySize) {
    SceneObject& canvas = AddCanvas();
    // Wide and flat: the corners keep their radius instead of stretching.
    Image& panel = AddWidget<Image>(canvas, {0, 0}, {800, 300});
    panel.color = kBlue;
    panel.cornerRadius = 100;
    FrameCapture frame = DrawFrame();
    EXPECT_TRUE(Black(At(frame, {-395, 145})));
    EXPECT_TRUE(Black(At(frame, {395, -145})));
    EXPECT_TRUE(Blueish(At(frame, {-395, 0})));
    EXPECT_TRUE(Blueish(At(frame, {0, 145})));
    EXPECT_TRUE(Blueish(At(frame, {-340, 90})));
    // Inside the corner's square but outside its arc.
    EXPECT_TRUE(Black(At(frame, {-385, 135})));
    // On the diagonal, just inside the arc.
    EXPECT_TRUE(Blueish(At(frame, {-400 + 100 - 65, 150 - 100 + 65})));
}

TEST_F(PictureRender, MenuPanelWithButtonIconWrappedLabelAndMeter) {
    // Without an icon font the icon checks below would mean nothing, so the test stops here rather
    // than go on.
    ASSERT_TRUE(renderer_->hasIcons());
    SceneObject& canvas = AddCanvas();
    Image& panel = AddWidget<Image>(canvas, {0, 0}, {900, 1200});
    panel.color = {0.15f, 0.15f, 0.2f, 1};
    panel.cornerRadius = 60;
    SceneObject& panelObject = panel.gameObject();
    Image& button = AddWidget<Image>(panelObject, {0, -400}, {600, 160});
    button.color = kBlue;
    // Half the button's height of 160, which makes each end a half circle. The left one is centred
    // on (-220, -400), so the sample at (-295, -475) is about 106 away and shows the panel.
    button.cornerRadius = 80;
    Image& icon = AddWidget<Image>(button.gameObject(), {-200, 0}, {120, 120});
    icon.icon = Icon::Play;
    icon.color = {1, 1, 0, 1};
    Text& words = AddWidget<Text>(panelObject, {0, 200}, {500, 500});
    words.text = "Win three matches in a row to claim the trophy";
    words.fontSize = 70;
    words.wrap = true;
    words.color = {1, 1, 0, 1};
    Image& meter = AddWidget<Image>(panelObject, {0, -150}, {600, 60});
    meter.color = {1, 0, 1, 1};
    meter.fillAmount = 0.5f;
    FrameCapture frame = DrawFrame();

    // The button's rounded ends show the panel, its middle is blue.
    EXPECT_TRUE(Blueish(At(frame, {0, -400})));
    EXPECT_FALSE(Blueish(At(frame, {-295, -475})));
    // The icon covers some of its box and nothing outside it.
    Rect2 iconBox = PixelRect({-200, -400}, {120, 120});
    float iconShare = Share(frame, iconBox, Yellowish);
    // The bounds reject both an icon that was not drawn and a box filled solid; the equal counts
    // then show that no yellow spills into the wider square around it.
    EXPECT_GT(iconShare, 0.15f);
    EXPECT_LT(iconShare, 0.8f);
    EXPECT_EQ(Count(frame, PixelRect({-200, -400}, {240, 240}), Yellowish),
              Count(frame, iconBox, Yellowish));
    // The label runs over several lines, all within its box's width.
    Rect2 box = PixelRect({0, 200}, {500, 500});
    // Ink in both the top and the bottom third means the words wrapped, as one line could not
    // reach both. The strips checked afterwards start 25 units outside the box on either side.
    EXPECT_GT(
        Share(frame, {box.xMin, box.yMax() - box.height / 3, box.width, box.height / 3}, Yellowish),
        0.02f);
    EXPECT_GT(Share(frame, {box.xMin, box.yMin, box.width, box.height / 3}, Yellowish), 0.02f);
    EXPECT_EQ(Share(frame, PixelRect({-350, 200}, {150, 500}), Yellowish), 0);
    EXPECT_EQ(Share(frame, PixelRect({350, 200}, {150, 500}), Yellowish), 0);
    // The meter is filled halfway.
    EXPECT_TRUE(Magentaish(At(frame, {-200, -150})));
    EXPECT_FALSE(Magentaish(At(frame, {200, -150})));
}

struct AlignCase {
    const char* name;
    TextAlign align;
    VerticalAlign verticalAlign;
    Vec2 inkCorner;  // which quarter of the box holds the text: -1 or 1 on each axis
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << c.name;
}

class LabelAlignment : public PictureRender, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, PutsTheTextInTheCornerAsked) {
    const AlignCase& c = GetParam();
    SceneObject& canvas = AddCanvas();
    Text& label = AddWidget<Text>(canvas, {0, 0}, {800, 800});
    label.text = "GO";
    label.fontSize = 100;
    label.align = c.align;
    label.verticalAlign = c.verticalAlign;
    label.color = {1, 1, 0, 1};
    FrameCapture frame = DrawFrame();
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            float share = Share(frame, PixelRect({x * 200, y * 200}, {400, 400}), Yellowish);
            // Checks all four quarters, so the text must be in the one asked for and leave no ink
            // in the other three. "GO" at size 100 is small enough to fit within a quarter of 400
            // units.
            EXPECT_EQ(share > 0, x == c.inkCorner.x && y == c.inkCorner.y) << x << ", " << y;
        }
    }
}

// Canvas y points up, so the top cases expect 1 on the second axis and the bottom ones -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelAlignment,
    ::testing::Values(AlignCase{"TopLeft", TextAlign::Left, VerticalAlign::Top, {-1, 1}},
                      AlignCase{"TopRight", TextAlign::Right, VerticalAlign::Top, {1, 1}},
                      AlignCase{"BottomLeft", TextAlign::Left, VerticalAlign::Bottom, {-1, -1}},
                      AlignCase{"BottomRight", TextAlign::Right, VerticalAlign::Bottom, {1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureRender, BestFitLabelStaysInsideItsBox) {
    SceneObject& canvas = AddCanvas();
    Text& label = AddWidget<Text>(canvas, {0, 0}, {300, 100});
    label.text = "CHAMPIONSHIP";
    // Far too large for twelve letters in a box of 300 by 100, so the label passes only if best
    // fit shrinks it.
    label.fontSize = 200;
    label.bestFit = true;
    label.minFontSize = 10;
    label.color = {1, 1, 0, 1};
    FrameCapture frame = DrawFrame();
    // The share proves the text is still there, as a label shrunk to nothing would pass the next
    // check with zero on both sides.
    EXPECT_GT(Share(frame, PixelRect({0, 0}, {300, 100}), Yellowish), 0.05f);
    EXPECT_EQ(Count(frame, PixelRect({0, 0}, {1080, 1920}), Yellowish),
              Count(frame, PixelRect({0, 0}, {300, 100}), Yellowish));
}

// The viewport shows -200 to 200 on both axes. The blue image, raised by 150, covers y from -50 to
// 350 and is cut at 200. The inner mask is centred on (150, 150) and spans -50 to 350, so its
// overlap with the viewport is -50 to 200 on both axes, where magenta covers blue.
TEST_F(PictureRender, MaskClipsEverythingUnderItToItsRectangle) {
    SceneObject& canvas = AddCanvas();
    SceneObject& viewport = engine().CreateObject("Viewport", &canvas);
    viewport.AddComponent<RectMask>().size = {400, 400};
    SceneObject& content = engine().CreateObject("Content", &viewport);
    content.SetLocalPosition({0, 150, 0});
    AddWidget<Image>(content, {0, 0}, {1000, 400}).color = kBlue;
    // A nested mask clips to the overlap of both.
    SceneObject& inner = engine().CreateObject("Inner", &content);
    inner.SetLocalPosition({150, 0, 0});
    inner.AddComponent<RectMask>().size = {400, 400};
    AddWidget<Image>(inner, {0, 0}, {1000, 1000}).color = {1, 0, 1, 1};
    // Drawn after the masked objects, and not clipped.
    AddWidget<Image>(canvas, {0, -700}, {100, 100}).color = Rgba::White();
    FrameCapture frame = DrawFrame();
    EXPECT_TRUE(Blueish(At(frame, {-150, 0})));
    EXPECT_TRUE(Black(At(frame, {-250, 100})));
    // Inside the viewport but below the blue image, and also below the inner mask, without which
    // the magenta square would reach down to y = -350.
    EXPECT_TRUE(Black(At(frame, {0, -100})));
    EXPECT_TRUE(Magentaish(At(frame, {100, 100})));
    // Inside the inner mask but right of the viewport, so it turns magenta if a nested mask
    // replaces the outer one instead of narrowing it.
    EXPECT_TRUE(Black(At(frame, {250, 100})));
    EXPECT_TRUE(White(At(frame, {0, -700})));
}

TEST_F(PictureRender, MaskOfNoAreaHidesItsContent) {
    SceneObject& canvas = AddCanvas();
    SceneObject& viewport = engine().CreateObject("Viewport", &canvas);
    // No width but a real height: an empty clip rectangle has to hide everything, not be taken for
    // no clipping.
    viewport.AddComponent<RectMask>().size = {0, 400};
    AddWidget<Image>(viewport, {0, 0}, {400, 400}).color = kBlue;
    EXPECT_TRUE(Black(At(DrawFrame(), {0, 0})));
}

}  // namespace
}  // namespace render_test
