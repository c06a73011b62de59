#pragma once
// Item use and crafting.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "net/messages/crafting_messages.h"
#include "net/messages/item_use_messages.h"

namespace seams {

class Crafting {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~Crafting() = default;
  virtual void RefreshCompoundWindow() {}
  // The compound window's whole request body; its sub-code byte is 14, 87 or
  // 101 by the window's level. Empty when nothing is prepared.
  virtual std::string PreparedCompoundRequest() { return {}; }
  virtual void ResetForage() {}
  virtual void ResetTrafficRepair() {}
  virtual void ClearSewingKit() {}
  // The making window's request: the head and start of its 64/1 body (the
  // bytes 64 and 1, the work table, the recipe, the materials) and its two
  // choices.
  struct MakingRequest {
    std::string MakeText;
    uint8_t OptionA = 0;
    uint8_t OptionB = 0;
  };
  virtual MakingRequest PendingMaking() { return {}; }
  // The item pack window's pack slot 1..25 and the two bytes of a move (68/1..4).
  struct PackMove {
    uint8_t Slot = 0;
    uint8_t CellA = 0;
    uint8_t CellB = 0;
  };
  virtual PackMove PendingPackMove() { return {}; }
  // What the item dialogs ask for, as each window holds it when it sends.
  virtual net::PlierRequest PlierRequest() { return {}; }
  // Only the values and the target: the window sends 23/38 or 23/150 by its mode.
  virtual net::ColorRequest ColorRequest() { return {}; }
  virtual net::ForageRequest ForageRequest() { return {}; }
  // Slot and target of step 1, the refusal of step 4; the step travels as the extra integer.
  virtual net::MagnetStep MagnetRequest() { return {}; }
  virtual uint8_t FixSlot() { return 0; }
  virtual net::MaterialQuery MaterialQuery() { return {}; }
  virtual std::array<uint8_t, 3> SewRequest() { return {}; }
  // Id of the brewing utensil, then (item id, count, bag slot) per filled cell; empty sends nothing.
  virtual std::string PreparedBeerRequest() { return {}; }
  // Bag slot of the potential item, the member.
  virtual std::array<uint8_t, 2> PotentialRequest() { return {}; }
  // Bag slot of the enhancing item, the member, the equipment slot.
  virtual std::array<uint8_t, 3> EnhanceRequest() { return {}; }
  virtual uint16_t MakeItem() { return 0; }
  // The repair window's RepairItem, RepairSlot and ToolSlot (23/84).
  virtual net::RepairRequest RepairRequest() { return {}; }
  // ---- the developer panel's buttons
  // A picture played as a full-screen effect centred on the screen.
  virtual void PlayScreenEffect(const std::string& /*picture*/, int32_t /*value*/) {}
  virtual void ShowMaterialReference() {}  // TReferToMaterial
  // The making window shown, its recipe tree filled for the products 0 and this one.
  virtual void ShowMakingRecipes(uint16_t /*productId*/) {}
  virtual void ShowSewingKit() {}  // TZK_SewingKitForm
  // TWy_MiniThingGridForm.FitToPackSize: the item-pack window fits the
  // player's pack rows.
  virtual void FitPackWindow() {}
  // ---- the windows a double click on a bag item opens (TWy_ItemGridForm.UseItem)
  virtual void StartForageWith(uint8_t /*bagSlot*/) {}                  // TForageForm.StartWithItem
  virtual void OpenDyeWindow(uint8_t /*bagSlot*/, uint8_t /*mode*/) {}  // TVX_ChangeColorForm, modes 1..3
  virtual void OpenCollection() {}                                      // TVX_CellectionForm
  // The collection window's entries: the NPC table indexes of the owned
  // collection keys in key order; its page count follows from their number.
  virtual void SetCollectionEntries(const std::vector<uint16_t>& /*npcIndexes*/) {}
  virtual void OpenBlueprint(uint16_t /*itemId*/) {}
  virtual void OpenSewingKitWith(uint8_t /*bagSlot*/) {}  // TZK_SewingKitForm.OpenWithItem
  virtual void OpenPotentialWindow(uint8_t /*mode*/) {}   // TPotentialForm.OpenMode
  virtual void ResetPotential() {}                        // TPotentialForm.Reset
  virtual void OpenEnhanceEquip(uint8_t /*mode*/) {}      // TEnhanceEquipForm.SetMode, Show
  virtual void HideRepairWindows() {}                     // TKV_RepairForm, TBQ_plierForm
  // The charm-magnet window takes the bag slot and shows itself.
  virtual void OpenMagnet(uint8_t /*bagSlot*/) {}
  // TWy_MiniThingGridForm's moves of the quantity dialog: TakeOut (pack
  // entry, bag cell, 0, n), PutIn (bag cell, pack cell, 0, n), MoveInside.
  virtual void PackTakeOut(uint8_t /*entry*/, uint8_t /*bagCell*/, uint8_t /*count*/) {}
  virtual void PackPutIn(uint8_t /*bagCell*/, uint8_t /*packCell*/, uint8_t /*count*/) {}
  virtual void PackMoveInside(uint8_t /*from*/, uint8_t /*to*/, uint8_t /*count*/) {}
};

}  // namespace seams
