#pragma once
// TBQ_plierForm: pliers of the carried bag take the inlaid crystal out of a
// piece of equipment of the carried bag (34152 any crystal, 34155 none above
// level 25): OK sends 23/86 when a bag cell can take the crystal back, and
// 23/143 clears the crystal from the piece. Both bag slots carry busy mark
// 13 while held.
#include <cstdint>

#include "items/slots/drop_rules.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace crafting {

class TToolSlotImage;

inline constexpr uint16_t kPliers = 34152, kLowPliers = 34155;
inline constexpr uint8_t kDismantleBusy = 13;
// The highest crystal level pliers 34155 take out.
inline constexpr uint8_t kLowPliersTopLevel = 25;

class TBQ_plierForm : public widgets::TQo_Form, public items::TItemDropTarget {
 public:
  TBQ_plierForm();
  ~TBQ_plierForm() override;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::PlierWindow; }

  // Both bag slots let go, the plier kind too.
  void Hide() override;

  // The caller sets PlierKind right after (1 for 34152, 2 for 34155).
  void OpenWithPlier(uint8_t toolBagSlot);
  void DropItem(uint8_t bagSlot, uint16_t itemId);
  void OkClick();
  void ClearSlot();
  // Cancel, and the pliers vanishing.
  void Close();

  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
  TToolSlotImage* TargetImage = nullptr;
  uint16_t TargetItemId = 0;
  uint8_t TargetSlot = 0;
  uint8_t ToolSlot = 0;
  uint8_t PlierKind = 0;

 private:
  void LetSlotsGo();
  // Pliers 34155 and a crystal above their level.
  bool CrystalTooHigh(uint16_t crystal) const;
};

TBQ_plierForm* PlierForm();
// 23/143: the crystal taken out of a carried piece (the window need not be open).
void RegisterPlierHandlers(net::TFConnect& connect);

}  // namespace crafting
