/*
 * Dresses a character in the shop items in use: it switches on the chosen hair object and
 * recolours the figure and any separate skin meshes. Awake applies the current items, and the
 * shop's change event repeats this through Setup until the component is destroyed.
 */
#include "economy/character_customizer.hpp"

#include <algorithm>

#include "economy/shop_controller.hpp"
#include "figure/character_figure.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

// The result points into the given vector, so it must not outlive it; null when the type is
// absent.
const ShopItemData* FirstOfType(const std::vector<ShopItemData>& items, ShopItemTypes type) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const ShopItemData& item) { return item.type == type; });
    return it == items.end() ? nullptr : &*it;
}

namespace {
// A missing type or key leaves that part as it is.
void Paint(const std::map<std::string, platform::Material>& materials, const ShopItemData* item,
           platform::Rgba& colour) {
    if (!item) {
        return;
    }
    if (auto it = materials.find(item->id); it != materials.end()) {
        colour = it->second.color;
    }
}
}  // namespace

void CharacterCustomizer::Awake() {
    ShopController::onCustomizationChange +=
        Bind(this, &CharacterCustomizer::OnCustomizationChange);
    // Runs for a dummy character too, which ignores only the later changes.
    Setup(ShopController::itensInUse());
}

void CharacterCustomizer::OnDestroy() {
    ShopController::onCustomizationChange -=
        Bind(this, &CharacterCustomizer::OnCustomizationChange);
}

void CharacterCustomizer::OnCustomizationChange(const std::vector<ShopItemData>& items) {
    if (!dummyCharacter) {
        Setup(items);
    }
}

void CharacterCustomizer::Setup(const std::vector<ShopItemData>& items) {
    if (items.empty()) {
        return;
    }
    if (const ShopItemData* hair = FirstOfType(items, ShopItemTypes::hair)) {
        for (auto& [id, object] : hairs) {
            // Just the matching hair stays on, and an id that is not in the map turns them all
            // off.
            object->SetActive(id == hair->id);
        }
    }
    if (!figure) {
        return;
    }
    // Edits a copy of the present look, so parts without a matching item keep their colour and the
    // figure is updated once.
    CharacterFigure::Look look = figure->look;
    Paint(skinColours, FirstOfType(items, ShopItemTypes::skinColor), look.skin);
    Paint(shirts, FirstOfType(items, ShopItemTypes::shirt), look.shirt);
    Paint(allShorts, FirstOfType(items, ShopItemTypes::shorts), look.shorts);
    // The anklets item colours the figure's shoes.
    Paint(anklets, FirstOfType(items, ShopItemTypes::anklets), look.shoes);
    figure->SetLook(look);
    for (platform::MeshRenderer* mesh : skinMeshes) {
        mesh->SetColor(look.skin);
    }
}

}  // namespace kickrally
