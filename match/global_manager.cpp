#include "match/global_manager.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/data_file.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics_settings.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {
namespace {

std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A stored sensitivity passes the check the game data's own passes; one that does not (missing,
// another type, 0, negative, infinite) gives way to the game data's value, which is stored in its
// place so that the store does not stay broken.
float StoredSensitivity(platform::SettingsStore& store, const std::string& key, float asset) {
    const float stored = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    const platform::Limit limit = SensitivityLimit();
    if (std::isfinite(stored) && limit.Accepts(stored)) {
        return stored;
    }
    const std::string held = std::isnan(stored) ? "no number" : Shown(stored);
    platform::Log::Warning("Settings store '" + store.File().string() + "': " + key + " holds " +
                           held + " but must be " + limit.Expectation() +
                           "; using the game data's " + Shown(asset) + " and storing it");
    store.SetFloat(key, asset);
    return asset;
}

}  // namespace

GameData GlobalManager::GetGameData() {
    return instance->gameData;
}

void GlobalManager::SetGameData(const GameData& data) {
    instance->gameData = data;
    SaveGameData(data);
}

void GlobalManager::SaveGameData(const GameData& data) {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    platform::SettingsStore::Transaction transaction(store);
    store.SetInt("saved", 1);
    store.SetFloat("sensibilityX", data.sensibilityX);
    store.SetFloat("sensibilityY", data.sensibilityY);
    transaction.Commit();
}

std::optional<GameData> GlobalManager::LoadGameData() {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    if (store.GetInt("saved", 0) != 1) {
        return std::nullopt;
    }
    GameData data = instance->gameData;
    data.sensibilityX = StoredSensitivity(store, "sensibilityX", data.sensibilityX);
    data.sensibilityY = StoredSensitivity(store, "sensibilityY", data.sensibilityY);
    return data;
}

void GlobalManager::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    // On the first start the asset's values are stored and used; when storing them fails (the
    // store is locked or read-only) the game still plays with them.
    if (std::optional<GameData> data = LoadGameData()) {
        gameData = *data;
    } else {
        SaveGameData(gameData);
    }
    platform::Physics::SetGravity({0, gameData.gravity, 0});
    engine().clock().SetTargetFrameRate(60);
}

void GlobalManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace kickrally
