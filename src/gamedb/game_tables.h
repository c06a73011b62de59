#pragma once
// The static game tables, created and loaded in the order the main form
// creates them, and kept for the life of the program.
#include "gamedb/characters/formula_table.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/characters/robot_table.h"
#include "gamedb/items/compound_table.h"
#include "gamedb/items/item_table.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/texts/talk_table.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

struct TGameTables {
  TFTalk Talk;
  TFItem Item;
  TFBuilding Building;
  TFRobot Robot;
  TFNpc Npc;
  TFMark Mark;
  TFormula Formula;
  TFSkill Skill;
  TFSceneData SceneData;
  TFCompound2 Compound2;
  TFightSceInfo FightScenes;
  TFightEnterInfo FightEntries;
  TCalculator Calculator{Formula};

  // Loads every table in its order. A failure is shown through the
  // message-box service and the table stays empty; the failures the tables
  // treat as fatal (a missing fight entry or chip file, a key beyond its
  // limit) are raised and stop start-up.
  void LoadAll(const platform::FileSystem& Files);
};

}  // namespace gamedb
