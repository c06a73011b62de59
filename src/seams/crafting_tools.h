#pragma once
// Item use and crafting: the bag tools (item pack, foraging, recolouring,
// collection and blueprint viewers, sewing kit, potential, enhancement,
// repair, charm magnet), which their windows answer.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "net/messages/items/crafting_messages.h"

namespace seams {

class CraftingTools {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~CraftingTools() = default;
  // What the colour-change window holds to send: only the values and the
  // target; the window sends 23/38 or 23/150 by its mode.
  virtual net::ColorRequest ColorRequest() { return {}; }
  // TWy_MiniThingGridForm.FitToPackSize: the item-pack window fits the
  // player's pack rows.
  virtual void FitPackWindow() {}
  // ---- the windows a double click on a bag item opens (TWy_ItemGridForm.UseItem)
  virtual void StartForageWith(uint8_t /*bagSlot*/) {}                  // TForageForm.StartWithItem
  virtual void OpenDyeWindow(uint8_t /*bagSlot*/, uint8_t /*mode*/) {}  // TVX_ChangeColorForm, modes 1..3
  virtual void OpenCollection() {}                                      // TVX_CellectionForm
  // The collection window shown, and hidden with its own hide.
  virtual bool CollectionShown() { return false; }
  virtual void HideCollection() {}
  // The collection window's entries: the NPC table indexes of the owned
  // collection keys in key order; its page count follows from their number.
  virtual void SetCollectionEntries(const std::vector<uint16_t>& /*npcIndexes*/) {}
  virtual void OpenBlueprint(uint16_t /*itemId*/) {}
  virtual void OpenSewingKitWith(uint8_t /*bagSlot*/) {}  // TZK_SewingKitForm.OpenWithItem
  // TPotentialForm.SetPillKind, then the role window's opening procedure
  // (TQo_EquipForm2.OpenPotential), which picks the figure the role window shows.
  virtual void OpenPotentialWindow(uint8_t /*mode*/) {}
  virtual void ResetPotential() {}                    // TPotentialForm.Reset, and hidden
  virtual void HidePotentialWindow() {}               // TPotentialForm hidden when shown
  virtual void OpenEnhanceEquip(uint8_t /*mode*/) {}  // TEnhanceEquipForm.SetPillMode, Show
  virtual void HideRepairWindows() {}                 // TKV_RepairForm, TBQ_plierForm
  // The charm-magnet window takes the bag slot and shows itself.
  virtual void OpenMagnet(uint8_t /*bagSlot*/) {}
  // The role window's pack button (TQo_EquipForm2.PackButtonClick).
  virtual void TogglePackWindow() {}
  // TWy_MiniThingGridForm's moves of the quantity dialog: TakeOut (pack
  // entry, bag cell, n), PutIn (bag cell, pack cell, n), MoveInside; only a
  // bag item dropped on the pack looks for a neighbouring cell (SearchNear).
  virtual void PackTakeOut(uint8_t /*entry*/, uint8_t /*bagCell*/, uint8_t /*count*/) {}
  virtual void PackPutIn(uint8_t /*bagCell*/, uint8_t /*packCell*/, uint8_t /*count*/, bool /*searchNear*/) {}
  virtual void PackMoveInside(uint8_t /*from*/, uint8_t /*to*/, uint8_t /*count*/) {}
  virtual void FixTrafficPutIn(uint8_t /*bagSlot*/) {}                   // TZK_FixTrafficForm
  virtual void SewingKitPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}  // TZK_SewingKitForm
  // ---- the repair and plier tools used from the bag (TThingManage.UseItem)
  virtual void OpenRepairWithTool(uint8_t /*bagSlot*/) {}                    // TKV_RepairForm.OpenWithTool
  virtual void OpenPlierWith(uint8_t /*bagSlot*/, uint8_t /*plierKind*/) {}  // TBQ_plierForm.OpenWithPlier
  // A carried tool vanished (23/140 kind 2): its window lets its slots go.
  virtual void CloseRepairWindow() {}  // TKV_RepairForm.Close
  virtual void ClosePlierWindow() {}   // TBQ_plierForm.Close
  // TWy_ItemGridForm.ItemRemoved: the item left its bag slot (the charm
  // magnet of a pending pull withdraws it).
  virtual void ItemRemoved(uint8_t /*bagSlot*/, uint16_t /*itemId*/) {}
  // A right click on the charm magnet in this bag slot: the magnet window's
  // pending pull of that magnet is withdrawn (23/90 with 3).
  virtual void WithdrawMagnetPull(uint8_t /*bagSlot*/) {}
};

using CraftingToolSeams = base::ServiceList<CraftingTools>;

}  // namespace seams
