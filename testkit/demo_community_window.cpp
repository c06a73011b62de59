/*
 * Builds the friend states message that shows the second player online and one other friend
 * offline.
 */
#include "testkit/demo_community_window.h"

#include "net/messages/community_messages.h"
#include "testkit/login_scripts.h"

namespace testkit {

std::string DemoFriendStatesBody() {
  constexpr uint8_t kOnline = 0, kOffline = 3;
  return net::FriendStates{{{kDemoSecondPlayerId, kOnline}, {kDemoOfflineFriendId, kOffline}}}.Encode();
}

}  // namespace testkit
