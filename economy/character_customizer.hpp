#pragma once
// Dresses a character model whose hair, skin colour and kit colours each come from a shop item
// in use: which hair shape is shown, and the colours of the skin, shirt, shorts and anklets.
// Our figures carry one mesh per body part, so a kit item's "material" is the colour the figure
// paints its parts of that kind.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/shop_item_data.hpp"
#include "platform/component.hpp"
#include "platform/render/material.hpp"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace kickrally {

class CharacterFigure;

class CharacterCustomizer : public platform::Component {
  public:
    // Set on the model, keyed by item id.
    std::map<std::string, platform::Material> skinColours;
    std::map<std::string, platform::SceneObject*> hairs;
    std::map<std::string, platform::Material> shirts;
    std::map<std::string, platform::Material> allShorts;
    std::map<std::string, platform::Material> anklets;
    CharacterFigure* figure = nullptr;
    // Meshes besides the figure's own parts that take the skin colour (heads worn from the shop).
    std::vector<platform::MeshRenderer*> skinMeshes;
    // When set, the shop's announcements are ignored: only explicit calls dress the model.
    bool dummyCharacter = false;

    void Setup(const std::vector<ShopItemData>& items);
    void OnCustomizationChange(const std::vector<ShopItemData>& items);

    void Awake() override;
    void OnDestroy() override;
};

// The first item of `type` in `items`, if any.
const ShopItemData* FirstOfType(const std::vector<ShopItemData>& items, ShopItemTypes type);

}  // namespace kickrally
