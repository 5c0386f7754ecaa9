#pragma once
// The match scene's wiring: the court, the net, the ball, the referee, the score board, the
// overlay, the camera and the swipe input, with their tuning values. The pieces are separate so
// that tests can build just the ones they need, exactly as the game wires them.

#include "foundation/shared_types.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/widgets.hpp"
#include "progression/level_manager.hpp"
#include "progression/scene_names.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

class BallBehaviour;
class ClaimTrophyController;
class EnemyBehaviour;
class MatchManager;
class PlayerBehaviour;

namespace match_scene {
// The ball's size: its scale, and the collider radius (in the ball's own units) whose first
// contact with the ground comes exactly when the flight model predicts the landing.
inline constexpr float kBallScale = 0.5f;
inline constexpr float kBallColliderRadius = 1.0f / 3.708f;
inline constexpr float kNetHeight = 1.2f;
inline constexpr float kNetThickness = 0.1f;
inline constexpr int kHitsToSpecial = 8;
inline constexpr Vec3 kPlayerServePosition{0, 1.0f, -6.5f};
inline constexpr Vec3 kEnemyServePosition{0, 1.0f, 6.5f};
// The layer of the score board's portrait figure, which only the portrait camera draws, and
// the object that holds that figure and its camera.
inline constexpr int kPortraitLayer = 12;
inline constexpr const char* kPortraitStage = "PortraitStage";
// Shortest scaled swipe that counts as a swipe (one unit is one screen width).
inline constexpr float kSwipeDeadZone = 0.05f;

void BuildCourt(platform::Engine& engine, const GameData& data);
// The swipe input and its line, seen through `camera` (the match's and the bonus stage's).
void BuildSwipeInput(platform::Engine& engine, platform::Camera& camera);
// What the court and its surroundings look like in each environment.
void BuildCourtLook(platform::Engine& engine, const GameData& data, Scenes scene);
MatchManager& BuildMatchManager(platform::Engine& engine, CharacterConfig* playerConfig);
BallBehaviour& BuildBall(platform::Engine& engine);
void RegisterTemplates(platform::Engine& engine);
void RegisterCharacterTemplates(platform::Engine& engine, const GameAssets& assets);
PlayerBehaviour& BuildPlayer(platform::Engine& engine, GameAssets& assets);
EnemyBehaviour& BuildEnemy(platform::Engine& engine, GameAssets& assets);
void BuildSpecialMeter(platform::Engine& engine, GameAssets& assets, PlayerBehaviour& player);
// The camera, the swipe input, the score board, the overlay with its curtain, the praise.
void BuildPresentation(platform::Engine& engine, GameAssets& assets);
// The court's ambience and the match's sounds, heard from the ball.
void BuildSounds(platform::Engine& engine, Scenes look, BallBehaviour& ball,
                 PlayerBehaviour& player, EnemyBehaviour& enemy);
// The first-time player's swipe hint and return instruction (after the presentation's camera).
void BuildTutorial(platform::Engine& engine, GameAssets& assets);
// The coin counter under the score board, into which won coins fly.
void BuildCoinsHUD(platform::Engine& engine, const GameAssets& assets);
// The pick-ups of the opponent's half and their spawner (after the meter and the coin counter,
// which their tokens and coins fly into).
void BuildCollectables(platform::Engine& engine, const GameAssets& assets);
// The user's special aura and victory sparkles.
void BuildPlayerEffects(PlayerBehaviour& player);
// The pause button and the pause panel with the match's settings.
void BuildPauseMenu(platform::Engine& engine);
// The settings a user may change (the sensitivities, the sound, full screen, analytics) as rows
// on a card of the pause panel's size, 900 by 1300.
void BuildSettingsRows(platform::SceneObject& card);
// The Controls button of a settings card (the pause panel's, the start menu's settings) at `at`,
// and the controls page it opens over the card; built after the card's other widgets.
void BuildControlsButton(platform::SceneObject& card, Vec2 at);
// The start screen's menu under `screen`, around its Play button: shop, upgrades, trophies,
// free play, settings and quit, with the screens they open.
void BuildStartMenu(platform::SceneObject& screen, const GameAssets& assets);
// A praise message rings each time it is shown, the `index`th a little higher.
void AddPraiseChime(platform::SceneObject& message, int index);
// The start, win and loss screens with their buttons, the curtain between points and the
// champion screen.
void BuildOverlay(platform::Engine& engine, const GameAssets& assets);
// A full-screen panel of the overlay that waits above the screen until the overlay's animation
// slides it in; it blocks the court's swipes while in view.
platform::SceneObject& OverlayScreen(platform::SceneObject& parent, const char* name, Rgba color);
// The overlay's buttons: the game's pressable buttons, in the overlay's orange.
platform::Button& OverlayButton(platform::SceneObject& parent, const char* name, Vec2 at,
                                const char* caption);
// The champion screen under the overlay's animated `matchEnd`, waiting above the screen: the
// trophy won, the claim button, the prize and the trophy row the trophy flies into on `canvas`.
ClaimTrophyController& BuildChampionScreen(platform::SceneObject& matchEnd,
                                           platform::Canvas& canvas, const GameAssets& assets);
}  // namespace match_scene

// The whole scene, in the creation order its events rely on: the referee before the user's
// character (which reads the user's configuration from it), the user's character before the
// ball (both answer the opponent's hit, the character first), the ball before its marker.
void BuildMatchScene(platform::Engine& engine, GameAssets& assets, Scenes look = Scenes::Normal);

}  // namespace kickrally
