/*
 * Registers the course, revival and rebirth message receivers on one connection, so callers need a
 * single call.
 */
#include "player/partner_services.h"

#include "player/npc_upgrade_form.h"
#include "player/pet_cls_menu.h"
#include "player/reborn_form.h"

namespace player {

void RegisterPartnerServiceMessages(net::TFConnect& connect) {
  RegisterCourseMessages(connect);
  RegisterRevivalMessages(connect);
  RegisterRebirthMessages(connect);
}

}  // namespace player
