/*
 * Drives a search in which one partner fetches up to three chosen items, one request at a time.
 * Open marks the bag item busy, picks a partner and restores the remembered choice; drops and
 * right clicks then edit the slots. OkClick saves the choice and calls SendPartner, which sends
 * the first searchable item; each RevFound calls it again until nothing is left. Reset is the
 * common way out and undoes the busy mark, the partner's out flag and the player's forage state.
 * ChosenItems is the working list and shrinks as requests go out, while RememberedItems holds what
 * was loaded from the settings file.
 */
#include "crafting/item_windows/forage_form.h"

#include <stdexcept>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "crafting/crafting_context.h"
#include "gamedb/game_tables.h"
#include "items/bag/bag_busy.h"
#include "items/bag/forage_partner.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/express_form.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kForageFormW = 188, kForageFormH = 213;
constexpr uint8_t kForageSlotKind = 23;
constexpr uint16_t kUnsearchableFlag = 0x0004;
constexpr uint8_t kPreviewAction = 11, kSearchAction = 3;
constexpr int32_t kPartnerNumbers = 10;
constexpr size_t kFoundNameBytes = 21;
constexpr char kNoPartner[] = "無適合的夥伴可派出";
constexpr char kNotPlaceable[] = "此物無法放置";

TForageForm* g_forageForm = nullptr;

using widgets::Notice;

items::TItemCatalog ForageFormCatalog() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Catalog() : items::TItemCatalog();
}

// Returns 0 without an express window, which FindPartner takes as no partner to leave out.
uint32_t ExpressPartnerId() {
  const items::TVX_ExpressForm* express = items::CurrentExpressWindow();
  return express ? express->PartnerId : 0;
}

}  // namespace

TForageForm* ForageForm() { return g_forageForm; }

TForageImg::TForageImg(widgets::TQo_GrBasic* parent) : items::TQo_ItemImage(parent) {
  Draggable = 0;
  PixelHitTest = 0;
  SetKind(kForageSlotKind);
}

TForageForm::TForageForm() {
  Name = "TForageForm";
  widgets::SetUpForm(*this, {.Picture = "Form_pickup", .W = kForageFormW, .H = kForageFormH, .WholeRectangle = true},
                     {200, 30});
  TuckAllowed = 0;
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 35, 172, 39, 20);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_3", 75, 172, 39, 20);
  CancelButton->SoundOnRelease = 1;
  CancelButton->OnClick = [this] { CancelClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 115, 172, 39, 20);
  CloseButton->OnClick = [this] { CloseClick(); };
  for (int32_t n = 0; n <= 3; ++n) {
    auto* slot = new TForageImg(this);
    slot->Name = "SelectUitem";
    slot->Tag = n;
    slot->SetColor(0);
    slot->PicIndex = -1;
    // Slot 0 only fills the array so that slot numbers 1..3 index Slots and ChosenItems directly.
    slot->Visible = n == 0 ? 0 : 1;
    slot->SetPos(39 * n, 124);
    slot->SetSize(30, 30);
    slot->OnRightClick = [this] { SlotClick(); };
    Slots[static_cast<size_t>(n)] = slot;
  }
  PartnerPreview = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  if (!g_forageForm) g_forageForm = this;
}

TForageForm::~TForageForm() {
  if (g_forageForm == this) g_forageForm = nullptr;
}

// The partner's id is held both by the preview and by the bag code's foraging partner; going
// through this setter keeps them equal. Id 0 means no partner and makes Paint skip the figure.
void TForageForm::SetPreviewId(uint32_t id) {
  PartnerPreview->Id = static_cast<int32_t>(id);
  items::SetForagingPartnerId(id);
}

// The item needs a row in the item table, must be placeable and must have the flag bit clear:
// flags 0x0003 pass, 0x0005 do not.
bool TForageForm::Searchable(uint16_t itemId) const {
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables || tables->Item.IndexOf(itemId) == 0) return false;
  return tables->Item.CanBePlaced(itemId) && (tables->Item.FlagsOf(itemId) & kUnsearchableFlag) == 0;
}

