/*
 * Sets up the road's messages on the protocol object by calling each group's registration in turn.
 */
#include "net/messages/road_messages.h"

#include <memory>

#include "net/messages/control_messages.h"
#include "net/messages/login_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_change_messages.h"
#include "net/messages/small_group_messages.h"
#include "net/protocol.h"

namespace net {

void RegisterRoadMessages(TFConnect& connect) {
  // Created before the registrations, so the walk memory already exists when they run; another
  // call would replace it.
  connect.LastWalk = std::make_shared<WalkMemory>();
  RegisterControlMessages(connect);
  RegisterSceneChangeMessages(connect);
  RegisterSmallGroupMessages(connect);
  RegisterLoginMessages(connect);
}

}  // namespace net
