/*
 * Carries one bag vehicle through a repair by way of VehicleSlot and RepairPending. A drop loads
 * the slot and marks its bag place busy, OK asks the player, and the confirmation checks
 * everything again before sending the request. From then until an answer or a scene entry,
 * RepairPending keeps the slot loaded although the window is hidden, because the answer handler
 * writes the new wear through VehicleSlot. ClearVehicle is the common way out, giving the bag
 * place back and emptying the fields.
 */
#include "crafting/tools/fix_traffic_form.h"

#include <stdexcept>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "base/vehicles.h"
#include "crafting/crafting_context.h"
#include "items/bag/bag_busy.h"
#include "items/items.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"

namespace crafting {
namespace {

constexpr int32_t kFixTrafficFormW = 253, kFixTrafficFormH = 313;
constexpr uint8_t kVehicleClass = 39;
constexpr int32_t kQuestionMs = 10000;
constexpr int32_t kNameBytes = 15;  // the opening bracket and the name
constexpr char kPutSound[] = "sound\\wav0154.wav";
constexpr char kDoneSound[] = "sound\\wav0152.wav";
constexpr char kLocked[] = "物品鎖定中,無法執行操作";
constexpr char kNotRepairable[] = "此交通工具無法修復";

TZK_FixTrafficForm* g_fixTrafficForm = nullptr;

using widgets::Notice;

}  // namespace

TZK_FixTrafficForm* FixTrafficForm() { return g_fixTrafficForm; }

// The kind indexes a table of 19 entries without a test, so it has to stay within 0..18, and a new
// vehicle kind needs its own entry. Kind 13 costs 25 points; kind 2 gives 0, which the callers
// treat as not repairable.
uint8_t TZK_FixTrafficForm::CostOf(uint16_t itemId) { return VehicleRepairCost[base::ItemToVehicleKind(itemId)]; }

TZK_FixTrafficForm::TZK_FixTrafficForm() {
  Name = "TZK_FixTrafficForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_FixTraffic", .W = kFixTrafficFormW, .H = kFixTrafficFormH, .WholeRectangle = true});
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 203, 24, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 138, 264, 39, 20);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->SetHint("[ESC]");
    b->OnClick = [this] { Hide(); };
  }
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 80, 264, 39, 20);
  OkButton->OnClick = [this] { OkClick(); };
  for (widgets::TQo_FixedButton* b : {OkButton, SmallCloseButton, CloseButton}) b->SoundOnRelease = 1;
  VehicleImage = new items::TNB_EquipImage(this);
  VehicleImage->Name = "FixTrafficSpace";
  VehicleImage->SetSlotKind(kFixTrafficSlotKind, 0);
  VehicleImage->Draggable = 0;
  VehicleImage->SetColor(0);
  VehicleImage->PicIndex = -1;
  VehicleImage->SetPos(41, 68);
  VehicleImage->SetSize(167, 167);
  VehicleImage->OnRightMouseDown = [this] { SlotRightClick(); };
  // The first window built becomes the one FixTrafficForm returns. A later one leaves it alone,
  // and the destructor resets the pointer only for the window it names.
  if (!g_fixTrafficForm) g_fixTrafficForm = this;
}

TZK_FixTrafficForm::~TZK_FixTrafficForm() {
  if (g_fixTrafficForm == this) g_fixTrafficForm = nullptr;
}

void TZK_FixTrafficForm::Show() {
  widgets::TQo_FixedForm::Show();
  // A query that cannot be sent is logged and goes no further, so the window stays open.
  try {
    net::FConnect().SendMsg(net::MsgPoints, 1, 0);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("points query not sent: ") + e.what());
  }
}

void TZK_FixTrafficForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Confirm raises RepairPending before it calls Hide, so this test keeps VehicleSlot and the busy
  // state for the answer.
  if (!RepairPending) ClearVehicle();
}

bool TZK_FixTrafficForm::IsVehicle(uint8_t bagSlot) const {
  const actors::TThing* thing = CraftingBagItem(bagSlot);
  const gamedb::TGameTables* tables = CraftingTables();
  // Class and kind must both fit: an item of class 39 that maps to kind 0 is refused. An empty
  // place or absent tables end in the same notice.
  if (thing && tables && tables->Item.ClassOf(thing->ItemId) == kVehicleClass &&
      base::ItemToVehicleKind(thing->ItemId) != 0)
    return true;
  Notice("交通工具才可以放置", 2000);
  return false;
}

