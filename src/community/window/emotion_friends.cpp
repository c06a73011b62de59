// The community window's friend tab: five friends to a page with their
// presence, mail and ticks, and the player's own online state.
#include <algorithm>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/messages/message_persons.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/window/emotion_form.h"
#include "community/window/emotion_parts.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

// Stands in for the service row's own id: when record 0's id is not in the world-player cache,
// FillRow takes the state of player 101 instead.
constexpr uint32_t kServiceRowId = 101;
constexpr int32_t kRowPitch = 65;
// The unread blink is counted in refreshes and not in time, so its speed follows how often the
// rows are refreshed.
constexpr int32_t kBlinkRefreshes = 5;
constexpr int32_t kPageTextY = 481, kPageSeparatorX = 62;

using widgets::Notice;

}  // namespace

// States 0, 1 and 2 have their own pictures. Whatever else comes in, kStateOffline (3) included,
// gets the offline one, so an unexpected byte never yields a missing picture name.
const char* StatePicture(int32_t state) {
  switch (state) {
    case 0:
      return "Icon_online_1";
    case 1:
      return "Icon_Busy_1";
    case 2:
      return "Icon_inline_1";
    default:
      return "icon_offline_1";
  }
}

// An editor used as a label: it never takes the keyboard, and a press on it
// is the window's.
widgets::TQo_Editor* RowLabel(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* label = new widgets::TQo_Editor(parent);
  label->SetPicture("", x, y, w, h, 0, 0, 0, 0, 0);
  label->Color = 0xFFFFFF;
  label->ReadOnly = 1;
  return label;
}

widgets::TQo_FixedButton* RowIcon(widgets::TQo_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                                  int32_t w, int32_t h) {
  return widgets::PictureButton(parent, picture, x, y, w, h);
}

// Changes the picture only: the icon's own position and size are passed back in, so rows can be
// refreshed without knowing the layout.
void SetIconPicture(widgets::TQo_FixedButton& icon, const std::string& picture) {
  icon.SetPicture(picture, icon.X, icon.Y, icon.W, icon.H, 0, 0, 0, 0, 0);
}

// A player missing from the cache counts as offline, so callers need no separate test for an
// unknown id.
int32_t CachedState(uint32_t id) {
  if (const actors::TWorldPlayer* p = actors::CachedPlayer(id)) return p->StateByte;
  return kStateOffline;
}

// Decides where presence comes from. On a shared server the states the server sent are shown
// (FriendStates, MemberState); otherwise the world-player cache is asked.
bool SharedServer() { return base::Service<seams::RoadShell>().KeptLoginGate().Flag == 1; }

namespace {
constexpr int32_t kDigitStripRows = 11;
}  // namespace

// Without the database or the picture pic_ stays negative and no sizes are read. Callers test
// Usable() before they lay out a number.
TDigitStrip::TDigitStrip() : db_(widgets::PictureDatabase()) {
  pic_ = db_ ? db_->GetPicIndex("Num_MainInfo") : -1;
  if (pic_ < 0) return;
  width_ = db_->GetPicWidth(pic_);
  // The glyphs stand one below the other at equal height. A picture 132 high gives 12 per glyph,
  // so the digit 3 is cut from y 36 to 48.
  height_ = db_->GetPicHeight(pic_) / kDigitStripRows;
}

void TDigitStrip::Glyph(int32_t g, int32_t x, int32_t y) const {
  if (Usable()) db_->DrawClipped(pic_, x, y, TRect{0, g * height_, width_, (g + 1) * height_}, 1, 0);
}

// Takes decimal digits only, since each character's distance from '0' is used as the glyph row.
// The returned x lies right behind the last glyph, where the caller can go on with the separator.
int32_t TDigitStrip::Digits(const std::string& digits, int32_t x, int32_t y) const {
  for (char c : digits) {
    Glyph(c - '0', x, y);
    x += width_;
  }
  return x;
}

