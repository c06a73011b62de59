#pragma once
// The field's depth-ordered draw list: the fighters, structure pieces, items
// and ground objects of a frame, drawn back to front.
#include <array>
#include <cstdint>

namespace fight {

inline constexpr int32_t kDrawListSize = 2401;  // entries 1..2399 are added
inline constexpr int32_t kMaxDrawEntries = 2399;

// One entry of the depth-ordered draw list.
struct TDrawEntry {
  int32_t Index = 0;  // fighter, structure, item or ground-object slot
  uint8_t Piece = 0;  // structure pieces
  uint8_t Kind = 0;
  int32_t Depth = 0;
  int32_t Order = 0;  // the place it was added at: equal depths keep it
};
enum TDrawKind : uint8_t {
  kDrawFighter = 2,
  kDrawMapObject = 5,
  kDrawFieldItem = 23,
  kDrawPiece = 29,
  kDrawFieldObject = 30
};

struct TFieldDrawList {
  std::array<TDrawEntry, kDrawListSize> DrawList{};
  int32_t DrawCount = 0;
};

}  // namespace fight
