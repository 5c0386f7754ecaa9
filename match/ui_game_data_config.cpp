/*
 * Edits the two sensitivities held in GlobalManager's game data. A button or slider change reads
 * the whole data, alters the sensitivity fields, writes it back and calls Show, which reads the
 * stored values again for the texts and sliders.
 */
#include "match/ui_game_data_config.hpp"

#include <cmath>
#include <cstdio>

#include "match/global_manager.hpp"
#include "platform/ui/slider.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {
constexpr float kStep = 0.1f;
constexpr float kLowest = 0.9f;

// Rounds to the nearest hundredth: 1.234 becomes 123.4, then 123, then 1.23.
float TwoDecimals(float value) {
    return std::round(value * 100) / 100;
}
}  // namespace

std::string UIGameDataConfig::FormatSensitivity(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    // The decimal point stops this loop, so zeros of the whole part survive: "10.00" becomes "10."
    // and then "10", while "1.50" becomes "1.5".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", hence the special
    // case.
    return s == "-0" ? "0" : s;
}

void UIGameDataConfig::Awake() {
    if (sliderX) {
        sliderX->AddListener([this](float value) { SetSensibilityX(value); });
    }
    if (sliderY) {
        sliderY->AddListener([this](float value) { SetSensibilityY(value); });
    }
    Show();
}

void UIGameDataConfig::SetSensibilityX(float value) {
    GameData data = GlobalManager::GetGameData();
    data.sensibilityX = TwoDecimals(value);
    GlobalManager::SetGameData(data);
    Show();
}

void UIGameDataConfig::SetSensibilityY(float value) {
    GameData data = GlobalManager::GetGameData();
    data.sensibilityY = TwoDecimals(value);
    GlobalManager::SetGameData(data);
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
    // The limit is tested before the step: 1 goes down to 0.9 and stays there, while 0.95 still
    // goes down to 0.85.
    if (data.sensibilityX > kLowest) {
        data.sensibilityX -= kStep;
        GlobalManager::SetGameData(data);
    }
    Show();
}

void UIGameDataConfig::IncreaseSensibilityY() {
    GameData data = GlobalManager::GetGameData();
    data.sensibilityX += kStep;
    // Both values move by the same step, which keeps the difference between them apart from
    // rounding.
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
    if (sliderX) {
        // Setting the slider silently matters: a notification would call the setter, which calls
        // Show again.
        sliderX->SetValueWithoutNotify(data.sensibilityX);
    }
    if (sliderY) {
        sliderY->SetValueWithoutNotify(data.sensibilityY);
    }
}

}  // namespace kickrally
