/*
 * Announces newly unlocked shop items on the champion screen. Between Awake and OnDestroy it
 * listens to the shop's event, whose items become one line of names through ItemName, followed by
 * a swatch in the first item's colour and a star flown to it. Unset scene references cut the
 * sequence short at the step that needs them.
 */
#include "progression/unlocked_items_line.hpp"

#include <cctype>
#include <sstream>

#include "economy/shop_controller.hpp"
#include "frontend/scripted_animation.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

std::string UnlockedItemsLine::ItemName(const std::string& id) {
    std::vector<std::string> words;
    std::stringstream parts(id);
    for (std::string word; std::getline(parts, word, '_');) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    // An empty id, or one of underscores alone, leaves no words; the modulo and name[0] below need
    // at least one.
    if (words.empty()) {
        return id;
    }
    std::string name;
    // Starting at index 1 and wrapping round puts the first word last: "shirt_dark_gold" is read
    // as 1, 2, 0 and gives "dark gold shirt".
    for (std::size_t i = 1; i <= words.size(); ++i) {
        name += (name.empty() ? "" : " ") + words[i % words.size()];
    }
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void UnlockedItemsLine::Awake() {
    ShopController::onItemsUnlocked += Bind(this, &UnlockedItemsLine::OnItemsUnlocked);
    if (holder) {
        holder->SetActive(false);
    }
}

void UnlockedItemsLine::OnDestroy() {
    ShopController::onItemsUnlocked -= Bind(this, &UnlockedItemsLine::OnItemsUnlocked);
}

void UnlockedItemsLine::OnItemsUnlocked(const std::vector<ShopItemData>& items) {
    if (items.empty() || !holder) {
        return;
    }
    std::string names;
    for (const ShopItemData& item : items) {
        names += (names.empty() ? "" : ", ") + ItemName(item.id);
    }
    holder->SetActive(true);
    if (line) {
        line->text = "New in the shop: " + names;
    }
    if (!swatch) {
        return;
    }
    swatch->color = items.front().itemSprite;
    if (!flyingStar || !canvas || !flightStart) {
        return;
    }
    // Hidden during the flight and shown again by the callback when it ends.
    swatch->gameObject().SetActive(false);
    ScriptedAnimation::ScreenAnimation(*flyingStar, flightStart->position(), swatch->gameObject(),
                                       *canvas, flightTime, 1, 1, 0,
                                       [this] { swatch->gameObject().SetActive(true); });
}

}  // namespace kickrally
