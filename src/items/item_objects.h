#pragma once
// The owner of the item objects of the running program: the one drag item,
// the stall signs, the equip engine and the storeroom windows, created with
// the program's seams: the frame reaches it through CurrentItemObjects, the
// label pass through seams::ItemObjects.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/service.h"
#include "items/equipment/equip_context.h"
#include "items/equipment/equip_manage.h"
#include "items/ground/npc_item_object.h"
#include "items/ground/stall_signs.h"
#include "items/slots/drag_item.h"
#include "seams/items_objects.h"

namespace gamedb {
class TFItem;
}
namespace net {
class TFConnect;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace items {

inline constexpr int32_t kNpcItemSlots = 100;

class TItemObjects final : public seams::ItemObjects {
 public:
  // Device answers the main surface's input device of the moment (the
  // window set-up replaces the stand-in).
  // Table is the item table every item widget reads.
  TItemObjects(std::function<widgets::TQo_HInputDevice&()> device, const gamedb::TFItem* table);
  ~TItemObjects() override;
  TItemObjects(const TItemObjects&) = delete;
  TItemObjects& operator=(const TItemObjects&) = delete;

  // TQo_DragItem.FramePass with the main input device, once per frame over
  // the windows.
  void DragItemPass();
  // The house scene's step for a dragged utensil or slot item: the wall
  // piece's pillar pass, then the placement preview cell.
  void HouseDragPass();
  void CloseStallSign(int32_t keeperId) override { signs_.Close(keeperId); }
  void DrawStallSign(int32_t keeperId) override;
  // The map NPCs that show an item (slots 0..100, made by the event
  // placement, freed with the scene); an unknown item shows nothing.
  void ShowNpcItem(int32_t slot, uint16_t itemId, int32_t x, int32_t y);
  void DrawNpcItem(int32_t slot) override;
  void ClearNpcItems();
  TGdItemNpc* NpcItem(int32_t slot) const;

  TQo_DragItem& Drag() { return drag_; }
  TStallSigns& Signs() { return signs_; }
  TEquipManage& Equip() { return equip_; }

 private:
  std::function<widgets::TQo_HInputDevice&()> device_;
  const gamedb::TFItem* table_;
  TQo_DragItem drag_{nullptr};
  TProgramStallContext stallContext_;
  TStallSigns signs_{stallContext_};
  TProgramEquipContext equipContext_;
  TEquipManage equip_{equipContext_};
  std::array<std::unique_ptr<TGdItemNpc>, kNpcItemSlots + 1> npcItems_;
};

// The item objects installed now; none before the program's installer.
TItemObjects* CurrentItemObjects();

// Installs the item objects over the main form's parts: the item table and
// the drag item for every item widget, the stall and equipment handlers on
// its protocol object.
TItemObjects& InstallItemObjectSeams(base::ServiceSet& set, net::TFConnect& connect, const gamedb::TFItem& table,
                                     std::function<widgets::TQo_HInputDevice&()> device);

}  // namespace items
