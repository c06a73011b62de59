#include "demo/demo_boards.h"

#include <algorithm>

#include "base/big5_text.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "testkit/board_bodies.h"

namespace testkit {

std::vector<std::string> DemoLeaveWordWriters() { return {"Rook", "Crane", "Moss", "Rook", "Fern", "Crane"}; }

std::string DemoNoticePage(uint8_t page) {
  std::vector<NoticeRowDesc> rows;
  const int first = page <= 1 ? 1 : 11;
  for (int n = first; n <= std::min(first + 9, kDemoNoticeCount); ++n)
    rows.push_back({n % 2 ? "Rook" : "Crane", base::Big5Text("公告") + " " + std::to_string(n), 5100 + n % 2, n});
  return NoticeRowsBody(1, rows);
}

std::string DemoNoticeText(int32_t key) {
  return NoticeTextBody(2, base::Big5Text("公告") + " " + std::to_string(key),
                        base::Big5Text("今晚廣場有煙火，歡迎大家一起來看。"), 5100 + key % 2);
}

LoopbackScript& DemoBlackListSteps(LoopbackScript& script) {
  BlackEntries black;
  for (size_t i = 0; i < std::size(kDemoBlackIds); ++i) black.emplace_back(kDemoBlackIds[i], kDemoBlackNames[i]);
  script.Send(BlackListBody(3, black));
  script.Answer(BodyPattern(net::MsgFriend, 5).U8(2, 1), {BlackListBody(1, {})});
  return script.Answer(BodyPattern(net::MsgFriend, 5).U8(2, 2), {BlackListBody(2, {})});
}

LoopbackScript& AnswerBoards(LoopbackScript& script, uint32_t ownId) {
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 2), [](const std::string& body) {
    const uint8_t asked = body.size() > 2 ? static_cast<uint8_t>(body[2]) : 1;
    if (asked < 1 || asked > 2) return std::vector<std::string>{NoticePageBody(3, kDemoNoticeCount, asked)};
    return std::vector<std::string>{NoticePageBody(4, kDemoNoticeCount, asked), DemoNoticePage(asked)};
  });
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 3), [](const std::string& body) {
    const net::BodyReader reader(body);
    const int32_t key = reader.I32(2);
    if (key < 1 || key > kDemoNoticeCount) return std::vector<std::string>{BoardSignal(82, 7)};
    return std::vector<std::string>{DemoNoticeText(key)};
  });
  script.AnswerWith(BodyPattern(net::MsgBulletin, 1), [ownId](const std::string& body) {
    const std::string text = net::LeaveWordPost::Decode(net::BodyReader(body)).Text;
    return std::vector<std::string>{LeaveWordAddedBody(ownId, text)};
  });
  // The removal asked for by row (first row 1) goes, by its index.
  return script.AnswerWith(BodyPattern(net::MsgBulletin, 2), [](const std::string& body) {
    const uint16_t row = net::LeaveWordRow::Decode(net::BodyReader(body)).Row;
    if (row == 0) return std::vector<std::string>{LeaveWordDoneBody(1, 0)};
    return std::vector<std::string>{LeaveWordRemovedBody(static_cast<uint16_t>(row - 1))};
  });
}

std::vector<std::string> DemoNoticeBoardOpen() { return {BoardSignal(82, 9)}; }

std::vector<std::string> DemoLeaveWordBoardOpen() {
  return {LeaveWordsBody(DemoLeaveWordWriters()), BoardSignal(36, 3)};
}

}  // namespace testkit
