/*
 * Adapts the public board's page, read and post flow to the organisation's board, drawing the rows
 * into a window it does not own. The derived forms mostly change the request numbers, the kind and
 * the partner window, and leave the sequence to their bases. They register in pointers of their
 * own, and the post and read forms must first give up the public ones their base constructors may
 * have taken. Rows drawn here also have their authors matched to member slots.
 */
#include "chat/org_notice_board.h"

#include "base/big5_text.h"
#include "base/date_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/community/gps_board_messages.h"
#include "player/local_player_seam.h"
#include "seams/community_window.h"
#include "seams/guild.h"
#include "widgets/boxes/notice_box.h"

namespace chat {
namespace {

TOrgNoticeForm* g_orgNoticeBoard = nullptr;
TOrgSendNoticeForm* g_orgNoticeBoardSend = nullptr;
TOrgReadNoticeForm* g_orgNoticeBoardRead = nullptr;

// The constructors store this in Kind, which goes out with the board's requests.
constexpr uint8_t kOrgKind = 2;

void OrgNoticeBoardWhite(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 400, 16, text, nullptr, 0, 0);
}

}  // namespace

TOrgNoticeForm* OrgNoticeForm() { return g_orgNoticeBoard; }
TOrgSendNoticeForm* OrgSendNoticeForm() { return g_orgNoticeBoardSend; }
TOrgReadNoticeForm* OrgReadNoticeForm() { return g_orgNoticeBoardRead; }

TOrgSendNoticeForm::TOrgSendNoticeForm() {
  Name = "TOrgSendNoticeForm";
  // The base constructor may just have registered this form as the public post window. Left so, a
  // public form made later would not register itself.
  Forget();
  Kind = kOrgKind;
  // Both buttons sit one pixel lower than in the base form.
  CloseButton->SetPos(166, 243);
  OkButton->SetPos(177, 218);
  if (!g_orgNoticeBoardSend) g_orgNoticeBoardSend = this;
}

TOrgSendNoticeForm::~TOrgSendNoticeForm() {
  if (g_orgNoticeBoardSend == this) g_orgNoticeBoardSend = nullptr;
}

void TOrgSendNoticeForm::Send() { net::SendNoteWrite({7, Assembled, Kind}); }

TOrgReadNoticeForm::TOrgReadNoticeForm() {
  Name = "TOrgReadNoticeForm";
  // Gives back the public reader's pointer, for the same reason as in the post form.
  Forget();
  Kind = kOrgKind;
  if (!g_orgNoticeBoardRead) g_orgNoticeBoardRead = this;
}

TOrgReadNoticeForm::~TOrgReadNoticeForm() {
  if (g_orgNoticeBoardRead == this) g_orgNoticeBoardRead = nullptr;
}

// DeleteNotice takes the key, page and date from this board; with the public one it would name the
// wrong notice.
TNoticeBoardForm* TOrgReadNoticeForm::Board() const { return g_orgNoticeBoard; }

bool TOrgReadNoticeForm::MayDeleteOthers() const {
  const int32_t slot = base::Service<seams::Guild>().MemberSlotOf(player::LocalPlayerId());
  // The post number is asked for slots 0 to 5 only. Slot 3 with post 2 may delete, slot 3 with
  // post 0 may not, and slot 6 is refused without asking.
  if (slot < 0 || slot > 5) return false;
  const uint8_t post = base::Service<seams::CommunityWindow>().OrgPostNumber(slot);
  return post >= 1 && post <= 5;
}

TOrgNoticeForm::TOrgNoticeForm() : TNoticeBoardForm(false) {
  Name = "TOrgNoticeForm";
  Kind = kOrgKind;
  // Sets PageCount to 1 where the base starts at 0, so the page line is drawn as "0 / 1" even
  // before the first answer.
  ResetPaging();
  if (!g_orgNoticeBoard) g_orgNoticeBoard = this;
}

TOrgNoticeForm::~TOrgNoticeForm() {
  if (g_orgNoticeBoard == this) g_orgNoticeBoard = nullptr;
}

TReadNoticeForm* TOrgNoticeForm::Reader() const { return g_orgNoticeBoardRead; }

