#pragma once
// TZK_WorldMapForm: the overview picture of the great sailing map with the
// player's figure on it, opened by the compass in that map's scene; it
// shrinks to a small box and closes itself when the player leaves the scene
// or the compass leaves its bag slot.
#include <cstdint>
#include <memory>
#include <optional>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

class TNavigation;

class TZK_WorldMapForm : public widgets::TQo_Form {
 public:
  static constexpr uint16_t kCompassItem = 34004, kSailingMap = 58001;

  explicit TZK_WorldMapForm(TNavigation& owner);
  ~TZK_WorldMapForm() override;

  void Paint() override;
  void Hide() override;

  void OpenFromItem(uint8_t slot);
  void ToggleSize();
  // The figure's place in the picture for a map position, before the
  // window's own place; none outside 1..12000.
  static std::optional<TPoint> FigureSpot(int32_t mapX, int32_t mapY, double scaleX, double scaleY);
  // Only a body type and look of the role table has a small figure to draw.
  static bool FigureShown(uint8_t bodyKind, int32_t look);

  widgets::TQo_FixedButton* SizeButton = nullptr;
  double ScaleX = 0, ScaleY = 0;
  uint8_t ViewState = 0;  // 0 closed, 1 enlarged, 2 shrunk
  int32_t ItemSlot = 0;

 private:
  // The overview picture of the map ("<scene>_Mini_Form"), loaded when
  // missing; -1 when it cannot be had.
  int32_t Overview(uint16_t map) const;
  void ResetState();
  void DrawFigure();

  TNavigation& owner_;
  std::unique_ptr<actors::THuman> figure_;
};

}  // namespace navigation
