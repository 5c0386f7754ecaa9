/*
 * Turns a list of shop items into the look of one model. The first item of each type is looked up
 * by its id in the model's maps, and what is found switches objects on, sets the animator's
 * avatar, recolours figures and picks the score board portrait. Lists come from the shop's
 * announcements, from the query made at creation or from a try-on, and all of them pass through
 * the same setup. An item without a material keeps the old colour, whereas an unmatched body or
 * head leaves none shown.
 */
#include "economy/character_customizer2.hpp"

#include "economy/character_customizer.hpp"
#include "economy/shop_controller.hpp"
#include "figure/character_figure.hpp"
#include "match/score_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

namespace {
// The pointer leads into the map itself and is used at once; null, for no item or an unknown id,
// tells Paint to keep the present colour.
const platform::Material* Entry(const std::map<std::string, platform::Material>& materials,
                                const ShopItemData* item) {
    if (!item) {
        return nullptr;
    }
    auto it = materials.find(item->id);
    return it == materials.end() ? nullptr : &it->second;
}

void Show(const std::map<std::string, platform::SceneObject*>& objects, const ShopItemData* item) {
    if (!item) {
        return;
    }
    if (auto it = objects.find(item->id); it != objects.end() && it->second) {
        it->second->SetActive(true);
    }
}
}  // namespace

void CharacterCustomizer2::Awake() {
    // Subscribing covers later changes, and the query that follows covers items already in use
    // when this model is created.
    ShopController::onCustomizationChange +=
        Bind(this, &CharacterCustomizer2::OnCustomizationChange);
    Setup(ShopController::itensInUse());
}

void CharacterCustomizer2::OnDestroy() {
    ShopController::onCustomizationChange -=
        Bind(this, &CharacterCustomizer2::OnCustomizationChange);
}

void CharacterCustomizer2::OnCustomizationChange(const std::vector<ShopItemData>& items) {
    Setup(items);
}

void CharacterCustomizer2::SetupForDummyCharacter(const std::vector<ShopItemData>& items) {
    // Setup turns dummies away, so the flag is lifted for this one call and then set, whatever it
    // was before.
    dummyCharacter = false;
    Setup(items);
    dummyCharacter = true;
    if (hairAndSkin) {
        hairAndSkin->dummyCharacter = true;
        hairAndSkin->Setup(items);
    }
}

void CharacterCustomizer2::Setup(const std::vector<ShopItemData>& items) {
    // An empty list keeps the present look; going on would hide every body and head.
    if (items.empty() || dummyCharacter) {
        return;
    }
    const ShopItemData* gender = FirstOfType(items, ShopItemTypes::gender);
    const ShopItemData* head = FirstOfType(items, ShopItemTypes::head);
    ShowBodyAndHead(gender, head);
    Paint(head, FirstOfType(items, ShopItemTypes::shirt), FirstOfType(items, ShopItemTypes::shorts),
          FirstOfType(items, ShopItemTypes::anklets));
    if (gender && head) {
        // The two ids are joined without a separator: gender "a" and head "b1" look up "ab1".
        if (auto it = portraits.find(gender->id + head->id); it != portraits.end()) {
            ScoreController::SetPlayerPortrait(it->second);
        }
    }
}

void CharacterCustomizer2::ShowBodyAndHead(const ShopItemData* gender, const ShopItemData* head) {
    // Everything is hidden first, so the previous choice needs no tracking and exactly what
    // matches the new items is switched on again.
    for (auto* objects : {&mainObject, &maleHeads, &femaleHeads}) {
        for (auto& [id, object] : *objects) {
            if (object) {
                object->SetActive(false);
            }
        }
    }
    Show(mainObject, gender);
    if (gender && characterAnimator) {
        if (auto it = avatars.find(gender->id); it != avatars.end()) {
            characterAnimator->avatar = it->second;
        }
    }
    // Both maps hold every head: the one under the hidden body stays unseen.
    Show(maleHeads, head);
    Show(femaleHeads, head);
}

void CharacterCustomizer2::Paint(const ShopItemData* head, const ShopItemData* shirt,
                                 const ShopItemData* pants, const ShopItemData* ankle) {
    const platform::Material* skin = Entry(skinColours, head);
    const platform::Material* top = Entry(shirts, shirt);
    const platform::Material* bottom = Entry(shorts, pants);
    const platform::Material* band = Entry(anklets, ankle);
    auto repaint = [](CharacterFigure* figure, auto change) {
        if (figure) {
            // SetLook takes a whole look, so a copy of the current one is changed; the fields a
            // caller doesn't touch keep their colours.
            CharacterFigure::Look look = figure->look;
            change(look);
            figure->SetLook(look);
        }
    };
    for (CharacterFigure* figure : limbs) {
        repaint(figure, [&](CharacterFigure::Look& l) { l.skin = skin ? skin->color : l.skin; });
    }
    for (CharacterFigure* figure : body) {
        repaint(figure, [&](CharacterFigure::Look& l) {
            l.shirt = top ? top->color : l.shirt;
            l.shorts = bottom ? bottom->color : l.shorts;
        });
    }
    for (CharacterFigure* figure : anklersAndWristbands) {
        // The anklet colour travels in the look's shoes field.
        repaint(figure, [&](CharacterFigure::Look& l) { l.shoes = band ? band->color : l.shoes; });
    }
}

}  // namespace kickrally
