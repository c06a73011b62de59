/*
 * Runs the player's bag: it judges whether a slot may be touched, turns a use, drop, recycle or
 * move into a request, and applies changes to the bag record and the item grid. Sending a request
 * leaves the counts alone; they change in AddBagItem, TakeFromBag, MoveInBag and RemoveItemCount,
 * where a bag slot and owner_.Grid() must change by the same amount. Slots are shared numbers, the
 * bag first and the three extra bags behind it. What a request was about stays in fields such as
 * UseSlot, PendingSlot and DropSlot for a later confirmation or follow-up request.
 */
#include "items/bag/thing_manage.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/discard_questions.h"
#include "items/bag/thing_ops.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/item_grid_form.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/careers/career_forms.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/events_films.h"
#include "seams/events_stories.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace items {

namespace {

constexpr int32_t kGoldLimit = 9999999;
// This and kNeverDropped are bits of the catalog's flags word, tested by mask, so one item can
// carry both.
constexpr uint16_t kVanishesWhenDropped = 0x0001;
constexpr uint16_t kNeverDropped = 0x0080;
constexpr char kLocked[] = "物品鎖定中,無法執行操作";
constexpr char kGainSound[] = "sound\\wav0152.wav";
constexpr uint8_t kFatigueByte = 5;  // of the special partner's relationship record
// The remote controller's slot: 1..50 the bag, 51..75 the tool bag.
constexpr int32_t kToolBagEntries = 25;
constexpr uint8_t kThingManageRemoteType = 105;

void ThingManageNotice(std::string_view utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }
using widgets::Notice;

// A request without a protocol object is logged, not thrown.
void Guarded(const std::function<void()>& send) {
  // Only std::logic_error is swallowed; any other exception still reaches the caller. The callable
  // runs before Guarded returns, so its lambdas may capture locals by reference, as SendCoinMove
  // does.
  try {
    send();
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("item request not sent: ") + e.what());
  }
}

void ThingManageSend(uint8_t group, uint8_t sub, int32_t extra = 0) {
  Guarded([=] { net::FConnect().SendMsg(group, sub, extra); });
}

// 23/140: silver coins moved into a purse, as the bag prepared the move.
void SendCoinMove(const std::string& move) {
  Guarded([&move] { net::SendPurseRequest(move); });
}

// The mini-games during which gains show no notice.
bool QuietGame(int32_t game) { return (game >= 6 && game <= 12) || game == 14 || game == 19 || game == 20; }

}  // namespace

player::TPlayer* TThingManage::Player() const { return owner_.Player(); }
TItemCatalog TThingManage::Catalog() const { return owner_.Catalog(); }

// Gives null without a player or outside 1..kBagSlots, so callers test the pointer instead of the
// number. Slot 0 therefore gives null too, which lets the search methods return 0 for "not found"
// and pass it straight on.
actors::TThing* TThingManage::BagSlot(int32_t slot) {
  player::TPlayer* p = Player();
  if (!p || slot < 1 || slot > kBagSlots) return nullptr;
  return &p->Bag[static_cast<size_t>(slot)];
}

// Answers false when there is no player, and InHouse does the same, so neither can be read as
// proof that a player exists.
bool TThingManage::InFight() const {
  const player::TPlayer* p = Player();
  return p && p->FightState != 0;
}

bool TThingManage::InHouse() const {
  const player::TPlayer* p = Player();
  return p && gamedb::IsHomeScene(p->SceneNo);
}

// ---- slot checks and searches -------------------------------------------

namespace {

// The role window's cell of a bag slot, whose busy state the windows set as
// they take its item; none before the window exists.
const TNB_EquipImage* RoleCell(int32_t slot) {
  TWy_ItemGridForm* role = RoleGridWindow();
  return role ? &role->Slot(slot) : nullptr;
}

// Shared slots 51..125: entry e (1..25) of extra bag k (1 tool, 2 material,
// 3 pledge) is slot 50 + 25 (k - 1) + e.
struct TExtraEntry {
  int32_t Kind = 0, Entry = 0;
};
// Slot 51 gives (51 - 50 - 1) / 25 + 1 = 1 and entry 1; slot 75 is still kind 1 with entry 25;
// slot 76 starts kind 2 at entry 1; slot 125 is kind 3, entry 25. Bag slots and anything above 125
// give nullopt.
std::optional<TExtraEntry> ExtraEntryOf(int32_t slot) {
  if (slot <= kBagSlots || slot > kBagSlots + 3 * kExtraEntries) return std::nullopt;
  return TExtraEntry{(slot - kBagSlots - 1) / kExtraEntries + 1, (slot - kBagSlots - 1) % kExtraEntries + 1};
}

}  // namespace

// Combines three sources: the lock marks kept here, the marks on the role window's cell, and the
// list of closed items. It does not look at the busy state, which is CheckSlotBusy's part, so code
// that acts on a slot asks both.
bool TThingManage::IsBagSlotUsable(int32_t slot) {
  if (slot < 1 || slot > kBagSlots) return false;
  const TBagSlotMarks& marks = SlotMarks[static_cast<size_t>(slot)];
  if (std::any_of(marks.Locks.begin(), marks.Locks.end(), [](uint8_t m) { return m != 0; })) return false;
  // The windows that hold an item without a busy state (the magnet's pending
  // pull, the express under way, the stall's utensil) mark the cell itself.
  if (const TNB_EquipImage* cell = RoleCell(slot); cell && (cell->UtensilStallMark || cell->UtensilMark ||
                                                            cell->ItemFlagMark || cell->ForageMark || cell->SelectMark))
    return false;
  const uint16_t id = ItemIdAt(slot);
  // A closed item raises its notice from inside this check, so the question is not a silent one,
  // even when a search such as FindItemSlot asks it. An empty slot has id 0 and skips the step.
  if (id != 0 && IsItemClosed(id)) {
    ThingManageNotice("本週不開放該物品", 2000);
    return false;
  }
  return true;
}