// Walks the partner numbers in order and skips rows that are absent, mounted, for sale, the main
// partner or away on a running express. Without again it takes the first row not marked in
// ForageOut. With again it accepts only the partner whose id the preview holds, so a search
// continues with the same partner even if its row has changed.
uint8_t TForageForm::FindPartner(bool again) const {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return 0;
  const uint32_t express = p->PartnerExpressRunning ? ExpressPartnerId() : 0;
  for (int32_t k = again ? 0 : 1; k <= kPartnerNumbers; ++k) {
    const uint8_t row = p->FindPartnerByNo(static_cast<uint8_t>(k));
    const actors::TFollowNpc* f = row ? p->FollowerRow(row) : nullptr;
    if (!f || f->Present != 1 || f->Mounted || f->ForSale || row == p->MainPartnerRow) continue;
    if (express != 0 && static_cast<uint32_t>(f->Id) == express) continue;
    if (again ? f->Id == PartnerPreview->Id : ForageOut[row] == 0) return row;
  }
  return 0;
}

void TForageForm::CopyPartner(uint8_t row) {
  player::TPlayer* p = CraftingPlayer();
  actors::TFollowNpc* f = p ? p->FollowerRow(row) : nullptr;
  if (!f) return;
  PartnerRow = row;
  PartnerPreview->Assign(*f);
  PartnerPreview->SetAction(kPreviewAction);
  PartnerPreview->SetNpcData(static_cast<uint32_t>(f->Id));
  SetPreviewId(static_cast<uint32_t>(f->Id));
}

// Clears the preview id first, so a failed pick leaves no partner shown. Unlike FindPartner, it
// changes the form: PartnerRow and the preview follow the partner found.
bool TForageForm::PickPartner() {
  SetPreviewId(0);
  const uint8_t row = FindPartner(false);
  if (row == 0) return false;
  CopyPartner(row);
  return true;
}

void TForageForm::Open(uint8_t bagSlot) {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  if (Searching) return Notice("找尋物品夥伴已派出", 2000);
  if (Choosing) return Notice("狗骨頭已點選中", 2000);
  items::SetBagBusy(bagSlot, kForageBusy);
  if (const items::TQo_EquipForm2* role = items::CurrentRoleWindow()) {
    // Opens to the left of the role window if it fits there, otherwise to its right: with the role
    // window at x 150, 150 - 188 is negative, so the right side is used.
    X = role->X - W >= 0 ? role->X - W : role->X + role->W;
    Y = role->Y;
  }
  Show();
  // BoneSlot has to be set before PickPartner, since the Reset after a failed pick frees the busy
  // mark through it.
  BoneSlot = bagSlot;
  SetPreviewId(0);
  Choosing = 1;
  if (!PickPartner()) {
    Hide();
    Reset();
    Notice(kNoPartner, 2000);
  }
  // SendCount starts at 0 on each opening and then rises by one with each request.
  ChosenCount = SendCount = 0;
  LoadSettings();
  ShowRemembered();
}

