// The first scene: the long-lived components every later scene relies on.

#include "analytics/analytic_variables.hpp"
#include "analytics/analytics_manager.hpp"
#include "economy/coins_manager.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/logger.hpp"
#include "frontend/fullscreen_choice.hpp"
#include "frontend/hidden_at_start.hpp"
#include "frontend/input_device.hpp"
#include "match/global_manager.hpp"
#include "platform/scene_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "scenes/bonus_scene.hpp"
#include "scenes/game_sounds.hpp"
#include "scenes/match_scene.hpp"
#include "scenes/scenes.hpp"
#include "scenes/shop_screen.hpp"
#include "scenes/versus_scene.hpp"

namespace kickrally {

namespace {

// Registers a builder for each scene and holds the one for the startup scene, which creates the
// managers first and then the screens and watchers. The builders share ownership of the game
// assets, so the assets live as long as the registrations do. StartLadder creates the level
// manager separately, from the same list of court looks that drives the registration, so a look
// added to this list gets both a scene and an entry in the ladder's table.
constexpr Scenes kCourtLooks[] = {Scenes::Normal, Scenes::Stadium, Scenes::StadiumGrass,
                                  Scenes::StadiumTennis, Scenes::StadiumTennisSand};

void BuildStartupScene(platform::Engine& engine, const GameAssets& assets) {
    // The logger comes first so that it catches the lines of everything after it.
    platform::SceneObject& logger = engine.CreateObject("Logger");
    logger.AddComponent<Logger>();
    engine.DontDestroyOnLoad(logger);

    platform::SceneObject& hub = engine.CreateObject("GlobalManager");
    hub.AddComponentWith<GlobalManager>([&](GlobalManager& g) { g.gameData = assets.gameData; });
    engine.CreateObject("CoinsManager").AddComponent<CoinsManager>();
    engine.CreateObject("TrophiesController")
        .AddComponentWith<TrophiesController>(
            [&](TrophiesController& t) { t.trophies = assets.trophies; });
    BuildVersusScreen(engine, assets);
    engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    engine.CreateObject("AnalyticVariables").AddComponent<AnalyticVariables>();
    platform::SceneObject& shop = BuildShopScreen(engine, assets);
    shop.AddComponent<HiddenAtStart>();
    // Joins two screens that must both exist already, so it has to stay after BuildVersusScreen
    // and BuildShopScreen.
    ConnectToVersusScreen(engine, shop);
    BuildLoadingScreen(engine);
    platform::SceneObject& device = engine.CreateObject("InputDevice");
    device.AddComponent<InputDeviceWatcher>();
    engine.DontDestroyOnLoad(device);
    platform::SceneObject& fullscreen = engine.CreateObject("FullscreenChoice");
    fullscreen.AddComponent<FullscreenChoice>();
    engine.DontDestroyOnLoad(fullscreen);
}

}  // namespace

// Creates a new object on each call, without looking for an existing one. The level manager keeps
// a pointer into the assets, so they must outlive it.
platform::SceneObject& StartLadder(platform::Engine& engine, GameAssets& assets) {
    platform::SceneObject& object = engine.CreateObject("LevelManager");
    object.AddComponentWith<LevelManager>([&](LevelManager& l) {
        l.tournamentsConfig = &assets.tournaments;
        for (Scenes look : kCourtLooks) {
            // The name comes from the same function that names the scene in RegisterScenes, so the
            // ladder's table and the registered names agree.
            l.scenesName[look] = MatchSceneName(look);
        }
    });
    return object;
}

void RegisterScenes(platform::Engine& engine, std::shared_ptr<GameAssets> assets) {
    GameMemory::Register(engine);
    sounds::Register(engine.audio());
    engine.scenes().Register(kStartupScene,
                             [assets](platform::Engine& e) { BuildStartupScene(e, *assets); });
    for (Scenes look : kCourtLooks) {
        // The look is captured by value because the builder runs after this loop has ended, when a
        // reference to the loop variable would dangle.
        engine.scenes().Register(MatchSceneName(look), [assets, look](platform::Engine& e) {
            BuildMatchScene(e, *assets, look);
        });
    }
    engine.scenes().Register(kBonusScene,
                             [assets](platform::Engine& e) { BuildBonusScene(e, *assets); });
}

}  // namespace kickrally
