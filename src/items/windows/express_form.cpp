/*
 * Runs the window that sends items to another player by a partner. A click puts a bag cell's
 * number into the first free target, and three records then have to agree: EntryCells (target to
 * bag cell), SelectedCells (by bag cell) and the shared bag busy state. CopyFromRoleWindow redraws
 * the targets from the bag and drops those whose item is gone. Send finds the receiver by name and
 * builds the request from EntryCells. While the player's PartnerExpressRunning is set, choosing
 * and sending are refused and Close keeps the entries. A side panel fills the receiver's name from
 * team, friend and organisation lists.
 */
#include "items/windows/express_form.h"

#include <algorithm>
#include <stdexcept>

#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "net/message_groups.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/community_item_windows.h"
#include "seams/guild_item_windows.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace items {
namespace {

constexpr int32_t kExpressFormW = 291, kExpressFormH = 547, kPanelW = 228, kPanelH = 322;
constexpr uint16_t kNoExpress = 0x0002;
// The first item is refused only when its ExtWordA is not 0, the second in every case; see
// SelectItem.
constexpr uint16_t kExpressFormBoundItem = 34232, kNeverSent = 34021;
constexpr int32_t kNoticeMs = 2000;
constexpr uint8_t kFigureAction = 11, kRunningFigureAction = 3;

TVX_ExpressForm* currentExpress = nullptr;

void ExpressFormNotice(const char* utf8, int32_t ms = kNoticeMs) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}

// A request without a protocol object to take it is logged, not thrown.
template <class SendFn>
void SendTrade(SendFn send) {
  // Only std::logic_error is swallowed; other exceptions reach the caller.
  try {
    send();
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("express request not sent: ") + e.what());
  }
}

// Null while there is no item store or no player, so callers have to test it.
player::TPlayer* Me() {
  TItems* items = CurrentItems();
  return items ? items->Player() : nullptr;
}

// Reads the flag on the player rather than one in the window; without a player it counts as not
// running.
bool ExpressRunning() {
  const player::TPlayer* p = Me();
  return p && p->PartnerExpressRunning;
}

// Appends the lowest byte first: 17252 is 0x4364 and becomes 64 43 00 00.
void PutLE32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

TVX_ExpressForm* CurrentExpressWindow() { return currentExpress; }

