/*
 * Converts between world space and pixels and fills the view and projection matrices, all from the
 * scene object's pose and the vertical field of view. A camera joins the engine's list when
 * enabled and leaves it when disabled, and the main camera is picked from that list. Pixel size
 * comes from the target texture if there is one, else from the engine; the aspect ratio and both
 * directions of projection build on it, so they agree with each other.
 */
#include "platform/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"

namespace platform {

bool Plane::Raycast(const Ray& ray, float& distance) const {
    float denominator = Vec3::Dot(normal, ray.direction);
    // A ray almost parallel to the plane would divide by nearly zero, so it counts as a miss and
    // the distance is set to 0.
    if (std::fabs(denominator) < 1e-6f) {
        distance = 0;
        return false;
    }
    // From height 5 straight down to a ground plane at 0, this is (0 - 5) / -1 = 5.
    distance = Vec3::Dot(point - ray.origin, normal) / denominator;
    return distance >= 0;
}

Camera::Camera() {
    static std::uint64_t made = 0;
    // Toggling cameras reorders the enabled list, so a tie in depth needs a number fixed at
    // construction.
    made_ = made++;
}

void Camera::OnEnable() {
    engine().enabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(engine().enabledCameras(), this);
}

Camera* Camera::main() {
    // The engine keeps the enabled cameras, so that the many per-frame callers do not search
    // the scene.
    Camera* best = nullptr;
    for (Camera* c : Engine::Get().enabledCameras()) {
        if (c->targetTexture) {
            continue;
        }
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->made_ < best->made_)) {
            best = c;
        }
    }
    return best;
}

Vec2 Camera::screenSize() const {
    if (targetTexture) {
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    }
    return engine().screenSize();
}

float Camera::aspect() const {
    Vec2 size = screenSize();
    // A zero-height screen counts as square, which avoids a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const SceneObject& o = gameObject();
    Vec3 local = o.rotation().Inverse() * (world - o.position());
    float tanHalf = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
    Vec2 size = screenSize();
    // A point level with the camera has no projection, so the screen centre stands in. A point
    // behind it has negative z and comes out mirrored, so callers must test z.
    if (std::fabs(local.z) < 1e-6f) {
        return {size.x * 0.5f, size.y * 0.5f, local.z};
    }
    float ndcX = local.x / (local.z * tanHalf * aspect());
    float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    // screen.z is the depth along the camera's forward axis, not along the ray.
    float cosine = Vec3::Dot(ray.direction, gameObject().forward());
    // With z = 10 and a cosine of 0.8 the point lies 12.5 along the ray.
    return ray.GetPoint(cosine > 1e-6f ? screen.z / cosine : screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec2 size = screenSize();
    float tanHalf = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
    float ndcX = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
    float ndcY = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
    // This inverts the projection at depth 1: the screen centre gives (0, 0, 1), and the top edge
    // gives y = tanHalf.
    Vec3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
    const SceneObject& o = gameObject();
    return {o.position(), (o.rotation() * local).Normalized()};
}

void Camera::ViewMatrix(float out[16]) const {
    // The camera looks along its +z with +x to the right; the GL eye space looks along -z, so
    // the forward row is negated (which also mirrors the handedness of the world).
    const SceneObject& o = gameObject();
    Vec3 r = o.right(), u = o.up(), f = o.forward(), p = o.position();
    float m[16] = {r.x,
                   u.x,
                   -f.x,
                   0,
                   r.y,
                   u.y,
                   -f.y,
                   0,
                   r.z,
                   u.z,
                   -f.z,
                   0,
                   -Vec3::Dot(r, p),
                   -Vec3::Dot(u, p),
                   Vec3::Dot(f, p),
                   1};
    for (int i = 0; i < 16; ++i) {
        out[i] = m[i];
    }
}

void Camera::ProjectionMatrix(float out[16]) const {
    float f = 1.0f / std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
    float n = nearClipPlane, fa = farClipPlane;
    // Listed column by column: the -1 puts the distance ahead into w, and depth maps from -1 at
    // the near plane to 1 at the far plane.
    float m[16] = {f / aspect(),          0, 0, 0, 0, f, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0,
                   2 * fa * n / (n - fa), 0};
    for (int i = 0; i < 16; ++i) {
        out[i] = m[i];
    }
}

}  // namespace platform
