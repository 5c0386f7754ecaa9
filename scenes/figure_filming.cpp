/*
 * Films a stage of figures by putting them on one layer and pointing a camera with that layer's
 * mask at them; the mask, the figures' layer and the shot's layer must agree or the picture stays
 * empty.
 */
#include "scenes/figure_filming.hpp"

#include "frontend/shown_with.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render_texture.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

// Covers the children present at the time of the call; those added later keep their own layer.
void SetLayer(platform::SceneObject& object, int layer) {
    object.layer = layer;
    for (platform::SceneObject* child : object.children()) {
        SetLayer(*child, layer);
    }
}

std::shared_ptr<platform::RenderTexture> FilmLayer(platform::SceneObject& parent, const char* name,
                                                   const FilmingShot& shot) {
    auto texture = std::make_shared<platform::RenderTexture>(shot.width, shot.height);
    platform::SceneObject& eye = parent.engine().CreateObject(name, &parent);
    eye.SetPosition(shot.eye);
    // Aiming comes after placing, because the direction depends on where the eye is.
    eye.LookAt(shot.lookAt);
    eye.AddComponentWith<platform::Camera>([&](platform::Camera& c) {
        c.fieldOfView = shot.fieldOfView;
        c.cullingMask = platform::Camera::LayerBit(shot.layer);
        c.targetTexture = texture;
    });
    return texture;
}

void FilmWhileShown(platform::SceneObject& stage, platform::SceneObject& shownBy) {
    shownBy.AddComponentWith<ShownWith>([&](ShownWith& s) { s.shown = &stage; });
    // Matches the present state at once, so a stage whose screen is already hidden does not start
    // out running.
    stage.SetActive(shownBy.activeInHierarchy());
}

}  // namespace kickrally