TVX_ExpressForm::TVX_ExpressForm() : PartnerFigure(std::make_unique<actors::THuman>(-2)) {
  Name = "TVX_ExpressForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Express_1", .W = kExpressFormW, .H = kExpressFormH});
  PlaceSlots(23, 76);
  for (int32_t n = 1; n <= kGridSlots; ++n) {
    TNB_EquipImage& slot = Slot(n);
    slot.SetColor(0);
    slot.OnClickTag = [this](int32_t tag) { SelectItem(tag); };
    slot.OnMouseDownTag = [this](int32_t tag) { PressCell(tag); };
    slot.OnRightMouseDownTag = [this](int32_t tag) { UnselectItem(tag); };
  }
  // Target 0 is a hidden spare, so targets count from 1 as EntryCells does. They stand 44 px
  // apart: target 1 at y = 163 + 44 = 207, just below the stop button, which ends at 174 + 25 =
  // 199.
  for (int32_t j = 0; j <= kExpressTargets; ++j) {
    auto* cell = new TComImage(this);
    cell->Name = "Express";
    cell->SetPos(205, 163 + 44 * j);
    cell->SetSize(32, 32);
    cell->SrcW = cell->SrcH = 32;
    cell->Tag = j;
    cell->OnRightMouseDownTag = [this](int32_t tag) { UnselectEntry(tag); };
    if (j == 0) cell->Visible = 0;
    TargetCells[static_cast<size_t>(j)] = cell;
  }
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 269, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_", 105, 428, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) b->OnClick = [this] { Close(); };
  SendButton = widgets::PictureButton(this, "Btn_SendOut_1", 205, 147, 67, 25);
  SendButton->OnClick = [this] { Send(); };
  StopButton = widgets::PictureButton(this, "Btn_Stop_1", 205, 174, 67, 25);
  StopButton->OnClick = [this] { Stop(); };
  NameListButton = widgets::PictureButton(this, "Btn_nameList_1", 140, 46, 67, 25);
  NameListButton->OnClick = [this] { ListButton(3); };
  FriendsButton = widgets::PictureButton(this, "btn_blank", 140, 40, 32, 32);
  FriendsButton->SetCaption(base::Big5Text("友"));
  FriendsButton->SetHint(base::Big5Text("好友名單"));
  FriendsButton->OnClick = [this] { ListButton(1); };
  OrganButton = widgets::PictureButton(this, "btn_blank", 180, 40, 32, 32);
  OrganButton->SetCaption(base::Big5Text("組"));
  OrganButton->SetHint(base::Big5Text("組織名單"));
  OrganButton->OnClick = [this] { ListButton(2); };
  // Both start hidden; the name list button, with mode 3, is the one left to open the panel.
  FriendsButton->Visible = OrganButton->Visible = 0;
  NameEditor = widgets::PlainEditor(this, 46, 50, 89, 17, 0xFFFFFF);
  NameEditor->SetMaxLength(14);

  NamePanel = new widgets::TQo_panel(this);
  NamePanel->SetPicture("Form_Express_2", kExpressFormW, 72, kPanelW, kPanelH, 0, 0, 0, kPanelW, kPanelH);
  NameList = new widgets::TQo_SelectText(NamePanel);
  NameList->SetBounds(20, 71, 165, 200);
  NameList->SetRowHeight(20);
  NameList->OnClickItem = [this](int32_t index) { PickName(index); };
  NameRail = new widgets::TQo_panel(NamePanel);
  NameRail->SetPicture("Rail_H6", 189, 71, 17, 202, 0, 0, 0, 17, 202);
  // The thumb on the rail the panel above draws, following the list.
  NameScroll = new widgets::TQo_ScrollButton(NamePanel);
  NameScroll->SetPos(189, 84);
  NameScroll->W = 17;
  NameScroll->SetThumbPicture("bar_H4", 0, 0, 17, 30);
  NameScroll->SetVertical(1);
  NameScroll->SetRailHeight(178);
  NameList->SetScrollBar(NameScroll);
  ListUpButton = widgets::PictureButton(NamePanel, "Btn_ArrowUp_1", 192, 73, 11, 13);
  ListUpButton->OnClick = [this] { NameList->ScrollUp(); };
  ListDownButton = widgets::PictureButton(NamePanel, "Btn_ArrowDn_1", 192, 258, 11, 13);
  ListDownButton->OnClick = [this] { NameList->ScrollDown(); };
  PanelCloseSmallButton = widgets::PictureButton(NamePanel, "Btn_Close_S_1", 203, 23, 17, 17);
  PanelCloseButton = widgets::PictureButton(NamePanel, "Btn_Close_1", 72, 284, 88, 25);
  for (widgets::TQo_FixedButton* b : {PanelCloseSmallButton, PanelCloseButton})
    b->OnClick = [this] { ShowNamePanel(false); };
  SourceChecks[0] = nullptr;
  for (int32_t j = 1; j <= 3; ++j) {
    // The boxes stand 56 px apart, at x = 24, 80 and 136 for sources 1, 2 and 3. Slot 0 of the
    // array stays null.
    SourceChecks[static_cast<size_t>(j)] = widgets::PictureButton(NamePanel, "btn_Check_1", 56 * j - 32, 49, 16, 16);
    SourceChecks[static_cast<size_t>(j)]->OnClick = [this, j] { ToggleSource(j); };
  }
  NamePanel->Visible = 0;
  currentExpress = this;
}

// The stop request goes out from the system window's logout and character
// change, never from here: a window destroyed at exit sends nothing.
TVX_ExpressForm::~TVX_ExpressForm() {
  // A window built later keeps its place as the current one.
  if (currentExpress == this) currentExpress = nullptr;
}

// Takes the first partner as the carrier; if none is found, the partner set before stays. The name
// list is then refilled to fit the mode it was left in.
void TVX_ExpressForm::Show() {
  TWy_ItemGridForm::Show();
  if (player::TPlayer* p = Me()) {
    const actors::TFollowNpc* first = p->PartnerFollower(p->FindPartnerByNo(1));
    if (first) SetPartner(static_cast<uint32_t>(first->Id), first->Name);
  }
  // Modes and sources are numbered differently: mode 1 shows source 2 (friends), mode 2 shows
  // source 3 (organisation), and any other mode shows the ticked sources together.
  if (ListMode == 1) {
    NameList->Clear();
    AppendNames(2);
  } else if (ListMode == 2) {
    NameList->Clear();
    AppendNames(3);
  } else {
    RebuildNames();
  }
}

