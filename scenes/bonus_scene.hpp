#pragma once
// The bonus stage's wiring: the sandy ground, the kicking spot with its ball and the kicker,
// the field of barrels from the designer data, the rules, the chances label and the final
// screen. The pieces are separate so that tests can build just the ones they need.

#include "platform/engine.hpp"
#include "progression/scene_names.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

class PongBall;
class PongBarrel;
class PongController;

namespace bonus_scene {
// The ball's size: a scale of 0.3 on a collider of radius 0.5, so its radius is half its scale.
inline constexpr float kBallScale = 0.3f;
inline constexpr Vec3 kKickingSpot{0, kBallScale / 2, -3.5f};
// A barrel: its outer radius, the height of its rim and the thickness of its walls.
inline constexpr float kBarrelRadius = 0.6f;
inline constexpr float kBarrelRimHeight = 0.8f;
inline constexpr float kBarrelWall = 0.06f;

void BuildGround(platform::Engine& engine);
PongBall& BuildBall(platform::Engine& engine);
// One hollow barrel standing at `position` (x, z).
PongBarrel& BuildBarrel(platform::Engine& engine, const GameAssets& assets,
                        const BonusConfig::Barrel& barrel);
PongController& BuildRules(platform::Engine& engine, const GameAssets& assets);
void BuildKicker(platform::Engine& engine, GameAssets& assets);
// The camera, the swipe input, the chances label, the coin counter and the final screen.
void BuildPresentation(platform::Engine& engine, const GameAssets& assets);
}  // namespace bonus_scene

void BuildBonusScene(platform::Engine& engine, GameAssets& assets);

}  // namespace kickrally
