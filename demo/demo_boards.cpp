/*
 * Answers the client's board requests from fixed lists and one small live notice board.
 * AnswerBoards creates a single DemoNoticeBoard and shares it among its notice handlers, so a
 * notice posted through one of them shows in the pages and texts the others give afterwards. The
 * leave-word handlers and the black-list steps store nothing, so a message the role leaves does
 * not change what opening that board sends.
 */
#include "demo/demo_boards.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/big5_text.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/community/gps_board_messages.h"
#include "testkit/board_bodies.h"

namespace testkit {

std::vector<std::string> DemoLeaveWordWriters() { return {"Rook", "Crane", "Moss", "Rook", "Fern", "Crane"}; }

namespace {

// Pages rounds up with a literal 9, which is this value less one, so the two must change together.
constexpr size_t kRowsPerPage = 10;
constexpr int kPostsPerWriter = 3;

// The notice board as the demo keeps it: the fifteen notices it starts with,
// then what the role posts, newest first, and takes down again.
struct DemoNotice {
  int32_t Key = 0, Author = 0;
  std::string Name, Title, Text;
};

class DemoNoticeBoard {
 public:
  DemoNoticeBoard() {
    for (int n = 1; n <= kDemoNoticeCount; ++n)
      notices_.push_back({n, 5100 + n % 2, n % 2 ? "Rook" : "Crane", base::Big5Text("公告") + " " + std::to_string(n),
                          base::Big5Text("今晚廣場有煙火，歡迎大家一起來看。")});
  }
  int32_t Count() const { return static_cast<int32_t>(notices_.size()); }
  // Rounds up, so 15 notices give (15 + 9) / 10 = 2 pages. An empty board still counts one page,
  // which keeps a request for page 1 valid.
  uint8_t Pages() const { return static_cast<uint8_t>(std::max<size_t>(1, (notices_.size() + 9) / kRowsPerPage)); }
  std::string Page(uint8_t page) const {
    std::vector<NoticeRowDesc> rows;
    // Page 0 is read as page 1. Page 2 starts at index 10, and a page past the end yields no rows.
    const size_t first = (std::max<uint8_t>(page, 1) - 1) * kRowsPerPage;
    for (size_t i = first; i < notices_.size() && i < first + kRowsPerPage; ++i)
      rows.push_back({notices_[i].Name, notices_[i].Title, notices_[i].Author, notices_[i].Key});
    return NoticeRowsBody(1, rows);
  }
  const DemoNotice* Find(int32_t key) const {
    // The pointer leads into the vector, so it is good only until the next Post or Remove.
    const auto it = std::find_if(notices_.begin(), notices_.end(), [key](const DemoNotice& n) { return n.Key == key; });
    return it == notices_.end() ? nullptr : &*it;
  }
  int PostsOf(int32_t author) const {
    return static_cast<int>(
        std::count_if(notices_.begin(), notices_.end(), [author](const DemoNotice& n) { return n.Author == author; }));
  }
  void Post(int32_t author, const std::string& name, const std::string& title, const std::string& text) {
    // Keys only grow, so the first post gets 16 and a removed key is not given out again.
    notices_.insert(notices_.begin(), {++lastKey_, author, name, title, text});
  }
  void Remove(int32_t key) {
    std::erase_if(notices_, [key](const DemoNotice& n) { return n.Key == key; });
  }
  // The first page again, as a refresh shows it.
  std::vector<std::string> FirstPage() const { return {NoticePageBody(4, Count(), 1), Page(1)}; }

