#pragma once
// The city warehouse (TNB_WareMenu, 23/46): the player's 50 warehouse slots
// on the left, the 50 bag slots on the right, both taken from the player on
// every frame it is shown. Clicks mark cells; the arrows send the
// marked slots that hold an item (23/34 into the warehouse, 23/35 out).
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
struct TThing;
}
namespace net {
class TFConnect;
}

namespace shops {

class TNB_WareImage : public items::TNB_EquipImage {
 public:
  static constexpr uint8_t kWarehouseKind = 8, kBagKind = 9;
  using TNB_EquipImage::TNB_EquipImage;
  // No drag: a bag item that may not be stored is refused, else the mark flips.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint() override;
  // The cell's item from a slot of the player's; an emptied slot loses its mark.
  void Take(const actors::TThing& thing, int32_t slot);

  uint8_t Mark = 0;
};

class TNB_WareMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 441, kHeight = 299;
  static constexpr int32_t kSlots = 50;
  // Both grids hang below the skin: their last row ends this far down.
  static constexpr int32_t kGridBottom = 61 + 10 * 36;

  TNB_WareMenu();
  ~TNB_WareMenu() override;

  void ShowAndClear();
  void Toggle();
  void ClearMarks();
  // Every way the player closes it (its buttons, Esc) ends the script step
  // that opened it: the script would otherwise wait for good.
  void Hide() override;
  void CloseClick();
  void PutInClick();
  void TakeOutClick();
  void Refresh();
  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }

  std::array<TNB_WareImage*, kSlots + 1> WareCells{}, BagCells{};
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *TakeOutButton = nullptr, *PutInButton = nullptr;
  std::string Selection;

 private:
  // The window pass keeps the skin on the screen; the grids below it are
  // kept clear of the main button bar too.
  void KeepGridsAboveMainBar();
  void SendMarked(const std::array<TNB_WareImage*, kSlots + 1>& cells, uint8_t sub);
};

TNB_WareMenu* WareMenu();

// 23/46 received.
void RegisterWarehouseMessages(net::TFConnect& connect);

}  // namespace shops
