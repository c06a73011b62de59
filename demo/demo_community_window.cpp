/*
 * Encodes one fixed state byte for each of the two demo friend ids into a single message body.
 */
#include "demo/demo_community_window.h"

#include "demo/login_scripts.h"
#include "net/messages/community/community_messages.h"

namespace testkit {

std::string DemoFriendStatesBody() {
  constexpr uint8_t kOnline = 0, kOffline = 3;
  return net::FriendStates{{{kDemoSecondPlayerId, kOnline}, {kDemoOfflineFriendId, kOffline}}}.Encode();
}

}  // namespace testkit
