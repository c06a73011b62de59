#pragma once
// Record lookups in the game tables, as the road's messages, the sound and
// the dialogue boxes ask them.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

// The NPC record values the dialogue box places its speaker by.
struct TNpcTalkLook {
  bool HasLargePortrait = false;  // 16-bit value at 94 not 0
  uint8_t Byte92 = 0, Byte93 = 0;
  uint16_t Value14 = 0;
};

class TableLookups {
 public:
  static constexpr std::string_view kOwner = "gamedb";
  virtual ~TableLookups() = default;
  // The item's name (Big5); empty for an unknown id.
  virtual std::string ItemName(uint16_t /*itemId*/) { return {}; }
  // The building table's name of a building id; empty when none.
  virtual std::string BuildingName(uint16_t /*buildingId*/) { return {}; }
  virtual bool IsHomeScene(uint16_t /*scene*/) { return false; }
  // TFSceneData.FlagByte23Of: 1 or 2 for a scene whose music resumes.
  virtual uint8_t SceneMusicFlag(uint16_t /*scene*/) { return 0; }
  virtual TNpcTalkLook NpcTalkLook(uint16_t /*npcId*/) { return {}; }
  // The NPC's name (Big5); empty for an unknown id.
  virtual std::string NpcName(uint16_t /*npcId*/) { return {}; }
  // An item's picture (the decimal text of its picture number) and its icon
  // rectangle (the item icon routine's for part, utensil and furniture items,
  // else 0, 0, 32 x 32); false for no such item.
  virtual bool ItemPicture(uint32_t /*itemId*/, std::string& /*pictureName*/, TRect& /*iconRect*/) { return false; }
  // The NPC table entry's key, or its base id when the key is 0.
  virtual int32_t NpcEntryKey(uint16_t /*npcId*/) { return 0; }
  // The text of a talk record; empty when there is none.
  virtual std::string TalkText(uint16_t /*talkId*/) { return {}; }
  // The weather byte of the scene's record (record 0 for an unknown scene).
  virtual uint8_t SceneWeather(uint16_t /*scene*/) { return 0; }
};

// Installed by the main form once the tables are loaded.
using GameDbTableSeams = base::ServiceList<TableLookups>;

}  // namespace seams
