#pragma once
// Received bodies of the black list (14/13, 14/14), the leave-word board and
// the announcement (group 36) and the notice boards (group 82), from plain
// descriptions; ShortenBody drops the last bytes of any of them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using BlackEntries = std::vector<std::pair<int32_t, std::string>>;
// count players 6000.. named "b0".."b<count-1>"; a game-master id, when
// given, takes the place of the middle entry.
BlackEntries NumberedBlackEntries(int count, int32_t gameMasterId = 0);
std::string BlackListBody(uint8_t kind, const BlackEntries& entries);
std::string BlackRefusalBody(uint8_t code);

// 2026-01-05 14:30, the date every notice and message below carries.
inline constexpr double kBoardDate = 46027.0 + 14.5 / 24;

struct NoticeRowDesc {
  std::string Name, Title;
  int32_t Author = 0, Key = 0;
};
// 82/1 and 82/11.
std::string NoticeRowsBody(uint8_t sub, const std::vector<NoticeRowDesc>& rows);
// 82/2 and 82/12: one notice's text.
std::string NoticeTextBody(uint8_t sub, const std::string& title, const std::string& text, int32_t author);
// 82/3, 4, 13, 14: the notice count and the page.
std::string NoticePageBody(uint8_t sub, int32_t count, uint8_t page);
// 82/15.
std::string NoticeDeletedBody(const std::string& name, const std::string& title);
// A bare 82 or 36 line (82/9, 36/1, 36/3) or one with a byte (82/8).
std::string BoardSignal(uint8_t group, uint8_t sub);
std::string BoardByte(uint8_t group, uint8_t sub, uint8_t value);

// 36/4: each writer's message "by <writer>".
std::string LeaveWordsBody(const std::vector<std::string>& writers);
std::string LeaveWordAddedBody(uint32_t writerId, const std::string& text);
std::string LeaveWordRemovedBody(uint16_t index);
std::string LeaveWordDoneBody(uint8_t code, uint8_t reason);
std::string AnnouncementTextBody(const std::string& text);

std::string ShortenBody(const std::string& body, size_t dropped);

}  // namespace testkit
