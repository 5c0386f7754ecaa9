#pragma once
// Filming a figure that stands far from the court into a picture: the figure goes on a layer of
// its own and a camera that draws only that layer renders into a texture a raw image shows. The
// shop's preview, the versus screen's opponent and the score board's portrait are all made so.
// The stages of screens that come and go run only while their screen is up.

#include <memory>

#include "platform/math.hpp"

namespace platform {
class RenderTexture;
class SceneObject;
}  // namespace platform

namespace kickrally {

// Puts `object` and everything under it on `layer`.
void SetLayer(platform::SceneObject& object, int layer);

// What the camera sees and how large its picture is; positions are in the world.
struct FilmingShot {
    platform::Vec3 eye;
    platform::Vec3 lookAt;
    float fieldOfView = 40;
    int layer = 0;
    int width = 256;
    int height = 256;
};

// A camera named `name` under `parent` that draws only `shot.layer` into the texture it
// answers.
std::shared_ptr<platform::RenderTexture> FilmLayer(platform::SceneObject& parent, const char* name,
                                                   const FilmingShot& shot);

// Keeps `stage` (the figure and the camera filming it) running only while `shownBy`, the screen
// or picture that shows its film, is on screen: a hidden screen's figure is neither posed nor
// drawn.
void FilmWhileShown(platform::SceneObject& stage, platform::SceneObject& shownBy);

}  // namespace kickrally