// For the extra bags the window is the judge: without an open window, or past its usable count,
// the entry is refused. Numbers above the last extra bag give no entry and are refused as well.
bool TThingManage::IsAnySlotUsable(int32_t slot) {
  if (slot <= kBagSlots) return IsBagSlotUsable(slot);
  const std::optional<TExtraEntry> at = ExtraEntryOf(slot);
  TRW_Form* window = at ? ExtraBagWindow(at->Kind) : nullptr;
  return window && at->Entry <= window->UsableCount() && window->IsSlotUsable(at->Entry);
}

// Returns 0 when the slot is free, 255 for a number outside the bag, and otherwise the answer code
// that belongs to the busy state. A caller that holds the slot itself passes its own state in
// ownState, so its own hold does not block it.
uint8_t TThingManage::CheckSlotBusy(int32_t slot, bool show, uint8_t ownState) {
  if (slot < 1 || slot > kBagSlots) return 255;
  const TNB_EquipImage* cell = RoleCell(slot);
  // Once the role window exists its cell is the authority and SlotMarks.Busy is ignored; the mark
  // counts only before that.
  const uint8_t state = cell ? cell->BusyState : SlotMarks[static_cast<size_t>(slot)].Busy;
  if (state == 0 || state == ownState) return 0;
  const TBusyAnswer answer = BusyAnswer(state);
  if (show) ThingManageNotice(answer.Utf8, answer.Ms);
  return answer.Answer;
}

// Searches in a fixed order, the bag first and then the tool, material and pledge bags, and
// returns the first match as a shared slot number, or 0. bagSet 0 searches them all and 1 the bag
// alone. With needRoom a stack already at kStackLimit is passed over, which is what a caller wants
// when adding rather than taking.
uint8_t TThingManage::FindItemSlot(uint16_t itemId, bool needRoom, uint8_t bagSet) {
  player::TPlayer* p = Player();
  if (!p) return 0;
  if (bagSet == 0 || bagSet == 1) {
    for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
      const actors::TThing& t = p->Bag[static_cast<size_t>(slot)];
      if (t.Count == 0 || t.ItemId != itemId || (needRoom && t.Count >= kStackLimit)) continue;
      // A matching slot that is locked does not end the search; a later stack of the same item may
      // still be free.
      if (IsBagSlotUsable(slot)) return static_cast<uint8_t>(slot);
    }
  }
  // Then the tool, material and pledge bags, within each window's usable
  // entries. The pledge bag answers the tool bag's set 2 as the material bag
  // answers 3.
  struct TExtraBag {
    int32_t Kind;
    uint8_t Set;
  };
  for (const TExtraBag bag : {TExtraBag{1, 2}, TExtraBag{2, 3}, TExtraBag{3, 2}}) {
    if (bagSet != 0 && bagSet != bag.Set) continue;
    TRW_Form* window = ExtraBagWindow(bag.Kind);
    if (!window) continue;
    for (int32_t e = 1; e <= window->UsableCount() && e <= kExtraEntries; ++e) {
      const uint8_t count = window->EntryCount(e);
      if (count == 0 || window->EntryId(e) != itemId || (needRoom && count >= kStackLimit)) continue;
      // The inverse of ExtraEntryOf: entry 1 of kind 1 is 1 + 25 + 25 = 51, and entry 25 of kind 3
      // is 25 + 75 + 25 = 125, which still fits the byte.
      if (window->IsSlotUsable(e)) return static_cast<uint8_t>(e + 25 * bag.Kind + 25);
    }
  }
  return 0;
}

// Matches by the catalog's type code, so different item ids can satisfy it. It looks in the bag
// only; the extra bags are not searched.
uint8_t TThingManage::FindItemSlotByType(uint8_t typeCode, bool needRoom) {
  player::TPlayer* p = Player();
  if (!p) return 0;
  const TItemCatalog catalog = Catalog();
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(slot)];
    if (t.Count == 0 || catalog.Type(t.ItemId) != typeCode || (needRoom && t.Count >= kStackLimit)) continue;
    if (IsBagSlotUsable(slot)) return static_cast<uint8_t>(slot);
  }
  return 0;
}

int32_t TThingManage::FindFreeBagCell(uint16_t itemId) { return owner_.Grid().FindFreeCell(itemId); }

// Reads any shared slot and gives 0 for an empty one, so a leftover id in a slot whose count is
// zero is not reported.
uint16_t TThingManage::ItemIdAt(int32_t slot) {
  const player::TPlayer* p = Player();
  if (const std::optional<TExtraEntry> at = ExtraEntryOf(slot); p && at) {
    const auto& record = p->ExtraBags[static_cast<size_t>(at->Kind - 1)];
    const size_t entry = static_cast<size_t>(at->Entry);
    // Each entry takes three bytes: id low, id high, count. Entry 1 starts at byte 3, since
    // entries count from 1. Bytes 0x39, 0x30, 2 give id 0x3039 = 12345, and a count byte of 0
    // gives 0.
    return record[3u * entry + 2] > 0 ? static_cast<uint16_t>(record[3u * entry] | record[3u * entry + 1] << 8) : 0;
  }
  const actors::TThing* t = BagSlot(slot);
  return t && t->Count > 0 ? t->ItemId : 0;
}

// Consumes UseSlot: every path clears it, so a second call without a new use finds only what the
// search below turns up. Returns 0 when no slot in the bag holds an item of TargetCode.
uint8_t TThingManage::TakePendingTargetSlot() {
  const gamedb::TFItem* table = Catalog().Items();
  // Code 0 is every other item (and an empty slot): nothing is waited for then.
  const auto holdsCode = [&](int32_t slot) {
    // The lambda uses table without a check of its own; the null test below must stay ahead of its
    // first call.
    const uint16_t id = ItemIdAt(slot);
    return id != 0 && table->CodeOfId34245Group(id) == TargetCode;
  };
  if (!table || TargetCode == 0) {
    UseSlot = 0;
    return 0;
  }
  // The slot the item was used from stays while it still holds an item of
  // the code; a slot emptied or refilled since gives way to the first that
  // holds one, so the request never names another item.
  uint8_t slot = UseSlot >= 1 && UseSlot <= kBagSlots && holdsCode(UseSlot) ? UseSlot : 0;
  // The loop condition carries slot == 0, so the search is skipped when the remembered slot still
  // qualifies and stops at the first hit otherwise.
  for (int32_t s = 1; slot == 0 && s <= kBagSlots; ++s)
    if (holdsCode(s)) slot = static_cast<uint8_t>(s);
  UseSlot = 0;
  return slot;
}

