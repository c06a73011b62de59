/*
 * Shows a read-only announcement and a paged message board, and turns the server's messages about
 * the board into list rows. A user's post or removal is checked, marked in PendingRequest and
 * sent; the rows change only when the Rev handlers receive the result. Text, writer, time and
 * figure of an entry sit in parallel lists inside List, so one index must mean the same entry in
 * all of them. Code that moves TopIndex or changes the rows must bring CurrentPage and PageCount
 * along, through UpdatePages or, in the paging methods, by hand.
 */
#include "chat/leave_word.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/date_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/community/bulletin_messages.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events_item_windows.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace chat {
namespace {

// The first window built takes this slot and holds it until destroyed; another built meanwhile is
// not registered, and destroying that one leaves the slot alone. g_leave works the same way.
TVH_AnnounceForm* g_announce = nullptr;
TVH_LeaveWordForm* g_leave = nullptr;

constexpr uint32_t kUnknownLook = 444444444;

using widgets::Notice;

// The script waiting for the window goes on.
void ContinueScript() { base::Service<seams::EventsItemWindows>().ContinueScript(); }

// Empty while there is no local player; IsMine relies on that to claim no row then.
std::string OwnName() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->Name : std::string();
}

// Writes the value low byte first into four bytes from at, whatever the machine's byte order:
// 444444444 (hex 1A7DAF1C) becomes 1C AF 7D 1A. A record holds one such number at offset 2 and
// another at offset 6.
void PutLook(widgets::TLookRecord& look, uint32_t value, size_t at) {
  for (size_t i = 0; i < 4; ++i) look[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Needs at least 15 readable digits. Entries 0 to 8 form the first number; the second has only six
// of its own, 9 to 14, so its last three places repeat 9 to 11. The six entries 1 2 3 4 5 6 give
// 123456123.
widgets::TLookRecord LookOf(uint8_t a, uint8_t b, const uint8_t* digits) {
  widgets::TLookRecord look{};
  look[0] = a;
  look[1] = b;
  const uint8_t second[9] = {digits[9],  digits[10], digits[11], digits[12], digits[13],
                             digits[14], digits[9],  digits[10], digits[11]};
  PutLook(look, LookNumber(digits), 2);
  PutLook(look, LookNumber(second), 6);
  return look;
}

// A fault while reading a body is written with the handler's marker.
template <class F>
void LeaveWordGuarded(const char* procedure, F&& work) {
  // After a caught exception the caller goes on behind the guarded call, so whatever must happen
  // even for a bad body, such as clearing PendingRequest, belongs there and not inside work.
  try {
    work();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string(e.what()) + " In <procedure TVH_LeaveWordForm." + procedure + ">");
  }
}

}  // namespace

uint32_t LookNumber(const uint8_t* digits) {
  uint32_t value = 0;
  // An entry of 12 counts as 2, so the largest result is 999999999, which fits in 32 bits.
  for (int i = 0; i < 9; ++i) value = value * 10 + digits[i] % 10;
  return value;
}

// The local player is tried first, so own entries carry me->Name, the name IsMine later compares
// with. Id 0 is never taken for the local player.
TWriterLook WriterLookOf(uint32_t writerId) {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && writerId != 0 && static_cast<uint32_t>(me->Id) == writerId)
    return {me->Name, LookOf(me->BodyKind, static_cast<uint8_t>(me->LookNo), me->LookPattern.data())};
  const actors::TWHumManage* known = actors::WHumManage();
  const actors::TWorldPlayer* other = known ? known->FindPlayer(static_cast<int32_t>(writerId)) : nullptr;
  if (other) return {other->Name, LookOf(other->BodyKind, other->LookNo, other->LookPattern.data())};
  TWriterLook unknown{base::Big5Text("佚名"), {}};
  PutLook(unknown.Look, kUnknownLook, 2);
  PutLook(unknown.Look, kUnknownLook, 6);
  return unknown;
}

TVH_AnnounceForm* AnnounceForm() { return g_announce; }
TVH_LeaveWordForm* LeaveWordForm() { return g_leave; }
bool BoardWindowShown() { return (g_announce && g_announce->Visible) || (g_leave && g_leave->Visible); }

// ---- TVH_AnnounceForm

