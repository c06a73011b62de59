#pragma once
// Items and equipment: the role window (TQo_EquipForm2), the partner status
// window, the shared drag item (TQo_DragItem), the ground items and the item
// windows the scene entry resets.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/service.h"
#include "net/messages/equipment_messages.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Items {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~Items() = default;
  // The role window's ability allocation: an attribute code (28, 29, 27, 33,
  // 30 for rows 1 to 5) and the points added, for each row that got points.
  virtual std::vector<std::pair<uint8_t, uint32_t>> AbilityAllocation() { return {}; }
  // The items lying on the ground of the scene left.
  virtual void FreeGroundItems() {}
  // The item image of the role window's chosen slot while the window is
  // visible, shows its figure, is not in its alternate mode and has a chosen
  // slot; nullptr otherwise.
  virtual widgets::TQo_GrBasic* RoleWindowChosenItem() { return nullptr; }
  // The role window is visible and has a chosen slot.
  virtual bool RoleWindowHasChosenSlot() { return false; }
  // A figure is shown in the role window or the partner status window.
  virtual bool FigureShown() { return false; }
  // The drag item: a list hands it an item picture; it takes SourceList as
  // its source, places itself at (X, Y) as a 24 x 24 picture grabbed at
  // (12, 12), starts dragging and shows.
  virtual void StartListDrag(widgets::TQo_GrBasic& /*sourceList*/, int32_t /*picture*/, int32_t /*dataValue*/,
                             int32_t /*x*/, int32_t /*y*/) {}
  // TGdThing: an item lying on the ground is never remembered as the focus.
  virtual bool IsGroundItem(const widgets::TQo_GrBasic& /*widget*/) { return false; }

  // ---- what the scene entry resets
  virtual void MarkEquipmentRefresh() {}
  // The role window's 12-byte cache, cleared when the local player's level changes.
  virtual void ClearRoleLevelCache() {}
  // The grids of the equipment window, the garage and the small item window.
  virtual void EmptyItemGrids() {}
  // The 50 slots of the equipment window become visible.
  virtual void ShowEquipmentSlots() {}
  virtual void ResetSmallItemWindow() {}
  virtual void ClearExpress() {}
  // The express window's partner, receiver and item pairs, prepared for 25/20.
  virtual std::string PreparedExpress() { return {}; }
  virtual void ResetObtainedItems() {}
  // Shows the ground item at that index of the ground-item table when the
  // table holds one there (a weather drop has landed).
  virtual void ShowGroundItem(int32_t /*index*/) {}
  // The bank item window's chosen bank slots (30/1) and bag slots (30/2), ascending.
  virtual std::vector<uint8_t> BankTakeChoice() { return {}; }
  virtual std::vector<uint8_t> BankPutChoice() { return {}; }

  // ---- what the main form's hot keys ask and hand on
  virtual void ToggleRoleWindow() {}  // Ctrl+I, TQo_EquipForm2
  // TQo_DragItem.Cancel: an item drag in progress ends.
  virtual void CancelDrag() {}
  // ---- the carried bag as the automatic-play supply tick uses it (TThingManage)
  struct BagEntry {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };
  virtual BagEntry BagAt(int /*slot*/) { return {}; }
  virtual bool BagSlotBusy(int /*slot*/) { return false; }  // CheckSlotBusy not 0
  virtual bool BagSlotUsable(int /*slot*/) { return false; }
  // UseItem (slot, 1, 1, 0, target): target 0 the player, else the partner's
  // slot byte; DropItem on the ground. Both show their own refusals.
  virtual void UseItem(int /*slot*/, uint8_t /*target*/) {}
  virtual void DropItem(int /*slot*/, int /*count*/) {}
  // A copy of the bag's 50-cell layout (TWY_ItemGrid): the first cell an
  // item fits in (0 none), and a cell taken by the item.
  class BagLayout {
   public:
    virtual ~BagLayout() = default;
    virtual int FindFreeCell(uint16_t itemId) = 0;
    virtual void MarkUsed(int cell, uint16_t itemId) = 0;
  };
  virtual std::unique_ptr<BagLayout> CopyBagLayout() { return nullptr; }
  // TEquipManage.Unequip of the player's or the current partner's position
  // 1..6 into a bag cell (the role window turned to the partner first).
  virtual void Unequip(bool /*partner*/, int /*position*/, int /*bagCell*/) {}
  // One of the carried-bag slots 1..50 holds a task-record item (type 100).
  virtual bool CarriesTaskRecord() { return false; }
  // ---- the scene draw list: a ground-item slot 1..255 in use answers its
  // map y plus its depth offset; its frame pass with the main input device.
  virtual std::optional<int32_t> GroundItemDepthY(int32_t /*slot*/) { return std::nullopt; }
  virtual void GroundItemFrame(int32_t /*slot*/) {}

  // ---- what the bag, equipment and item-use requests carry, as the
  // managers hold it when they send
  // TGdThingManage.PickIndex: the ground item 1..255 to pick up (23/2).
  virtual uint8_t GroundPickIndex() { return 0; }
  // TThingManage.ActSlot and ActCount: the bag slot dropped (23/3) or
  // recycled (23/124) and the count.
  virtual std::array<uint8_t, 2> BagAction() { return {}; }
  // TThingManage.SplitFrom, SplitCount, SplitTo (23/10).
  virtual std::array<uint8_t, 3> BagSplit() { return {}; }
  // The extra bag window's BagRequest, kind 1 tool, 2 material, 3 pledge
  // (23/141..143).
  virtual std::string ExtraBagRequest(uint8_t /*kind*/) { return {}; }
  // TEquipManage's request fields (23/11..13, 17..19, 111..120, 125..128);
  // the manager clears the extra-set slots itself after 23/116 and 23/120.
  virtual net::EquipRequest EquipRequest() { return {}; }
  // TThingManage.UseSlot, UseCount, UseTarget, UseArg (23/15, 23/82; the
  // first three also lead 23/83 and 23/85).
  virtual std::array<uint8_t, 4> ItemUse() { return {}; }
  // The role window's AbilityChoice and AbilityChoice2 (23/83, 23/85) and
  // the bag slot of the special item in use (SpecialSlot: 23/74, 75, 96).
  virtual std::array<uint8_t, 2> AbilityChoices() { return {}; }
  virtual uint8_t SpecialSlot() { return 0; }
  // The target item waited for (pointer mode 20) is used on the map: the bag
  // slot 1..50 that holds an item of the pending target code (0 none), and
  // the pending slot is cleared.
  virtual uint8_t TakePendingTargetSlot() { return 0; }
};

using ItemsSeams = base::ServiceList<Items>;

}  // namespace seams
