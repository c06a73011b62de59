#pragma once
// TWy_ItemGridForm: the base of every window that shows the carried bag as a
// grid: 50 slot widgets (slot widget N for bag slot N, 5 across at a 34 px
// pitch) and the window's 50-cell grid. A grid window other than the role
// window shows the bag by copying the role window's slot widgets and grid
// every frame while it is visible, so the role window's bag is the one
// source of the carried bag's picture.
#include <array>
#include <cstdint>

#include "items/bag/item_grid.h"
#include "items/slots/equip_image.h"
#include "widgets/windows/form.h"

namespace items {

class TQo_DragItem;

inline constexpr int32_t kGridSlots = 50;
// The pointer a target item's use arms: the next person clicked receives it.
inline constexpr uint8_t kTargetCursor = 15;

class TWy_ItemGridForm : public widgets::TQo_FixedForm {
 public:
  // The 25-cell windows keep 50 slot widgets over a grid of that capacity.
  explicit TWy_ItemGridForm(uint8_t capacity = kGridSlots);
  ~TWy_ItemGridForm() override;

  // Slot widget N to (X + 34 (column - 1), Y + 34 row), 32 x 32.
  void PlaceSlots(int32_t x, int32_t y);
  TNB_EquipImage& Slot(int32_t slot) { return *Slots.at(static_cast<size_t>(slot)); }

  // Only while visible: the form's pass (its picture and slots), the
  // frames around items of several cells over them, then the copy of the
  // role window's bag (not for the warehouse, whose slots show its store).
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The "<w>x<h>Grid" frame over each shown item of several cells.
  void DrawFrames();

  // ---- the grid-window operations, in order
  // A press on a slot: the drag item's drop comes back to this window.
  virtual void BeginDrag();
  virtual void PickTarget(int32_t slot);
  virtual void SlotSelected(int32_t /*slot*/) {}
  virtual void UseItem(int32_t slot);
  // Stops the running use of the slot's item: the fishing rod in use, the
  // automatic-play remote in use, the magnet window.
  virtual void SlotRightClick(int32_t slot);
  // Slot widgets 1..50 and grid cells 1..50 from the role window (below).
  virtual void CopyFromRoleWindow();
  // The drop rules (drop_rules.h) with the last mouse event's shift and point.
  virtual void DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target);

  // ---- what the role window (TQo_EquipForm2) answers of itself
  // Its status-only page (Page 1) is shown: the bag widgets keep their
  // visibility and no frames are drawn.
  virtual bool StatusPageShown() const { return false; }

  std::array<TNB_EquipImage*, kGridSlots + 1> Slots{};  // children; 0 is a spare, never placed
  int32_t ItemBlockPicture = -1;
  TWY_ItemGrid Grid;
  int32_t PendingUseSlot = 0;

 protected:
  // The multi-cell frame of an item of that size ("<w>x<h>Grid"), -1 none.
  static int32_t FramePicture(const media::TQo_CachePicDB* db, int32_t width, int32_t height);
};

// The role window, kept in a global by the window loading; none before.
// Every other grid window copies its bag from it.
TWy_ItemGridForm* RoleGridWindow();
void SetRoleGridWindow(TWy_ItemGridForm* window);

// One slot widget's copy of another's (CopyFromRoleWindow's fields of a
// slot; visibility only when asked).
void CopySlot(const TNB_EquipImage& from, TNB_EquipImage& to, bool withVisibility);

}  // namespace items