void TVX_ExpressForm::SetPartner(uint32_t partnerId, const std::string& name) {
  PartnerId = partnerId;
  // Keeps at most 17 bytes of the name, counted in bytes and not in characters.
  PartnerName = name.substr(0, 17);
  actors::THuman& figure = *PartnerFigure;
  // The id is used as an NPC number only from 1 to 0xFFFF; outside that range the figure keeps its
  // former NPC data and takes just the new id and name.
  if (partnerId != 0 && partnerId <= 0xFFFF) figure.SetNpcData(static_cast<int32_t>(partnerId));
  figure.Id = static_cast<int32_t>(partnerId);
  figure.Name = PartnerName;
  for (size_t s = 1; s <= 6; ++s) figure.MainEquip[s].ItemId = 0;
  figure.SetAction(kFigureAction);
}

// Empties the target alone. Busy state, select mark and SelectedCells belong to the bag cell, and
// the caller has to reset them.
void TVX_ExpressForm::FreeTarget(int32_t j) { EntryCells[static_cast<size_t>(j)] = 0; }

// Sets the bag cells of the filled targets to busy again and gives them select mark 2. A target
// whose cell is no longer in SelectedCells is passed over.
void TVX_ExpressForm::MarkSentItems() {
  for (int32_t j = 1; j <= kExpressTargets; ++j) {
    const int32_t n = EntryCells[static_cast<size_t>(j)];
    if (n < 1 || n > kGridSlots || SelectedCells[static_cast<size_t>(n)] == 0) continue;
    SetBagBusy(n, kExpressBusy);
    SetBagSelectMark(n, 2);
  }
}

// Releases what the targets point at. It works from EntryCells, so a cell has to be released
// before its target is freed, or its number is lost.
void TVX_ExpressForm::ClearEntries() {
  for (int32_t j = 1; j <= kExpressTargets; ++j) {
    const int32_t n = EntryCells[static_cast<size_t>(j)];
    if (n >= 1 && n <= kGridSlots) {
      SetBagBusy(n, 0);
      SetBagSelectMark(n, 0);
      SelectedCells[static_cast<size_t>(n)] = 0;
    }
    FreeTarget(j);
  }
}

// Goes further than ClearEntries: it empties SelectedCells as a whole and also withdraws the note
// that a stop was asked for.
void TVX_ExpressForm::ClearSelection() {
  SelectedCells.fill(0);
  for (int32_t j = 1; j <= kExpressTargets; ++j) {
    const int32_t n = EntryCells[static_cast<size_t>(j)];
    if (n == 0) continue;
    SetBagBusy(n, 0);
    SetBagSelectMark(n, 0);
    FreeTarget(j);
  }
  StopRequested = false;
}

// Only notes and sends the wish to stop; entries and busy states stay as they are, to be released
// by the clearing methods.
void TVX_ExpressForm::Stop() {
  StopRequested = true;
  SendTrade([] { net::FConnect().SendMsg(net::MsgTrade, 21, 0); });
}

// During an express the window just hides, so that entries, busy cells and partner are still there
// when it is shown again. Otherwise all are released, and figure id 0 keeps DrawPartnerFigure from
// drawing.
void TVX_ExpressForm::Close() {
  if (!ExpressRunning()) {
    ClearEntries();
    PartnerId = 0;
    PartnerFigure->Id = 0;
  }
  Hide();
}

