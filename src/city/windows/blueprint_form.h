#pragma once
// The city's building tree to read (TBluePrintForm): a part of the large tree
// picture, moved by dragging on its overview, the hovered box highlighted
// with the kind's info text and level-1 picture.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace city {

class TBluePrintForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 578, kHeight = 439, kBoxes = 41;
  static constexpr TPoint kOverviewAt{369, 56}, kViewAt{21, 52};
  static constexpr int32_t kOverviewW = 171, kOverviewH = 157, kViewW = 321, kViewH = 347;
  struct TBox {
    int32_t X, Y;
    uint16_t Kind;
  };
  static const std::array<TBox, kBoxes + 1> kTree;  // 1..41
  TBluePrintForm();
  ~TBluePrintForm() override;
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The box 1..41 under the pointer inside the view, 0 for none.
  int32_t HoveredBlueprint() const;
  bool InOverview(int32_t x, int32_t y) const;
  // The centre from the pointer, kept within 40..131 and 40..117.
  void SetCentre(int32_t pointerX, int32_t pointerY);
  void LayoutBoxes();
  int32_t TreePicture = -1, OverviewPicture = -1, HighlightPicture = -1;
  int32_t CentreX = 40, CentreY = 69;
  bool Dragging = false;
  std::array<TRect, kBoxes + 1> Boxes{};

 private:
  void DrawViewFrame(TPoint at);
  void DrawBlueprintInfo(TPoint at, int32_t box);
};

TBluePrintForm* BluePrintForm();

}  // namespace city
