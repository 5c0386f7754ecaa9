#pragma once
// The customization screen: the shop's tiles per item type in a scrolled grid, the dressed
// preview, the total of the selection, the buy button and the coin counter. Long-lived, made at
// start-up and hidden; the versus screen opens it.

#include "scenes/game_assets.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace kickrally {

inline constexpr const char* kShopScreen = "ShopScreen";
// The layer of the preview figure, which only the preview camera draws.
inline constexpr int kPreviewLayer = 9;

platform::SceneObject& BuildShopScreen(platform::Engine& engine, const GameAssets& assets);
// A shop button on the versus screen's upgrade screen, which opens the shop; the shop's back
// button returns there.
void ConnectToVersusScreen(platform::Engine& engine, platform::SceneObject& shopScreen);

}  // namespace kickrally