// Builds the tab once. Rows count from 1, so entry 0 of Rows keeps its null pointers and must not
// be touched. The picture names given here are only the starting ones; FillRow and the tick
// handlers swap them later.
void TQo_EmotiomForm::CreateFriendPage() {
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    TFriendRow& row = Rows[static_cast<size_t>(r)];
    row.Element = RowIcon(this, "", 260, 89 + kRowPitch * r, 30, 30);
    row.Name = RowLabel(this, 90, 78 + 64 * r, 90, 40);
    row.Line1 = RowLabel(this, 129, 110 + kRowPitch * r, 130, 10);
    row.Line2 = RowLabel(this, 129, 129 + kRowPitch * r, 130, 10);
    row.State = RowIcon(this, "", 258, 122 + 64 * r, 32, 16);
    row.Mail = RowIcon(this, "icon_mail_1", 296, 90 + kRowPitch * r, 20, 15);
    // The tag carries the row number to the shared handler, which turns it into a record by the
    // page shown at the time of the click.
    row.Mail->Tag = r;
    row.Mail->OnClickTag = [this](int32_t n) { OpenRowMail(n); };
    // Lies on the same square as the mail icon and has no click handler. It is what remains of the
    // mail column in a row without a friend.
    row.GreyMail = RowIcon(this, "icon_mailGary_1", 296, 90 + kRowPitch * r, 20, 15);
    row.Tick = RowIcon(this, "btn_UnCheck_1", 298, 124 + kRowPitch * r, 16, 16);
    row.Tick->Tag = r;
    row.Tick->OnClickTag = [this](int32_t n) { ToggleRowCheck(n); };
    row.Portrait = std::make_unique<actors::THuman>(-2);
  }
  PagePrev = RowIcon(this, "Btn_ArrowL_1", 24, 473, 17, 27);
  PagePrev->OnClick = [this] { FriendPagePrev(); };
  PageNext = RowIcon(this, "Btn_ArrowR_1", 98, 473, 17, 27);
  PageNext->OnClick = [this] { FriendPageNext(); };
  MailTicked = RowIcon(this, "btn_sendmail_3", 135, 473, 88, 25);
  MailTicked->OnClick = [this] { MailTickedFriends(); };
  DeleteTicked = RowIcon(this, "btn_delFriend_1", 233, 473, 88, 25);
  DeleteTicked->OnClick = [this] { AskDeleteTicked(); };
  // The two boxes work as a pair: online starts checked, and SetOnline and SetBusy each set both
  // pictures, so one of them is checked at a time.
  OnlineBox = RowIcon(this, "btn_Check_1", 133, 124, 16, 16);
  OnlineBox->OnClick = [this] { SetOnline(); };
  BusyBox = RowIcon(this, "btn_UnCheck_1", 188, 124, 16, 16);
  BusyBox->OnClick = [this] { SetBusy(); };
}

void TQo_EmotiomForm::RefreshFriendPage() { RefreshFriendRows(); }

// Puts the rows into the state of a row without a friend. FillRow then turns on what a record
// needs, so rows behind the last friend need no handling of their own.
void TQo_EmotiomForm::ClearRows() {
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    TFriendRow& row = Rows[static_cast<size_t>(r)];
    SetIconPicture(*row.Element, "");
    SetIconPicture(*row.State, "");
    row.Name->Visible = row.Line1->Visible = row.Line2->Visible = 0;
    row.Tick->Visible = row.Mail->Visible = 0;
    row.GreyMail->Visible = 1;
  }
}

void TQo_EmotiomForm::RefreshFriendRows() {
  // Every fifth refresh flips the phase between 0 and 1. Page turns refresh as well and count too.
  if (++FlashCount >= kBlinkRefreshes) {
    FlashCount = 0;
    BlinkPhase ^= 1;
  }
  ClearRows();
  const TFriendTable& table = ShownFriends();
  // The count is bounded before it is used as an index, because records 0..count are read below.
  const int32_t count = std::clamp(table.FriendCount, 0, kMaxFriends);
  // Record 0 takes a row too, so count + 1 records are shown: 4 friends fill one page, a fifth
  // opens the second.
  FriendPageCount = count / kFriendRows + 1;
  // A list that shrank under a later page shows its last page.
  FriendPage = std::clamp(FriendPage, 1, FriendPageCount);
  const int32_t first = (FriendPage - 1) * kFriendRows;
  // The last page ends at the last friend. With 12 friends there are three pages: page 2 holds
  // records 5..9, page 3 holds 10..12 in rows 1..3.
  const int32_t last = FriendPage < FriendPageCount ? FriendPage * kFriendRows - 1 : count;
  for (int32_t t = first; t <= last; ++t) FillRow(t - first + 1, t);
  // The digits are painted straight to the screen, while the row widgets may also be refreshed
  // with the window hidden.
  if (Visible) DrawPageNumber();
}

