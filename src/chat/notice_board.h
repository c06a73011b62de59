#pragma once
// The public notice board: the list window (TNoticeBoardForm) shows one page
// of ten notices that the server sends, asks for a notice's text when a row
// is clicked, and pages; the post window (TSendNoticeForm) writes a notice and
// the read window (TReadNoticeForm) shows one, with delete and reply-by-mail.
// The organisation board (org_notice_board.h) derives from all three.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
}

namespace chat {

inline constexpr size_t kNoticeNameBytes = 14, kNoticeTitleBytes = 30, kNoticeTextBytes = 152;

struct TNoticeRow {
  int32_t AuthorId = 0;
  std::string AuthorName;  // at most 14 bytes
  std::string Title;       // at most 30 bytes
  std::string Text;        // not filled by the list
  double Date = 0;         // 0 = none
  bool operator==(const TNoticeRow&) const = default;
};

// One notice's text as 82/2 and 82/12 carry it.
struct TNoticeText {
  std::string Title, Text;
  int32_t AuthorId = 0;
};
// RangeFault when a length runs past the body.
TNoticeText ReadNoticeText(const net::BodyReader& body);

// The common base of the post and read windows: a title editor and a memo.
class TNoticeForm : public widgets::TQo_FixedForm {
 public:
  TNoticeForm();
  // Nothing when already visible; the memo takes the focus.
  void Show() override;

  widgets::TQo_Editor* TitleEditor = nullptr;
  widgets::TQo_Memo* TextMemo = nullptr;

 protected:
  void Skin(const std::string& picture, int32_t w, int32_t h);
};

class TSendNoticeForm : public TNoticeForm {
 public:
  TSendNoticeForm();
  ~TSendNoticeForm() override;
  // Editable and emptied, also when a second permission comes while it is
  // shown: each permission starts a new notice.
  void Show() override;
  // The checks, then the post sent with the board's kind; also Enter.
  virtual void Post();

  std::string Assembled;
  uint8_t Kind = 1;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr, *OkButton = nullptr;

 protected:
  virtual void Send();
  // A derived window is not the public board's.
  void Forget();
};

class TNoticeBoardForm;

class TReadNoticeForm : public TNoticeForm {
 public:
  TReadNoticeForm();
  ~TReadNoticeForm() override;
  void Show() override;
  virtual void DeleteNotice();
  virtual void ReplyByMail();
  // The text of an 82/2 (82/12) body into the window.
  void Fill(const TNoticeText& text);

  int32_t ReceivedAuthorId = 0;
  uint8_t Kind = 1;
  int32_t AuthorId = 0;
  std::string AuthorName, MailName;
  int32_t ReplyIcon = -1;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *DeleteButton = nullptr, *DeleteGrey = nullptr;
  widgets::TQo_FixedButton *ReplyButton = nullptr, *ReplyGrey = nullptr;

 protected:
  void Forget();
  // The board whose selection a delete names.
  virtual TNoticeBoardForm* Board() const;
  // Whether this reader may delete a notice that is not his own.
  virtual bool MayDeleteOthers() const { return false; }
  virtual uint8_t DeleteSub() const { return 4; }
  virtual uint8_t MailMode() const { return 4; }
};

class TNoticeBoardForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kRows = 10;

  TNoticeBoardForm();
  ~TNoticeBoardForm() override;
  // Starts at page 1 and asks the server for it.
  void Show() override;
  // The post, read and send-mail windows go too.
  void Hide() override;
  void Paint() override;
  // The row under the pointer while the pointer is over the window.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;

  virtual void HoverRow(int32_t x, int32_t y);
  virtual void OpenRow(int32_t row);
  virtual void RevNoticeText(const net::BodyReader& body);
  // 82/1 (82/11): rows 1..10, emptied first. RangeFault on a length past the
  // body; the rows read before it stay.
  void RevNoticeList(const net::BodyReader& body);        // also known as RevNotes
  virtual void RevPageInfo(int32_t count, int32_t page);  // also known as RevCount
  // 82/3 (82/13): the page asked for does not exist.
  void PageRefused();
  virtual void PrevPage();
  virtual void NextPage();
  virtual void Refresh();
  virtual void AddNew();
  void ClearRows();
  // Row r (1..10) under a screen point, 0 for none.
  int32_t RowAt(int32_t x, int32_t y, int32_t left) const;

  std::array<TNoticeRow, kRows + 1> Rows{};
  std::array<int32_t, kRows> Keys{};  // rows 1..10
  int32_t SelectedRow = 0;
  int32_t SelectedKey = 0;
  double SelectedDate = 0;
  uint8_t CurrentPage = 1;
  int32_t PageCount = 0;
  int32_t ServerPage = 0;
  uint8_t PreviousPage = 1;
  uint8_t Kind = 1;
  int32_t HoveredRow = 0;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr, *AddNewButton = nullptr,
                           *RefreshButton = nullptr;

 protected:
  // Without the window's widgets: the organisation board's.
  explicit TNoticeBoardForm(bool withWindow);
  virtual void AskPage();
  virtual uint8_t PageSub() const { return 2; }
  virtual int32_t RowsPerPage() const { return kRows; }
  virtual uint8_t LastPage() const { return 25; }
  virtual TReadNoticeForm* Reader() const;
};

// The program's windows; nullptr before they are made.
TNoticeBoardForm* NoticeBoardForm();
TSendNoticeForm* SendNoticeForm();
TReadNoticeForm* ReadNoticeForm();
// The memo of the post window while it is shown, else of the organisation's.
widgets::TQo_GrBasic* NoticeWindowMemo();

}  // namespace chat
