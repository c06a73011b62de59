#pragma once
// What releasing a dragged item means (TWy_ItemGridForm.DropItem): one table
// from the kind of the slot it came from, the object it was dropped on, the
// shift state and where the item was grabbed, to the operation of the
// owning window or manager, a quantity dialog, or a refusal. It sends
// nothing itself.
#include <cstdint>
#include <string>

#include "items/slots/drag_item.h"
#include "seams/housing_leisure.h"

namespace widgets {
class TQo_GrBasic;
}

namespace items {

class TNB_EquipImage;

// What an item dropped on a widget of another owner's window reaches. The
// hot-key bar's, the fight windows' and the crafting windows' widgets that
// take dropped items derive from TItemDropTarget as well (the class tests of
// the drop rules).
enum class TDropTarget : uint8_t {
  None,
  HotKeySlot,       // THotKeyImage
  MethodKey,        // TZK_MethodKey of the automatic-battle settings
  AutoPlayItemKey,  // TZK_ItemUnit of the automatic-play window
  RepairWindow,     // TKV_RepairForm or its item image
  MaterialQuery,    // TReferToMaterial or its image
  PlierWindow,      // TBQ_plierForm or its image
  ForageWindow,     // TForageForm or TForageImg
  BeerWindow,       // TBeerForm
  VendingMachine,   // TVX_VendingmachineForm or its image
};

class TItemDropTarget {
 public:
  virtual ~TItemDropTarget() = default;
  virtual TDropTarget DropTargetKind() const = 0;
  // An automatic-battle key's window and row bytes, which pick its receiver.
  virtual uint8_t DropKeyOwner() const { return 0; }
  virtual uint8_t DropKeyGroup() const { return 0; }
};

enum class TDropAct : uint8_t {
  None,
  Notice,         // Text for Ms
  Dialog,         // the quantity dialog: Mode, Source, Target
  BagMove,        // TThingManage.MoveInBag (Source, Count, search, Target)
  EquipMain,      // Source bag slot
  EquipExtra,     // Source bag slot
  EquipSpecial,   // Source bag slot, Target the special number
  Unequip,        // Source the position, Target the bag cell
  CapsulePut,     // Source bag slot, Target the machine slot
  ExtraBagStore,  // Mode 35..37 the bag kind, Source bag slot, Target entry, Count
  WarehousePut,   // Source bag slot, Target cell, Count
  WarehouseMove,  // Source cell, Target cell, Count
  WarehouseTakeOut,
  RecycleBin,     // ThrowToRecycleBin (Source, 1)
  DropOne,        // TThing.Discard of Source
  DropEquip,      // TEquipManage.DropMain of position Source
  HideWarehouse,  // a warehouse of another house zone
  SlotPutIn,      // Mode the target slot kind (13, 14, 16, 19, 21, 22, 25, 26, 28): Source bag slot, Target its slot
  PackPutIn,      // Source bag slot, Target pack cell, Count
  HotKey,         // Target the hot-key slot, Count the item id
  MethodKey,      // Source the key's owner byte, Mode its row group, Target its Tag, Count the item id
  AutoPlayKey,    // Target the key's slot, Count the item id
  WindowTake,     // Mode the window (5 repair .. 9 beer), Source bag slot, Count the item id
  ParkPut,        // TParkForm.PutIn (Source bag slot, Target place)
  ParkFull,       // Text for Ms and the car park's full sound
  CarCasePut,     // the vehicle case takes Source bag slot into Target
  StallItem,      // TVX_StallItemInFurForm takes Offer and shows itself
  RecycleAsk,     // the recycle question Text; yes goes to the utensil manager
};

struct TDropOutcome {
  TDropAct Act = TDropAct::None;
  std::string Text;
  int32_t Ms = 0;
  uint8_t Mode = 0;
  int32_t Source = 0, Target = 0, Count = 0;
  seams::HousingLeisure::StallItemOffer Offer{};
  bool operator==(const TDropOutcome&) const = default;
};

// The shift state of the release (12 and 20: exactly Ctrl with a button),
// the pointer's screen point, and the drag item's furniture placement: its
// flag (a wall piece is being placed), cell and furniture kind.
struct TDropInput {
  TNB_EquipImage* S = nullptr;
  widgets::TQo_GrBasic* T = nullptr;  // none: the ground
  uint8_t Shift = 0;
  int32_t PointerX = 0, PointerY = 0;
  bool Placing = false;
  RecFurnitureCell Cell{};
  uint8_t FurnitureKind = 0;
};

// The rules that reach the house's utensil manager set its pending
// placement and recycle state as they go; the outcome is what is left to do.
TDropOutcome DecideDrop(const TDropInput& in);
void ApplyDrop(const TDropOutcome& outcome);

// Units the stack-room rule moves from a stack of `from` onto a slot holding
// `targetId` x `targetCount`.
int32_t StackRoomUnits(uint16_t itemId, int32_t from, uint16_t targetId, int32_t targetCount);

}  // namespace items
