/*
 * Draws the public notice board with its post and read windows, and carries their requests to the
 * server and its answers back. Opening or paging sends only a page request; the rows and page
 * numbers change when the list and page answers arrive. A click stores the row's key and date as
 * the selection and asks for the text, and the reader opens only once that answer has been parsed.
 * The windows find each other through three file-level pointers, so code that uses one must allow
 * for nullptr. Small virtual methods supply the request numbers, limits and partner windows, which
 * lets a derived board reuse the same flow.
 */
#include "chat/notice_board.h"

#include <algorithm>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/date_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/gps_board_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_mail.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

// These do not own the forms. The first form of each sort registers itself in its constructor and
// clears the pointer in its destructor; a later one leaves the pointer alone.
TNoticeBoardForm* g_board = nullptr;
TSendNoticeForm* g_send = nullptr;
TReadNoticeForm* g_read = nullptr;

constexpr int32_t kBoardW = 658, kBoardH = 385;
constexpr int32_t kRowPitch = 20;
constexpr int32_t kMailItem = 39109;

using widgets::Notice;

void White(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 640, 16, text, nullptr, 0, 0);
}

bool IsGameMasterPlayer(int32_t id) {
  // The test is inclusive at both ends, so it relies on the game master kinds being consecutive
  // values.
  const uint8_t kind = gamedb::StaffKindOf(id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text must leave here, since substr with npos as its start would throw. For "  ab " the
  // first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A 32-bit length and its bytes; a length past the body is a cut body.
std::string LongText(const net::BodyReader& body, size_t& pos) {
  const uint32_t n = body.U32(pos);
  // The order matters: unless pos + 4 fits, the unsigned subtraction would wrap to a huge number
  // and let a bad length pass. With a 20 byte body and pos at 6, the longest text accepted is 10
  // bytes. On a fault pos has not moved.
  if (pos + 4 > body.Size() || n > body.Size() - pos - 4) throw RangeFault("a notice text past the body");
  std::string text(body.Bytes().substr(pos + 4, n));
  pos += 4 + n;
  return text;
}

}  // namespace

TNoticeText ReadNoticeText(const net::BodyReader& body) {
  // Reading starts after the first two bytes, as it does in RevNoticeList.
  size_t pos = 2;
  LongText(body, pos);  // the writer's name, not used
  TNoticeText out;
  out.Title = base::CutForWire(LongText(body, pos), static_cast<int>(kNoticeTitleBytes));
  pos += 8;  // the date, not used
  // Here the author id stands between the length and its bytes, so LongText cannot read this field
  // and the bounds check is repeated below.
  const uint32_t length = body.U32(pos);
  out.AuthorId = body.I32(pos + 4);
  pos += 8;
  // pos is tested first so that the subtraction cannot wrap below zero.
  if (pos > body.Size() || length > body.Size() - pos) throw RangeFault("a notice text past the body");
  out.Text = base::CutForWire(body.Bytes().substr(pos, length), static_cast<int>(kNoticeTextBytes));
  return out;
}

TNoticeBoardForm* NoticeBoardForm() { return g_board; }
TSendNoticeForm* SendNoticeForm() { return g_send; }
TReadNoticeForm* ReadNoticeForm() { return g_read; }

// ---- TNoticeForm

TNoticeForm::TNoticeForm() {
  // This runs before the constructors of the derived windows, which then put their own name,
  // picture and size over these values.
  Name = "TNoticeForm";
  Skin("Form_BlackBoard_2", 418, 252);
  TitleEditor = new widgets::TQo_Editor(this);
  TitleEditor->SetPicture("", 76, 60, 250, 20, 0, 0, 0, 0, 0);
  TitleEditor->Color = kWhite;
  TitleEditor->SetMaxLength(static_cast<int32_t>(kNoticeTitleBytes));
  TextMemo = new widgets::TQo_Memo(this);
  TextMemo->SetBounds(25, 105, 380, 100);
  TextMemo->Color = kWhite;
  TextMemo->MaxLength = static_cast<int32_t>(kNoticeTextBytes);
}

void TNoticeForm::Skin(const std::string& picture, int32_t w, int32_t h) {
  widgets::SetUpCentredForm(*this, {.Picture = picture, .W = w, .H = h});
}

void TNoticeForm::Show() {
  // This leaves only the base step. The Show of a derived window carries on after the call, so a
  // window already on screen still gets its new contents and button states.
  if (Visible) return;
  widgets::TQo_FixedForm::Show();
  if (Handler && Handler->Device) Handler->Device->SetFocus(TextMemo);
}

// ---- TSendNoticeForm

TSendNoticeForm::TSendNoticeForm() {
  Name = "TSendNoticeForm";
  Skin("notice1", 416, 281);
  // Lowers the base's limit from 152 to 151, which keeps the memo's setting under the cut that
  // Post makes.
  TextMemo->MaxLength = static_cast<int32_t>(kNoticeTextBytes) - 1;
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 394, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 166, 242, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 177, 217, 67, 25);
  OkButton->OnClick = [this] { Post(); };
  // Constructors of derived windows pass through here first and may take the pointer, which is why
  // they call Forget afterwards.
  if (!g_send) g_send = this;
}