// Replaces the whole list. Entries not filled stay 0, and ids beyond the array's size are left
// out.
void TThingManage::SetClosedItems(std::span<const uint16_t> ids) {
  ClosedItems = {};
  std::copy_n(ids.begin(), std::min(ids.size(), ClosedItems.size()), ClosedItems.begin());
}

bool TThingManage::IsItemClosed(uint16_t itemId) const {
  // Unused entries of the list are 0, so without the test for 0 an empty slot's id would count as
  // closed.
  return itemId != 0 && std::find(ClosedItems.begin(), ClosedItems.end(), itemId) != ClosedItems.end();
}

// Fills the first empty pair, which keeps the pairs in the order the drops were requested;
// DropAppeared relies on that order. False means no pair was free and nothing was stored.
bool TThingManage::QueueDrop(uint16_t itemId, uint8_t count) {
  for (TDropPair& pair : PendingDrops) {
    if (pair.ItemId == 0) {
      pair = {itemId, count};
      return true;
    }
  }
  return false;
}

// Matches an item that appeared against the oldest queued drop only. Anything else, including an
// appearance with an empty queue, sends sub-message 1 and leaves the queue as it is.
void TThingManage::DropAppeared(uint16_t itemId) {
  TDropPair& first = PendingDrops[0];
  if (first.ItemId == 0 || first.ItemId != itemId) {
    ThingManageSend(net::MsgItem, 1);
    return;
  }
  // Each appearance counts one piece. With (A, 2), (B, 1) queued, the first A leaves (A, 1); the
  // second brings A to 0, so B moves to the front and the last pair is cleared.
  if (first.Count > 0) --first.Count;
  if (first.Count == 0) {
    std::move(PendingDrops.begin() + 1, PendingDrops.end(), PendingDrops.begin());
    PendingDrops.back() = {};
  }
}

// ---- use ----------------------------------------------------------------

