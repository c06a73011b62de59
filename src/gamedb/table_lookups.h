#pragma once
// The game tables' answers to the layers below the game database.
#include "seams/gamedb_tables.h"

namespace gamedb {

class TFSceneData;

class TGameTableLookups final : public seams::TableLookups {
 public:
  explicit TGameTableLookups(const TFSceneData& Scenes) : scenes_(Scenes) {}
  bool IsHomeScene(uint16_t Scene) override;
  uint8_t SceneWeather(uint16_t Scene) override;

 private:
  const TFSceneData& scenes_;
};

}  // namespace gamedb
