#include "match/ui_game_data_config.hpp"

#include <cmath>
#include <cstdio>

#include "match/global_manager.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {
constexpr float kStep = 0.1f;
constexpr float kLowest = 0.9f;
}  // namespace

std::string UIGameDataConfig::FormatSensitivity(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

void UIGameDataConfig::Awake() {
    Show();
}

void UIGameDataConfig::IncreaseSensibilityX() {
    GameData data = GlobalManager::GetGameData();
    data.sensibilityX += kStep;
    GlobalManager::SetGameData(data);
    Show();
}

void UIGameDataConfig::DecreaseSensibilityX() {
    GameData data = GlobalManager::GetGameData();
    if (data.sensibilityX > kLowest) {
        data.sensibilityX -= kStep;
        GlobalManager::SetGameData(data);
    }
    Show();
}

void UIGameDataConfig::IncreaseSensibilityY() {
    GameData data = GlobalManager::GetGameData();
    data.sensibilityX += kStep;
    data.sensibilityY += kStep;
    GlobalManager::SetGameData(data);
    Show();
}

void UIGameDataConfig::DecreaseSensibilityY() {
    GameData data = GlobalManager::GetGameData();
    if (data.sensibilityX > kLowest) {
        data.sensibilityX -= kStep;
        data.sensibilityY -= kStep;
        GlobalManager::SetGameData(data);
    }
    Show();
}

void UIGameDataConfig::Show() {
    GameData data = GlobalManager::GetGameData();
    if (sensibilityX) {
        sensibilityX->text = FormatSensitivity(data.sensibilityX);
    }
    if (sensibilityY) {
        sensibilityY->text = FormatSensitivity(data.sensibilityY);
    }
}

}  // namespace kickrally
