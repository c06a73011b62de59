// Untrusted answers to the black list, the leave-word board, the
// announcement and the notice boards, one after another into their windows
// through the dispatcher. Each input is a run of bodies: a byte choosing the
// line, a length byte, then the body's bytes after the group and sub-code.
// After each body the black list's table and rows agree and hold at most 20,
// the leave-word board's parallel lists stay in step with at most 500
// entries and its page within its page count, the boards' page counts are
// never negative and their rows keep their byte limits.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chat/black_name_list.h"
#include "chat/board_messages.h"
#include "chat/leave_word.h"
#include "chat/notice_board.h"
#include "chat/org_notice_board.h"
#include "fuzz_input.h"
#include "net/protocol.h"

namespace {

constexpr uint8_t kLines[][2] = {{14, 13}, {14, 14}, {36, 1},  {36, 2},  {36, 3},  {36, 4}, {36, 5},
                                 {36, 6},  {36, 7},  {82, 1},  {82, 2},  {82, 3},  {82, 4}, {82, 8},
                                 {82, 9},  {82, 11}, {82, 12}, {82, 13}, {82, 14}, {82, 15}};

void Check(const chat::TZK_BlackNameListForm& black, const chat::TVH_LeaveWordForm& leave,
           const chat::TNoticeBoardForm& board, const chat::TOrgNoticeForm& org) {
  if (black.Count < 0 || black.Count > chat::TZK_BlackNameListForm::kMaxEntries) std::abort();
  if (black.List->Count() != black.Count) std::abort();
  for (int32_t i = 1; i <= black.Count; ++i) {
    const auto& e = black.Entries[static_cast<size_t>(i)];
    if (e.Name.size() > chat::TZK_BlackNameListForm::kNameBytes || chat::IsBlackListGameMaster(e.Id)) std::abort();
  }
  const auto& list = *leave.List;
  const size_t n = static_cast<size_t>(list.Count());
  if (n > static_cast<size_t>(chat::TVH_LeaveWordForm::kMaxEntries) || list.SecondTexts.size() != n ||
      list.ThirdTexts.size() != n || list.Looks.size() != n)
    std::abort();
  if (leave.CurrentPage > leave.PageCount) std::abort();
  if (board.PageCount < 0 || org.PageCount < 0) std::abort();
  for (const auto& row : board.Rows)
    if (row.AuthorName.size() > chat::kNoticeNameBytes || row.Title.size() > chat::kNoticeTitleBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto black = std::make_unique<chat::TZK_BlackNameListForm>();
  auto leave = std::make_unique<chat::TVH_LeaveWordForm>();
  auto announce = std::make_unique<chat::TVH_AnnounceForm>();
  auto read = std::make_unique<chat::TReadNoticeForm>();
  auto send = std::make_unique<chat::TSendNoticeForm>();
  auto board = std::make_unique<chat::TNoticeBoardForm>();
  auto orgRead = std::make_unique<chat::TOrgReadNoticeForm>();
  auto orgSend = std::make_unique<chat::TOrgSendNoticeForm>();
  auto org = std::make_unique<chat::TOrgNoticeForm>();
  net::TFConnect connect;
  chat::RegisterBoardMessages(connect);
  fuzz::Input in{data, size};
  while (in.size > 0) {
    const uint8_t* line = kLines[in.Byte() % std::size(kLines)];
    const std::vector<uint8_t> rest = in.Bytes(in.Byte());
    std::string body{static_cast<char>(line[0]), static_cast<char>(line[1])};
    body.append(rest.begin(), rest.end());
    connect.DispatchMsg(body);
    Check(*black, *leave, *board, *org);
  }
  return 0;
}
