#pragma once
// The sprite world of the fight's fixtures: the game tables the test kit
// writes, read into it and answered to every caller, and the pointer a test
// sets.
#include "actors/sprite_world.h"
#include "base/types.h"
#include "gamedb/game_tables.h"

namespace fight_tests {

class TablesWorld : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  TPoint MainPointer() override { return Pointer; }
  gamedb::TGameTables tables;
  TPoint Pointer{-1, -1};
};

}  // namespace fight_tests
