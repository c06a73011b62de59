/*
 * Ties three frame calls to the hud: return to login, quit, and show the main screen; the first
 * two do nothing without a system window.
 */
#include "hud/hud_seams.h"

#include "hud/main_screen/main_screen.h"
#include "hud/system/system_form.h"
#include "media/frame/frame_steps.h"

namespace hud {

void AddHudFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::ReturnToLogin, [] {
    if (TQo_SystemForm* system = SystemForm()) system->LogoutNow();
  });
  steps.Add(media::TFrameCall::QuitGame, [] {
    if (TQo_SystemForm* system = SystemForm()) system->ExitNow();
  });
  steps.Add(media::TFrameCall::ShowMainHud, [] { ShowMainHud(1); });
}

}  // namespace hud