void TOrgNoticeForm::RevNoticeText(const net::BodyReader& body) {
  const TNoticeText text = ReadNoticeText(body);
  if (!g_orgNoticeBoardRead) return;
  // Kind need not be passed on as the public board does, since this reader's constructor has set
  // it.
  g_orgNoticeBoardRead->Fill(text);
  g_orgNoticeBoardRead->Show();
}

void TOrgNoticeForm::MapAuthors() {
  AuthorSlots.fill(0);
  seams::Guild& guild = base::Service<seams::Guild>();
  for (size_t row = 0; row < AuthorSlots.size(); ++row) {
    const int32_t author = Rows[row].AuthorId;
    // Skips empty rows and the unused index 0, whose author stays 0. Both arrays use the same
    // index, so row 1 is AuthorSlots[1].
    if (author == 0) continue;
    const int32_t slot = guild.MemberSlotOf(static_cast<uint32_t>(author));
    if (slot > 0) AuthorSlots[row] = static_cast<uint8_t>(slot);
  }
}

void TOrgNoticeForm::DrawList(int32_t x, int32_t y) {
  // Matched again at each drawing, so a change in the member list shows without a new page from
  // the server.
  MapAuthors();
  for (int32_t row = 1; row <= kPageRows; ++row) {
    const TNoticeRow& r = Rows[static_cast<size_t>(row)];
    const int32_t top = 65 * (row - 1);
    OrgNoticeBoardWhite(x + 101, y + 135 + top, r.Title);
    OrgNoticeBoardWhite(x + 157, y + 97 + top, r.AuthorName);
    if (r.Date != 0) OrgNoticeBoardWhite(x + 247, y + 97 + top, base::TimeOfDayText(r.Date));
  }
  if (PageCount == 0) return;
  const std::string page = std::to_string(ServerPage) + " / " + std::to_string(PageCount);
  const int32_t length = static_cast<int32_t>(page.size());
  // Longer page texts start further left to stay roughly centred: "1 / 9" has 5 characters and
  // moves 0, "1 / 10" moves 2 and "10 / 16" moves 4.
  OrgNoticeBoardWhite(x + 258 - (length > 4 ? 2 * length - 10 : 0), y + 487, page);
}

void TOrgNoticeForm::ResetPaging() {
  CurrentPage = 1;
  PageCount = 1;
  ServerPage = 0;
  PreviousPage = 1;
}

void TOrgNoticeForm::AskFirstPage() {
  CurrentPage = 1;
  AskPage();
}

void TOrgNoticeForm::OpenRowFromPage(int32_t row) {
  // Stops at the six rows of this page, although the inherited array holds ten.
  if (row < 1 || row > kPageRows) return;
  if (TReadNoticeForm* reader = ReadNoticeForm(); reader && reader->Visible) reader->Hide();
  // OpenRow sends the selection, so it is set first. OpenRow also hides this board's own reader.
  SelectedKey = Keys[static_cast<size_t>(row - 1)];
  SelectedDate = Rows[static_cast<size_t>(row)].Date;
  OpenRow(row);
}

// The counterpart of AddNew, with 11 where the public board sends 5.
void TOrgNoticeForm::AskToPost() { net::SendBoardKind(11, Kind); }

void TOrgNoticeForm::RevPageRefused(int32_t count, int32_t page) {
  ClearRows();
  // This order is needed: RevPageInfo brings the page count but also takes over the refused page,
  // which PageRefused then replaces with the earlier one.
  RevPageInfo(count, page);
  PageRefused();
  MapAuthors();
}

void TOrgNoticeForm::RevNoticeDeleted(const net::BodyReader& body) {
  size_t pos = 2;
  const uint32_t n = body.U32(pos);
  // substr stops at the end of the body, so a length that is too large gives a shorter name
  // instead of a fault. pos then moves by the bytes really taken.
  const std::string name(body.Rest(pos + 4).substr(0, n));
  pos += 4 + name.size();
  const uint32_t t = body.U32(pos);
  const std::string title(body.Rest(pos + 4).substr(0, t));
  widgets::NoticeBoxes().ShowText(
      base::Big5Text("已刪除") + base::CutForWire(name, 14) + "[" + title + "]" + base::Big5Text("的留言"), 2500);
}

}  // namespace chat
