/*
 * Loads a character's template by name and returns its prefab component, or null when the template
 * is missing.
 */
#include "characters/character_prefab.hpp"

#include "platform/engine.hpp"
#include "platform/template_store.hpp"

namespace kickrally {

CharacterPrefab* CharacterConfig::GetPrefab() const {
    platform::SceneObject* object =
        platform::Engine::Get().templates().Load("Characters/" + prefabName);
    return object ? object->GetComponent<CharacterPrefab>() : nullptr;
}

}  // namespace kickrally
