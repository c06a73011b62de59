/*
 * Keeps the client's copy of the server's black list and answers whether a chat line's speaker is
 * on it. A click on add or delete only stores a pending player and sends a request; the table
 * changes when RevBlackList handles the answer, which then refills the shown rows and ends the
 * request. Entries with Count is the table the chat filter reads, while List only displays it.
 * Records count from 1 and rows from 0, so the records must stay packed for row r to mean record r
 * + 1.
 */
#include "chat/black_name_list.h"

#include <algorithm>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/messages/community/community_messages.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

// Set as the constructor's last step and cleared by the destructor; the chat filter reaches the
// table through it.
TZK_BlackNameListForm* g_form = nullptr;

constexpr int32_t kFormX = 500, kFormY = 30, kFormW = 262, kFormH = 391;
constexpr int32_t kRowH = 26;
constexpr uint8_t kAdd = 1, kRemove = 2;

using widgets::Notice;

// An unused record has neither id nor name; the packing loops below skip such records.
bool Empty(const TZK_BlackNameListForm::TEntry& e) { return e.Id == 0 && e.Name.empty(); }

}  // namespace

// Staff kinds outside these two ranges can still be listed.
bool IsBlackListGameMaster(int32_t id) {
  const uint8_t kind = gamedb::StaffKindOf(id);
  return (kind >= 2 && kind <= 4) || (kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast);
}

TZK_BlackNameListForm* BlackNameListForm() { return g_form; }

// The line kind is tested first, so the table is searched only for kinds that can be dropped.
bool IsBlackListedLine(int kind, int32_t speakerId, const std::string& speakerName) {
  static constexpr int kDropped[] = {1, 2, 3, 5, 6, 7, 10};
  if (!g_form || std::find(std::begin(kDropped), std::end(kDropped), kind) == std::end(kDropped)) return false;
  return g_form->IsListed(speakerId, speakerName);
}

TZK_BlackNameListForm::TZK_BlackNameListForm() {
  Name = "TZK_BlackNameListForm";
  // The picture file is loaded before SetUpForm, which asks for the form picture by name.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    media::LoadPictureFile(*db, "Menu\\Skins\\white\\", "form_BlackNameList", 0, 1);
  widgets::SetUpForm(*this, {.Picture = "form_BlackNameList", .W = kFormW, .H = kFormH}, {kFormX, kFormY});
  SetHint(base::Big5Text("黑名單"));

  NameEditor = new widgets::TQo_Editor(this);
  NameEditor->SetPicture("Panel26", 94, 46, 86, 19, 0, 0, 0, 0, 0);
  NameEditor->SetBorders(1, 1, 1, 1);
  NameEditor->Color = kWhite;
  // The limit counts bytes, so it leaves room for seven two-byte Big5 characters. ReadList and
  // AddConfirmed cut names to the same length.
  NameEditor->SetMaxLength(static_cast<int32_t>(kNameBytes));
  AddButton = widgets::PictureButton(this, "Btn_OK_2", 185, 42, 67, 25);
  AddButton->OnClick = [this] { AddClick(); };
  DeleteButton = widgets::PictureButton(this, "Btn_Delete_1", 101, 326, 67, 25);
  DeleteButton->OnClick = [this] { DeleteClick(); };
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 240, 19, 17, 17);
  CloseButton = widgets::PictureButton(this, "btn_Close_2", 100, 362, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) {
    b->SetHint("[ESC]");
    b->OnClick = [this] { Hide(); };
  }

  List = new widgets::TQo_SelectText(this);
  List->Name = "BlackNameList";
  List->SetBounds(26, 90, 190, 240);
  List->SetRowHeight(kRowH);
  List->Color = kWhite;
  List->ShowChosen = 1;
  List->ToggleChosen = 1;
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("", 218, 92, 11, 244, 0, 0, 0, 0, 0);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 30);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_1", 220, 79, 11, 13);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_1", 220, 336, 11, 13);
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton->OnClick = [this] { List->ScrollDown(); };
  // Needs List to exist already, since it also empties the rows.
  ClearAll();
  g_form = this;
}

