/*
 * Fills the static tables one after another from one file system; an exception from one load
 * leaves the tables after it unread.
 */
#include "gamedb/game_tables.h"

namespace gamedb {

void TGameTables::LoadAll(const platform::FileSystem& Files) {
  Talk.LoadFromFile(Files);
  Item.LoadFromFile(Files);
  Building.LoadFromFile(Files);
  Robot.LoadFromFile(Files);
  Npc.LoadFromFile(Files);
  Mark.LoadFromFile(Files);
  Formula.LoadFromFile(Files);
  Skill.LoadFromFile(Files);
  SceneData.LoadFromFile(Files);
  Compound2.LoadFromFile(Files);
  FightScenes.LoadFromFile(Files);
  FightEntries.LoadFromFile(Files);
}

}  // namespace gamedb
