#pragma once
// TVX_blueprintForm: the blueprint viewer, opened by an item of type 103. It
// shows the product of the formula whose tool is the blueprint and up to
// five materials with their counts, laid out by how many materials there
// are; the layout is worked out again on every paint.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace crafting {

// A picture of the viewer: drawn from its corner, cut to its own size.
class TBlueprintImage : public widgets::TQo_GrBasic {
 public:
  explicit TBlueprintImage(widgets::TQo_GrBasic* parent);
  void Paint() override;
};

class TVX_blueprintForm : public widgets::TQo_FixedForm {
 public:
  TVX_blueprintForm();
  ~TVX_blueprintForm() override;

  void Paint() override;

  // The top-left corner of an item of w x h cells centred in a 170 x 170 box
  // at the box corner (truncating division: items above 5 cells start left
  // of or above the box).
  static TPoint ItemCorner(TPoint box, int32_t w, int32_t h);

  int32_t BlueprintItem = 0;
  TBlueprintImage* TitlePanel = nullptr;
  std::array<TBlueprintImage*, 6> Materials{};  // 1..5
  TBlueprintImage* ProductPanel = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;

 private:
  // The item's picture at the box, sized to its cells; its cells (w, h).
  TPoint PlaceItem(TBlueprintImage& panel, uint16_t itemId, TPoint box);
};

TVX_blueprintForm* BlueprintForm();

}  // namespace crafting
