#pragma once
// The black list's and the boards' received lines: 14/13 and 14/14, 36/1..7
// and 82/1..4, 8, 9, 11..15, each read into its window.
namespace net {
class TFConnect;
}

namespace chat {

void RegisterBoardMessages(net::TFConnect& connect);
// The black list's table, shown rows and pending request emptied (the logout).
void ResetBlackList();

}  // namespace chat
