#pragma once
// Items and equipment as the folders below them ask: the role window
// (TQo_EquipForm2), the shared drag item (TQo_DragItem), the ground items,
// the carried bag and the equip engine's request.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "net/messages/items/equipment_messages.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Items {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~Items() = default;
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
  // The role window's 12-byte cache, cleared when the local player's level changes.
  virtual void ClearRoleLevelCache() {}
  // Shows the ground item at that index of the ground-item table when the
  // table holds one there (a weather drop has landed).
  virtual void ShowGroundItem(int32_t /*index*/) {}
  // TQo_DragItem.Cancel: an item drag in progress ends.
  virtual void CancelDrag() {}
  // ---- the scene draw list: a ground-item slot 1..255 in use answers its
  // map y plus its depth offset; its frame pass with the main input device.
  virtual std::optional<int32_t> GroundItemDepthY(int32_t /*slot*/) { return std::nullopt; }
  // No ground item sits past this slot, so a walk over the slots may stop there.
  virtual int32_t GroundItemSlotsInUse() { return std::numeric_limits<int32_t>::max(); }
  virtual void GroundItemFrame(int32_t /*slot*/) {}

  // TEquipManage's request fields (23/11..13, 17..19, 111..120, 125..128);
  // the manager clears the extra-set slots itself after 23/116 and 23/120.
  virtual net::EquipRequest EquipRequest() { return {}; }
  // The target item waited for (pointer mode 20) is used on the map: the bag
  // slot 1..50 that holds an item of the pending target code (0 none), and
  // the pending slot is cleared.
  virtual uint8_t TakePendingTargetSlot() { return 0; }
  // 25/44: whether the player has been online long enough; the item
  // manager keeps it (TPlayer.OnlineTimeEnough, the trade permission) for
  // the discard questions, the stall, trade and business refusals.
  virtual void SetTradePermission(bool /*allowed*/) {}
  // A slot of the carried bag (1..50) or of the tool, material and pledge
  // bags (51..125) the player may use now: none of its lock or selection
  // marks set, its item not closed this week (which is said).
  virtual bool ItemSlotUsable(int32_t /*slot*/) { return true; }
};

using ItemsSeams = base::ServiceList<Items>;

}  // namespace seams