// Expects r in 1..5 and t within the table. Record 0 is the service row: it has no tick box, so it
// cannot be picked for group mail or deletion.
void TQo_EmotiomForm::FillRow(int32_t r, int32_t t) {
  const RecFriend& entry = ShownFriends().Entries[static_cast<size_t>(t)];
  TFriendRow& row = Rows[static_cast<size_t>(r)];
  row.Mail->Visible = 1;
  row.Tick->Visible = t != 0 ? 1 : 0;
  row.Line1->SetText(entry.ProfileText.Get());
  row.Line2->SetText(entry.SecondText.Get());
  row.Line1->Visible = row.Line2->Visible = 1;
  int32_t state = kStateOffline;
  if (t == 0) {
    state = actors::CachedPlayer(entry.Id) ? CachedState(entry.Id) : CachedState(kServiceRowId);
  } else {
    state = SharedServer() ? FriendStates[static_cast<size_t>(t)] : CachedState(entry.Id);
  }
  // Kept for WhisperRow, which refuses a row whose state was offline at the last refresh.
  RowState[static_cast<size_t>(r)] = state;
  SetIconPicture(*row.State, StatePicture(state));
  actors::THuman& figure = *row.Portrait;
  figure.Id = static_cast<int32_t>(entry.Id);
  figure.Name = entry.Name.Get();
  figure.BodyKind = entry.BodyKind;
  figure.LookNo = entry.Look;
  // The row's figure is reused for each friend it shows, so the whole pattern is reset before the
  // two look codes are unpacked into it from places 1 and 5.
  figure.LookPattern.fill(4);
  actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(entry.LookCode1), 1, 255);
  actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(entry.LookCode2), 5, 255);
  const TPoint at = GetScreenPos();
  figure.ScreenX = at.X + 50;
  // Set again at each refresh, because portrait and level are placed in screen coordinates and the
  // window may have moved.
  figure.ScreenY = at.Y + 179 + kRowPitch * (r - 1);
  // Only body kinds 3 and 4 are drawn, and nothing is drawn for a hidden window. The figure's
  // fields are filled either way.
  if (Visible && (figure.BodyKind == 3 || figure.BodyKind == 4)) actors::DrawListFigure(figure);
  if (entry.Element <= 4) SetIconPicture(*row.Element, "Icon_Element_" + std::to_string(entry.Element) + "_1");
  row.Element->Visible = 1;
  row.Name->SetText(figure.Name);
  row.Name->Visible = 1;
  if (Visible) base::Service<seams::Hud>().DrawLevel(entry.Level, at.X + 190, at.Y + 156 + kRowPitch * (r - 1));
  // With unread letters the envelope turns grey in blink phase 1 and normal in phase 0; without
  // them it stays normal.
  SetIconPicture(*row.Mail, entry.HasUnread && BlinkPhase == 1 ? "icon_mailGary_1" : "icon_mail_1");
}

void TQo_EmotiomForm::DrawPageNumber() {
  const TDigitStrip strip;
  if (!strip.Usable()) return;
  const TPoint at = GetScreenPos();
  const std::string page = std::to_string(FriendPage);
  // The page number ends at the separator and the page count begins behind it. With glyphs 8 wide,
  // page 12 starts at 62 - 16 = 46, the separator stands at 62 and the count at 70.
  strip.Digits(page, at.X + kPageSeparatorX - strip.GlyphWidth() * static_cast<int32_t>(page.size()),
               at.Y + kPageTextY);
  strip.Glyph(TDigitStrip::kSeparator, at.X + kPageSeparatorX, at.Y + kPageTextY);
  strip.Digits(std::to_string(FriendPageCount), at.X + kPageSeparatorX + strip.GlyphWidth(), at.Y + kPageTextY);
}