TVH_AnnounceForm::TVH_AnnounceForm() {
  Name = "TVH_AnnounceForm";
  constexpr int32_t kW = 294, kH = 303;
  widgets::SetUpCentredForm(*this, {.Picture = "form_module", .W = kW, .H = kH, .SrcW = 200, .SrcH = 180});
  SetBorders(85, 65, 60, 20);
  Panel = new widgets::TQo_panel(this);
  Panel->SetPicture("panel10", 22, 42, 244, 217, 1, 0, 0, 50, 50);
  Panel->SetBorders(7, 7, 7, 7);
  Panel->HoverHighlight = 0;
  Memo = new widgets::TQo_Memo(Panel);
  // Kept inside the panel and clear of the rail, so no line wraps under it.
  Memo->SetBounds(6, 4, 240 - 20, 217 - 8);
  Memo->Color = kWhite;
  Memo->ReadOnly = 1;
  ScrollBar = new widgets::TQo_ScrollButton(Panel);
  ScrollBar->SetPicture("rail_H3", 244 - 20, 0, 20, 217, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 30);
  ScrollBar->SetVertical(1);
  Memo->SetScrollBar(ScrollBar);
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 271, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kW - 70) / 2, kH - 12 - 25, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { CloseClick(); };
  if (!g_announce) g_announce = this;
}

TVH_AnnounceForm::~TVH_AnnounceForm() {
  if (g_announce == this) g_announce = nullptr;
}

// Text has to be set before the window is shown; a later change appears only after another
// ShowText.
void TVH_AnnounceForm::Show() {
  widgets::TQo_Form::Show();
  ShowText();
}

void TVH_AnnounceForm::ShowText() {
  ScrollBar->SetPosition(0);
  Memo->Clear(false);
  Memo->AddLine(Text);
}

void TVH_AnnounceForm::CloseClick() {
  ContinueScript();
  Hide();
}

// ---- TVH_LeaveWordForm

TVH_LeaveWordForm::TVH_LeaveWordForm() {
  Name = "TVH_LeaveWordForm";
  constexpr int32_t kW = 389, kH = 471;
  widgets::SetUpCentredForm(*this, {.Picture = "form_module", .W = kW, .H = kH, .SrcW = 200, .SrcH = 180});
  SetBorders(85, 65, 60, 20);
  List = new widgets::TVH_RoleImgList(this);
  List->SetBounds(18, 42, 337, 300);
  // Five rows of 60 fill the list's height of 300, which is the page size kPageRows stands for;
  // change them together.
  List->SetRowHeight(60);
  List->SetIconRowHeight(60);
  List->Color = kWhite;
  // Beside the figure: the writer and the time on the row's first line, the
  // message under them.
  List->TextX = 56;
  List->TextVAlign = 3;
  List->SecondVAlign = 1;
  List->ThirdX = 125;
  List->SecondColour = 0x1594FF;
  List->ThirdColour = 0x008000;
  List->OnClickItem = [this](int32_t index) { PickWord(index); };
  List->OnDblClickItem = [this](int32_t index) { WhisperToWriter(index); };

  MessageEditor = new widgets::TQo_Editor(this);
  MessageEditor->SetPicture("editorBG", 27, 343, 260, 22, 1, 0, 0, 50, 20);
  MessageEditor->SetBorders(5, 5, 5, 5);
  MessageEditor->Color = kWhite;
  MessageEditor->SetMaxLength(static_cast<int32_t>(kTextBytes));
  // The editor starts with a ready message, so Enter or the OK button posts it unless the player
  // edits it.
  MessageEditor->SetText(base::Big5Text("到此一遊"));
  MessageEditor->OnEnter = [this] { LeaveWord(); };
  SearchEditor = new widgets::TQo_Editor(this);
  SearchEditor->SetPicture("editorBG", 132, 375, 120, 22, 1, 0, 0, 50, 20);
  SearchEditor->SetBorders(5, 5, 5, 5);
  SearchEditor->Color = kWhite;
  SearchEditor->SetMaxLength(14);

  SeekButton = widgets::PictureButton(this, "btn_SeekName", 132 - 75, 375 - 3, 70, 25);
  SeekButton->OnClick = [this] { DoForwardFind(); };
  OkButton = widgets::PictureButton(this, "btn_ok_1", 27 + 260 + 4, 343 - 2, 70, 25);
  OkButton->OnClick = [this] { LeaveWord(); };
  ClearButton = widgets::PictureButton(this, "btn_clear", 27 + 260 + 4, 343 - 2 + 25 + 7, 70, 25);
  ClearButton->OnClick = [this] { ClearOwnWord(); };
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 366, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kW - 70) / 2, kH - 12 - 25, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { CloseClick(); };
  // The arrows are placed from the close button, so it must exist first: with its corner at 159,
  // 434 they land at 123, 404 and 235, 404.
  const int32_t arrowY = CloseButton->Y - 30;
  PrevButton = widgets::PictureButton(this, "Arrow_L2", CloseButton->X - 36, arrowY, 27, 19);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Arrow_R2", CloseButton->X + 70 + 6, arrowY, 27, 19);
  NextButton->OnClick = [this] { NextPage(); };
  if (!g_leave) g_leave = this;
}

