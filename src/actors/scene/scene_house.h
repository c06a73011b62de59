#pragma once
// The house-room form of the scene draw: the people of the room with their
// house cells, collected each frame, and the floor items the utensil manager
// keeps for the actor manager.
#include <array>
#include <cstdint>

namespace actors {

inline constexpr int32_t kHousePersons = 3011;
inline constexpr int32_t kHouseUtensils = 130;
// House cells: columns 26..44, rows 14..50; the walk covers 27..44 x 15..50.
inline constexpr int32_t kHouseFirstColumn = 26, kHouseFirstRow = 14;
inline constexpr int32_t kHouseColumns = 19, kHouseRows = 37;

struct RecHousePerson {
  int32_t Ref = 0;   // 1 the local player; partner rows 1..10; player slots; slot + 10 for its partner
  uint8_t Kind = 0;  // 1 local player, 2 other player, 4 partner
  uint8_t CellX = 0, CellY = 0;
};

// The actor manager's house-room fields.
struct THouseRoomState {
  std::array<RecHousePerson, kHousePersons + 1> HousePersons{};  // 1..3011
  uint16_t HousePersonCount = 0;
  // 0 appended, 1 drawn this frame (the later passes raise it to 2 and 3).
  std::array<uint8_t, kHousePersons + 1> HousePersonDrawn{};
  // [x - 26][y - 14]
  std::array<std::array<uint16_t, kHouseRows>, kHouseColumns> HouseCellCounts{};
  // Utensil slots of the placed floor items (39052, 39083); 0 a free entry.
  std::array<uint16_t, kHouseUtensils + 1> FloorUtensils{};
  uint8_t FloorUtensilCount = 0;
};

}  // namespace actors