TSendNoticeForm::~TSendNoticeForm() { Forget(); }
void TSendNoticeForm::Forget() {
  // The comparison keeps a second form's end from unregistering the first one.
  if (g_send == this) g_send = nullptr;
}

void TSendNoticeForm::Show() {
  TNoticeForm::Show();
  TitleEditor->ReadOnly = 0;
  TextMemo->ReadOnly = 0;
  // The base placed the memo for its own picture; this window's picture needs it lower, at 118
  // instead of 105.
  TextMemo->SetBounds(26, 118, 380, 100);
  TitleEditor->Clear();
  TextMemo->Clear(false);
}

void TSendNoticeForm::Post() {
  // Both texts are cut before they are checked, so the word list sees exactly the bytes that would
  // be sent. Each failed check returns with the window open and the typing kept.
  const std::string title = base::CutForWire(TitleEditor->Text, static_cast<int>(kNoticeTitleBytes));
  const std::string text = base::CutForWire(TextMemo->Text, static_cast<int>(kNoticeTextBytes));
  seams::MainForm& shell = base::Service<seams::MainForm>();
  if (!shell.PassesWordList(title) || !shell.PassesWordList(text)) return Notice("請勿使用不合法的字眼", 2000);
  // Trimming serves the test alone: a title of spaces is refused, while " hi " passes and keeps
  // its spaces.
  if (Trimmed(title).empty()) return Notice("標題不可空白", 1300);
  if (Trimmed(text).empty()) return Notice("內文不可空白", 1300);
  // Sent as typed, each length naming the bytes that follow it.
  Assembled = net::NoticePost{title, text}.Payload();
  // Send takes no arguments and reads Assembled, so the payload has to be stored first. Overriding
  // Send alone changes the request but keeps all the checks above.
  Send();
  TitleEditor->Clear();
  TextMemo->Clear(false);
  Hide();
}

void TSendNoticeForm::Send() { net::SendNoteWrite({1, Assembled, Kind}); }

// ---- TReadNoticeForm

TReadNoticeForm::TReadNoticeForm() {
  Name = "TReadNoticeForm";
  Skin("notice2", 416, 296);
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 394, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 166, 267, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  // Each grey button shares its place with the working one. Show makes exactly one of the two
  // visible.
  DeleteGrey = widgets::PictureButton(this, "Btn_Del_B", 90, 228, 67, 25);
  DeleteButton = widgets::PictureButton(this, "Btn_deleteMail_1", 90, 228, 67, 25);
  DeleteButton->OnClick = [this] { DeleteNotice(); };
  ReplyGrey = widgets::PictureButton(this, "btn_Send_B", 180, 228, 67, 25);
  ReplyButton = widgets::PictureButton(this, "Btn_sendMail_2", 180, 228, 67, 25);
  ReplyButton->OnClick = [this] { ReplyByMail(); };
  if (!g_read) g_read = this;
}

TReadNoticeForm::~TReadNoticeForm() { Forget(); }
void TReadNoticeForm::Forget() {
  if (g_read == this) g_read = nullptr;
}

TNoticeBoardForm* TReadNoticeForm::Board() const { return g_board; }

