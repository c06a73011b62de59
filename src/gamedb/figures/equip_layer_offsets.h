#pragma once
// The shift of an extra equipment layer (kinds 13..16) drawn over a mecha body
// (kind 18), by the two items' equipment styles, the figure's action row and
// its frame.
#include <array>
#include <cstdint>

namespace gamedb {

class TFItem;

struct TLayerOffset {
  int32_t X = 0;
  int32_t Y = 0;
};

inline constexpr std::size_t kEquipLayerRows = 88;
inline constexpr std::size_t kEquipLayerColumns = 4;
using TEquipLayerTable = std::array<std::array<TLayerOffset, kEquipLayerColumns>, kEquipLayerRows>;

// The seven tables; rows 0..7 are one action seen from eight facings.
extern const std::array<TEquipLayerTable, 7> EquipLayerOffsets;

// 0 unless the pair of items selects a table and Row and Column lie inside it.
int32_t EquipLayerOffsetX(const TFItem& Items, uint16_t MechaItem, uint16_t EquipItem, uint8_t Row, uint8_t Column);
int32_t EquipLayerOffsetY(const TFItem& Items, uint16_t MechaItem, uint16_t EquipItem, uint8_t Row, uint8_t Column);

}  // namespace gamedb
