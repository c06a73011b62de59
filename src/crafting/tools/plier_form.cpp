/*
 * Asks the server to take the crystal out of one piece of equipment, and applies the answer apart
 * from the asking. OpenWithPlier reserves the tool's bag slot, DropItem reserves the piece's, and
 * OkClick sends both and then releases the piece without waiting. RevDismantled later works from
 * the slot in the message, not from the window's fields. TargetSlot and ToolSlot record which busy
 * marks the window owns, 0 meaning none, so a slot has to be freed before its field is
 * overwritten.
 */
#include "crafting/tools/plier_form.h"

#include <stdexcept>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "items/bag/bag_busy.h"
#include "items/bag/item_handlers.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"

namespace crafting {
namespace {

constexpr int32_t kPlierFormW = 175, kPlierFormH = 183;
constexpr uint8_t kBagPlace = 1;
constexpr char kInFight[] = "戰鬥中不可修復裝備";
constexpr char kTooHigh[] = "無法拆卸高等魔晶石";
constexpr char kPlierFormNotPlaceable[] = "此物無法放置";

TBQ_plierForm* g_plierForm = nullptr;

// The crystal inlaid in the carried item of the bag slot; 0 none.
uint16_t CrystalAt(uint8_t bagSlot) {
  const player::TPlayer* p = CraftingPlayer();
  // Slots count from 1, so the 0 that an empty TargetSlot holds answers "no crystal" without
  // reading the bag.
  if (!p || bagSlot < 1 || bagSlot > items::kBagSlots) return 0;
  return static_cast<uint16_t>(p->Bag[bagSlot].ExtWordB);
}

// 23/143: told by the name of what the bag slot holds; the crystal leaves
// the item only when the wear update took, and only from a carried item.
void RevDismantled(const net::BodyReader& body) {
  const net::DurabilityUpdate update = net::DurabilityUpdate::Decode(body);
  // The slot comes from the message and indexes the bag below, so its range is checked first.
  if (update.Slot < 1 || update.Slot > items::kBagSlots)
    throw RangeFault("dismantled bag slot " + std::to_string(update.Slot));
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items) return;
  // Read before the update is applied, so the notice names what the slot held when the message
  // came.
  const uint16_t shown = p->Bag[update.Slot].ItemId;
  Notice(items->Catalog().Name(shown) + base::Big5Text("已拆卸"), 1000);
  // SetDurability stands first in the test so that it runs whatever the Place is; the Place
  // decides about the crystal alone.
  if (items::SetDurability(body) && update.Place == kBagPlace) p->Bag[update.Slot].ExtWordB = 0;
}

}  // namespace

TBQ_plierForm* PlierForm() { return g_plierForm; }

TBQ_plierForm::TBQ_plierForm() {
  Name = "TBQ_plierForm";
  widgets::SetUpForm(*this, {.Picture = "Form_dismantle", .W = kPlierFormW, .H = kPlierFormH, .WholeRectangle = true},
                     {200, 30});
  TuckAllowed = 0;
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 37, 142, 39, 20);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_3", 93, 142, 39, 20);
  CancelButton->OnClick = [this] { Close(); };
  TargetImage = new TToolSlotImage(this, items::TDropTarget::PlierWindow);
  TargetImage->SetPos(70, 71);
  TargetImage->SetSize(32, 32);
  TargetImage->OnRightClick = [this] { ClearSlot(); };
  if (!g_plierForm) g_plierForm = this;
}

TBQ_plierForm::~TBQ_plierForm() {
  if (g_plierForm == this) g_plierForm = nullptr;
}

void TBQ_plierForm::OpenWithPlier(uint8_t toolBagSlot) {
  // Freed before ToolSlot is overwritten: opening with slot 9 while slot 4 is held would otherwise
  // leave mark 13 on slot 4 with no field remembering it.
  FreeBagSlot(ToolSlot, kDismantleBusy);
  ToolSlot = toolBagSlot;
  items::SetBagBusy(toolBagSlot, kDismantleBusy);
  PlaceBesideRoleWindow(*this);
  widgets::TQo_Form::Show();
}