void TForageForm::DropItem(uint8_t bagSlot, uint16_t itemId) {
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items) return;
  if (Searching) return Notice("物品找尋選取中，無法執行這個動作", 2000);
  bool held = false;
  // The dragged item must still be somewhere in the bag, as the bag may have changed since the
  // drag began.
  for (int32_t n = 1; n <= items::kBagSlots; ++n) held = held || p->Bag[static_cast<size_t>(n)].ItemId == itemId;
  if (!held || itemId == 0) return;
  const uint16_t inSlot = bagSlot >= 1 && bagSlot <= items::kBagSlots ? p->Bag[bagSlot].ItemId : 0;
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables || !tables->Item.CanBePlaced(inSlot)) return Notice("無法放置此物品", 2000);
  if (tables->Item.IndexOf(itemId) == 0 || bagSlot == 0) return Notice(kNotPlaceable, 1000);
  // A busy slot ends the drop here without a notice from this form.
  if (items->Things.CheckSlotBusy(bagSlot, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice(kNotPlaceable, 1000);
  if ((tables->Item.FlagsOf(itemId) & kUnsearchableFlag) != 0) return Notice(kNotPlaceable, 1000);
  PutItemIntoSlot(bagSlot);
}

// Uses fixed bounds, not the slots' own sizes, so a large icon does not widen its target. The
// comparisons are strict: slot 1 covers x 41 to 69, slot 2 x 81 to 109, slot 3 x 121 to 149, all
// at y 121 to 149.
int32_t TForageForm::SlotUnderPointer() const {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  if (!mouse) return 0;
  const TPoint at = GetScreenPos();
  const int32_t x = mouse->X - at.X, y = mouse->Y - at.Y;
  if (y <= 120 || y >= 150) return 0;
  for (int32_t n = 1; n <= 3; ++n)
    if (x > 40 * n && x < 40 * n + 30) return n;
  return 0;
}

// The item is taken from the bag record the role window's cell shows, so a
// cell not yet redrawn still gives the item.
void TForageForm::PutItemIntoSlot(uint8_t bagSlot) {
  const int32_t n = SlotUnderPointer();
  const player::TPlayer* p = CraftingPlayer();
  if (n == 0 || !p || bagSlot < 1 || bagSlot > items::kBagSlots) return;
  // Empties the slot first, so a drop on a filled slot replaces its item.
  ClearSlot(n);
  const actors::TThing& thing = p->Bag[bagSlot];
  const items::TItemCatalog catalog = ForageFormCatalog();
  const items::TCellSize size = catalog.CellSize(thing.ItemId);
  TForageImg& slot = *Slots[static_cast<size_t>(n)];
  slot.ItemId = thing.ItemId;
  slot.PicIndex = catalog.Icon(thing.ItemId, true);
  slot.ExtWordC = thing.ExtWordC;
  slot.SlotNo = bagSlot;
  slot.SetHint(catalog.Name(thing.ItemId));
  // The icon spans the item's cells, less 2 pixels each way.
  slot.SetSize(items::kCellPitch * size.W - 2, items::kCellPitch * size.H - 2);
  slot.Count = 0;
  ChosenItems[static_cast<size_t>(n)] = thing.ItemId;
}

void TForageForm::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_Form::RightMouseDown(shift, x, y);
  SlotClick();
}

// The slot is found from the pointer, so a right click reported by the form or by a slot icon
// gives the same result. During a search the slots are frozen.
void TForageForm::SlotClick() {
  if (Searching) return;
  if (const int32_t n = SlotUnderPointer()) ClearSlot(n);
}

// Clears both the icon and the matching ChosenItems entry. Numbers outside 1..3 are ignored, which
// covers a SearchSlot still at 0.
void TForageForm::ClearSlot(int32_t n) {
  if (n < 1 || n > 3) return;
  TForageImg& slot = *Slots[static_cast<size_t>(n)];
  slot.PicIndex = -1;
  slot.SlotNo = 0;
  slot.ExtWordC = 0;
  slot.Count = 0;
  if (!slot.Hint.empty()) slot.SetHint({});
  slot.ItemId = 0;
  ChosenItems[static_cast<size_t>(n)] = 0;
}

// Empties the icons only: ClearSlot would also zero the choice, so each entry is saved and put
// back.
void TForageForm::ClearSlots() {
  for (int32_t n = 1; n <= 3; ++n) {
    const uint16_t kept = ChosenItems[static_cast<size_t>(n)];
    ClearSlot(n);
    ChosenItems[static_cast<size_t>(n)] = kept;
  }
}

// Copies the remembered ids into ChosenItems as well as the icons, so OK can send them without new
// drops.
void TForageForm::ShowRemembered() {
  const items::TItemCatalog catalog = ForageFormCatalog();
  for (int32_t n = 1; n <= 3; ++n) {
    const uint16_t id = RememberedItems[static_cast<size_t>(n)];
    TForageImg& slot = *Slots[static_cast<size_t>(n)];
    slot.ItemId = id;
    slot.PicIndex = id != 0 ? catalog.Icon(id, true) : -1;
    slot.SetHint(id != 0 ? catalog.Name(id) : std::string());
    slot.SetSize(20, 20);
    ChosenItems[static_cast<size_t>(n)] = id;
  }
}

// The list is zeroed before anything can fail, so without a player or a readable file nothing from
// an earlier load remains.
void TForageForm::LoadSettings() {
  const player::TPlayer* p = CraftingPlayer();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  RememberedItems = {};
  if (!p || !files) return;
  const std::string path = ForageSettingsPath(static_cast<uint32_t>(p->Id));
  if (const auto bytes = files->ReadAll(path)) RememberedItems = ReadForageSettings(*bytes);
}

