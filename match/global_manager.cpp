#include "match/global_manager.hpp"

#include "platform/engine.hpp"
#include "platform/physics_settings.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {

GameData GlobalManager::GetGameData() {
    return instance->gameData;
}

void GlobalManager::SetGameData(const GameData& data) {
    instance->gameData = data;
    SaveGameData(data);
}

void GlobalManager::SaveGameData(const GameData& data) {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    store.SetInt("saved", 1);
    store.SetFloat("sensibilityX", data.sensibilityX);
    store.SetFloat("sensibilityY", data.sensibilityY);
}

std::optional<GameData> GlobalManager::LoadGameData() {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    if (store.GetInt("saved", 0) != 1) {
        return std::nullopt;
    }
    GameData data = instance->gameData;
    data.sensibilityX = store.GetFloat("sensibilityX", data.sensibilityX);
    data.sensibilityY = store.GetFloat("sensibilityY", data.sensibilityY);
    return data;
}

void GlobalManager::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    std::optional<GameData> data = LoadGameData();
    if (!data) {
        SaveGameData(gameData);
        data = LoadGameData();
    }
    gameData = *data;
    platform::Physics::SetGravity({0, gameData.gravity, 0});
    engine().clock().SetTargetFrameRate(60);
}

void GlobalManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace kickrally