// A fresh drop passes 0 as its own state. Once DropVehicle has set kFixTrafficBusy, the later
// checks pass that value, or the window would be stopped by its own mark. Without an item holder
// the answer is false.
bool TZK_FixTrafficForm::NotBusy(uint8_t bagSlot, uint8_t ownState) const {
  items::TItems* items = items::CurrentItems();
  return items && items->Things.CheckSlotBusy(bagSlot, true, ownState) == 0;
}

bool TZK_FixTrafficForm::Usable(uint8_t bagSlot) const {
  items::TItems* items = items::CurrentItems();
  if (items && items->Things.IsBagSlotUsable(bagSlot)) return true;
  Notice(kLocked, 1000);
  return false;
}

// ExtInt holds the wear, and 0 means there is nothing to repair. DropVehicle does not ask this, so
// an unworn vehicle can be loaded and is turned down at OK.
bool TZK_FixTrafficForm::Worn(uint8_t bagSlot) const {
  const actors::TThing* thing = CraftingBagItem(bagSlot);
  if (thing && thing->ExtInt > 0) return true;
  Notice("此交通工具不需要修復", 1000);
  return false;
}

// All refusals come before ClearVehicle, so a rejected drop leaves the vehicle loaded earlier in
// place.
void TZK_FixTrafficForm::DropVehicle(uint8_t bagSlot) {
  if (RepairPending) return;
  const actors::TThing* thing = CraftingBagItem(bagSlot);
  if (!thing) return;
  if (!IsVehicle(bagSlot) || !NotBusy(bagSlot, 0) || !Usable(bagSlot)) return;
  const uint8_t cost = CostOf(thing->ItemId);
  if (cost == 0) return Notice(kNotRepairable, 1000);
  // Must run before VehicleSlot is overwritten, since it frees the bag place still recorded there;
  // otherwise the former vehicle would stay busy.
  ClearVehicle();
  media::PlaySoundEffect(kPutSound);
  VehicleSlot = bagSlot;
  const items::TNB_EquipImage* bag = CraftingBagWidget(bagSlot);
  VehicleImage->PicIndex = bag ? bag->PicIndex : thing->PicIndex;
  VehicleImage->ItemId = thing->ItemId;
  VehicleImage->ExtInt = thing->ExtInt;
  VehicleImage->ExtWordA = thing->ExtWordA;
  CostText = std::to_string(cost);
  items::SetBagBusy(bagSlot, kFixTrafficBusy);
}

void TZK_FixTrafficForm::OkClick() {
  if (!IsVehicle(VehicleSlot) || !NotBusy(VehicleSlot, kFixTrafficBusy) || !Usable(VehicleSlot) || !Worn(VehicleSlot))
    return;
  const gamedb::TGameTables* tables = CraftingTables();
  // IsVehicle has just returned true, which requires an item in the slot, so the pointer is used
  // without another test.
  const std::string name = tables ? tables->Item.NameOf(CraftingBagItem(VehicleSlot)->ItemId) : std::string();
  // The cut applies to bracket and name together, leaving at most 14 bytes for the name. The
  // closing bracket, label and cost are added afterwards and are not shortened.
  const std::string text = base::CutForDisplay("[" + name, kNameBytes) + "] " + base::Big5Text("修復所需遊戲點數:") +
                           CostText + base::Big5Text("點");
  widgets::TalkBoxes().AskTimed(text, kQuestionMs, 0, [this] { Confirm(); }, {}, {});
}

// Runs from the question's callback, when the bag may have changed since OK, so the checks are
// repeated and the cost is taken from the item again instead of from CostText.
void TZK_FixTrafficForm::Confirm() {
  if (RepairPending || VehicleSlot < 1 || VehicleSlot > items::kBagSlots) return;
  const actors::TThing* thing = CraftingBagItem(VehicleSlot);
  if (!thing) return;
  if (!IsVehicle(VehicleSlot) || !NotBusy(VehicleSlot, kFixTrafficBusy) || !Usable(VehicleSlot) || !Worn(VehicleSlot))
    return;
  const uint8_t cost = CostOf(thing->ItemId);
  if (cost == 0) return Notice(kNotRepairable, 1000);
  const player::TPlayer* me = CraftingPlayer();
  // Widening to 64 bits lets the difference go below zero without wrapping. A balance of 3 against
  // a cost of 4 gives -1 and is refused; a balance of 4 gives 0 and passes.
  if (!me || int64_t{me->PointBalance} - cost < 0) return Notice("擁有點數不足", 1000);
  try {
    net::SendFixSlot(VehicleSlot);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("vehicle repair not sent: ") + e.what());
    return;
  }
  // Set after the send, so a failed send leaves the vehicle loaded for another try, and before
  // Hide, which would otherwise empty the slot.
  RepairPending = 1;
  Hide();
}

