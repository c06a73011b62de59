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
#include "net/protocol.h"

namespace net {

void RegisterRoadMessages(TFConnect& connect) {
  auto memory = std::make_shared<WalkMemory>();
  connect.LastWalk = memory;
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

}  // namespace net
