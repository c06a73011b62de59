#pragma once
// Tqo_MapFrame, the world's instance (WorldMapFrame): the small window at the
// top right that shows the visible part of the world small map inside its
// border, following the player.
#include <cstdint>

#include "widgets/form.h"

namespace navigation {

class TNavigation;
class TQo_SmallMap;

class Tqo_MapFrame : public widgets::TQo_Form {
 public:
  static constexpr int32_t kNoMapScene = 10136;

  explicit Tqo_MapFrame(TNavigation& owner);
  ~Tqo_MapFrame() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  // After the small map has loaded: the frame takes the size the map's rules
  // gave and docks at the right edge.
  void Dock(int32_t width, int32_t height);
  // The view follows the player, clamped to the buffer.
  void CentreOnPlayer();
  void ClampView();

  int32_t ViewW = 194, ViewH = 178;
  int32_t ViewX = 0, ViewY = 0;
  uint8_t Follow = 1;
  uint8_t Minimised = 0;
  int32_t Docked = 0;

 private:
  void DrawWorld();
  void DrawBorder();
  int32_t Pic(const char* name) const;

  TNavigation& owner_;
};

}  // namespace navigation