 private:
  std::vector<DemoNotice> notices_;
  int32_t lastKey_ = kDemoNoticeCount;
};

// The title and the text of a post's payload, each behind its 32-bit length;
// nullopt when the lengths run past it.
std::optional<std::pair<std::string, std::string>> PostedNotice(const std::string& payload) {
  const net::BodyReader reader(payload);
  const uint32_t titleLength = reader.U32(0);
  // This must hold before the text length behind the title is read. The sum is done in size_t, so
  // where that is 64 bits wide a huge title length cannot wrap and pass.
  if (size_t{4} + titleLength + 4 > payload.size()) return std::nullopt;
  const uint32_t textLength = reader.U32(4 + titleLength);
  // The two parts must fill the payload exactly, so trailing bytes are refused too: a 5-byte title
  // and a 7-byte text need 8 + 5 + 7 = 20 bytes.
  if (size_t{8} + titleLength + textLength != payload.size()) return std::nullopt;
  return std::make_pair(payload.substr(4, titleLength), payload.substr(8 + titleLength, textLength));
}

}  // namespace

LoopbackScript& DemoBlackListSteps(LoopbackScript& script) {
  BlackEntries black;
  for (size_t i = 0; i < std::size(kDemoBlackIds); ++i) black.emplace_back(kDemoBlackIds[i], kDemoBlackNames[i]);
  script.Send(BlackListBody(3, black));
  script.Answer(BodyPattern(net::MsgFriend, 5).U8(2, 1), {BlackListBody(1, {})});
  return script.Answer(BodyPattern(net::MsgFriend, 5).U8(2, 2), {BlackListBody(2, {})});
}

LoopbackScript& AnswerBoards(LoopbackScript& script, uint32_t ownId, std::function<std::string()> ownName) {
  auto board = std::make_shared<DemoNoticeBoard>();
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 2), [board](const std::string& body) {
    const uint8_t asked = body.size() > 2 ? static_cast<uint8_t>(body[2]) : 1;
    // A page outside the board gets the count and the asked number under kind 3 and no rows, as
    // page 3 does while 15 notices stand.
    if (asked < 1 || asked > board->Pages()) return std::vector<std::string>{NoticePageBody(3, board->Count(), asked)};
    return std::vector<std::string>{NoticePageBody(4, board->Count(), asked), board->Page(asked)};
  });
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 3), [board](const std::string& body) {
    const DemoNotice* notice = board->Find(net::BodyReader(body).I32(2));
    if (!notice) return std::vector<std::string>{BoardSignal(82, 7)};
    return std::vector<std::string>{NoticeTextBody(2, notice->Title, notice->Text, notice->Author)};
  });
  // A writer keeps at most three notices on the board.
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 5), [board, ownId](const std::string&) {
    if (board->PostsOf(static_cast<int32_t>(ownId)) >= kPostsPerWriter)
      return std::vector<std::string>{BoardSignal(82, 5)};
    return std::vector<std::string>{BoardByte(82, 8, 1)};
  });
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 1), [board, ownId, ownName](const std::string& body) {
    const net::NoteWrite write = net::NoteWrite::Decode(net::BodyReader(body));
    const auto posted = PostedNotice(write.Payload);
    // The limit is tested again because a post can come without the 82/5 request before it. A
    // payload that does not parse gets the same refusal.
    if (!posted || board->PostsOf(static_cast<int32_t>(ownId)) >= kPostsPerWriter)
      return std::vector<std::string>{BoardSignal(82, 5)};
    board->Post(static_cast<int32_t>(ownId), ownName(), posted->first, posted->second);
    return board->FirstPage();
  });
  // Only a writer takes his own notice down.
  script.AnswerWith(BodyPattern(net::MsgNoticeBoard, 4), [board, ownId](const std::string& body) {
    const int32_t key = net::NoteChoice::Decode(net::BodyReader(body)).NoteId;
    const DemoNotice* notice = board->Find(key);
    if (!notice) return std::vector<std::string>{BoardSignal(82, 7)};
    if (notice->Author != static_cast<int32_t>(ownId)) return std::vector<std::string>{BoardSignal(82, 16)};
    // The notice pointer is no longer valid after this, which is why the author is compared first.
    board->Remove(key);
    return board->FirstPage();
  });
  script.AnswerWith(BodyPattern(net::MsgBulletin, 1), [ownId](const std::string& body) {
    const std::string text = net::LeaveWordPost::Decode(net::BodyReader(body)).Text;
    return std::vector<std::string>{LeaveWordAddedBody(ownId, text)};
  });
  // The removal asked for by row (first row 1) goes, by its index.
  return script.AnswerWith(BodyPattern(net::MsgBulletin, 2), [](const std::string& body) {
    const uint16_t row = net::LeaveWordRow::Decode(net::BodyReader(body)).Row;
    // Row 0 is turned away before the subtraction, which would make it index 65535; row 3 becomes
    // index 2.
    if (row == 0) return std::vector<std::string>{LeaveWordDoneBody(1, 0)};
    return std::vector<std::string>{LeaveWordRemovedBody(static_cast<uint16_t>(row - 1))};
  });
}

std::vector<std::string> DemoNoticeBoardOpen() { return {BoardSignal(82, 9)}; }

std::vector<std::string> DemoLeaveWordBoardOpen() {
  return {LeaveWordsBody(DemoLeaveWordWriters()), BoardSignal(36, 3)};
}

}  // namespace testkit
