#pragma once
// A perspective camera: the view the match is seen and touched through. Screen points are in
// pixels with the origin at the bottom-left corner and y up; the screen is the window's, or the
// engine's virtual screen in a headless run, or the camera's target texture.

#include <cstdint>
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/render_texture.hpp"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane through `point` with unit `normal`.
struct Plane {
    Vec3 normal{0, 1, 0};
    Vec3 point;
    // Distance along the ray to the plane; false when the ray is parallel or points away.
    bool Raycast(const Ray& ray, float& distance) const;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rgba backgroundColor{0.45f, 0.68f, 0.9f, 1};
    int depth = 0;  // the screen camera with the highest depth among active ones draws the world
    // One bit per scene-object layer; the camera draws the objects whose layer bit is set.
    unsigned cullingMask = kEverything;
    // With a texture, the camera draws into it instead of the screen and is never the main one.
    std::shared_ptr<RenderTexture> targetTexture;

    static constexpr unsigned kEverything = ~0u;
    static constexpr unsigned LayerBit(int layer) {
        return layer >= 0 && layer < 32 ? 1u << layer : 0;
    }
    bool Draws(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }

    // The active screen camera of the highest depth; among equals, the one made first.
    static Camera* main();

    Camera();
    void OnEnable() override;
    void OnDisable() override;

    Vec2 screenSize() const;
    float aspect() const;
    // (x, y) in pixels and z the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at distance `screen.z` in front of the camera under pixel (x, y).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // Column-major 4x4 matrices for the renderer.
    void ViewMatrix(float out[16]) const;
    void ProjectionMatrix(float out[16]) const;

  private:
    std::uint64_t made_;  // creation order, to break ties between cameras of equal depth
};

}  // namespace platform
