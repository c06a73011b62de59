#pragma once
// The demo server's boards (--chat-boards): after the world, the role's
// black list of two players (14/13 kind 3), the public notice board (82/9)
// with fifteen notices on two pages, each page and each notice's text
// answering the client's asks (82/2, 82/3), and a place's leave-word board
// of six messages (36/4, then 36/3); a message the role leaves (36/1) comes
// back as his new entry (36/5). Black-list changes (14/5) are confirmed.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int kDemoNoticeCount = 15;
inline constexpr const char* kDemoBlackNames[] = {"Rook", "Crane"};
inline constexpr int32_t kDemoBlackIds[] = {5101, 5102};
// The writers of the leave-word board, oldest first.
std::vector<std::string> DemoLeaveWordWriters();
// The rows of a page (1 or 2) and the text of notice n (1..15).
std::string DemoNoticePage(uint8_t page);
std::string DemoNoticeText(int32_t key);

LoopbackScript& DemoBoardSteps(LoopbackScript& script, uint32_t ownId);

}  // namespace testkit