void TThingManage::UseItem(int32_t slot, uint8_t count, int32_t targetNo, uint8_t extra, bool alternate) {
  player::TPlayer* p = Player();
  const gamedb::TGameTables* tables = owner_.Tables();
  actors::TFollowNpc* partner = nullptr;
  // Cleared before any early return, so a partner from an earlier use cannot slip into this one.
  // UseTarget 0 stands for the player.
  UseTarget = 0;
  if (p && targetNo >= 1 && targetNo <= player::kPartnerRows) {
    UseTarget = p->FindPartnerByNo(static_cast<uint8_t>(targetNo));
    partner = p->PartnerFollower(UseTarget);
  }
  const TItemCatalog catalog = Catalog();
  // The upper bound covers all shared slots, 50 + 75 = 125. Branches that can only work with a
  // carried item test slot <= kBagSlots again for themselves.
  const uint16_t id = slot >= 1 && slot <= kBagSlots + 75 ? ItemIdAt(slot) : 0;
  if (!p || id == 0 || !tables || !catalog.Known(id)) return;
  const gamedb::TFItem& table = tables->Item;
  const uint16_t index = table.IndexOf(id);
  const uint8_t type = catalog.Type(id), itemClass = catalog.Class(id);
  const bool onPlayer = partner == nullptr;
  // The partner's NPC id is its Id; NpcRecordNo is only the table row.
  const uint32_t partnerNpc = partner ? static_cast<uint32_t>(partner->Id) : 0;
  const uint16_t npcWord116 = partner ? tables->Npc.Word116Of(static_cast<int32_t>(partnerNpc)) : 0;
  const std::string partnerName = partner ? partner->Name : std::string();
  // Both effects are read up front because section A tests them together with the type.
  gamedb::TItemEffect effects[2];
  table.EffectOf(index, 1, effects[0]);
  table.EffectOf(index, 2, effects[1]);

  // A. By type.
  if (type == 0 || type == 154) {
    // Both effects are checked, and the first one that forbids the use ends the call. Passing the
    // loop sends nothing yet; the item goes on to the id and general checks below.
    for (const gamedb::TItemEffect& e : effects) {
      switch (e.Kind) {
        case 25:
        case 26:
          // This refusal is silent: a class 23 item on a partner whose attribute 65 is 0 simply
          // does nothing.
          if (itemClass == 23 && partner && partner->GetAttr(65) == 0) return;
          break;
        case 64:
          if (onPlayer) return ThingManageNotice("此物品不得對玩家使用", 2000);
          if (npcWord116 != 0) return ThingManageNotice("此人無法使用!", 1500);
          break;
        case 65:
          if (onPlayer) return ThingManageNotice("不適用此物品", 2000);
          // partner can be read here without a test because the onPlayer branch above has already
          // returned.
          if (partner->GetAttr(65) > 4) return Notice(partnerName + base::Big5Text("的生命數已達最大值"), 2000);
          break;
        case 67: {
          static constexpr uint16_t kTiredClasses[] = {12002, 12004, 12007, 12009, 12011, 12015, 12017, 12052, 12028};
          if (onPlayer) return ThingManageNotice("此物品不得對玩家使用", 2000);
          if (std::find(std::begin(kTiredClasses), std::end(kTiredClasses), partnerNpc) == std::end(kTiredClasses))
            return Notice(partnerName + base::Big5Text("不適用這個物品"), 2000);
          if (p->PartnerClassStat(partnerNpc, kFatigueByte) == 0)
            return Notice(partnerName + base::Big5Text("並不需要使用這個物品消除疲勞"), 2000);
          break;
        }
        default:
          break;
      }
    }
    if (id == 34117) {
      if (!onPlayer) return ThingManageNotice("此物品不可使用", 2000);
      if (p->HotSpringPackState != 0) return ThingManageNotice("已使用溫泉包中！", 2000);
    }
    // The navigator's destination tab opens; nothing is sent.
    if (id == 34006) return base::Service<seams::Navigation>().OpenDestinationTab();
  } else if (type == 25) {
    // The player and a partner share THuman, so one test serves both. Only the first effect is
    // looked at: the item is refused when attribute 25 has reached attribute 205, or 26 has
    // reached 206.
    const actors::THuman& who = partner ? static_cast<const actors::THuman&>(*partner) : *p;
    if ((effects[0].Kind == 25 && who.GetAttr(25) >= who.GetAttr(205)) ||
        (effects[0].Kind == 26 && who.GetAttr(26) >= who.GetAttr(206)))
      return ThingManageNotice("目前不需要使用", 2000);
  } else if (type == 127) {
    if (!onPlayer) return ThingManageNotice("此物品不可使用", 2000);
  } else if (type == 128) {
    if (!onPlayer) return ThingManageNotice("只有玩家可使用", 2000);
  } else if (type == 130) {
    // The repair window takes carried tools only.
    if (slot <= kBagSlots) base::Service<seams::CraftingTools>().OpenRepairWithTool(static_cast<uint8_t>(slot));
    return;
  } else if (type == 146) {
    // SpecialSlot is kept apart from UseSlot, so this request leaves the slot of an ordinary use
    // under way untouched.
    SpecialSlot = static_cast<uint8_t>(slot);
    return Guarded([this] { net::SendSpecialItemUse(96, SpecialSlot); });
  }

  // B. By id; the windows these open are other subsystems'.
  switch (id) {
    // An item handled in this switch returns from it and never reaches the general rules of
    // section C; a rule that must hold for these ids too has to be repeated in its case.
    case 34152:
    case 34155:
      if (slot <= kBagSlots)
        base::Service<seams::CraftingTools>().OpenPlierWith(static_cast<uint8_t>(slot), id == 34152 ? 1 : 2);
      return;
    case 34017:
      if (slot <= kBagSlots) base::Service<seams::CraftingTools>().StartForageWith(static_cast<uint8_t>(slot));
      return;
    case 34022:
    case 34160:
      if (slot <= kBagSlots)
        base::Service<seams::HousingLeisure>().RequestCabinStyle(static_cast<uint8_t>(slot), id == 34022 ? 1 : 2);
      return;
    case 34163:
    case 34169:
      return base::Service<seams::Navigation>().UseMagicMap(static_cast<uint8_t>(slot), id == 34163 ? 1 : 2);
    case 34018:
      // The career change belongs to the player's careers.
      if (InFight()) return ThingManageNotice("戰鬥中無法使用", 1500);
      return player::UseCareerChangeItem(*p);
    case 34165:
      // During a fight this case does nothing and shows nothing; only the use outside a fight is
      // answered.
      if (!InFight()) ThingManageNotice("戰鬥中才可以使用", 2000);
      return;
    case 34210:
      if (InFight() || p->FeatureLock) return ThingManageNotice("戰鬥中不得使用此物品", 2000);
      return ThingManageSend(net::MsgItem, 123, slot);
    case 30222:
      if (InFight()) return ThingManageNotice("戰鬥中不得使用此物品", 2000);
      // The role window and the main screen give way to the photo book.
      base::Service<seams::RoleWindow>().HideRoleWindow();
      base::Service<seams::Hud>().ShowMainHud(2);
      base::Service<seams::EventsFilms>().UsePhotoBook();
      return;
    case 34227:
    case 34255:
      if (InFight()) return ThingManageNotice("戰鬥中不得使用此物品", 2000);
      return base::Service<seams::EventsStories>().OpenGuideBook(static_cast<uint8_t>(slot));
    case 34166:
      // The reverse of the cases above it: the request goes out only during a fight.
      if (InFight()) return ThingManageSend(net::MsgItem, 107, slot);
      return ThingManageNotice("戰鬥中才可以使用", 2000);
    default:
      break;
  }

  // C. Every other item. A task partner (partner kind 0) takes no items.
  if (partner && partner->PartnerKind == 0) return ThingManageNotice("任務Npc無法使用該物品", 1200);
  if (type == 32 && p->TeamState == 2) return ThingManageNotice("組隊時,隊員無法使用該物品", 1200);
  if (type == 104 && gamedb::IsScene61001Group(p->SceneNo)) return ThingManageNotice("本場景無法使用此功能", 1200);
  if (type == 150) {
    if (gamedb::IsScene61001Group(p->SceneNo)) return ThingManageNotice("已經在都市內", 1200);
    if (gamedb::IsHomeScene(p->SceneNo)) return ThingManageNotice("本場景無法使用此功能", 1200);
  }
  const bool workItem = type == 113 || type == 114;
  if ((workItem || type == 127 || type == 128 || type == 143 || type == 144) && InFight())
    return ThingManageNotice("戰鬥中無法使用", 1500);
  if (workItem && partner && npcWord116 != 0) return ThingManageNotice("此人無法使用!", 1500);
  const uint8_t useTarget = tables->Item.Rows().U8(index, gamedb::ItemOffset::Byte44);
  if (useTarget == 8 && onPlayer) return ThingManageNotice("此物品不得對玩家使用", 1200);
  if (useTarget == 3 && partner) {
    // The question this notice begins is asked nowhere: the notice stays as written.
    platform::LogInfo("item " + std::to_string(id) + ": use-target code 3 on a partner, nothing sent");
    return ThingManageNotice("將會遺忘掉以下技能, 確定嗎? ", 1200);
  }
  // The player's own firework still in the air, as its message set it.
  if ((type == 143 || type == 144) && p->FireworkInUse) return ThingManageNotice("煙火使用中", 1200);
  const int32_t gold = id == 30276 ? 100 : id == 30275 ? 10 : id == 34254 ? 1 : 0;
  // The sum is taken in 64 bits so it cannot wrap. The limit itself may be reached: 9999899 + 100
  // = 9999999 passes, 9999900 + 100 is refused.
  if (gold != 0 && static_cast<int64_t>(p->Gold) + gold > kGoldLimit)
    return ThingManageNotice("身上金幣數量已達上限", 1200);
  // Stored only after every check has passed. SendItemUse, SendAbilityForget and SendAbilityMove
  // all read these fields, so a follow-up request names the same item and target.
  UseSlot = static_cast<uint8_t>(slot);
  UseCount = count;
  UseExtra = extra;
  SendItemUse(alternate ? 82 : 15);
}

