#pragma once
// Items the server dropped on the fight field (TbattleFieldItemManager): up
// to 15 at once, each on a grid cell with its icon, added and taken by 11/13
// and drawn by the field's depth-ordered list. One per fight field.
#include <array>
#include <cstddef>
#include <cstdint>

namespace net {
class BodyReader;
}

namespace fight {

class TFightField;

struct TFieldItem {
  uint16_t ItemId = 0;  // 0: the place is free
  uint8_t Shown = 1;
  uint16_t IconX = 0, IconY = 0;  // field pixels: the cell's point, 50 right
  uint8_t CellX = 0, CellY = 0;
  int32_t Pic = 0;
  uint8_t Taken = 0;
};

class TbattleFieldItemManager {
 public:
  static constexpr int32_t kPlaces = 15;  // 1..15; place 0 is never filled
  explicit TbattleFieldItemManager(TFightField& field);

  // 11/13/1 and 11/13/2.
  void RevAddItems(const net::BodyReader& body);
  void RevTakeItem(const net::BodyReader& body);
  // The place 1..15 the item went to; 0 when the item is unknown, the cell
  // lies outside the grid or no place is free.
  int32_t AddItem(uint16_t itemId, int32_t column, int32_t row);
  // The first place whose item lies on the cell, or under the structure that
  // covers it; -1 none.
  int32_t FindItemAt(int32_t column, int32_t row) const;
  // Draws a place's icon at a screen point while it is shown.
  void DrawItem(int32_t x, int32_t y, int32_t place) const;
  // A structure stands on the cell (its footprint covers it).
  bool CoveredByStructure(int32_t column, int32_t row) const;
  // Taken places are free again (the fighter's pick-up is done).
  void ClearTaken();

  const TFieldItem& Place(int32_t place) const { return places_.at(static_cast<std::size_t>(place)); }

 private:
  TFightField& field_;
  std::array<TFieldItem, kPlaces + 1> places_{};
};

}  // namespace fight
