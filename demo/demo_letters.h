#pragma once
// The demo server's letters and marriage: after the friends list, two
// letters from the second player (14/1, the older first), a house mailbox
// letter (14/16 kind 2) and, asked for, the mailbox opened (kind 3); the role's marriage
// to the second player (45/3, the first anniversary) and the partner's
// record (45/16). A mailbox letter (14/6) is answered as allowed (14/16
// kind 1, code 3).
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr double kDemoLetterTimes[] = {46000.25, 46000.5};
inline constexpr const char* kDemoLettersUtf8[] = {"明天一起去釣魚吧!", "我在城門口等你。"};
inline constexpr const char* kDemoMailboxLetterUtf8 = "歡迎搬進新家!";
inline constexpr const char* kDemoMailboxSenderUtf8 = "清風";
inline constexpr double kDemoWeddingTime = 45900.5;
inline constexpr uint8_t kDemoAnniversaryStage = 1;

std::vector<std::string> DemoLetterBodies();
// The second player's record as the role's partner (45/16).
std::string DemoPartnerRecord();
LoopbackScript& AnswerLetterRequests(LoopbackScript& script);

}  // namespace testkit