TZK_BlackNameListForm::~TZK_BlackNameListForm() {
  // Only the registered window clears the pointer, so destroying another instance leaves it alone.
  if (g_form == this) g_form = nullptr;
}

void TZK_BlackNameListForm::ClearTable() {
  Entries.fill({});
  Count = 0;
}

// Ends the request, after which Pending is false and the two buttons work again.
void TZK_BlackNameListForm::ClearPending() {
  PendingId = 0;
  PendingName.clear();
  PendingIndex = -1;
}

void TZK_BlackNameListForm::ClearAll() {
  ClearTable();
  ClearPending();
  List->Clear();
  List->Chosen = -1;
}

void TZK_BlackNameListForm::SetEditorName(const std::string& name) {
  NameEditor->SetText(base::CutForDisplay(name, static_cast<int>(kNameBytes)));
}

// Id and name must both match, the name byte for byte. Without the first check, a speaker with id
// 0 and no name would match any unused record.
bool TZK_BlackNameListForm::IsListed(int32_t id, const std::string& name) const {
  if (id == 0 || name.empty()) return false;
  for (int32_t i = 1; i <= kMaxEntries; ++i)
    if (Entries[static_cast<size_t>(i)].Id == id && Entries[static_cast<size_t>(i)].Name == name) return true;
  return false;
}

// Does nothing while a request is pending, because there is one pending pair and the answer is
// matched to it. The player must be in the client's player cache, which supplies the id for the
// request and for the staff check.
void TZK_BlackNameListForm::AddClick() {
  if (Pending()) return;
  const std::string typed = NameEditor->Text;
  if (typed.empty()) return Notice("請先輸入玩家名稱", 1000);
  if (List->Count() >= kMaxEntries) return Notice("您的黑名單已滿", 1000);
  for (int32_t i = 1; i <= Count; ++i)
    if (Entries[static_cast<size_t>(i)].Name == typed) return Notice("該玩家已紀錄於清單中，無法新增", 1200);
  const actors::TWHumManage* known = actors::WHumManage();
  const actors::TWorldPlayer* found = known ? known->FindPlayerByName(typed) : nullptr;
  if (found && IsBlackListGameMaster(found->Id)) return Notice("禁止將GM列入黑名單", 1200);
  if (!found) {
    Notice("找不到該玩家，無法新增", 1000);
    return ClearPending();
  }
  // Set before sending: a confirmation is applied from this pair, not from names in the answer.
  PendingId = found->Id;
  PendingName = found->Name;
  net::SendBlackListRequest({kAdd, static_cast<uint32_t>(PendingId), PendingName});
  NameEditor->Clear();
}

void TZK_BlackNameListForm::DeleteClick() {
  if (Pending()) return;
  const int32_t marked = List->Chosen;
  if (marked < 0 || marked >= List->Count()) return Notice("請先選擇欲刪除的玩家名稱", 1000);
  // Row 0 shows record 1.
  PendingIndex = marked + 1;
  // A row beyond the table leaves the pending pair empty, so the check below ends the request.
  if (marked < kMaxEntries) {
    PendingId = Entries[static_cast<size_t>(marked + 1)].Id;
    PendingName = Entries[static_cast<size_t>(marked + 1)].Name;
  }
  if (PendingId == 0 || PendingName.empty()) {
    // Nothing to ask for: the request is not left half set.
    ClearPending();
    return;
  }
  net::SendBlackListRequest({kRemove, static_cast<uint32_t>(PendingId), PendingName});
  // The row is unmarked, so the next delete needs a new choice.
  List->Chosen = -1;
}

// Kinds 1 and 2 confirm the pending request, 3 brings the whole list, and 0 reports a failure and
// brings the list as well. ClearPending must come last, as the confirm steps read the pending
// pair; it runs for unknown kinds too, so that the buttons do not stay blocked.
void TZK_BlackNameListForm::RevBlackList(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  switch (kind) {
    case 0:
      Notice("操作失敗", 1000);
      ReadList(body);
      break;
    case 1:
      AddConfirmed();
      RefillList();
      break;
    case 2:
      RemoveConfirmed();
      RefillList();
      break;
    case 3:
      ReadList(body);
      break;
    default:
      break;
  }
  ClearPending();
}

