#pragma once
// What the selected building's windows share: the cost record and the block
// that draws it, the building table's figures, the city they act on, their
// pictures and texts, and the strategic map they keep in front.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace gamedb {
class TFBuilding;
}
namespace housing {
class RecBuilding;
}
namespace media {
class TQo_CachePicDB;
}
namespace seams {
class MainForm;
}
namespace widgets {
class TQo_GrBasic;
}

namespace city {

class TStructManage;

// What an order or a new building costs, as the windows show it.
struct TStructCost {
  int32_t Minutes = 0, Gold = 0, Food = 0, Ore = 0, Population = 0;
  bool operator==(const TStructCost&) const = default;
};
// The price types of the building table.
constexpr int32_t kStructWindowsPriceGold = 1, kStructWindowsPriceOre = 2, kStructWindowsPriceFood = 3,
                  kStructWindowsPriceMinutes = 4, kStructWindowsPricePopulation = 5;
constexpr const char* kStructWindowsMap = "TVillageStrategicMap";

// The city scene, outside a fight and a mini-game.
bool InPlayableCity();

seams::MainForm& StructWindowsShell();
TStructManage* StructWindowsCity();
void StructWindowsSend(TStructManage& m, const std::string& body);
// The strategic map comes back to the front when it is shown.
void StructWindowsKeepMapActive();

media::TQo_CachePicDB* StructWindowsPictures();
int32_t StructWindowsPic(const std::string& name);
void StructWindowsDrawPic(int32_t picture, int32_t x, int32_t y);
void StructWindowsSmall(int32_t x, int32_t y, const std::string& text, uint8_t effect = 0);
void StructWindowsRegular(int32_t x, int32_t y, const std::string& text, int32_t effect = 0);

const gamedb::TFBuilding* StructWindowsTable();
bool StructWindowsKnown(uint16_t kind);
uint8_t StructWindowsHighestLevel(uint16_t kind);
int32_t StructWindowsMaxDurability(uint16_t kind, uint8_t level);
const housing::RecBuilding* StructWindowsRecordOfSlot(const TStructManage& m, uint16_t slot,
                                                      uint8_t* recordNo = nullptr);
// Whether the kind's scene element at level 0 exists in the direction.
bool StructWindowsHasLevelZeroElement(uint16_t kind, uint8_t direction);
uint8_t StructWindowsFirstDirection(uint16_t kind);

// The cost block the placement panel and the change window share.
void StructWindowsDrawCostBlock(TPoint at, const TStructCost& cost);
// Under the production window when it shows, else under the troop
// information; else only the Y changes.
void StructWindowsPlaceUnderProduction(widgets::TQo_GrBasic& window, int32_t gap, int32_t fallbackY);

}  // namespace city