void TThingManage::SendItemUse(uint8_t sub) const {
  Guarded([this, sub] { net::SendItemUse(sub, UseSlot, UseCount, UseTarget, UseExtra); });
}

// Repeats the slot, count and target of the last accepted use and adds the chosen ability, so it
// depends on UseItem having filled them before.
void TThingManage::SendAbilityForget(uint8_t forget) const {
  Guarded([this, forget] { net::SendAbilityForget(UseSlot, UseCount, UseTarget, forget); });
}

void TThingManage::SendAbilityMove(uint8_t forget, uint8_t add) const {
  Guarded([this, forget, add] { net::SendAbilityMove(UseSlot, UseCount, UseTarget, forget, add); });
}

// ---- drop and recycle ---------------------------------------------------

bool TThingManage::RefusedByCommonRules(int32_t slot, int32_t count, bool recycle) {
  // Returns true when the action must stop. The order matters for the message: a busy slot is
  // explained by its own state before the general lock notice is considered. A slot number outside
  // the bag is stopped by the 255 from CheckSlotBusy, without a notice.
  player::TPlayer* p = Player();
  if (p && p->InHotSpring) {
    ThingManageNotice("維護溫泉的清潔，請勿亂丟東西", 2000);
    return true;
  }
  if (CheckSlotBusy(slot, true, 0) != 0) return true;
  if (!IsBagSlotUsable(slot)) {
    ThingManageNotice(kLocked, 2000);
    return true;
  }
  const actors::TThing* t = BagSlot(slot);
  // MoveBagItem shows what ExtWordA is on item 34232: the coins inside. A purse with coins cannot
  // be dropped, while recycling it passes this test.
  if (!recycle && t && t->ItemId == 34232 && t->ExtWordA != 0) {
    ThingManageNotice("此物品不得轉讓", 2000);
    return true;
  }
  const TNB_EquipImage* cell = RoleCell(slot);
  if (SlotMarks[static_cast<size_t>(slot)].VehicleInUse || (cell && cell->VehicleMark != 0)) {
    ThingManageNotice("交通工具使用中，無法執行這個動作", 2000);
    return true;
  }
  // Counts the pieces about to fall, not just those lying there: with 250 on the ground, 5 more
  // make 255 and pass, 6 make 256 and are refused.
  if (owner_.Ground.Count + count >= 256) {
    ThingManageNotice("地上物品己滿達上限,請稍後再丟", 1500);
    return true;
  }
  return false;
}

// The cabin item whose camp record stands pitched in the world (36002 the
// first record, 36003 the second).
bool TThingManage::PitchedTent(uint16_t itemId) {
  const player::TPlayer* p = Player();
  if (!p || (itemId != 36002 && itemId != 36003)) return false;
  // CampPlace holds two pairs, each a place followed by an item id. For 36003 that is elements 2
  // and 3; the tent counts as pitched when element 2 is not 0 and element 3 is 36003.
  const size_t pair = itemId == 36003 ? 2 : 0;
  return p->CampPlace[pair] != 0 && p->CampPlace[pair + 1] == itemId;
}

// Remembers slot, count and item id before the question opens, because the answer comes later and
// carries none of them. There is one set of these fields, so a new question replaces what an
// earlier one had noted. A count above 255 is held at 255.
void TThingManage::Ask(const std::string& big5, bool recycle, int32_t slot, int32_t count) {
  PendingSlot = static_cast<uint8_t>(slot);
  PendingCount = static_cast<uint8_t>(std::clamp(count, 0, 255));
  PendingItemId = ItemIdAt(slot);
  widgets::TalkBoxes().Ask(
      big5, [this, recycle] { recycle ? ConfirmRecycle() : ConfirmDrop(); }, [this] { NoAction(); });
}

void TThingManage::DropItem(int32_t slot, int32_t count) {
  const actors::TThing* t = BagSlot(slot);
  if (!t || t->Count == 0 || count <= 0) {
    // An empty slot may be one whose item a window has taken; the call is made for its notice and
    // its result is not needed.
    CheckSlotBusy(slot, true, 0);
    return;
  }
  if (RefusedByCommonRules(slot, count, false)) return;
  player::TPlayer* p = Player();
  const TItemCatalog catalog = Catalog();
  const uint16_t id = t->ItemId;
  const uint16_t flags = catalog.Flags(id);
  const bool classWork = catalog.Class(id) == 29 || catalog.Class(id) == 30;
  const bool house = InHouse();
  // Items of class 29 and 30 are settled here when outside the house: without the vanish flag they
  // are refused, with it they go only through the question. The level and online time rules below
  // are not reached for them.
  if (!house && classWork) {
    if (!(flags & kVanishesWhenDropped)) return ThingManageNotice("此器具不可丟棄在地上", 1500);
    return Ask(DiscardQuestion(TDiscardQuestion::Vanish), false, slot, count);
  }
  if (house) {
    const uint8_t type = catalog.Type(id);
    if (type != 152 && type != 153) {
      const gamedb::TGameTables* tables = owner_.Tables();
      // Only make codes 1 to 3 are refused with a notice. Code 0 goes on to be placed, and any
      // other code reaches the end of the house branch with nothing sent.
      switch (tables ? tables->Item.MakeCode(id) : 0) {
        case 1:
          return ThingManageNotice("一般物品不得丟在家裡地上", 3000);
        case 2:
          return Notice(catalog.Name(id) + base::Big5Text("請放在工作平台中使用"), 3000);
        case 3:
          return ThingManageNotice("小型零件不得丟在家裡地上", 3000);
        default:
          break;
      }
    }
    // The piece is placed, not dropped: the request carries what the drop
    // prepared in the utensil manager (the slot, the cell, the turn).
    const seams::HousingUtensils::UtensilRequest r = base::Service<seams::HousingUtensils>().PendingUtensilRequest();
    const uint8_t target = static_cast<uint8_t>(r.Target & 0xFF);
    // Types 152 and 153 need only the target byte, under sub-messages 10 and 11; an ordinary piece
    // sends its cell and turn as well.
    if (type == 152 || type == 153) {
      Guarded([type, target] { net::SendUtensilByte(type == 152 ? 10 : 11, target); });
    } else if (owner_.Tables() && owner_.Tables()->Item.MakeCode(id) == 0) {
      Guarded([&r, target] { net::SendUtensilPlace({1, target, r.CellX, r.CellY, r.CellZ, r.Turn}); });
    }
    // The house branch ends here whatever it did, so nothing dropped at home reaches the ground
    // drop rules or the drop queue.
    return;
  }
  if (flags & kNeverDropped) return ThingManageNotice("此物品不可丟棄", 1500);
  if (PitchedTent(id)) return ThingManageNotice("帳棚開啟中,無法丟棄", 1500);
  // The first rule that applies picks the question, so only one is asked: a level 9 player with a
  // vanishing item gets the low level question, a level 10 player the vanish one.
  if (p && p->Level <= 9) return Ask(DiscardQuestion(TDiscardQuestion::LowLevel), false, slot, count);
  if (t->ExtByteB != 0 || t->ExtWordC != 0) return Ask(DiscardQuestion(TDiscardQuestion::Vanish), false, slot, count);
  if (!EnoughOnlineTime) return Ask(DiscardQuestion(TDiscardQuestion::ShortOnline), false, slot, count);
  if (flags & kVanishesWhenDropped) return Ask(DiscardQuestion(TDiscardQuestion::Vanish), false, slot, count);
  // Queued before the request leaves, so the pair is already waiting when DropAppeared is called
  // for these pieces.
  QueueDrop(id, static_cast<uint8_t>(count));
  DropSlot = static_cast<uint8_t>(slot);
  DropCount = static_cast<uint8_t>(count);
  Guarded([this] { net::SendBagDrop(3, DropSlot, DropCount); });
  // The stall purchase window lists what the bag holds.
  base::Service<seams::Trade>().RefreshUtensilBuyWindow();
}

