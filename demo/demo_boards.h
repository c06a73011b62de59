#pragma once
// The demo server's boards. With the black-list scenario the role's black
// list of two players (14/13 kind 3) comes after the world, and its changes
// (14/5) are confirmed. The notice board (82/9) holds fifteen notices on two
// pages, each page and each notice's text answering the client's asks (82/2,
// 82/3); the role may post up to three notices of his own (82/5, 82/1),
// which stand first, and take them down again (82/4), but no one else's; the leave-word board holds six messages (36/4,
// then 36/3 shows it), and a message the role leaves (36/1) comes back as his new entry (36/5). The second scene's
// crier and leave-word keeper open the boards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int kDemoNoticeCount = 15;
inline constexpr const char* kDemoBlackNames[] = {"Rook", "Crane"};
inline constexpr int32_t kDemoBlackIds[] = {5101, 5102};
// The writers of the leave-word board, oldest first.
std::vector<std::string> DemoLeaveWordWriters();

LoopbackScript& DemoBlackListSteps(LoopbackScript& script);
// The boards' standing answers; ownName gives the role's name as it stands.
LoopbackScript& AnswerBoards(LoopbackScript& script, uint32_t ownId, std::function<std::string()> ownName);
// What opens each board: 82/9; 36/4 and 36/3.
std::vector<std::string> DemoNoticeBoardOpen();
std::vector<std::string> DemoLeaveWordBoardOpen();

}  // namespace testkit
