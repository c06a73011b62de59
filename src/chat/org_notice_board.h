#pragma once
// The organisation's notice board: the public board's page model, requests
// and answers with the board kind 2, six notices a page and pages 1..16. The
// board is never a window of its own: the community window's organisation
// page draws its rows (DrawList) and owns its buttons.
#include <array>
#include <cstdint>

#include "chat/chat_calls.h"
#include "chat/notice_board.h"

namespace chat {

class TOrgSendNoticeForm : public TSendNoticeForm {
 public:
  TOrgSendNoticeForm();
  ~TOrgSendNoticeForm() override;

 protected:
  void Send() override;
};

class TOrgReadNoticeForm : public TReadNoticeForm {
 public:
  TOrgReadNoticeForm();
  ~TOrgReadNoticeForm() override;

 protected:
  TNoticeBoardForm* Board() const override;
  // A member in slots 0..5 whose post number is 1..5.
  bool MayDeleteOthers() const override;
  uint8_t DeleteSub() const override { return 10; }
  uint8_t MailMode() const override { return 1; }
};

class TOrgNoticeForm : public TNoticeBoardForm {
 public:
  static constexpr int32_t kPageRows = kOrgNoticeRows;

  TOrgNoticeForm();
  ~TOrgNoticeForm() override;
  // Never a window of its own: DrawList is its paint.
  void Paint() override {}
  void HoverRow(int32_t, int32_t) override {}
  void RevNoticeText(const net::BodyReader& body) override;
  // The community window's paint, at its organisation page's origin.
  void DrawList(int32_t x, int32_t y);
  // The member slot of each row's author, 0 when not found. Also known as
  // RebuildList.
  void MapAuthors();
  void ResetPaging();
  // The community window's organisation page opens: page 1 asked for.
  void AskFirstPage();
  // A double click on row 1..6 of the page: the public reader hides and the
  // row's notice is asked for.
  void OpenRowFromPage(int32_t row);
  void AskToPost();
  // 82/13: the page asked for does not exist; the board goes back to the
  // page it showed before, as the public board does.
  void RevPageRefused(int32_t count, int32_t page);
  // 82/15. Also known as RevReply.
  void RevNoticeDeleted(const net::BodyReader& body);

  std::array<uint8_t, kPageRows + 1> AuthorSlots{};

 protected:
  uint8_t PageSub() const override { return 8; }
  int32_t RowsPerPage() const override { return kPageRows; }
  uint8_t LastPage() const override { return 16; }
  TReadNoticeForm* Reader() const override;
};

TOrgNoticeForm* OrgNoticeForm();
TOrgSendNoticeForm* OrgSendNoticeForm();
TOrgReadNoticeForm* OrgReadNoticeForm();

}  // namespace chat