// Follows DropItem's early checks but has no house branch and no direct path: every recycling
// passes through the question.
void TThingManage::AskRecycleItem(int32_t slot, int32_t count) {
  const actors::TThing* t = BagSlot(slot);
  if (!t || t->Count == 0 || count <= 0) {
    CheckSlotBusy(slot, true, 0);
    return;
  }
  if (RefusedByCommonRules(slot, count, true)) return;
  if (Catalog().Flags(t->ItemId) & kNeverDropped) return ThingManageNotice("此物品不可丟棄", 1500);
  if (PitchedTent(t->ItemId)) return ThingManageNotice("帳棚開啟中,無法丟棄", 1500);
  Ask(DiscardQuestion(TDiscardQuestion::Recycle), true, slot, count);
}

// Shared by both confirmations: 3 drops, 124 recycles. Nothing is sent unless the slot still holds
// the item that was asked about, in at least the count that was asked about.
void TThingManage::SendDrop(uint8_t sub) {
  const actors::TThing* t = BagSlot(PendingSlot);
  // The slot may have changed while the question was open.
  if (!t || t->Count == 0 || t->ItemId != PendingItemId || t->Count < PendingCount) return;
  // Recycling leaves nothing for DropAppeared to match, and neither does an item with the vanish
  // flag; a pair queued for them would stay at the front and block the drops behind it.
  if (sub == 3 && !(Catalog().Flags(t->ItemId) & kVanishesWhenDropped)) QueueDrop(t->ItemId, PendingCount);
  DropSlot = PendingSlot;
  DropCount = PendingCount;
  Guarded([this, sub] { net::SendBagDrop(sub, DropSlot, DropCount); });
}

void TThingManage::ConfirmDrop() { SendDrop(3); }
void TThingManage::ConfirmRecycle() { SendDrop(124); }

// ---- moves inside the bag -----------------------------------------------

void TThingManage::MoveBagItem(int32_t slot, int32_t count, bool tryNeighbours, int32_t targetCell) {
  // Only asks for the move. The bag itself changes in MoveInBag.
  if (CheckSlotBusy(slot, true, 0) != 0) return;
  if (!IsBagSlotUsable(slot)) return ThingManageNotice(kLocked, 2000);
  const actors::TThing* t = BagSlot(slot);
  if (!t || t->Count == 0 || count <= 0) return;
  const TWY_ItemGrid& grid = owner_.Grid();
  int32_t target = targetCell;
  // The source slot is passed along with the target so the grid knows where the pieces come from.
  // Room for less than the whole count sends the code into the fallbacks below; a move is not
  // split.
  if (grid.RoomFor(static_cast<uint8_t>(target), t->ItemId, static_cast<uint8_t>(count), static_cast<uint8_t>(slot)) <
      count) {
    const actors::TThing* onto = BagSlot(targetCell);
    if (t->ItemId == 30000 && onto && onto->ItemId == 34232) {
      // The purse may be filled exactly to 20000: 19900 + 100 goes through, 19900 + 101 is dropped
      // without a notice.
      if (onto->ExtWordA + count > 20000) return;
      // Action 1: the purse's cell, the coins' cell, then the count in two bytes.
      PreparedText = {char(1), char(targetCell), char(slot), char(count & 0xFF), char((count >> 8) & 0xFF)};
      return SendCoinMove(PreparedText);
    }
    if (!tryNeighbours) return;
    // Upper left, above, upper right, left, right, lower left, below, lower right.
    static constexpr int32_t kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // Cells count from 1 along the rows. Target cell 1 is column 0, row 0, so every offset with -1
    // falls outside and the first neighbour tried is the right one, cell 2.
    const int32_t column = (targetCell - 1) % TWY_ItemGrid::kColumns, row = (targetCell - 1) / TWY_ItemGrid::kColumns;
    // Zero marks "no neighbour found" and is tested after the loop; without the reset the full
    // target cell would be sent.
    target = 0;
    for (const auto& d : kAround) {
      const int32_t c = column + d[0], r = row + d[1];
      if (c < 0 || c >= TWY_ItemGrid::kColumns || r < 0 || r >= 10) continue;
      const int32_t cell = r * TWY_ItemGrid::kColumns + c + 1;
      if (grid.RoomFor(static_cast<uint8_t>(cell), t->ItemId, static_cast<uint8_t>(count),
                       static_cast<uint8_t>(slot)) >= count) {
        target = cell;
        break;
      }
    }
    if (target == 0) return;
  }
  MoveSource = static_cast<uint8_t>(slot);
  MoveCount = static_cast<uint8_t>(count);
  MoveTarget = static_cast<uint8_t>(target);
  Guarded([this] { net::SendBagMove(MoveSource, MoveCount, MoveTarget); });
  base::Service<seams::Trade>().RefreshUtensilBuyWindow();
}