TVH_LeaveWordForm::~TVH_LeaveWordForm() {
  if (g_leave == this) g_leave = nullptr;
}

// The result refers into List->SecondTexts or to a shared empty string, so don't keep it across a
// change of the rows. An index outside the list, such as -1, gives the empty string.
const std::string& TVH_LeaveWordForm::WriterOf(int32_t index) const {
  static const std::string none;
  return index >= 0 && static_cast<size_t>(index) < List->SecondTexts.size()
             ? List->SecondTexts[static_cast<size_t>(index)]
             : none;
}

// Ownership goes by name. The test for an empty own name matters because WriterOf answers a bad
// index with an empty string, which would otherwise match.
bool TVH_LeaveWordForm::IsMine(int32_t index) const {
  const std::string me = OwnName();
  return !me.empty() && WriterOf(index) == me;
}

void TVH_LeaveWordForm::Show() {
  widgets::TQo_Form::Show();
  ScrollToEnd();
}

// Also drops PendingRequest, so showing the window again frees it from a request that got no
// answer. The top row is set first because UpdatePages reads it: 7 for 12 entries, 0 for 3.
void TVH_LeaveWordForm::ScrollToEnd() {
  List->TopIndex = std::max(0, Count() - kPageRows);
  PendingRequest = kNone;
  UpdatePages();
}

// A colour set on the window reaches the list: outlined names and times, the
// times brighter; colour 0 draws them plain again.
void TVH_LeaveWordForm::SetColor(TColor AColor) {
  widgets::TQo_Form::SetColor(AColor);
  if (AColor != 0) List->Color = AColor;
  List->Outlined = AColor != 0;
  List->ThirdColour = AColor != 0 ? 0x00FF00 : 0x008000;
}

void TVH_LeaveWordForm::Paint() {
  widgets::TQo_Form::Paint();
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  const TColor ink = Color != 0 ? Color : kWhite;
  media::TextWriter.TextOut(at.X + 190, at.Y + 408, Color != 0 ? 2 : 0, ink, 0, 16, 16, "/", nullptr, 0, 0);
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  if (!numbers) return;
  const int32_t digits = static_cast<int32_t>(std::to_string(CurrentPage).size());
  // The current page starts further left for each extra digit to stay clear of the slash: x 176
  // for page 7, 164 for page 12, 152 for page 100.
  numbers->DrawNumber(at.X + 176 - 12 * (digits - 1), at.Y + 406, CurrentPage, 6, 9, false, false);
  numbers->DrawNumber(at.X + 202, at.Y + 406, PageCount, 6, 9, false, false);
}

// A request that waits holds the window open until its answer comes.
void TVH_LeaveWordForm::CloseClick() {
  if (PendingRequest != kNone) return;
  ContinueScript();
  Hide();
}

// Sends the message without adding a row; RevLeaveWord does that later. PendingRequest then blocks
// another post, a removal, a search and closing until it is cleared.
void TVH_LeaveWordForm::LeaveWord() {
  const std::string text = MessageEditor->Text;
  if (PendingRequest != kNone || text.empty()) return;
  if (!base::Service<seams::MainForm>().NameAcceptable(text)) return Notice("留言有不合法的字出現", 2000);
  const std::string me = OwnName();
  // The limit is counted by name over the rows held here, so with three own rows a fourth post is
  // refused before anything is sent.
  int32_t own = 0;
  for (int32_t i = 0; i < Count(); ++i)
    if (WriterOf(i) == me) ++own;
  if (own >= kOwnLimit) return Notice("留言最多不可超過3筆", 3000);
  PendingRequest = kPosting;
  net::SendLeaveWordPost({text});
}