// Only the boxes and RowTicked change; the records' MailPick and CheckedFriends are left as they
// are.
void TQo_EmotiomForm::ClearRowTicks() {
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    SetIconPicture(*Rows[static_cast<size_t>(r)].Tick, "btn_UnCheck_1");
    RowTicked[static_cast<size_t>(r)] = 0;
  }
}

void TQo_EmotiomForm::FriendPagePrev() {
  if (FriendPage > 1) --FriendPage;
  // RowTicked belongs to rows and not to friends. Without this reload the boxes would still show
  // the page just left, and a click would flip the wrong mark.
  TicksFromRecords();
}

void TQo_EmotiomForm::FriendPageNext() {
  if (FriendPage + 1 <= FriendPageCount) ++FriendPage;
  TicksFromRecords();
}

// The page's tick boxes follow the records' marks.
void TQo_EmotiomForm::TicksFromRecords() {
  const TFriendTable& table = ShownFriends();
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    // Page and row give the record: page 2, row 1 is record 5. On the last page this can run past
    // the table, hence the bound below.
    const int32_t k = (FriendPage - 1) * kFriendRows + r - 1;
    const uint8_t ticked = k <= kMaxFriends ? table.Entries[static_cast<size_t>(k)].MailPick : 0;
    RowTicked[static_cast<size_t>(r)] = ticked;
    SetIconPicture(*Rows[static_cast<size_t>(r)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  }
  RefreshFriendPage();
}

void TQo_EmotiomForm::ToggleRowCheck(int32_t r) {
  if (r < 1 || r > kFriendRows) return;
  const int32_t k = (FriendPage - 1) * kFriendRows + r - 1;
  // Refuses the service row (record 0) and rows behind the last friend.
  if (k < 1 || k > ShownFriends().FriendCount) return;
  uint8_t& ticked = RowTicked[static_cast<size_t>(r)];
  ticked ^= 1;
  SetIconPicture(*Rows[static_cast<size_t>(r)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  // Counts the ticks of all pages together. Box, record mark and count change in one step here,
  // because the mail and delete buttons go by the count and the deletion by the marks.
  CheckedFriends += ticked ? 1 : -1;
  ShownFriends().Entries[static_cast<size_t>(k)].MailPick = ticked;
}

// Shows the friend's waiting letters if there are any, else opens an empty letter to the friend.
// The service row is allowed here, unlike in ToggleRowCheck.
void TQo_EmotiomForm::OpenRowMail(int32_t r) {
  if (r < 1 || r > kFriendRows) return;
  const int32_t k = (FriendPage - 1) * kFriendRows + r - 1;
  TFriendTable& table = ShownFriends();
  if (k < 0 || k > table.FriendCount) return;
  RecFriend& entry = table.Entries[static_cast<size_t>(k)];
  // The list window turns to its friends tab with the tab's own buttons, so
  // its mail and delete buttons are not left at the organisation rows.
  if (TQD_ICQList* list = IcqList()) list->SelectTab(0);
  SetIconPicture(*Rows[static_cast<size_t>(r)].Tick, "btn_UnCheck_1");
  // Must come before the flag is cleared, or the count would keep a tick that is gone.
  if (RowTicked[static_cast<size_t>(r)]) --CheckedFriends;
  RowTicked[static_cast<size_t>(r)] = 0;
  entry.MailPick = 0;
  TQo_ReadMailForm* reader = ReadMailForm(0);
  // Whether the friend has letters waiting is asked before the reader takes
  // one: a single letter shown must keep the reader open.
  if (reader) {
    // Hidden first so that the Visible test below speaks of this friend alone; a reader still open
    // for someone else would keep the writer from opening.
    reader->Hide();
    if (reader->HeldFrom(entry.Id)) reader->OpenFor(entry.Id);
  }
  if (!reader || !reader->Visible)
    if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(0, entry.Id, {});
}

void TQo_EmotiomForm::WhisperRow(int32_t row) {
  // Rows count from 0 here, unlike in the other row methods, which is why RowState is read at row
  // + 1.
  if (row < 0 || row >= kFriendRows) return;
  const int32_t k = (FriendPage - 1) * kFriendRows + row;
  const TFriendTable& table = ShownFriends();
  // A square past the last friend shows nobody.
  if (k < 0 || k > table.FriendCount) return;
  const uint32_t id = table.Entries[static_cast<size_t>(k)].Id;
  const int32_t kind = gamedb::StaffKindOf(static_cast<int32_t>(id));
  // Offline friends and staff ids of kinds 105 to 107 cannot be made the whisper target.
  if (RowState[static_cast<size_t>(row + 1)] == kStateOffline || (kind >= 105 && kind <= 107)) return;
  chat::SetWhisperTarget(id);
}

void TQo_EmotiomForm::MailTickedFriends() {
  if (CheckedFriends == 0) return Notice("請先勾選好友，才可以寄信", 1200);
  if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(2, 0, {});
}

void TQo_EmotiomForm::AskDeleteTicked() {
  if (CheckedFriends == 0) return Notice("請先勾選好友，才可以刪除", 1200);
  TFriendTable& table = ShownFriends();
  // With several ticks the marks stay until the answer, because DeleteTickedFriends reads them. A
  // single tick is handled below by remembering the id.
  if (CheckedFriends >= 2) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("您確定要刪除這些好友嗎？"), [this] { DeleteTickedFriends(); }, [] {});
    return;
  }
  for (int32_t i = 1; i <= table.FriendCount && i <= kMaxFriends; ++i) {
    RecFriend& entry = table.Entries[static_cast<size_t>(i)];
    if (!entry.MailPick) continue;
    // The question's callback takes no id: SendDeleteFriend reads it from the list window when the
    // player agrees.
    if (TQD_ICQList* list = IcqList()) list->DeleteId = entry.Id;
    widgets::TalkBoxes().AskWithSpeaker(
        FriendSpeaker(entry), base::Big5Text("你確定要刪除此好友?") + entry.Name.Get(), [this] { SendDeleteFriend(); },
        [] {}, 1, 1);
    // The tick is used up by asking, whichever way the player answers.
    --CheckedFriends;
    entry.MailPick = 0;
    break;
  }
  ClearRowTicks();
}

void TQo_EmotiomForm::DeleteTickedFriends() {
  TFriendTable& table = ShownFriends();
  for (int32_t i = 1; i <= table.FriendCount && i <= kMaxFriends; ++i) {
    if (!table.Entries[static_cast<size_t>(i)].MailPick) continue;
    // Must be set before each request, since SendDeleteFriend sends whatever id is stored here.
    if (TQD_ICQList* list = IcqList()) list->DeleteId = table.Entries[static_cast<size_t>(i)].Id;
    SendDeleteFriend();
    --CheckedFriends;
  }
  ClearRowTicks();
}

void TQo_EmotiomForm::SendDeleteFriend() {
  const TQD_ICQList* list = IcqList();
  // Nothing is sent without the list window or with id 0.
  if (list && list->DeleteId != 0) net::SendFriendId(4, list->DeleteId);
}

void TQo_EmotiomForm::SetOnline() {
  SetIconPicture(*OnlineBox, "btn_Check_1");
  SetIconPicture(*BusyBox, "btn_UnCheck_1");
  SetOwnState(1);
}

void TQo_EmotiomForm::SetBusy() {
  SetIconPicture(*OnlineBox, "btn_UnCheck_1");
  SetIconPicture(*BusyBox, "btn_Check_1");
  SetOwnState(2);
}

// Takes 1..4 and stores 0..3, the numbering of StatePicture: SetOnline's 1 becomes 0, SetBusy's 2
// becomes 1. The player, the list window and the server are all given the same value.
void TQo_EmotiomForm::SetOwnState(int32_t n) {
  if (n < 1 || n > 4) return;
  const auto state = static_cast<uint8_t>(n - 1);
  if (player::TPlayer* me = player::LocalPlayer()) me->OnlineState = state;
  if (TQD_ICQList* list = IcqList()) list->OnlineState = state;
  net::SendFriendStatus(state);
}

}  // namespace community
