#pragma once
// Gives a button of the game's screens a physical feel: pressed or disabled, the pictures and
// labels under it darken and it sinks by a hundredth of its height; released or enabled, all
// returns to how it was. Screens also switch a button on and off through it, look included.

#include <map>
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/routine.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace platform {
class Button;
}

namespace kickrally {

class CustomButton : public platform::Component, public platform::PointerHandler {
  public:
    bool shouldMoveDown = true;
    bool shouldSpawnEventTrigger = true;
    // Cap of saturation and brightness in the pressed look.
    float darknessFactor = 0.5f;
    // Found on the button's own object on first use.
    platform::Button* button = nullptr;

    platform::Vec3 originalPosition;
    bool interactable = false;
    float timePressed = 0;
    float height = 0;
    bool pressedEffect = false;
    bool initizalized = false;
    // The resting colour of each picture and label under the button, known by the graphic's
    // life record, which no other graphic can ever share.
    std::map<std::shared_ptr<platform::ComponentLife>, platform::Rgba> originalColors;

    void SetEnableState(bool state);
    void Enable();
    void Disable();

    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
    void OnPointerEnter(const platform::PointerEventData& data) override;
    void OnPointerExit(const platform::PointerEventData& data) override;
    virtual void GetInformations();
    virtual void PressEffect();
    virtual void ReleaseEffect();

    void OnEnable() override;

  private:
    platform::Button* Selectable();
    bool ButtonInteractable();
    platform::Routine SetUpWhenActive();
};

}  // namespace kickrally