void TVH_LeaveWordForm::ClearOwnWord() {
  const int32_t marked = Marked();
  // DoForwardFind can mark any writer's row, so a mark alone does not prove that the row is the
  // player's own.
  if (PendingRequest != kNone || marked < 0 || !IsMine(marked)) return;
  PendingRequest = kRemoving;
  // Rows go out counted from 1: marking index 0 sends 1.
  net::SendLeaveWordRow(static_cast<uint16_t>(marked + 1));
}

// A click marks own rows only; a click on another writer's row removes the mark, so the next
// search starts from the top.
void TVH_LeaveWordForm::PickWord(int32_t index) {
  if (IsMine(index)) {
    List->SetChosen(index);
  } else {
    List->ClearChosen();
  }
}

// Rows keep the writer's name but no id, so the id is looked up among the known players; a writer
// not found there is reported as offline.
void TVH_LeaveWordForm::WhisperToWriter(int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (IsMine(index)) return Notice("無法與自己密談", 2000);
  const actors::TWHumManage* known = actors::WHumManage();
  const actors::TWorldPlayer* writer = known ? known->FindPlayerByName(WriterOf(index)) : nullptr;
  if (!writer) return Notice("該玩家不在線上,無法與他交談", 2000);
  SetWhisperTarget(static_cast<uint32_t>(writer->Id));
}

// Starts after the marked row, so repeated calls step through the names that contain the wanted
// text. When none is left the mark is dropped, and the next call begins at row 0 again.
void TVH_LeaveWordForm::DoForwardFind() {
  const std::string wanted = SearchEditor->Text;
  if (PendingRequest != kNone || wanted.empty()) return;
  LeaveWordGuarded("DoForwardFind", [&] {
    if (Marked() < 0) List->TopIndex = 0;
    int32_t found = -1;
    for (int32_t i = Marked() + 1; i < Count(); ++i) {
      if (WriterOf(i).find(wanted) != std::string::npos) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      Notice("往下已找不到符合的留言", 3000);
      List->ClearChosen();
    } else {
      // Scrolls by a page while another full page lies below the view, otherwise by one row, so
      // the last page stays filled. With 12 entries, top 0 and a match at 11, the top goes 0, 5,
      // 6, 7.
      while (found > List->TopIndex + kPageRows - 1) {
        if (Count() - (List->TopIndex + kPageRows - 1) >= 6) {
          List->TopIndex += kPageRows;
        } else {
          List->TopIndex += 1;
        }
      }
      List->SetChosen(found);
    }
    UpdatePages();
  });
}

// Counts the current page from the end, since the top row need not be a multiple of five. Twelve
// entries make 3 pages: top 2 leaves five rows below, one page, so it is page 2; top 7 is the end,
// page 3. An empty board gives 0 of 0.
void TVH_LeaveWordForm::UpdatePages() {
  const int32_t count = Count();
  const int32_t top = List->TopIndex;
  const int32_t pages = (count + kPageRows - 1) / kPageRows;
  // A full board of 500 makes 100 pages; the cap keeps a larger count from wrapping in 8 bits.
  PageCount = static_cast<uint8_t>(std::min(pages, 255));
  if (top < count - kPageRows) {
    const int32_t after = count - top - kPageRows;
    CurrentPage = static_cast<uint8_t>(std::max(0, pages - (after + kPageRows - 1) / kPageRows));
  } else {
    CurrentPage = PageCount;
  }
}

// Moves page number and top row together. The last step is shortened to keep the page full: with
// 12 entries the top goes 0, 5, 7.
void TVH_LeaveWordForm::NextPage() {
  if (CurrentPage >= PageCount) return;
  ++CurrentPage;
  const int32_t count = Count();
  int32_t& top = List->TopIndex;
  if (top < count - kPageRows) top = count - top - kPageRows >= kPageRows ? top + kPageRows : count - kPageRows;
}

// With 12 entries the top goes back 7, 2, 0, which UpdatePages would also number as pages 3, 2, 1.
void TVH_LeaveWordForm::PrevPage() {
  if (CurrentPage <= 1) return;
  --CurrentPage;
  int32_t& top = List->TopIndex;
  if (top > 0) top = top < kPageRows ? 0 : top - kPageRows;
}