// Puts a bag cell into the first free target after a row of refusals. The flag test comes before
// the running test, so a forbidden item gives its notice even during an express, while other items
// are then ignored silently.
void TVX_ExpressForm::SelectItem(int32_t n) {
  TItems* items = CurrentItems();
  const player::TPlayer* p = Me();
  if (!items || !p || n < 1 || n > kGridSlots) return;
  const actors::TThing& thing = p->Bag[static_cast<size_t>(n)];
  const TItemCatalog catalog = items->Catalog();
  if ((catalog.Flags(thing.ItemId) & kNoExpress) != 0) return ExpressFormNotice("此物品不可快遞");
  if (ExpressRunning()) return;
  const TCellSize size = catalog.CellSize(thing.ItemId);
  // A target shows a single cell, so anything wider or higher than 1 x 1 is turned away.
  if (size.W > 1 || size.H > 1) return ExpressFormNotice("這個物品太大了，無法快遞過去");
  // Enhancement and look are read from the role window's cell when that window exists, else from
  // this window's own slot.
  const TNB_EquipImage* roleCell = RoleGridWindow() ? RoleGridWindow()->Slots[static_cast<size_t>(n)] : &Slot(n);
  if (roleCell->ExtByteB != 0) return ExpressFormNotice("強化過的物品無法快遞");
  if (roleCell->ExtWordC != 0) return ExpressFormNotice("造型物品無法快遞");
  if (items->Things.CheckSlotBusy(n, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(n)) return ExpressFormNotice("物品鎖定中,無法執行操作");
  if (thing.ItemId == kExpressFormBoundItem && thing.ExtWordA != 0) return ExpressFormNotice("此物品不得轉讓");
  if (thing.ItemId == kNeverSent) return ExpressFormNotice("此物品不可快遞");
  // The click must belong to the cell in PressedCell, and the cell must be free. A second click on
  // a chosen cell therefore does nothing; a right press takes it back.
  if (n != PressedCell || BagBusy(n) != 0) return;
  // Freed targets are filled again from the top: with cells 5, 0, 9 in the first three targets,
  // the new one goes to target 2. Running past kExpressTargets means that all are taken.
  int32_t j = 1;
  while (j <= kExpressTargets && EntryCells[static_cast<size_t>(j)] != 0) ++j;
  if (j > kExpressTargets) return ExpressFormNotice("東西太多了，無法快遞過去");
  EntryCells[static_cast<size_t>(j)] = n;
  SetBagBusy(n, kExpressBusy);
  SelectedCells[static_cast<size_t>(n)] = 1;
}

// Takes a choice back from the bag side. The cell number does not tell its target, so all targets
// are searched. A cell that is busy for another reason is not touched.
void TVX_ExpressForm::UnselectItem(int32_t n) {
  TItems* items = CurrentItems();
  if (!items || n < 1 || n > kGridSlots || !items->Things.IsBagSlotUsable(n) || BagBusy(n) != kExpressBusy) return;
  for (int32_t j = 1; j <= kExpressTargets; ++j)
    if (EntryCells[static_cast<size_t>(j)] == n) FreeTarget(j);
  SetBagBusy(n, 0);
}

// Takes a choice back from the target side, where EntryCells gives the bag cell directly. Refused
// during an express, when the entries must keep matching what was sent.
void TVX_ExpressForm::UnselectEntry(int32_t j) {
  if (ExpressRunning() || j < 1 || j > kExpressTargets) return;
  const int32_t n = EntryCells[static_cast<size_t>(j)];
  if (n < 1 || n > kGridSlots) return;
  SetBagBusy(n, 0);
  SelectedCells[static_cast<size_t>(n)] = 0;
  FreeTarget(j);
}

// Forgets one bag cell completely, without asking whether an express is running: its target, busy
// state, select mark and selection all go.
void TVX_ExpressForm::DropSentCell(int32_t n) {
  if (n < 1 || n > kGridSlots) return;
  for (int32_t j = 1; j <= kExpressTargets; ++j)
    if (EntryCells[static_cast<size_t>(j)] == n) FreeTarget(j);
  // The express's end no longer reaches the cell, so it is released here.
  SetBagBusy(n, 0);
  SetBagSelectMark(n, 0);
  SelectedCells[static_cast<size_t>(n)] = 0;
}

void TVX_ExpressForm::Send() {
  const player::TPlayer* p = Me();
  if (!p) return;
  // The partner in battle cannot carry. The test against 0 keeps "no main partner" from matching
  // an unset PartnerId of 0.
  if (p->MainPartnerId != 0 && p->MainPartnerId == PartnerId) return ExpressFormNotice("出戰夥伴無法快遞", 1200);
  if (p->PartnerExpressRunning) return;
  if (NameEditor->Text.empty()) return ExpressFormNotice("沒輸入要送給誰，無法快遞過去");
  actors::TWHumManage* cache = actors::WHumManage();
  // Slot 0 means not found. A missing cache, an unknown name and an empty entry all end in the
  // same notice below.
  const int32_t slot = cache ? cache->FindSlotByName(NameEditor->Text) : 0;
  const actors::TWorldPlayer* other = slot != 0 ? cache->Entry(slot) : nullptr;
  if (!other) return ExpressFormNotice("無此玩家或對方現在不在線上，無法快遞過去");
  // The request is the partner id and the receiver id, four bytes each, then two bytes per filled
  // target: bag cell and count. Two items make 8 + 2 * 2 = 12 bytes; empty targets leave no gap.
  RequestText.clear();
  PutLE32(RequestText, PartnerId);
  PutLE32(RequestText, static_cast<uint32_t>(other->Id));
  for (int32_t j = 1; j <= kExpressTargets; ++j) {
    const int32_t n = EntryCells[static_cast<size_t>(j)];
    if (n < 1 || n > kGridSlots) continue;
    RequestText.push_back(static_cast<char>(n));
    RequestText.push_back(static_cast<char>(p->Bag[static_cast<size_t>(n)].Count));
  }
  SendTrade([this] { net::SendExpressRequest(RequestText); });
}

// Brings the targets into line with the bag after the base class has done its own copying. The bag
// record is read anew each time, so a changed count shows up here.
void TVX_ExpressForm::CopyFromRoleWindow() {
  TWy_ItemGridForm::CopyFromRoleWindow();
  TItems* items = CurrentItems();
  const player::TPlayer* p = Me();
  const TItemCatalog catalog = items ? items->Catalog() : TItemCatalog();
  for (int32_t j = 1; j <= kExpressTargets; ++j) {
    TNB_EquipImage& target = *TargetCells[static_cast<size_t>(j)];
    const int32_t n = EntryCells[static_cast<size_t>(j)];
    const actors::TThing* thing = p && n >= 1 && n <= kGridSlots ? &p->Bag[static_cast<size_t>(n)] : nullptr;
    if (thing && (thing->ItemId == 0 || thing->Count == 0)) {
      // The item left its cell: so does its target.
      SetBagBusy(n, 0);
      SelectedCells[static_cast<size_t>(n)] = 0;
      FreeTarget(j);
      thing = nullptr;
    }
    // Reached by a target that was free and by one just freed above; both are reset to an empty 1
    // x 1 cell.
    if (!thing) {
      target.PicIndex = -1;
      if (!target.Hint.empty()) target.SetHint({});
      target.ItemId = target.Count = 0;
      target.Wear = target.ExtByteA = target.ExtByteB = 0;
      target.ExtWordC = 0;
      target.SetSize(32, 32);
      continue;
    }
    const TCellSize size = catalog.CellSize(thing->ItemId);
    target.SetSize(34 * size.W - 2, 34 * size.H - 2);
    // The picture comes from this window's slot for the bag cell, the other values from the bag
    // record.
    target.PicIndex = Slot(n).PicIndex;
    target.SlotNo = j;
    target.Count = thing->Count;
    const std::string name = catalog.Name(thing->ItemId);
    if (target.Hint != name) target.SetHint(name);
    target.ItemId = thing->ItemId;
    target.Wear = thing->Wear;
    target.ExtByteA = thing->ExtByteA;
    target.ExtByteB = thing->ExtByteB;
    target.ExtWordC = thing->ExtWordC;
  }
}

void TVX_ExpressForm::Paint() {
  // The name panel goes left of the window when the right side lacks room.
  NamePanel->X = 800 - W - kPanelW < X ? -kPanelW : W;
  TWy_ItemGridForm::Paint();
  DrawPartnerFigure();
}

// Three partners stand in their own sprite set; the others walk on the spot
// while they are on their way.
void TVX_ExpressForm::DrawPartnerFigure() {
  // An id of 0, as Close leaves it, or a negative one draws nothing.
  actors::THuman& figure = *PartnerFigure;
  if (figure.Id <= 0) return;
  const TPoint at = GetScreenPos();
  // Map and screen position get the same values, so the figure stands at a fixed place in the
  // window and follows it when it moves.
  figure.MapX = figure.ScreenX = at.X + 240;
  figure.MapY = figure.ScreenY = at.Y + 127;
  const bool ownSet = figure.Id == 17252 || figure.Id == 17274 || figure.Id == 17303;
  const uint8_t action = !ownSet && ExpressRunning() ? kRunningFigureAction : kFigureAction;
  figure.ActionRow = figure.Action = action;
  try {
    if (ownSet) {
      // The sprite set is chosen by the look number plus 2000; when there is no such set, nothing
      // is drawn.
      const int32_t shape = figure.LookNo + 2000;
      if (actors::Trole_show* set = actors::SpriteWorld().SelectRoleShow(shape))
        figure.DrawSprite(set, shape, action, actors::TDrawArgs{});
    } else {
      figure.Draw(0, 1, 0, 255);
    }
  } catch (const std::exception&) {
    // A figure that cannot be drawn leaves its place empty this frame.
  }
}

// Adds one source to what the list already holds. Empty names and names already listed are
// skipped, so a friend who is also in the team appears once, at the earlier place.
void TVX_ExpressForm::AppendNames(int32_t source) {
  std::vector<std::string> names;
  if (source == 1)
    names = base::Service<seams::CommunityItemWindows>().TeamNames();
  else if (source == 2)
    names = base::Service<seams::CommunityItemWindows>().FriendNames();
  else
    names = base::Service<seams::GuildItemWindows>().OrganisationNames();
  for (const std::string& name : names) {
    if (name.empty() || std::find(NameList->Items.begin(), NameList->Items.end(), name) != NameList->Items.end())
      continue;
    NameList->AddLine(name);
  }
}

// Sources are added in the order team, friends, organisation, which also decides where a shared
// name stands.
void TVX_ExpressForm::RebuildNames() {
  NameList->Clear();
  for (int32_t source = 1; source <= 3; ++source)
    if (SourceOn[static_cast<size_t>(source)] == 1) AppendNames(source);
}

// Changes visibility only; ListMode is left to the caller.
void TVX_ExpressForm::ShowNamePanel(bool shown) { NamePanel->Visible = shown ? 1 : 0; }

void TVX_ExpressForm::ListButton(int32_t mode) {
  // Another list shown: switch to this one, appending its names.
  if (ListMode != 0 && ListMode != mode) {
    ListMode = mode;
    if (mode == 3) return RebuildNames();
    return AppendNames(mode == 1 ? 2 : 3);
  }
  // The same button opens and closes: from mode 0, ListButton(3) shows the panel and sets mode 3,
  // and a second call hides it and returns to mode 0.
  ShowNamePanel(!NamePanel->Visible);
  ListMode = NamePanel->Visible ? mode : 0;
  if (ListMode == 1 || ListMode == 2) {
    NameList->Clear();
    AppendNames(ListMode == 1 ? 2 : 3);
  } else {
    RebuildNames();
  }
}

// The list is rebuilt instead of removing one source's names, because a name may also come from
// another source that is still ticked.
void TVX_ExpressForm::ToggleSource(int32_t j) {
  if (j < 1 || j > 3) return;
  uint8_t& on = SourceOn[static_cast<size_t>(j)];
  on = on ? 0 : 1;
  const char* picture = on ? "btn_Check_1" : "btn_UnCheck_1";
  widgets::TQo_FixedButton* box = SourceChecks[static_cast<size_t>(j)];
  // SetPicture takes the position along with the picture, so the box's own X and Y are passed back
  // in to keep it in place.
  box->SetPicture(picture, box->X, box->Y, 16, 16, 0, 0, 0, 16, 16);
  RebuildNames();
}

// Copies the chosen name into the editor, which is where Send reads the receiver. Indexes count
// from 0, and one outside the list is ignored. ListMode goes back to 0 with the panel, so the next
// list button opens it afresh.
void TVX_ExpressForm::PickName(int32_t index) {
  if (index < 0 || index >= NameList->Count()) return;
  NameEditor->SetText(NameList->Items[static_cast<size_t>(index)]);
  ShowNamePanel(false);
  ListMode = 0;
}

}  // namespace items
