#include "gamedb/table_lookups.h"

#include "gamedb/rule_predicates.h"
#include "gamedb/scene_table.h"

namespace gamedb {

bool TGameTableLookups::IsHomeScene(uint16_t Scene) { return gamedb::IsHomeScene(Scene); }

uint8_t TGameTableLookups::SceneWeather(uint16_t Scene) { return scenes_.WeatherOf(Scene); }

}  // namespace gamedb