// ---- the player's bag ---------------------------------------------------

void TThingManage::AddBagItem(uint16_t itemId, int32_t count, uint8_t slot, const net::ItemAttributes& attributes) {
  // Slot 0 means "find a place", any valid bag slot means exactly that one. Nothing is added
  // without a player, for id 0, for a count of 0 or less, or while the player's bag accepts no
  // item.
  player::TPlayer* p = Player();
  if (!p || itemId == 0 || count <= 0 || !p->BagAcceptsItem()) return;
  const TItemCatalog catalog = Catalog();
  int32_t left = count;
  // Into the given slot, once: what does not fit there is not placed elsewhere.
  if (BagSlot(slot)) {
    PutIntoSlot(slot, itemId, left, attributes);
    BagChanged = true;
    return;
  }
  for (int32_t rounds = 0; left > 0 && rounds < 2 * kBagSlots; ++rounds) {
    // Stackable items top up existing stacks first and take a free cell only when none has room.
    // Set 1 keeps the search inside the bag, since BagSlot cannot reach the extra bags.
    int32_t target = catalog.Stackable(itemId) ? FindItemSlot(itemId, true, 1) : 0;
    if (target == 0) target = FindFreeBagCell(itemId);
    if (!BagSlot(target)) {
      ThingManageNotice("身上物品己達上限,無法再新增", 2000);
      break;
    }
    const uint8_t added = PutIntoSlot(target, itemId, left, attributes);
    // A round that adds nothing would repeat unchanged, so it ends the loop; the limit on rounds
    // is a second stop.
    if (added == 0) break;
    left -= added;
  }
  BagChanged = true;
}

// Writes the bag record first and then gives the grid the amount ThingAdd reports, not the amount
// asked for. Returning that amount lets AddBagItem work out what is still left.
uint8_t TThingManage::PutIntoSlot(int32_t slot, uint16_t itemId, int32_t count, const net::ItemAttributes& attributes) {
  actors::TThing* t = BagSlot(slot);
  if (!t) return 0;
  const TItemCatalog catalog = Catalog();
  // A different item in the slot is taken off the grid with its full count before the new one goes
  // in; otherwise the grid would still count pieces the record no longer has.
  if (t->Count > 0 && t->ItemId != itemId && itemId != 0 && count > 0)
    owner_.Grid().TakeItem(static_cast<uint8_t>(slot), t->Count);
  const uint8_t added = ThingAdd(*t, itemId, count, attributes, catalog);
  uint8_t cell = static_cast<uint8_t>(slot);
  owner_.Grid().AddItem(itemId, added, cell);
  // Only the controller's own slot can lose it here; a new login's bag may
  // fill other slots before the controller's after play has resumed.
  if (slot == RemoteSlot) CheckRemoteKept();
  return added;
}

// Stops remote play when the remembered slot no longer holds an item of type 105. It does nothing
// while no remote play runs or no slot is remembered, so callers may run it after any change.
void TThingManage::CheckRemoteKept() {
  const player::TPlayer* p = Player();
  if (!p || p->RemotePlay.Bytes[0] == 0 || RemoteSlot == 0) return;
  uint16_t id = 0;
  if (RemoteSlot <= kBagSlots) {
    const actors::TThing& t = p->Bag[RemoteSlot];
    if (t.Count > 0) id = t.ItemId;
  } else if (RemoteSlot <= kBagSlots + kToolBagEntries) {
    const auto& tools = p->ExtraBags[0];
    // Entries count from 1, so slot 51 reads from byte 3 * (51 - 50) = 3 and slot 75 from byte 75,
    // the same layout ItemIdAt uses.
    const size_t at = 3u * (RemoteSlot - kBagSlots);
    if (tools[at + 2] != 0) id = static_cast<uint16_t>(tools[at] | tools[at + 1] << 8);
  }
  if (id != 0 && Catalog().Type(id) == kThingManageRemoteType) return;
  base::Service<seams::FightAutoPlay>().StopRemotePlay();
}

void TThingManage::TakeFromBag(int32_t slot, int32_t count) {
  actors::TThing* t = BagSlot(slot);
  if (!t) return;
  // The id is read before the take, because ItemLeft needs to know what was there after the slot
  // may have emptied.
  const uint16_t id = t->ItemId;
  const uint8_t taken = ThingTake(*t, count);
  // The grid gives up what ThingTake reports as taken, so the two stay equal even when the
  // requested count was larger than the stack.
  owner_.Grid().TakeItem(static_cast<uint8_t>(slot), taken);
  BagChanged = true;
  CheckRemoteKept();
  ItemLeft(slot, id);
}

// Tells the crafting tools only when the item is really gone from the slot. Taking 2 of 5 leaves
// the same id with a count and stays silent; taking all 5, or finding another item there, reports
// it.
void TThingManage::ItemLeft(int32_t slot, uint16_t itemId) {
  const actors::TThing* t = BagSlot(slot);
  if (itemId == 0 || (t && t->Count != 0 && t->ItemId == itemId)) return;
  base::Service<seams::CraftingTools>().ItemRemoved(static_cast<uint8_t>(slot), itemId);
}

