/*
 * Gives the connection a new walk memory, then registers the control, scene change, small group
 * and login messages on it. Another call would replace that memory with a new one.
 */
#include "net/messages/road/road_messages.h"

#include <memory>

#include "net/messages/road/control_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/protocol.h"

namespace net {

void RegisterRoadMessages(TFConnect& connect) {
  connect.LastWalk = std::make_shared<WalkMemory>();
  RegisterControlMessages(connect);
  RegisterSceneChangeMessages(connect);
  RegisterSmallGroupMessages(connect);
  RegisterLoginMessages(connect);
}

}  // namespace net
