/*
 * Keeps a map of open SDL controllers, keyed by instance id, and turns their events into calls on
 * the input driver. Handle is the entry point: Added opens a controller and stores it, Removed
 * closes and forgets it, and button and axis events pass through ButtonFor, AxisFor and AxisValue.
 * The driver hears of a controller just after it enters the map, and input from an id that is not
 * in the map is dropped. Handle's result tells the caller whether anything was passed on.
 */
#include "platform/window/sdl_gamepads.hpp"

#include <algorithm>
#include <string>

#include "platform/log.hpp"

namespace platform {

SdlGamepads::SdlGamepads() {
    // A controller keeps playing while another window has the focus: the pause panel shows,
    // and the user can resume from the controller.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        Log::Warning(std::string("Game controllers cannot be read: ") + SDL_GetError());
    }
}

SdlGamepads::~SdlGamepads() {
    // The handles belong to the subsystem, so they are closed before it is shut down.
    for (auto& [id, controller] : open_) {
        SDL_GameControllerClose(controller);
    }
    // SDL counts how often a subsystem is started, so a quit may only balance a start that
    // succeeded.
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlGamepads::Handle(const SDL_Event& event, InputDriver& driver) {
    switch (event.type) {
        // Here `which` is a device index, good for opening the controller. In the other controller
        // events it is the instance id, the key of `open_`.
        case SDL_CONTROLLERDEVICEADDED:
            return Added(event.cdevice.which, driver);
        case SDL_CONTROLLERDEVICEREMOVED:
            return Removed(event.cdevice.which, driver);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::optional<GamepadButton> button = ButtonFor(event.cbutton.button);
            // The id is looked up so that the driver gets no button from a controller it was not
            // told about, such as one that failed to open.
            if (!button || !open_.contains(event.cbutton.which)) {
                return false;
            }
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                driver.GamepadButtonDown(event.cbutton.which, *button);
            } else {
                driver.GamepadButtonUp(event.cbutton.which, *button);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            std::optional<GamepadAxis> axis = AxisFor(event.caxis.axis);
            if (!axis || !open_.contains(event.caxis.which)) {
                return false;
            }
            driver.GamepadAxisMoved(event.caxis.which, *axis, AxisValue(*axis, event.caxis.value));
            return true;
        }
        default:
            return false;
    }
}

bool SdlGamepads::Added(int deviceIndex, InputDriver& driver) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller was plugged in but cannot be opened: ") +
                     SDL_GetError());
        return false;
    }
    // Device indices shift as controllers come and go, while an instance id stays with its
    // controller until it is unplugged. That is why the id is both the map's key and the driver's
    // name for the controller.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts the opens of one device, so the close undoes this second open and leaves the
    // stored handle usable. The driver is not told twice.
    if (open_.contains(id)) {
        SDL_GameControllerClose(controller);  // SDL opened the same one twice: keep one
        return false;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller plugged in", name ? name : "unnamed");
    driver.GamepadAdded(id);
    return true;
}

bool SdlGamepads::Removed(SDL_JoystickID id, InputDriver& driver) {
    auto it = open_.find(id);
    // An id that is not in the map was never reported as added, so no removal is reported either;
    // a repeated removal also ends here.
    if (it == open_.end()) {
        return false;
    }
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::Info("Game controller unplugged");
    driver.GamepadRemoved(id);
    return true;
}

// Buttons without a case, such as paddles or a touchpad click, give nullopt, and Handle then
// returns false for them.
std::optional<GamepadButton> SdlGamepads::ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> SdlGamepads::AxisFor(Uint8 sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

float SdlGamepads::AxisValue(GamepadAxis axis, Sint16 value) {
    // Readings run from -32768 to 32767, so dividing by 32767 takes the lowest one just past -1
    // and the clamp brings it back. A left stick pushed fully up reads -32768, becomes -1 and is
    // returned as 1; a trigger at 32767 returns 1 without a change of sign.
    float v = std::clamp(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
    // SDL counts a stick's y downwards.
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -v : v;
}

}  // namespace platform
