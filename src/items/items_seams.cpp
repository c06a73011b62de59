/*
 * Connects the item managers to the rest of the program through the seams::Items interface, and
 * installs them. TItemsSeam forwards each question to the bag or ground manager, the role window,
 * the drag item or the equip engine. What is looked up through a global may be absent, and the
 * answer is then false, nothing or a default value. The two functions at the end are the frame's
 * ground item steps: positions are updated in one, flights and the hovered name handled in the
 * other.
 */
#include "items/items_seams.h"

#include <memory>

#include "items/bag/carried_items.h"
#include "items/bag/item_handlers.h"
#include "items/item_objects.h"
#include "items/item_state.h"
#include "items/role_window/role_window.h"
#include "items/role_window/role_window_handlers.h"
#include "items/role_window/role_window_seams.h"
#include "items/slots/drag_item.h"
#include "items/windows/extra_bag_form.h"
#include "player/player.h"
#include "seams/items.h"
#include "seams/items_role_window.h"
#include "widgets/input_device.h"
#include "world/world_objects.h"

namespace items {

namespace {

// Keeps a reference to TItems without owning it, so the managers must outlive the seam.
class TItemsSeam final : public seams::Items {
 public:
  TItemsSeam(TItems& items, std::function<widgets::TQo_HInputDevice*()> device)
      : items_(items), device_(std::move(device)) {}

  // ---- the role window
  // The window keeps no chosen slot: the pop-up over its bag comes from the
  // slot widgets themselves.
  widgets::TQo_GrBasic* RoleWindowChosenItem() override { return nullptr; }
  bool RoleWindowHasChosenSlot() override { return false; }
  bool FigureShown() override {
    const TQo_EquipForm2* w = CurrentRoleWindow();
    // All four must hold: the window exists, is visible, has its figure mark at 1 and is on a page
    // other than the bag.
    return w && w->Visible && w->ShowHumanFigure == 1 && w->Page != kPageBag;
  }

  bool IsGroundItem(const widgets::TQo_GrBasic& widget) override {
    // The pointer form of the cast gives null for another kind of widget, where the reference form
    // would throw.
    return dynamic_cast<const TGdThing*>(&widget) != nullptr;
  }
  void ShowGroundItem(int32_t index) override {
    if (TGdThing* thing = items_.Ground.At(index)) thing->Show();
  }
  // Empty for a missing or hidden thing, so that it is not mistaken for one at depth 0. The depth
  // is in map coordinates and does not change with the view.
  std::optional<int32_t> GroundItemDepthY(int32_t slot) override {
    const TGdThing* thing = items_.Ground.At(slot);
    if (!thing || !thing->Visible) return std::nullopt;
    return thing->MapY;
  }
  int32_t GroundItemSlotsInUse() override { return items_.Ground.HighestIndex(); }
  void GroundItemFrame(int32_t slot) override {
    TGdThing* thing = items_.Ground.At(slot);
    // Both the function and the device it answers may be missing; the frame is then skipped.
    widgets::TQo_HInputDevice* device = device_ ? device_() : nullptr;
    if (!thing || !device) return;
    const TPoint view = world::CurrentViewOrigin();
    // Screen position is map position minus view origin: a thing at map X 500 with the view at 320
    // stands at 180. It is set before FramePass so that the pass works with this frame's view.
    thing->ScreenX = thing->MapX - view.X;
    thing->ScreenY = thing->MapY - view.Y;
    thing->FramePass(*device);
  }
  uint8_t TakePendingTargetSlot() override { return items_.Things.TakePendingTargetSlot(); }
  void SetTradePermission(bool allowed) override { items_.Things.EnoughOnlineTime = allowed; }
  bool ItemSlotUsable(int32_t slot) override { return items_.Things.IsAnySlotUsable(slot); }

  // ---- the item objects' answers: the drag item and the equip engine
  void CancelDrag() override {
    if (TQo_DragItem* drag = DragItem()) drag->Cancel();
  }
  void StartListDrag(widgets::TQo_GrBasic& sourceList, int32_t picture, int32_t dataValue, int32_t x,
                     int32_t y) override {
    // A list has no item slot to start from, so the shared drag item is filled by hand here. Tag
    // carries the list's data value to whoever handles the drop.
    TQo_DragItem* drag = DragItem();
    if (!drag) return;
    drag->Source = &sourceList;
    drag->PicIndex = picture;
    drag->Tag = dataValue;
    drag->X = x;
    drag->Y = y;
    drag->W = drag->H = drag->SrcW = drag->SrcH = 24;
    drag->SrcX = drag->SrcY = 0;
    // Half of the 24 pixel size, so the picture is held by its middle.
    drag->GrabX = drag->GrabY = 12;
    drag->Dragging = 1;
    // Comes last, when source, picture and position are already those of the new drag.
    drag->Show();
  }
  net::EquipRequest EquipRequest() override {
    TItemObjects* objects = CurrentItemObjects();
    return objects ? objects->Equip().Request() : net::EquipRequest{};
  }

 private:
  TItems& items_;
  std::function<widgets::TQo_HInputDevice*()> device_;
};

}  // namespace

std::unique_ptr<seams::Items> NewItemsSeam(TItems& items, std::function<widgets::TQo_HInputDevice*()> device) {
  return std::make_unique<TItemsSeam>(items, std::move(device));
}

TItems& InstallItemsSeams(base::ServiceSet& seams, net::TFConnect& connect, TItemsContext context,
                          std::function<widgets::TQo_HInputDevice*()> device) {
  // The managers are made first because the seam takes a reference to them. The set owns both, and
  // the reference returned is borrowed.
  TItems& items = seams.Own<>(std::make_unique<TItems>(std::move(context)));
  seams.Own<seams::Items>(NewItemsSeam(items, std::move(device)));
  seams.Own<seams::RoleWindow>(NewRoleWindowSeam());
  RegisterItemHandlers(connect);
  RegisterCarriedItemHandlers(connect);
  RegisterRoleWindowHandlers(connect);
  return items;
}

void GroundItemsStep() {
  if (TItems* items = CurrentItems()) {
    // One view origin is read for the whole step, so all ground things are placed against the same
    // view.
    const TPoint view = world::CurrentViewOrigin();
    items->Ground.UpdatePositions(view.X, view.Y);
  }
}

void GroundItemsDraw(widgets::TQo_HInputDevice& device) {
  if (TItems* items = CurrentItems()) {
    items->Ground.DrawFlights();
    items->Ground.ShowHoveredName(device);
  }
}

}  // namespace items