void TThingManage::MoveInBag(int32_t source, int32_t count, int32_t target) {
  actors::TThing* from = BagSlot(source);
  actors::TThing* to = BagSlot(target);
  // A move of more than the slot holds moves nothing.
  if (!from || !to || source == target || from->Count == 0 || from->Count < count) return;
  const TItemCatalog catalog = Catalog();
  // Copied before the take, since the attributes belong to the source slot and must travel with
  // the pieces even if that slot is emptied.
  const net::ItemAttributes attributes = AttributesOf(*from);
  const uint16_t id = from->ItemId;
  const int32_t n = count;
  if (to->Count > 0 && to->ItemId != id) return;  // the server never moves onto another item
  // Record and grid are changed in pairs, first the source and then the target, and the target is
  // offered what was really taken.
  const uint8_t taken = ThingTake(*from, n);
  owner_.Grid().TakeItem(static_cast<uint8_t>(source), taken);
  const uint8_t added = ThingAdd(*to, id, taken, attributes, catalog);
  uint8_t cell = static_cast<uint8_t>(target);
  owner_.Grid().AddItem(id, added, cell);
  BagChanged = true;
  CheckRemoteKept();
  ItemLeft(source, id);
}

void TThingManage::RemoveItemCount(uint16_t itemId, int32_t count) {
  // Every round empties a slot or ends the count.
  for (int32_t left = count, rounds = 0; left > 0 && rounds < kBagSlots + 3 * kExtraEntries; ++rounds) {
    // Set 0 searches the bag before the extra bags. For 10 pieces with 6 in one slot and 8 in the
    // next, the first round takes 6 and the second 4. When nothing is found the 0 fits neither an
    // extra entry nor a bag slot, and the loop ends with the rest not removed.
    const uint8_t slot = FindItemSlot(itemId, false, 0);
    if (const std::optional<TExtraEntry> at = ExtraEntryOf(slot)) {
      TRW_Form* window = ExtraBagWindow(at->Kind);
      const int32_t taken = window ? window->TakeFromEntry(at->Entry, left) : 0;
      // Without this the same entry would be found again each round and nothing would change.
      if (taken == 0) break;
      left -= taken;
      continue;
    }
    actors::TThing* t = BagSlot(slot);
    if (!t) break;
    const uint8_t taken = ThingTake(*t, left);
    owner_.Grid().TakeItem(static_cast<uint8_t>(slot), taken);
    left -= taken;
    ItemLeft(slot, itemId);
  }
  BagChanged = true;
  CheckRemoteKept();
}

// ---- the gain flow ------------------------------------------------------

void TThingManage::GainItem(uint16_t itemId, uint16_t count, const net::ItemAttributes& attributes, bool fromNpc) {
  player::TPlayer* p = Player();
  if (!p || !base::Service<seams::MainForm>().RoleEntered()) return;
  // The item goes into the bag first; everything after this line is only about how the gain is
  // shown. Slot 0 lets AddBagItem pick the place.
  AddBagItem(itemId, count, 0, attributes);
  if (CollectGains) {
    auto& gained = p->GainedItems;
    // Pairs count from 1 here and in ShowGainedItems; element 0 is not used. While collecting, a
    // stored gain returns without notice or sound. When no pair is free the loop falls through and
    // the gain is announced at once.
    for (size_t pair = 1; pair < gained.ItemIds.size(); ++pair) {
      if (gained.ItemIds[pair] == 0) {
        gained.ItemIds[pair] = itemId;
        gained.Counts[pair] = count;
        gained.Count = static_cast<uint8_t>(std::max<size_t>(gained.Count, pair));
        return;
      }
    }
  }
  const TItemCatalog catalog = Catalog();
  std::string name = catalog.Name(itemId);
  const uint8_t kind = catalog.Kind(itemId);
  // Kinds 1 to 5 show their plus level: a level of 3 adds "+3" to the name, a level of 0 adds
  // nothing.
  if (kind >= 1 && kind <= 5 && attributes.PlusLevel != 0) name += "+" + std::to_string(attributes.PlusLevel);
  const uint16_t ownerPartner = catalog.OwnerPartner(itemId);
  bool quiet = (ownerPartner != 0 && p->FindPartnerById(ownerPartner) != 0) || catalog.Unidentified(itemId) ||
               QuietGame(base::Service<seams::MiniGames>().MiniGameId());
  // The skip is spent only on a gain that would have been shown; one that is quiet for another
  // reason leaves it for the next.
  if (!quiet && SkipNextNotice) {
    SkipNextNotice = false;
    quiet = true;
  }
  // The server's conversion mark covers this one gain, shown or not.
  const bool marked = p->ItemConvertFlag != 0;
  p->ItemConvertFlag = 0;
  if (!quiet) {
    const bool converted = marked || itemId == 34237 || itemId == 34253;
    Notice(base::Big5Text(converted ? "轉換成" : "得到 ") + std::to_string(count) + base::Big5Text(" 個 ") + name,
           1300);
    media::PlaySoundEffect(kGainSound);
  }
  // A quiet gain still flies from the NPC who gave it.
  if (fromNpc) {
    seams::Events& events = base::Service<seams::Events>();
    if (const auto npc = events.CurrentEventNpc()) events.ShowTreasureLight(npc->X, npc->Y, 1, itemId);
  }
  base::Service<seams::Trade>().RefreshUtensilBuyWindow();
}

// One notice a pair on the second box, up to the first empty pair; pairs
// behind it wait for the next showing.
void TThingManage::ShowGainedItems() {
  player::TPlayer* p = Player();
  if (!p || !CollectGains) return;
  // Switched off before the list is shown, so a later GainItem announces its gain directly instead
  // of storing it.
  CollectGains = false;
  auto& gained = p->GainedItems;
  const TItemCatalog catalog = Catalog();
  for (size_t pair = 1; pair < gained.ItemIds.size() && gained.ItemIds[pair] != 0; ++pair) {
    widgets::NoticeBoxes().ShowSecondText(base::Big5Text("得到 ") + std::to_string(gained.Counts[pair]) +
                                              base::Big5Text(" 個 ") + catalog.Name(gained.ItemIds[pair]),
                                          1300);
    // Clearing the id frees the pair for the next collection, as GainItem looks for an id of 0.
    gained.ItemIds[pair] = 0;
    gained.Counts[pair] = 0;
  }
  // One sound for the whole batch, played even when no pair was stored.
  media::PlaySoundEffect(kGainSound);
}

}  // namespace items
