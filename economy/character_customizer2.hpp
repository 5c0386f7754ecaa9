#pragma once
// Dresses a character model with a body per gender and heads per gender from the shop items in
// use: the body and head shown, the skeleton binding its animator plays, the kit colours and
// the score board's portrait of the user. The shop's preview is one marked as a dummy, which
// only the shop's own try-on calls dress.

#include <map>
#include <string>
#include <vector>

#include "economy/shop_item_data.hpp"
#include "platform/component.hpp"
#include "platform/render/material.hpp"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace kickrally {

class CharacterCustomizer;
class CharacterFigure;

class CharacterCustomizer2 : public platform::Component {
  public:
    // Set on the model, keyed by item id.
    std::map<std::string, std::string> avatars;
    std::map<std::string, platform::SceneObject*> mainObject;
    std::map<std::string, platform::Material> skinColours;
    std::map<std::string, platform::SceneObject*> maleHeads;
    std::map<std::string, platform::SceneObject*> femaleHeads;
    std::map<std::string, platform::Material> shirts;
    std::map<std::string, platform::Material> shorts;
    std::map<std::string, platform::Material> anklets;
    // Keyed by gender id followed directly by head id.
    std::map<std::string, std::string> portraits;
    // Figures painted with the shirt and shorts, the skin, and the anklets.
    std::vector<CharacterFigure*> body;
    std::vector<CharacterFigure*> limbs;
    std::vector<CharacterFigure*> anklersAndWristbands;
    platform::Animator* characterAnimator = nullptr;
    bool dummyCharacter = false;
    // The model's hair and skin colour dresser, dressed by the same try-on; none is fine.
    CharacterCustomizer* hairAndSkin = nullptr;

    void Setup(const std::vector<ShopItemData>& items);
    void SetupForDummyCharacter(const std::vector<ShopItemData>& items);
    void OnCustomizationChange(const std::vector<ShopItemData>& items);

    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowBodyAndHead(const ShopItemData* gender, const ShopItemData* head);
    void Paint(const ShopItemData* head, const ShopItemData* shirt, const ShopItemData* pants,
               const ShopItemData* ankle);
};

}  // namespace kickrally
