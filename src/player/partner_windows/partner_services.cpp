/*
 * Passes one connection on to the course, revival and rebirth registrations, so the window set-up
 * needs only a single call.
 */
#include "player/partner_windows/partner_services.h"

#include "player/partner_windows/npc_upgrade_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "player/partner_windows/reborn_form.h"

namespace player {

void RegisterPartnerServiceMessages(net::TFConnect& connect) {
  RegisterCourseMessages(connect);
  RegisterRevivalMessages(connect);
  RegisterRebirthMessages(connect);
}

}  // namespace player