void TVH_LeaveWordForm::AddEntry(const std::string& text, const std::string& name, const std::string& time,
                                 const widgets::TLookRecord& look) {
  // An empty text (also one the cut empties) would leave the parallel lists out of step.
  std::string shown = base::CutForWire(text, static_cast<int>(kTextBytes));
  if (shown.empty()) shown = " ";
  List->AddRole(shown, "", look);
  List->SecondTexts.push_back(name);
  List->ThirdTexts.push_back(time);
}

void TVH_LeaveWordForm::ShowLast() { List->TopIndex = std::max(0, Count() - kPageRows); }

void TVH_LeaveWordForm::RevAllLeaveWord(const net::BodyReader& body) {
  LeaveWordGuarded("RevAllLeaveWord", [&] {
    // Decoded before the lists are cleared, so a body that throws leaves the old rows on the
    // board.
    const net::LeaveWords words = net::LeaveWords::Decode(body);
    List->Clear();
    List->SecondTexts.clear();
    List->ThirdTexts.clear();
    List->Looks.clear();
    for (const net::LeaveWords::Record& r : words.Records) {
      if (Count() >= kMaxEntries) break;
      widgets::TLookRecord look{};
      look[0] = r.A;
      look[1] = r.B;
      PutLook(look, r.C, 2);
      PutLook(look, r.D, 6);
      AddEntry(r.Text, r.Name, base::LeaveWordTimeText(r.Written), look);
    }
    if (words.Cut) platform::LogWarning("leave-word board: a cut entry ends the list");
    // This can only lower the top row, so the reader keeps the place when the new list is long
    // enough.
    List->TopIndex = std::min(List->TopIndex, std::max(0, Count() - kPageRows));
    UpdatePages();
  });
}

void TVH_LeaveWordForm::RevLeaveWord(const net::BodyReader& body) {
  LeaveWordGuarded("RevLeaveWord", [&] {
    const net::LeaveWordAdded added = net::LeaveWordAdded::Decode(body);
    const TWriterLook writer = WriterLookOf(added.WriterId);
    // New entries join at the end, so a full board makes room by dropping row 0.
    if (Count() > kMaxEntries - 1) List->DeleteLine(0);
    AddEntry(added.Text, writer.Name, base::LeaveWordTimeText(added.Written), writer.Look);
    const player::TPlayer* me = player::LocalPlayer();
    if (me && static_cast<uint32_t>(me->Id) == added.WriterId) ShowLast();
  });
  // Outside the guard, so a body that cannot be decoded still unlocks the window.
  PendingRequest = kNone;
  UpdatePages();
}

void TVH_LeaveWordForm::RevClearLeaveWord(const net::BodyReader& body) {
  LeaveWordGuarded("RevClearLeaveWord", [&] {
    const int32_t index = net::LeaveWordRow::Decode(body).Row;
    if (index >= Count()) {
      platform::LogWarning("leave-word board: entry " + std::to_string(index) + " to remove is not on the board");
      return;
    }
    // Must be asked before the deletion changes the count. With 12 entries and top 7 the end is in
    // view; after the removal ShowLast moves the top to 6, so five rows stay filled.
    const bool endInView = Count() - List->TopIndex <= kPageRows;
    List->DeleteLine(index);
    if (endInView) ShowLast();
  });
  PendingRequest = kNone;
  UpdatePages();
}

void TVH_LeaveWordForm::RevDone(const net::BodyReader& body) {
  // Cleared before decoding, so the window is unlocked whatever the body holds.
  PendingRequest = kNone;
  if (net::LeaveWordDone::Decode(body).Banned()) Notice("被禁止留言中", 2000);
}

// Rewrites the first look number, bytes 2 to 5, in the player's own rows already on the board;
// other writers' rows keep the look they came with.
void TVH_LeaveWordForm::SetOwnLook1(uint32_t playerId, uint32_t value) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || static_cast<uint32_t>(me->Id) != playerId) return;
  for (int32_t i = 0; i < Count() && static_cast<size_t>(i) < List->Looks.size(); ++i)
    if (IsMine(i)) PutLook(List->Looks[static_cast<size_t>(i)], value, 2);
}

// Does the same for the second look number, bytes 6 to 9.
void TVH_LeaveWordForm::SetOwnLook2(uint32_t playerId, uint32_t value) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || static_cast<uint32_t>(me->Id) != playerId) return;
  for (int32_t i = 0; i < Count() && static_cast<size_t>(i) < List->Looks.size(); ++i)
    if (IsMine(i)) PutLook(List->Looks[static_cast<size_t>(i)], value, 6);
}

}  // namespace chat