void TReadNoticeForm::Fill(const TNoticeText& text) {
  TitleEditor->SetText(text.Title);
  TextMemo->Clear(false);
  TextMemo->AddLine(text.Text);
  // Show compares this id with the local player's to choose the buttons, so Fill has to come
  // before Show.
  ReceivedAuthorId = text.AuthorId;
}

void TReadNoticeForm::Show() {
  TNoticeForm::Show();
  TitleEditor->ReadOnly = 1;
  TextMemo->ReadOnly = 1;
  TextMemo->SetBounds(25, 85, 380, 100);
  const int32_t me = static_cast<int32_t>(player::LocalPlayerId());
  const bool master = IsGameMasterPlayer(me);
  // Without the test for 0, a player with no id yet would count as the writer of a notice whose
  // author id is 0.
  const bool own = me != 0 && ReceivedAuthorId == me;
  // For player 7, a notice by 7 can be deleted but not answered; one by 9 can be answered, and
  // deleted only if MayDeleteOthers allows it. A game master may delete both and answer neither.
  const bool mayDelete = master || own || MayDeleteOthers();
  const bool mayReply = !master && !own;
  DeleteButton->Visible = mayDelete ? 1 : 0;
  DeleteGrey->Visible = mayDelete ? 0 : 1;
  ReplyButton->Visible = mayReply ? 1 : 0;
  ReplyGrey->Visible = mayReply ? 0 : 1;
  // OpenRow stored this name from the list row, because the text answer's own copy of the name is
  // skipped.
  MailName = AuthorName;
  ReplyIcon = actors::SpriteWorld().ItemIcon(kMailItem);
}

void TReadNoticeForm::DeleteNotice() {
  // The notice is named by the board's current selection, not by anything the reader holds.
  // Without a board nothing is sent, yet the window still closes. The row itself is not removed
  // from the list here.
  if (const TNoticeBoardForm* board = Board())
    net::SendNoteChoice({DeleteSub(), static_cast<uint32_t>(board->SelectedKey),
                         static_cast<uint32_t>(board->ServerPage), board->SelectedDate, Kind});
  Hide();
}

void TReadNoticeForm::ReplyByMail() {
  base::Service<seams::CommunityMail>().OpenSendMail(MailMode(), static_cast<uint32_t>(AuthorId), MailName);
}

// ---- TNoticeBoardForm

TNoticeBoardForm::TNoticeBoardForm(bool withWindow) {
  Name = "TNoticeBoardForm";
  Visible = 0;
  // A board without a window stops here with all its button pointers still nullptr, so shared
  // methods must test them before use.
  if (!withWindow) return;
  widgets::SetUpCentredForm(*this, {.Picture = "Notice", .W = kBoardW, .H = kBoardH});
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 636, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 283, 356, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  PrevButton = widgets::PictureButton(this, "Btn_PrePage_1", 200, 301, 67, 25);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Btn_NextPage_1", 380, 301, 67, 25);
  NextButton->OnClick = [this] { NextPage(); };
  AddNewButton = widgets::PictureButton(this, "Btn_AddNew_1", 200, 328, 67, 25);
  AddNewButton->OnClick = [this] { AddNew(); };
  RefreshButton = widgets::PictureButton(this, "Btn_UPdata_1", 290, 328, 67, 25);
  RefreshButton->OnClick = [this] { Refresh(); };
}

TNoticeBoardForm::TNoticeBoardForm() : TNoticeBoardForm(true) {
  // Registration sits in this constructor and not in the one it delegates to, so a derived board
  // built through the other never takes the public pointer.
  if (!g_board) g_board = this;
}

TNoticeBoardForm::~TNoticeBoardForm() {
  if (g_board == this) g_board = nullptr;
}

TReadNoticeForm* TNoticeBoardForm::Reader() const { return g_read; }

void TNoticeBoardForm::ClearRows() {
  // The two arrays count differently: Rows leaves index 0 unused, while Keys starts at 0. Row 3 is
  // Rows[3] and Keys[2].
  Rows.fill({});
  Keys.fill(0);
}

void TNoticeBoardForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Emptied before asking, so that the rows of the last visit do not show while the answer is on
  // its way.
  ClearRows();
  CurrentPage = 1;
  // The button is missing on a board built without its window. Game masters do not get it.
  if (AddNewButton) AddNewButton->Visible = IsGameMasterPlayer(static_cast<int32_t>(player::LocalPlayerId())) ? 0 : 1;
  AskPage();
}

void TNoticeBoardForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  if (g_send && g_send->Visible) g_send->Hide();
  if (g_read && g_read->Visible) g_read->Hide();
  base::Service<seams::CommunityMail>().HideSendMail();
}

// Sends whatever CurrentPage holds, so callers set the page first.
void TNoticeBoardForm::AskPage() { net::SendBoardPage({PageSub(), CurrentPage, Kind}); }

void TNoticeBoardForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  // The highlight is drawn before the texts so that it lies beneath them.
  if (HoveredRow > 0) HoverRow(at.X, at.Y);
  for (int32_t row = 1; row <= kRows; ++row) {
    const TNoticeRow& r = Rows[static_cast<size_t>(row)];
    // The text starts 4 pixels below the top of the row that RowAt tests: row 3 is drawn at 98 +
    // 40 = 138 and its area begins at 134.
    const int32_t y = at.Y + 98 + kRowPitch * (row - 1);
    White(at.X + 25, y, r.Title);
    White(at.X + 277, y, r.AuthorName);
    if (r.Date != 0) White(at.X + 398, y, base::ShortDateTimeText(r.Date));
  }
  // PageCount is 0 until RevPageInfo has run, and no page line is drawn until then.
  if (PageCount != 0) White(at.X + 304, at.Y + 303, std::to_string(ServerPage) + " / " + std::to_string(PageCount));
}

void TNoticeBoardForm::FramePass(widgets::TQo_HInputDevice& Device) {
  const TPoint pointer = Device.GetMousePos();
  // This only clears a highlight the pointer has left, for instance by going off the window;
  // setting one is left to MouseMove.
  if (RowAt(pointer.X, pointer.Y, 23) != HoveredRow) HoveredRow = 0;
  widgets::TQo_FixedForm::FramePass(Device);
}

void TNoticeBoardForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseMove(Shift, AX, AY);
  HoveredRow = RowAt(AX, AY, 23);
}

int32_t TNoticeBoardForm::RowAt(int32_t x, int32_t y, int32_t left) const {
  const TPoint at = GetScreenPos();
  for (int32_t row = 1; row <= kRows; ++row) {
    const int32_t top = at.Y + 94 + kRowPitch * (row - 1);
    // The far edges are excluded, so neighbouring rows touch without overlapping. Row 1 covers 94
    // to 113 below the form's top and row 2 starts at 114. The left argument shifts the whole 620
    // pixel span: hovering uses 23, a click 15.
    if (x >= at.X + left && x < at.X + left + 620 && y >= top && y < top + kRowPitch) return row;
  }
  return 0;
}

void TNoticeBoardForm::HoverRow(int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Needs a usable drawing surface, and a HoveredRow of at least 1, which Paint checks before
  // calling.
  if (!db || !db->DXDraw.Usable()) return;
  const media::TDrawTarget& t = db->DXDraw;
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, x + 23, y + 94 + kRowPitch * (HoveredRow - 1), 620,
                         kRowPitch, media::MakeARGB(80, 158, 250, 254), false);
}

void TNoticeBoardForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const int32_t row = RowAt(AX, AY, 15);
  if (row == 0) return;
  // The old notice has to go before the selection changes, because its delete button would
  // otherwise name the newly clicked row.
  if (TReadNoticeForm* reader = Reader(); reader && reader->Visible) reader->Hide();
  SelectedKey = Keys[static_cast<size_t>(row - 1)];
  SelectedDate = Rows[static_cast<size_t>(row)].Date;
  OpenRow(row);
}

void TNoticeBoardForm::OpenRow(int32_t row) {
  // The range is tested before the row is indexed. An empty author name marks an unfilled row, for
  // which nothing is asked.
  if (row < 1 || row > kRows || Rows[static_cast<size_t>(row)].AuthorName.empty()) return;
  SelectedRow = row;
  TReadNoticeForm* reader = Reader();
  if (reader) {
    reader->AuthorId = Rows[static_cast<size_t>(row)].AuthorId;
    reader->AuthorName = Rows[static_cast<size_t>(row)].AuthorName;
    if (reader->Visible) reader->Hide();
  }
  // The text request is numbered one above the page request: 3 for the public board, where PageSub
  // is 2. SelectedKey and SelectedDate must already be set by the caller.
  net::SendNoteChoice({static_cast<uint8_t>(PageSub() + 1), static_cast<uint32_t>(SelectedKey),
                       static_cast<uint32_t>(ServerPage), SelectedDate, Kind});
}

