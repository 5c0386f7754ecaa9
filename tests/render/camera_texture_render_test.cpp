// A second camera drawing chosen layers into a texture that an image shows, while the main view
// leaves those layers out.

#include <memory>

#include "platform/render/canvas_layout.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

constexpr int kPortraitLayer = 8;

class CameraTextureRender : public RenderFixture {
  protected:
    // A red box on the portrait layer, where both the main camera and the portrait camera see
    // it, and a portrait of it shown in the top-left of the interface.
    void BuildPortrait() {
        BuildCourt();
        camera_->cullingMask = Camera::kEverything & ~Camera::LayerBit(kPortraitLayer);
        box_ =
            &Add("Opponent", MeshShape::Box, {0, 1, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.1f, 0.1f, 1});
        box_->gameObject().layer = kPortraitLayer;
        texture_ = std::make_shared<RenderTexture>(128, 128);
        SceneObject& eye = engine().CreateObject("PortraitCamera");
        eye.SetPosition({0, 1, -4});
        eye.LookAt({0, 1, 0});
        portrait_ = &eye.AddComponent<Camera>();
        portrait_->cullingMask = Camera::LayerBit(kPortraitLayer);
        portrait_->backgroundColor = {0, 0, 0, 1};
        portrait_->targetTexture = texture_;
        // Deeper than the main camera, which it still never replaces.
        portrait_->depth = 5;
        SceneObject& canvas = AddCanvas();
        SceneObject& view = engine().CreateObject("Portrait", &canvas);
        view.SetLocalPosition({-300, 700, 0});
        auto& image = view.AddComponent<RawImage>();
        image.size = {400, 400};
        image.texture = texture_;
    }

    static Rect2 PortraitPixels() {
        CanvasLayout layout({kWidth, kHeight});
        CanvasLayout::Placement root = layout.Root();
        return CanvasLayout::RectOf(
            {root.centre + Vec2{-300, 700} * layout.unitScale(), root.scale}, {400, 400});
    }

    std::shared_ptr<RenderTexture> texture_;
    Camera* portrait_ = nullptr;
    MeshRenderer* box_ = nullptr;
};

TEST_F(CameraTextureRender, TextureShowsItsLayerAndTheMainViewDoesNot) {
    BuildPortrait();
    FrameCapture frame = DrawFrame();
    EXPECT_EQ(Camera::main(), camera_);
    EXPECT_EQ(portrait_->screenSize(), (Vec2{128, 128}));
    Rect2 portrait = PortraitPixels();
    // The box fills the middle of the portrait, on the portrait camera's own background.
    Vec2 middle{portrait.xMin + portrait.width / 2, portrait.yMin + portrait.height / 2};
    EXPECT_TRUE(Reddish(frame.At(static_cast<int>(middle.x), static_cast<int>(middle.y))));
    FrameCapture::Pixel corner =
        frame.At(static_cast<int>(portrait.xMin + 4), static_cast<int>(portrait.yMax() - 4));
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
    // The court in the main view shows no part of the box, nor its shadow.
    Vec2 where = ScreenPoint({0, 1, 0});
    EXPECT_FALSE(Reddish(frame.At(static_cast<int>(where.x), static_cast<int>(where.y))));
    Rect2 court{0, 0, kWidth, kHeight * 0.6f};
    EXPECT_EQ(Share(frame, court, Reddish), 0);
}

TEST_F(CameraTextureRender, MainViewDrawsTheLayerWhenItsMaskHasIt) {
    BuildPortrait();
    camera_->cullingMask = Camera::kEverything;
    FrameCapture frame = DrawFrame();
    Vec2 where = ScreenPoint({0, 1, 0});
    EXPECT_TRUE(Reddish(frame.At(static_cast<int>(where.x), static_cast<int>(where.y))));
}

// A picture nobody sees, hidden or off the screen, is not drawn; shown again, it shows the scene
// as it is now, not as it was when last drawn.
TEST_F(CameraTextureRender, TextureIsDrawnOnlyWhileAnImageShowsIt) {
    BuildPortrait();
    DrawFrame();
    const int shown = renderer_->drawCalls();
    SceneObject& view = engine().FindObjectsOfType<RawImage>()[0]->gameObject();
    view.SetActive(false);
    DrawFrame();
    EXPECT_LT(renderer_->drawCalls(), shown);
    // Nor while its image lies off the screen.
    view.SetActive(true);
    view.SetLocalPosition({-2000, 700, 0});
    DrawFrame();
    EXPECT_LT(renderer_->drawCalls(), shown);
    view.SetLocalPosition({-300, 700, 0});
    view.SetActive(false);
    box_->material.color = {0.1f, 0.2f, 0.9f, 1};
    view.SetActive(true);
    FrameCapture frame = DrawFrame();
    EXPECT_EQ(renderer_->drawCalls(), shown);
    Rect2 portrait = PortraitPixels();
    FrameCapture::Pixel middle = frame.At(static_cast<int>(portrait.xMin + portrait.width / 2),
                                          static_cast<int>(portrait.yMin + portrait.height / 2));
    EXPECT_GT(middle.b, 150);
    EXPECT_LT(middle.r, 80);
}

