#pragma once
// The demo server's friend states for the community window (14/9), sent
// right after the friends list: the second player online, the other friend
// offline.
#include <string>

namespace testkit {

std::string DemoFriendStatesBody();

}  // namespace testkit