void TForageForm::SaveSettings() const {
  const player::TPlayer* p = CraftingPlayer();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!p || !files) return;
  TForageItems items = ChosenItems;
  items[0] = 0;
  const std::vector<uint8_t> bytes = WriteForageSettings(items);
  if (!files->WriteAll(ForageSettingsPath(static_cast<uint32_t>(p->Id)), bytes))
    platform::LogWarning("forage settings not written");
}

// During a search OK only hides the window and the search goes on. Otherwise the bag slot and the
// partner are checked again, since both may have changed while the window was open.
void TForageForm::OkClick() {
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items) return;
  if (Searching) return Hide();
  if (BoneSlot == 0 || PartnerRow == 0) return;
  if (!items->Things.IsBagSlotUsable(BoneSlot)) return CloseClick();
  const actors::TFollowNpc* f = p->FollowerRow(PartnerRow);
  // A different id means that the row now holds another partner than the one previewed.
  if (!f || f->Id != PartnerPreview->Id) {
    Hide();
    Reset();
    return Notice(kNoPartner, 1000);
  }
  // Picked afresh: a partner that became free since Open may go instead.
  if (!PickPartner()) {
    Hide();
    Reset();
    return Notice(kNoPartner, 2000);
  }
  // Must come before SendPartner, which zeroes the entry it sends; saved afterwards, the file
  // would lack that item.
  SaveSettings();
  SendPartner();
  Hide();
}

// Sends at most one request per call: the first chosen item that passes Searchable. With no choice
// left it resets the form, and if the previewed partner can no longer be found it cancels the
// search.
void TForageForm::SendPartner() {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  // Stays 0 unless a request is made below; RevFound uses this to see whether the search goes on.
  SearchItem = 0;
  const uint8_t row = FindPartner(true);
  if (row == 0) {
    Notice(PartnerPreview->Name + base::Big5Text("不在你隊伍中"), 1000);
    CancelClick();
    Reset();
    return Hide();
  }
  CopyPartner(row);
  const bool any = ChosenItems[1] || ChosenItems[2] || ChosenItems[3];
  if (!any) return Reset();
  for (int32_t i = 1; i <= 3; ++i) {
    const uint16_t id = ChosenItems[static_cast<size_t>(i)];
    if (id == 0 || !Searchable(id)) continue;
    items::SetBagBusy(BoneSlot, kForageBusy);
    ForageOut[PartnerRow] = 1;
    SearchItem = id;
    // Counted before the entry is cleared, so it includes the item being sent: with slots 1 and 3
    // filled, the first request carries 2 and the second 1.
    ChosenCount = static_cast<uint8_t>((ChosenItems[1] != 0) + (ChosenItems[2] != 0) + (ChosenItems[3] != 0));
    ++SendCount;
    try {
      net::SendForageRequest({BoneSlot, PartnerRow, SearchItem, ChosenCount, SendCount});
    } catch (const std::logic_error& e) {
      platform::LogWarning(std::string("forage request not sent: ") + e.what());
    }
    SetSearching(1);
    media::PlaySoundEffect("sound\\wav0152.wav");
    Notice(base::Big5Text("夥伴出去找尋") + ForageFormCatalog().Name(id), 1000);
    SearchSlot = static_cast<uint8_t>(i);
    // Removes the item from the working list so that the next call moves on. Its icon stays until
    // RevFound clears SearchSlot.
    ChosenItems[static_cast<size_t>(i)] = 0;
    return;
  }
  // Nothing qualifies: nothing is sent and the window stays in choosing, so
  // the bone is refused until the next reset (RevFound resets by itself).
}

void TForageForm::RevFound(const net::BodyReader& body) {
  const net::ForageFound found = net::ForageFound::Decode(body);
  const std::string who = base::CutForDisplay(PartnerPreview->Name + base::Big5Text("找回"), kFoundNameBytes);
  Notice(who + std::to_string(found.Count) + base::Big5Text("個") + ForageFormCatalog().Name(found.ItemId), 2000);
  // Has to precede SendPartner, which sets SearchSlot to the next item's slot.
  ClearSlot(SearchSlot);
  SendPartner();
  // SendPartner may have reset already; a second Reset then finds BoneSlot and PartnerRow at 0 and
  // releases nothing twice.
  if (SearchItem == 0) Reset();
}

