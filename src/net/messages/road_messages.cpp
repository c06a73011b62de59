#include "net/messages/road_messages.h"

#include <memory>

#include "net/messages/account_messages.h"
#include "net/messages/control_messages.h"
#include "net/messages/login_messages.h"
#include "net/messages/login_notice_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/role_messages.h"
#include "net/messages/scene_change_messages.h"
#include "net/messages/scene_presence_messages.h"
#include "net/messages/small_group_messages.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

void RegisterRoadMessages(TFConnect& connect) {
  auto memory = std::make_shared<WalkMemory>();
  RegisterControlMessages(connect);
  RegisterLoginNoticeMessages(connect);
  RegisterScenePresenceMessages(connect, memory);
  RegisterMoveMessages(connect, memory);
  RegisterRoleMessages(connect);
  RegisterSceneChangeMessages(connect, memory);
  RegisterSmallGroupMessages(connect);
  RegisterLoginMessages(connect);
  RegisterAccountMessages(connect);
}

bool BodyCarriesPassword(std::string_view body) {
  if (body.size() < 2) return false;
  const auto group = static_cast<uint8_t>(body[0]);
  const auto sub = static_cast<uint8_t>(body[1]);
  if (group == MsgLogin) return sub == 1 || sub == 4 || sub == 101;
  if (group == MsgCreateRole) return sub == 1 || sub == 3;
  if (group == MsgAccount) return sub == 1 || sub == 2;  // password change, role deletion
  return false;
}

}  // namespace net
