/*
 * Runs the window in which a repair tool from the bag mends one worn piece at a time. OpenWithTool
 * takes the tool and marks its bag slot busy, DropItem vets a piece and holds its slot in the same
 * way, and OkClick sends both slots with the item id. ToolSlot and RepairSlot record which bag
 * slots this window has marked, so the old slot must be freed before either is overwritten.
 * ClearSlot lets go of the piece alone, while Hide and Close release the tool as well.
 */
#include "crafting/tools/repair_form.h"

#include <stdexcept>

#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/items.h"
#include "media/sound/sound_system.h"
#include "net/messages/items/item_use_messages.h"
#include "platform/system/log.h"
#include "player/player.h"

namespace crafting {
namespace {

constexpr int32_t kRepairFormW = 176, kRepairFormH = 171;
constexpr uint8_t kGunClass = 11;
constexpr char kRepairFormInFight[] = "戰鬥中不可修復裝備";

TKV_RepairForm* g_repairForm = nullptr;

// What the drop rules read of the item record.
struct TRepairable {
  // Stays false for an id without a table record, which DropItem treats as a refusal.
  bool Known = false;
  uint8_t Class = 0, Kind = 0;
  uint16_t TimeLimit = 0;  // the word at 423
};

TRepairable Record(uint16_t id) {
  const gamedb::TGameTables* t = CraftingTables();
  // IndexOf answers 0 for an unknown id, and a missing table is folded into the same value, so
  // both end as Known = false.
  const uint16_t record = t ? t->Item.IndexOf(id) : 0;
  if (record == 0) return {};
  const gamedb::TTableFile& rows = t->Item.Rows();
  return {true, rows.U8(record, gamedb::ItemOffset::Class), rows.U8(record, gamedb::ItemOffset::Kind),
          rows.U16(record, gamedb::ItemOffset::Duration)};
}

}  // namespace

TKV_RepairForm* RepairForm() { return g_repairForm; }

TKV_RepairForm::TKV_RepairForm() {
  Name = "TKV_RepairForm";
  widgets::SetUpForm(*this, {.Picture = "Form_Repair", .W = kRepairFormW, .H = kRepairFormH, .WholeRectangle = true},
                     {200, 30});
  TuckAllowed = 0;
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 21, 142, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 90, 142, 67, 25);
  CancelButton->OnClick = [this] { Close(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 154, 22, 17, 17);
  CloseButton->OnClick = [this] { Hide(); };
  RepairImage = new TToolSlotImage(this, items::TDropTarget::RepairWindow);
  RepairImage->SetPos(75, 72);
  RepairImage->SetSize(32, 32);
  RepairImage->OnRightClick = [this] { ClearSlot(); };
  // The first window built becomes the shared one; the destructor clears the pointer for that
  // window alone.
  if (!g_repairForm) g_repairForm = this;
}

TKV_RepairForm::~TKV_RepairForm() {
  if (g_repairForm == this) g_repairForm = nullptr;
}

void TKV_RepairForm::OpenWithTool(uint8_t toolBagSlot) {
  // The marks of an earlier opening go first, because the new slot overwrites ToolSlot and the old
  // number would be lost.
  FreeBagSlot(ToolSlot, kRepairBusy);
  if (RepairSlot >= 1 && RepairSlot <= items::kBagSlots) {
    FreeBagSlot(RepairSlot, kRepairBusy);
    RepairSlot = 0;
  }
  const player::TPlayer* p = CraftingPlayer();
  ToolSlot = toolBagSlot;
  ToolId = p && toolBagSlot >= 1 && toolBagSlot <= items::kBagSlots ? p->Bag[toolBagSlot].ItemId : 0;
  items::SetBagBusy(toolBagSlot, kRepairBusy);
  PlaceBesideRoleWindow(*this);
  Show();
}

void TKV_RepairForm::Show() {
  ClearSlot();
  if (ToolId == kGunRepairTool) SkinName = "Form_Repair_Gun";
  if (ToolId == kRepairTool) SkinName = "Form_Repair";
  SetPicture(SkinName, X, Y, kRepairFormW, kRepairFormH, 0, 0, 0, kRepairFormW, kRepairFormH);
  widgets::TQo_Form::Show();
}

void TKV_RepairForm::LetSlotsGo() {
  RepairItemId = 0;
  RepairImage->EmptyItem();
  FreeBagSlot(RepairSlot, kRepairBusy);
  FreeBagSlot(ToolSlot, kRepairBusy);
  RepairSlot = ToolSlot = 0;
}

void TKV_RepairForm::Hide() {
  LetSlotsGo();
  ToolId = 0;
  widgets::TQo_Form::Hide();
}

void TKV_RepairForm::Close() {
  LetSlotsGo();
  Hide();
}

void TKV_RepairForm::ClearSlot() {
  RepairItemId = 0;
  RepairImage->EmptyItem();
  FreeBagSlot(RepairSlot, kRepairBusy);
  RepairSlot = 0;
}

void TKV_RepairForm::DropItem(uint8_t bagSlot, uint16_t itemId) {
  if (PlayerInFight()) return Notice(kRepairFormInFight, 1000);
  items::TItems* items = items::CurrentItems();
  const player::TPlayer* p = CraftingPlayer();
  if (!items || !p || !CarriesItem(*p, itemId)) return;
  const TRepairable item = Record(itemId);
  const bool inBag = bagSlot >= 1 && bagSlot <= items::kBagSlots;
  // inBag is tested before the busy and usable checks, and a refusal returns before
  // p->Bag[bagSlot] is read, so the index is within 1..kBagSlots there.
  bool refused = !item.Known || !inBag || items->Things.CheckSlotBusy(bagSlot, false, 0) != 0 ||
                 !items->Things.IsBagSlotUsable(bagSlot) || item.Class == 0 || item.Class > 16 || item.Kind == 0 ||
                 item.Kind > 6;
  if (ToolId == kRepairTool) {
    refused = refused || item.TimeLimit != 0;
    // A gun gets its own message even when refused is already set, since this return comes before
    // the general one.
    if (item.Class == kGunClass) return Notice("無法修復槍類武器", 1000);
  }
  if (ToolId == kGunRepairTool) {
    if (item.Class >= 1 && item.Class <= 16 && item.Class != kGunClass) return Notice("只能修復槍類武器", 1000);
    // A time limit does not count against a gun here: class 11 with TimeLimit 5 passes this line,
    // while kRepairTool refuses a class 5 piece with the same limit.
    refused = refused || (item.Class != kGunClass && item.TimeLimit != 0);
  }
  if (refused || (itemId >= 26500 && itemId <= 26513)) return Notice("此物無法放置", 1000);
  if (p->Bag[bagSlot].Wear == 0) return Notice("此物品不需要修復", 2000);
  // Frees a piece dropped earlier, so one piece at most is held; RepairSlot must still name the
  // old slot at this point.
  ClearSlot();
  RepairSlot = bagSlot;
  ShowBagItem(*RepairImage, bagSlot, true);
  items::SetBagBusy(bagSlot, kRepairBusy);
  RepairItemId = itemId;
}

void TKV_RepairForm::OkClick() {
  if (RepairSlot == 0) return;
  if (PlayerInFight()) return Notice(kRepairFormInFight, 1000);
  const player::TPlayer* p = CraftingPlayer();
  const items::TItems* items = items::CurrentItems();
  if (!p || !items || RepairSlot > items::kBagSlots) return;
  const actors::TThing& piece = p->Bag[RepairSlot];
  // Wear is read afresh from the bag, as the piece may have changed since it was dropped.
  if (piece.Wear == 0 || (piece.ItemId >= 26501 && piece.ItemId <= 26513)) return;
  try {
    net::SendRepairRequest({RepairItemId, RepairSlot, ToolSlot});
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("repair request not sent: ") + e.what());
  }
  Notice(items->Catalog().Name(RepairItemId) + base::Big5Text("已修復"), 1000);
  media::PlaySoundEffect("sound\\wav0152.wav");
  // Comes last because the notice still needs RepairItemId, which this zeroes.
  ClearSlot();
}

}  // namespace crafting