// Releases the bag slot and partner row named in the message, each after a range check, and then
// resets the form's own state. The busy mark is lifted only if it is the forage one.
void TForageForm::RevEnd(const net::BodyReader& body) {
  const uint8_t bagSlot = body.U8(2), row = body.U8(3), result = body.U8(4);
  if (bagSlot >= 1 && bagSlot <= items::kBagSlots) {
    if (items::BagBusy(bagSlot) == kForageBusy) items::SetBagBusy(bagSlot, 0);
    items::SetBagForageMark(bagSlot, 0);
  }
  if (row >= 1 && row <= player::kPartnerRows) ForageOut[row] = 0;
  Reset();
  Hide();
  Notice(result == 1 ? "夥伴找尋失敗" : "取消找尋", 2000);
}

void TForageForm::RevStart(const net::BodyReader& body) {
  const uint8_t bagSlot = body.U8(2);
  if (bagSlot >= 1 && bagSlot <= items::kBagSlots) items::SetBagForageMark(bagSlot, 1);
}

// Sends the cancel message only while a partner is out, then resets at once without waiting for
// the reply.
void TForageForm::CancelClick() {
  if (Searching) {
    try {
      net::FConnect().SendMsg(net::MsgItem, 91, 0);
    } catch (const std::logic_error& e) {
      platform::LogWarning(std::string("forage cancel not sent: ") + e.what());
    }
  }
  Reset();
  Hide();
}

// Closing during a search only hides the window; while still choosing it abandons the choice and
// frees the bag item.
void TForageForm::CloseClick() {
  if (Searching) return Hide();
  Reset();
}

void TForageForm::FreeBone() {
  if (BoneSlot == 0) return;
  // The slot may be busy for another reason by now, and that mark must stay.
  if (items::BagBusy(BoneSlot) == kForageBusy) items::SetBagBusy(BoneSlot, 0);
  items::SetBagForageMark(BoneSlot, 0);
}

// The timed-effect strip shows the forage icon by the player's state.
void TForageForm::SetSearching(uint8_t on) {
  Searching = on;
  if (player::TPlayer* p = CraftingPlayer()) p->ForageState = on;
}

// Order matters: ChosenItems is emptied before ClearSlots, which preserves it, and the partner
// flag and the bag item are released before PartnerRow and BoneSlot, which locate them, become 0.
void TForageForm::Reset() {
  ChosenItems = {};
  SetSearching(0);
  Choosing = 0;
  if (PartnerRow >= 1 && PartnerRow <= player::kPartnerRows) ForageOut[PartnerRow] = 0;
  ClearSlots();
  FreeBone();
  SetPreviewId(0);
  BoneSlot = PartnerRow = 0;
  SearchItem = 0;
  Hide();
}

void TForageForm::Paint() {
  widgets::TQo_Form::Paint();
  const player::TPlayer* p = CraftingPlayer();
  if (PartnerPreview->Id == 0 || !p) return;
  const TPoint at = GetScreenPos();
  // Chosen on each paint, so the figure changes its action as soon as Searching does.
  PartnerPreview->SetAction(Searching ? kSearchAction : kPreviewAction);
  PartnerPreview->ScreenX = at.X + 100;
  PartnerPreview->ScreenY = at.Y + 100;
  PartnerPreview->DrawFigure(actors::TDrawArgs{});
  media::TextWriter.TextOut(at.X + 70, at.Y + 40, 0, 0xFFFFFF, 0, 400, 16, PartnerPreview->Name, nullptr, 0, 0);
}

void RegisterForageHandlers(net::TFConnect& connect) {
  using Handler = void (TForageForm::*)(const net::BodyReader&);
  const std::pair<int, Handler> handlers[] = {
      {146, &TForageForm::RevFound}, {147, &TForageForm::RevEnd}, {152, &TForageForm::RevStart}};
  for (const auto& entry : handlers)
    connect.RegisterReceiver(net::MsgItem, entry.first, [handler = entry.second](const net::BodyReader& body) {
      // The form is looked up when a message arrives, not at registration, so handlers may be
      // registered before it exists; without a form the message is dropped.
      if (TForageForm* form = ForageForm()) (form->*handler)(body);
    });
}

}  // namespace crafting