// An opaque picture is drawn straight onto the screen in its place: within its rectangle only,
// over what was painted before it and under what is painted after it, as its texture would be.
TEST_F(CameraTextureRender, PictureKeepsItsPlaceAmongTheWidgets) {
    struct Case {
        const char* name;
        Rgba backdrop;  // the portrait camera's background
        Rgba tint;
    };
    const Case cases[] = {
        {"opaque", {0, 0, 0, 1}, Rgba::White()},
        {"tinted", {0, 0, 0, 1}, {0.8f, 0.8f, 0.8f, 1}},
        {"see-through background", {0, 0, 0, 0}, Rgba::White()},
    };
    BuildPortrait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portrait_->backgroundColor = c.backdrop;
        RawImage& image = *engine().FindObjectsOfType<RawImage>()[0];
        image.color = c.tint;
        SceneObject& root = *image.gameObject().parent();
        // Green under the whole portrait, from a canvas below, and a yellow block over its
        // middle.
        SceneObject& under = AddCanvas();
        under.GetComponent<Canvas>()->sortOrder = -1;
        AddWidget<Image>(under, {-300, 700}, {400, 400}).color = {0, 1, 0, 1};
        SceneObject& over = AddWidget<Image>(root, {-300, 700}, {60, 60}).gameObject();
        over.GetComponent<Image>()->color = {1, 1, 0, 1};
        FrameCapture frame = DrawFrame();
        Rect2 portrait = PortraitPixels();
        int midX = static_cast<int>(portrait.xMin + portrait.width / 2);
        int midY = static_cast<int>(portrait.yMin + portrait.height / 2);
        EXPECT_TRUE(Yellowish(frame.At(midX, midY)));
        FrameCapture::Pixel box =
            frame.At(midX, static_cast<int>(portrait.yMin + portrait.height * 0.62f));
        EXPECT_TRUE(Reddish(box)) << int(box.r) << "," << int(box.g) << "," << int(box.b);
        FrameCapture::Pixel corner =
            frame.At(static_cast<int>(portrait.xMin + 4), static_cast<int>(portrait.yMax() - 4));
        EXPECT_EQ(Greenish(corner), c.backdrop.a == 0);
        FrameCapture::Pixel outside =
            frame.At(static_cast<int>(portrait.xMax() + 6), static_cast<int>(portrait.yMax() - 4));
        EXPECT_FALSE(Greenish(outside));
        EXPECT_GT(outside.r + outside.g + outside.b, 60);
        engine().Destroy(under);
        engine().Destroy(over);
    }
}

// A picture drawn straight onto the screen cuts its round shapes for the size it has there, not
// for the size of its texture: shown small, a ball takes fewer triangles.
TEST_F(CameraTextureRender, PictureDrawnInPlaceIsCutForItsSizeOnTheScreen) {
    BuildPortrait();
    box_->mesh.shape = MeshShape::Sphere;
    box_->gameObject().SetLocalScale(Vec3::One() * 3);
    texture_ = std::make_shared<RenderTexture>(1024, 1024);
    portrait_->targetTexture = texture_;
    RawImage& image = *engine().FindObjectsOfType<RawImage>()[0];
    image.texture = texture_;
    camera_->cullingMask = Camera::LayerBit(0);
    DrawFrame();
    const long long large = renderer_->triangles();
    image.size = {60, 60};
    DrawFrame();
    EXPECT_LT(renderer_->triangles(), large);
    EXPECT_GT(renderer_->triangles(), 0);
}

TEST_F(CameraTextureRender, ImageOfAReleasedTextureDrawsNothing) {
    BuildPortrait();
    DrawFrame();
    portrait_->targetTexture.reset();
    engine().FindObjectsOfType<RawImage>()[0]->texture.reset();
    texture_.reset();
    FrameCapture frame = DrawFrame();
    Rect2 portrait = PortraitPixels();
    EXPECT_EQ(Share(frame, portrait, Reddish), 0);
}

}  // namespace
}  // namespace render_test