void TNoticeBoardForm::RevNoticeText(const net::BodyReader& body) {
  // Parsed before any window is touched, so a cut body throws with the reader unchanged.
  const TNoticeText text = ReadNoticeText(body);
  TReadNoticeForm* reader = Reader();
  if (!reader) return;
  reader->Fill(text);
  // The reader sends this kind with a delete, so it has to match the board the notice came from.
  reader->Kind = Kind;
  reader->Show();
}

void TNoticeBoardForm::RevNoticeList(const net::BodyReader& body) {
  ClearRows();
  size_t pos = 2;
  for (int32_t row = 1; row <= kRows && pos < body.Size(); ++row) {
    // A name length of 0 ends the list early, and so does the end of the body. The rows after it
    // stay empty.
    if (body.U32(pos) == 0) break;
    TNoticeRow r;
    r.AuthorName = base::CutForWire(LongText(body, pos), static_cast<int>(kNoticeNameBytes));
    r.Title = base::CutForWire(LongText(body, pos), static_cast<int>(kNoticeTitleBytes));
    // A fixed tail of 16 bytes follows the two texts: the date in 8, the author id in 4 and the
    // key in 4.
    r.Date = body.Double(pos);
    r.AuthorId = body.I32(pos + 8);
    Keys[static_cast<size_t>(row - 1)] = body.I32(pos + 12);
    pos += 16;
    // The row is stored last, so a fault in one of its texts leaves it blank instead of half
    // filled.
    Rows[static_cast<size_t>(row)] = r;
  }
}

void TNoticeBoardForm::RevPageInfo(int32_t count, int32_t page) {
  const int32_t per = RowsPerPage();
  // Rounds up: at 10 a page, 23 notices give 2 + 1 = 3 pages and 20 give 2. An empty board still
  // counts as one page.
  PageCount = count <= 0 ? 1 : count / per + (count % per != 0 ? 1 : 0);
  ServerPage = page;
  // The server's page becomes the base for the next step forward or back.
  CurrentPage = static_cast<uint8_t>(page);
}

void TNoticeBoardForm::PageRefused() {
  // PrevPage and NextPage saved this page before sending their request, so it is the one to fall
  // back to.
  CurrentPage = PreviousPage;
  ServerPage = PreviousPage;
}

void TNoticeBoardForm::PrevPage() {
  PreviousPage = CurrentPage;
  // The subtraction is done in int, so page 1 gives 0 and is raised to 1 again; the first page is
  // then simply asked for anew.
  CurrentPage = static_cast<uint8_t>(std::max(1, CurrentPage - 1));
  AskPage();
}

void TNoticeBoardForm::NextPage() {
  if (CurrentPage >= PageCount) return Notice("已經到最後一頁", 1300);
  PreviousPage = CurrentPage;
  // Two limits apply: the page count above and LastPage here. On page 25 of 30 the public board
  // asks for page 25 again.
  CurrentPage = static_cast<uint8_t>(std::min<int32_t>(LastPage(), CurrentPage + 1));
  AskPage();
}

void TNoticeBoardForm::Refresh() {
  ClearRows();
  CurrentPage = 1;
  // Set without waiting for the answer, so the page line already reads 1.
  ServerPage = 1;
  AskPage();
}

void TNoticeBoardForm::AddNew() {
  const player::TPlayer* me = player::LocalPlayer();
  // A missing local player gets the same message as one whose level is under ten.
  if (!me || me->GetAttr(40) < 10) return Notice("等級未滿十級不可留言", 1300);
  // This only asks; the post window is not opened here.
  net::SendBoardKind(5, Kind);
}

widgets::TQo_GrBasic* NoticeWindowMemo() {
  // The form lives on after it is hidden, so the pointer alone does not show that its memo is in
  // use.
  if (g_send && g_send->Visible) return g_send->TextMemo;
  return nullptr;
}

}  // namespace chat
