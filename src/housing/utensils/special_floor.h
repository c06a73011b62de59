#pragma once
// The item the server lays on a special floor of a house (TGdThingInSpecFloor,
// group 81): one slot for the local player's own item, shown in his house,
// and one for another player's, shown while visiting; the owner picks his up
// with a click near it.
#include <cstdint>
#include <optional>

#include "base/types.h"
#include "widgets/widget_base.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace housing {

class THousing;

inline constexpr int32_t kSpecialFloorReach = 170;

// The spot (1..3) of a floor kind (1 or 2), top-left of the item's picture;
// none for another.
std::optional<TPoint> SpecialFloorSpot(uint8_t kind, uint8_t spot);

// A scene object without a parent like the item objects; it never
// sparkles, so it takes no blink phase (and draws nothing from the random
// source when made).
class TGdThingInSpecFloor final : public widgets::TQo_GrBasic {
 public:
  explicit TGdThingInSpecFloor(THousing& house);

  void RevItem(const net::BodyReader& body);  // 81/1
  // 81/2: the player who took his item.
  void Taken(uint32_t playerId);
  // Once a frame after the scene list is built: the hit test and the draw.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override {}
  // The item's name beside the pointer while it is hovered.
  void DrawHint() override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void ClearShown() { OwnShown = 0, OtherShown = 0; }

  int32_t OwnX = 0, OwnY = 0;
  uint16_t OwnItem = 0;
  uint8_t OwnShown = 0;
  int32_t OtherX = 0, OtherY = 0;
  uint16_t OtherItem = 0;
  uint8_t OtherShown = 0;
  int32_t PicW = 0, PicH = 0;
  uint8_t Hover = 0;  // also known as TPlayer.SpecFloorHover

 private:
  // The frame's entry conditions: on a special floor of a home scene, the
  // star display not shown.
  bool Active() const;
  bool InOwnHouse() const;

  THousing& house_;
};

// The one made at the first game entry (none before).
TGdThingInSpecFloor* SpecialFloorItem();
void CreateSpecialFloorItem(THousing& house);
void RegisterSpecialFloorMessages(net::TFConnect& connect, THousing& house);

}  // namespace housing