// A game-master entry is skipped and the walk goes on, and the window is
// always refilled, so that the shown rows and the table never disagree; an
// entry without id or name, which no line could match and no row would show,
// is skipped too.
void TZK_BlackNameListForm::ReadList(const net::BodyReader& body) {
  ClearTable();
  try {
    // Entries start at byte 3, each a four-byte id, a length byte and the name. A six-byte name
    // puts the next entry at 3 + 5 + 6 = 14.
    size_t pos = 3;
    while (pos < body.Size()) {
      const int32_t id = body.I32(pos);
      const uint8_t length = body.U8(pos + 4);
      const std::string name = base::CutForWire(body.LenText(pos + 4), static_cast<int>(kNameBytes));
      // Steps by the length sent, not the cut one, so an overlong name does not shift the entries
      // after it.
      pos += 5 + length;
      if (IsBlackListGameMaster(id) || id == 0 || name.empty()) continue;
      // Skipped entries do not count towards the limit; the twenty-first valid one discards the
      // whole list.
      if (Count >= kMaxEntries) throw RangeFault("a black list of more than 20 entries");
      ++Count;
      Entries[static_cast<size_t>(Count)] = {id, name};
    }
  } catch (const RangeFault& fault) {
    // A list that cannot be read to its end is dropped whole rather than kept in part.
    platform::LogWarning(std::string("black list: ") + fault.what());
    ClearTable();
  }
  RefillList();
}

// Packs the records before appending: with records 1 and 3 in use they become 1 and 2, and the new
// player gets 3. A full table stays as it is, without sound or notice.
void TZK_BlackNameListForm::AddConfirmed() {
  if (PendingId == 0 || PendingName.empty() || IsBlackListGameMaster(PendingId)) return;
  std::array<TEntry, kMaxEntries + 1> kept{};
  int32_t n = 0;
  for (int32_t i = 1; i <= kMaxEntries; ++i)
    if (!Empty(Entries[static_cast<size_t>(i)])) kept[static_cast<size_t>(++n)] = Entries[static_cast<size_t>(i)];
  Entries = kept;
  Count = n;
  if (Count >= kMaxEntries) return;
  ++Count;
  Entries[static_cast<size_t>(Count)] = {PendingId, base::CutForWire(PendingName, static_cast<int>(kNameBytes))};
  media::PlaySoundEffect("sound\\wav0155.wav");
  widgets::NoticeBoxes().ShowText(base::Big5Text("已新增玩家 [") + PendingName + base::Big5Text("] 至黑名單中"), 2400);
}

// Rebuilds the table without the pending player, closing the gap so that rows and records stay in
// step. Staff entries are dropped on the way too.
void TZK_BlackNameListForm::RemoveConfirmed() {
  if (PendingId == 0 || PendingName.empty()) return;
  std::array<TEntry, kMaxEntries + 1> kept{};
  int32_t n = 0;
  for (int32_t i = 1; i <= kMaxEntries; ++i) {
    const TEntry& e = Entries[static_cast<size_t>(i)];
    if (Empty(e) || (e.Id == PendingId && e.Name == PendingName) || IsBlackListGameMaster(e.Id)) continue;
    kept[static_cast<size_t>(++n)] = e;
  }
  Entries = kept;
  Count = n;
  widgets::NoticeBoxes().ShowText(base::Big5Text("已將玩家 [") + PendingName + base::Big5Text("] 至黑名單中移除"),
                                  2400);
}

// Clears the mark as well, since after a change the same row number may show another player.
void TZK_BlackNameListForm::RefillList() {
  List->Clear();
  List->Chosen = -1;
  for (int32_t i = 1; i <= Count; ++i) {
    const TEntry& e = Entries[static_cast<size_t>(i)];
    if (e.Id != 0 && !e.Name.empty()) List->AddLine(e.Name);
  }
}

// Codes outside 1 to 9 are ignored.
void TZK_BlackNameListForm::RevRefusedNotice(const net::BodyReader& body) {
  const uint8_t code = body.U8(2);
  if (code >= 1 && code <= 9) Notice("您已被該玩家列為拒絕往來戶", 2000);
}

}  // namespace chat