bool TBQ_plierForm::CrystalTooHigh(uint16_t crystal) const {
  const items::TItems* items = items::CurrentItems();
  // Kind 2 alone has a limit: a level 25 crystal passes, level 26 does not. Without item data the
  // answer is false.
  return PlierKind == 2 && items && items->Catalog().Level(crystal) > kLowPliersTopLevel;
}

void TBQ_plierForm::DropItem(uint8_t bagSlot, uint16_t itemId) {
  if (PlayerInFight()) return Notice(kInFight, 1000);
  items::TItems* items = items::CurrentItems();
  const player::TPlayer* p = CraftingPlayer();
  if (!items || !p || !CarriesItem(*p, itemId)) return;
  if (!items->Catalog().Known(itemId)) return Notice(kPlierFormNotPlaceable, 1000);
  if (items->Things.CheckSlotBusy(bagSlot, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice(kPlierFormNotPlaceable, 1000);
  const uint16_t crystal = CrystalAt(bagSlot);
  if (crystal == 0) return Notice("此物品不需拆卸", 2000);
  // The piece held before leaves whole, so no slot keeps a window's hold
  // without its mark.
  ClearSlot();
  // Tested after the clearing, so a refused piece leaves the window empty.
  if (CrystalTooHigh(crystal)) return Notice(kTooHigh, 2000);
  TargetSlot = bagSlot;
  ShowBagItem(*TargetImage, bagSlot, true);
  items::SetBagBusy(bagSlot, kDismantleBusy);
  TargetItemId = itemId;
}

// Repeats the fight and crystal tests of DropItem, as both can change while the piece lies here;
// those returns keep the piece in place. Once a free bag cell has been looked for, the piece is
// released whether or not one was found, while the pliers stay held for the next piece.
void TBQ_plierForm::OkClick() {
  if (TargetSlot == 0) return;
  if (PlayerInFight()) return Notice(kInFight, 1000);
  items::TItems* items = items::CurrentItems();
  if (!items) return;
  const uint16_t crystal = CrystalAt(TargetSlot);
  if (crystal == 0) return Notice("無鑲嵌的武器或裝備", 2000);
  if (CrystalTooHigh(crystal)) return Notice(kTooHigh, 2000);
  if (items->Things.FindFreeBagCell(crystal) != 0) {
    // 23/86: the piece's slot, the pliers' slot and the plier kind (also
    // known as PlierSlot, PlierPosition and PlierMode).
    try {
      net::SendPlierRequest({TargetSlot, ToolSlot, PlierKind});
    } catch (const std::logic_error& e) {
      platform::LogWarning(std::string("plier request not sent: ") + e.what());
    }
  } else {
    Notice("最少要空出一格物品欄才可以使用", 2000);
  }
  media::PlaySoundEffect("sound\\wav0152.wav");
  ClearSlot();
}

void TBQ_plierForm::ClearSlot() {
  TargetItemId = 0;
  TargetImage->EmptyItem();
  // Freed before the field is zeroed, since the field tells which slot to free.
  FreeBagSlot(TargetSlot, kDismantleBusy);
  TargetSlot = 0;
}

void TBQ_plierForm::LetSlotsGo() {
  ClearSlot();
  FreeBagSlot(ToolSlot, kDismantleBusy);
  ToolSlot = 0;
}

void TBQ_plierForm::Close() {
  // Hide lets the slots go once more; by then both fields are 0.
  LetSlotsGo();
  Hide();
}

void TBQ_plierForm::Hide() {
  LetSlotsGo();
  // The level limit of these pliers must not carry over to the next opening.
  PlierKind = 0;
  widgets::TQo_Form::Hide();
}

void RegisterPlierHandlers(net::TFConnect& connect) { connect.RegisterReceiver(net::MsgItem, 143, RevDismantled); }

}  // namespace crafting
