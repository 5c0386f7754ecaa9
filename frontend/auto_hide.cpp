/*
 * Starts a game-time countdown whenever the component is enabled and deactivates the object when
 * it runs out.
 */
#include "frontend/auto_hide.hpp"

#include "foundation/timed_routines.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

void AutoHide::OnEnable() {
    StartRoutine(HideLater());
}

platform::Routine AutoHide::HideLater() {
    co_await TimedRoutines::WaitGameTime(seconds);
    gameObject().SetActive(false);
}

}  // namespace kickrally
