#pragma once
// TThingManage: the slot checks, searches and the use, drop, recycle and move
// rules of the carried bag, with the bag operations of the local player that
// need the item managers (THuman.AddBagItem, TakeFromBag, MoveInBag,
// RemoveItemCount, built here over the player's TThing slots; also known
// under TPlayer as AddBagItem, TakeItemById, TakeFromBag, MoveBagItem).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "actors/thing.h"
#include "items/bag/item_grid.h"
#include "items/item_catalog.h"
#include "net/messages/items/bag_messages.h"

namespace player {
class TPlayer;
}

namespace items {

class TItems;

inline constexpr int32_t kBagSlots = 50;

// What the role window's slot widget of a bag slot carries: the busy state of
// the window that holds the item, the five lock and selection marks, the
// vehicle-in-use mark and the express mark. The role window writes them; the
// item rules read them.
struct TBagSlotMarks {
  uint8_t Busy = 0;
  std::array<uint8_t, 5> Locks{};
  uint8_t VehicleInUse = 0;
  uint8_t Express = 0;
};

class TThingManage {
 public:
  explicit TThingManage(TItems& owner) : owner_(owner) {}

  // ---- request fields (sent by 23/3, 23/124, 23/10, 23/15, 23/82, 23/83 and 23/85)
  uint8_t DropSlot = 0, DropCount = 0;
  uint8_t MoveSource = 0, MoveCount = 0, MoveTarget = 0;
  uint8_t UseSlot = 0, UseCount = 0, UseTarget = 0, UseExtra = 0;
  uint8_t PendingSlot = 0, PendingCount = 0;
  uint16_t PendingItemId = 0;  // the item the open question is about
  // The slot 23/74, 23/75, 23/96 and 62/34 carry; also known as the role
  // window's UseSlot.
  uint8_t SpecialSlot = 0;
  uint8_t TargetCode = 0;    // the pending target code of the target items (1, 2)
  uint8_t RemoteSlot = 0;    // the bag slot of the automatic-play remote controller (23/76)
  std::string PreparedText;  // 23/140's coin move: 1, target, source, count

  // ---- player item state the rules keep here (TPlayer's in the original)
  std::array<TBagSlotMarks, kBagSlots + 1> SlotMarks{};
  std::array<uint16_t, 10> ClosedItems{};  // 23/241: closed this week
  struct TDropPair {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };
  std::array<TDropPair, 20> PendingDrops{};  // also known as TPlayer.QueueDrop's list
  bool EnoughOnlineTime = true;
  bool SkipNextNotice = false;
  bool CollectGains = false;  // set by 23/203; also known as GainedItemsPending and FightGainFlag
  bool BagChanged = false;
  // 1 after the enhancement or potential window was opened by a click on its
  // pill in the bag (the item grid's ItemOpenedFlag); those windows clear it.
  uint8_t ItemOpenedFlag = 0;

  // ---- slot checks and searches
  bool IsBagSlotUsable(int32_t slot);
  // The same over every bag: slots 51..125 are the extra bags' entries, each
  // within its window's usable entries.
  bool IsAnySlotUsable(int32_t slot);
  uint8_t CheckSlotBusy(int32_t slot, bool show, uint8_t ownState);
  uint8_t FindItemSlot(uint16_t itemId, bool needRoom, uint8_t bagSet);
  uint8_t FindItemSlotByType(uint8_t typeCode, bool needRoom);
  int32_t FindFreeBagCell(uint16_t itemId);
  uint16_t ItemIdAt(int32_t slot);
  bool ItemUsedUp(int32_t) const { return false; }
  bool ItemUsedUp2(int32_t) const { return false; }
  // TPlayer.SetClosedItems and IsItemClosed.
  void SetClosedItems(std::span<const uint16_t> ids);
  bool IsItemClosed(uint16_t itemId) const;
  // TPlayer.QueueDrop: false when the 20 pairs are full.
  bool QueueDrop(uint16_t itemId, uint8_t count);
  // TPlayer.DropAppeared: sends 23/1 when the list is empty.
  void DropAppeared(uint16_t itemId);

  // ---- the rules (each shows its own refusal)
  void UseItem(int32_t slot, uint8_t count, int32_t targetNo, uint8_t extra, bool alternate);
  void DropItem(int32_t slot, int32_t count);
  void DropOne(const actors::TThing& thing) { DropItem(thing.SlotNo, 1); }  // TThing.DropOne
  void AskRecycleItem(int32_t slot, int32_t count);                         // also known as ThrowToRecycleBin
  void MoveBagItem(int32_t slot, int32_t count, bool tryNeighbours, int32_t targetCell);  // also MoveInBag's request
  // 23/15 or 23/82 of the use waiting in UseSlot..UseExtra; 23/83 and 23/85
  // add the role window's ability choices to it.
  void SendItemUse(uint8_t sub) const;
  void SendAbilityForget(uint8_t forget) const;
  void SendAbilityMove(uint8_t forget, uint8_t add) const;
  // TPlayer.UsePendingItem's half that reads the bag: the slot of the item
  // waited for (see the .cpp), and the pending slot cleared.
  uint8_t TakePendingTargetSlot();
  void ConfirmDrop();
  void ConfirmRecycle();
  void NoAction() {}

  // ---- the bag operations of the player
  // THuman.AddBagItem: a given `slot` takes what fits and no more; without one
  // stacks with room, then free cells; "身上物品己達上限,無法再新增" when
  // nothing more fits.
  void AddBagItem(uint16_t itemId, int32_t count, uint8_t slot, const net::ItemAttributes& attributes);
  // TThing.Add on a bag slot with its grid cells: another item still in the
  // slot leaves the grid first. The count that went in.
  uint8_t PutIntoSlot(int32_t slot, uint16_t itemId, int32_t count, const net::ItemAttributes& attributes);
  void TakeFromBag(int32_t slot, int32_t count);
  void MoveInBag(int32_t source, int32_t count, int32_t target);
  void RemoveItemCount(uint16_t itemId, int32_t count);
  // 23/6, 23/68, 23/203: the gain with its notice. Only 23/68 is a gift from
  // an NPC (its item flies from the current event NPC): the gain's own rule
  // holds over the flag 0 the dispatch table gives every sub.
  void GainItem(uint16_t itemId, uint16_t count, const net::ItemAttributes& attributes, bool fromNpc);
  // TPlayer.ShowGainedItems: the pending pairs shown and cleared.
  void ShowGainedItems();
  // Automatic play runs while its remote controller stays in its bag or
  // tool-bag slot: once the server has taken it away (traded, dropped, used
  // up, moved) play stops as on a right click (23/79, 5/18 with 7).
  void CheckRemoteKept();
  // TWy_ItemGridForm.ItemRemoved: the item is no longer in the bag slot.
  void ItemLeft(int32_t slot, uint16_t itemId);

 private:
  player::TPlayer* Player() const;
  TItemCatalog Catalog() const;
  actors::TThing* BagSlot(int32_t slot);
  // The shared rules of the drop and recycle requests; true when refused.
  bool RefusedByCommonRules(int32_t slot, int32_t count, bool recycle);
  bool PitchedTent(uint16_t itemId);
  void Ask(const std::string& big5, bool recycle, int32_t slot, int32_t count);
  void SendDrop(uint8_t sub);
  bool InFight() const;
  bool InHouse() const;
  void RefusePartnerOrPlayer(int32_t slot);

  TItems& owner_;
};

}  // namespace items
