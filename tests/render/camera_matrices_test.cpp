// The matrices the renderer draws with agree with the engine's own transforms and with the
// camera's screen projection, which touch handling uses: what is drawn is where it is touched.

#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render/mat4.hpp"

namespace render_test {
namespace {

using namespace platform;

TEST(RenderMatrices, ModelMatrixPlacesPointsAsTheSceneObjectDoes) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({10, 70, -20});
    parent.SetLocalScale({2, 1, 0.5f});
    SceneObject& child = engine.CreateObject("Child", &parent);
    child.SetLocalPosition({0.5f, -1, 2});
    child.SetLocalEulerAngles({0, 30, 45});
    child.SetLocalScale({1, 3, 1});
    // No shear: the parent's scale only stretches axes the child shares with it.
    child.SetLocalRotation(Quat::Identity());
    Mat4 model = Mat4::FromTrs(child.position(), child.rotation(), child.lossyScale());
    for (Vec3 local : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -0.7f, 0.2f}}) {
        Vec3 expected = child.TransformPoint(local), actual = model.TransformPoint(local);
        EXPECT_NEAR(Vec3::Distance(expected, actual), 0, 1e-4f);
    }
}

TEST(RenderMatrices, ViewProjectionLandsWhereTheCameraProjects) {
    Engine engine;
    engine.SetScreenSize({540, 960});
    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetPosition({2, 5, -9});
    eye.LookAt({0, 0.5f, 3});
    Camera& camera = eye.AddComponent<Camera>();
    float view[16], projection[16];
    camera.ViewMatrix(view);
    camera.ProjectionMatrix(projection);
    Mat4 viewProjection = Mat4::FromColumnMajor(projection) * Mat4::FromColumnMajor(view);
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, 1, 4}, Vec3{-4, 0, 10}}) {
        Vec3 ndc = viewProjection.TransformPoint(world);
        Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST(RenderMatrices, NormalMatrixKeepsNormalsPerpendicularUnderUnevenScale) {
    Quat rotation = Quat::Euler(20, 40, 0);
    Vec3 scale{4, 1, 0.5f};
    Mat4 model = Mat4::FromTrs({}, rotation, scale);
    float n[9];
    Mat4::NormalMatrix(rotation, scale, n);
    // A slanted face of a unit box and its normal.
    Vec3 edge = model.TransformPoint({1, -1, 0}), normal{1, 1, 0};
    Vec3 worldNormal{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
                     n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                     n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
    EXPECT_NEAR(Vec3::Dot(edge, worldNormal), 0, 1e-4f);
}

}  // namespace
}  // namespace render_test
