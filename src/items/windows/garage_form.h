#pragma once
// The windows of a storage piece opened in a house: the warehouse
// (TWy_GarageForm, "Form_Garage_1", 50 cells) and the 5 x 5 container
// (TWy_ThingGrid25Form, "Form_ThingGrid5x5_1", 25 cells). Both show the
// player's storeroom list and rebuild their slots from it every frame while
// shown; the warehouse also moves items between the bag, itself and back
// (62/7, 62/8, 62/9 with the registers below and ContainerId).
#include <array>
#include <cstdint>
#include <vector>

#include "actors/thing.h"
#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"

namespace net {
struct ItemAttributes;
}

namespace items {

class TStoreroomForm : public TWy_ItemGridForm {
 public:
  TStoreroomForm(int32_t capacity, const char* picture, int32_t w, int32_t h, int32_t closeY);

  // The form's pass, then Refresh (the slots show the store, never the bag).
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The grid and the slot widgets rebuilt from the storeroom list.
  virtual void Refresh();

  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;

 protected:
  // Every attribute of the item, or only the wear and the two bytes.
  bool CopiesAllAttributes = true;
};

class TWy_GarageForm final : public TStoreroomForm {
 public:
  TWy_GarageForm();
  ~TWy_GarageForm() override;

  void Paint() override;

  // Places an item for the utensil manager: slot 0 takes the first free cell
  // where it fits; nothing when none does or the grid takes fewer than
  // count there. Notify shows the gain for 1500 ms.
  void AddItem(uint16_t itemId, int32_t count, uint8_t notify, int32_t slot, const net::ItemAttributes& attributes);
  // The first storeroom slot from Start (0 counts as 1) to 50 holding the
  // item; 0 when none or Start is above 50.
  int32_t FindSlot(uint16_t itemId, int32_t start) const;
  void RemoveItem(uint16_t itemId, int32_t count);
  void TakeAt(int32_t slot, int32_t count);
  // The three requests: false, nothing sent, when the item does not fit the
  // target cell (nor, with AllowNearby, a neighbour of it).
  bool MoveWithin(int32_t source, int32_t target, bool allowNearby, int32_t count);  // 62/8
  bool MoveToBag(int32_t source, int32_t target, bool allowNearby, int32_t count);   // 62/9
  bool PutIn(int32_t bagSlot, int32_t target, bool allowNearby, int32_t count);      // 62/7

  int32_t IconPic = -1;
  uint8_t MoveFrom = 0, MoveTo = 0, MoveCount = 0;
  uint16_t ContainerId = 0;

 private:
  bool Move(uint8_t sub, const TWY_ItemGrid& grid, uint16_t itemId, int32_t source, int32_t ownCell, int32_t target,
            bool allowNearby, int32_t count);
};

class TWy_ThingGrid25Form final : public TStoreroomForm {
 public:
  TWy_ThingGrid25Form();
  ~TWy_ThingGrid25Form() override;
};

// The cells tried for a move that does not fit: keypad directions 1..9
// around Target on the 10 x 5 grid, skipping the cell itself and cells
// outside 1..50.
std::vector<int32_t> NeighbourCells(int32_t target);

// The one warehouse window the window loading made; none before.
TWy_GarageForm* CurrentGarageWindow();
// The 5 x 5 container window (the small item window) likewise.
TWy_ThingGrid25Form* CurrentSmallItemWindow();

// The player's storeroom list (slots 1..50); none without a player.
std::array<actors::TThing, 51>* Storeroom();

}  // namespace items