void TZK_FixTrafficForm::SlotRightClick() {
  if (RepairPending) return;
  media::PlaySoundEffect(kPutSound);
  ClearVehicle();
}

// Frees the bag place only where the busy state and select mark are this window's own, so values
// set by others survive. Calling it with nothing loaded is harmless, which Paint relies on.
void TZK_FixTrafficForm::ClearVehicle() {
  if (VehicleSlot != 0) {
    if (items::BagBusy(VehicleSlot) == kFixTrafficBusy) items::SetBagBusy(VehicleSlot, 0);
    if (const items::TNB_EquipImage* bag = CraftingBagWidget(VehicleSlot); bag && bag->SelectMark == kFixTrafficMark)
      items::SetBagSelectMark(VehicleSlot, 0);
  }
  VehicleImage->PicIndex = -1;
  VehicleImage->ItemId = 0;
  VehicleImage->ExtInt = 0;
  VehicleImage->ExtWordA = 0;
  VehicleSlot = 0;
  CostText.clear();
}

// Unlike Hide, this empties the slot even while a repair is pending. It does not change whether
// the window is shown.
void TZK_FixTrafficForm::ResetForScene() {
  RepairPending = 0;
  ClearVehicle();
}

// Kinds 0 and 1 and unknown kinds return early and keep the loaded vehicle. Kinds 2, 3 and 4
// finish the repair: they lower RepairPending and fall out of the switch to the shared clearing
// and hiding at the end.
void TZK_FixTrafficForm::RevRepair(const net::BodyReader& body) {
  const net::VehicleRepairAnswer answer = net::VehicleRepairAnswer::Decode(body);
  switch (answer.Kind) {
    case 0:
      Show();
      return;
    case 1:
      // The mark is set only on a place this window holds busy and that has no mark yet, so
      // another mark is not replaced.
      if (items::TNB_EquipImage* bag = CraftingBagWidget(VehicleSlot);
          bag && bag->BusyState == kFixTrafficBusy && bag->SelectMark == 0)
        items::SetBagSelectMark(VehicleSlot, kFixTrafficMark);
      return;
    case net::VehicleRepairAnswer::kRepaired: {
      // A repair answered after the scene entry forgot it has no slot to write.
      player::TPlayer* me = CraftingPlayer();
      if (!RepairPending || !me || VehicleSlot < 1 || VehicleSlot > items::kBagSlots) {
        platform::LogWarning("vehicle repair: a repaired answer with no repair pending; ignored");
        return;
      }
      const int32_t wear = static_cast<int32_t>(answer.Wear);
      // The wear goes to the bag record, which Worn reads, and to the bag widget, which has its
      // own ExtInt. Both writes need VehicleSlot, so they come before ClearVehicle.
      me->Bag[VehicleSlot].ExtInt = wear;
      if (items::TNB_EquipImage* bag = CraftingBagWidget(VehicleSlot)) bag->ExtInt = wear;
      media::PlaySoundEffect(kDoneSound);
      RepairPending = 0;
      Notice("修復交通工具成功", 2000);
      break;
    }
    case 3:
      RepairPending = 0;
      Notice("修復交通工具失敗", 2000);
      break;
    case 4:
      RepairPending = 0;
      Notice("擁有點數不足", 2000);
      break;
    default:
      return;
  }
  ClearVehicle();
  Hide();
}

void TZK_FixTrafficForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // A vehicle that has left the bag is dropped at the next paint. During a pending repair the slot
  // is kept, as the answer still needs it.
  if (!RepairPending && (VehicleSlot == 0 || !CraftingBagItem(VehicleSlot))) ClearVehicle();
  // CostText is filled by a drop and emptied by ClearVehicle, so an empty text means no vehicle is
  // loaded.
  if (CostText.empty()) return;
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + 44, at.Y + 50, 0, 0xFF0000, 0, 230, 18,
                            base::Big5Text("修復所需遊戲點數:") + CostText, nullptr, 0, 0);
}

void RegisterFixTrafficHandlers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 81, [](const net::BodyReader& body) {
    // The window is looked up when the message arrives, so the handler may be registered before
    // the window exists; an answer without a window is dropped.
    if (TZK_FixTrafficForm* form = FixTrafficForm()) form->RevRepair(body);
  });
}

}  // namespace crafting
