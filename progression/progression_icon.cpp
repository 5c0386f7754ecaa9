/*
 * Applies a match's data and its beaten or current state to the widgets of one icon. Setup puts
 * the icon in its neutral state and shows it; SetDefeated and SetAsCurrent then change it
 * independently of each other.
 */
#include "progression/progression_icon.hpp"

namespace kickrally {

namespace {

void Show(platform::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void ProgressionIcon::Setup(const MatchConfig& match, const std::string& name) {
    // Stored before the other overload runs, because SetDefeated takes the picture from it. The
    // match must outlive the icon's use of it.
    myConfig = &match;
    Setup(match.type, match.icon, name);
}

void ProgressionIcon::Setup(MatchType type, const std::string& picture, const std::string& name) {
    Show(championTitle, type == MatchType::Champion);
    if (icon) {
        icon->sprite = picture;
    }
    if (border) {
        border->color = normalEnemyColor;
    }
    // Without a myConfig this leaves the picture set above in place.
    SetDefeated(false);
    Show(currentEnemyIcon, false);
    gameObject().SetActive(true);
    if (enemyName) {
        enemyName->text = name;
    }
}

void ProgressionIcon::SetDefeated(bool isDefeated) {
    Show(defeatCheckIcon, isDefeated);
    if (myConfig && icon) {
        icon->sprite = isDefeated ? myConfig->defeatedIcon : myConfig->icon;
    }
}

void ProgressionIcon::SetAsCurrent(bool isCurrent) {
    Show(currentEnemyIcon, isCurrent);
    if (border) {
        border->color = isCurrent ? currentEnemyColor : normalEnemyColor;
    }
}

void ProgressionIcon::Disable() {
    gameObject().SetActive(false);
}

}  // namespace kickrally
