#pragma once
// The game tables' answers to the layers below the game database.
#include "seams/gamedb_tables.h"

namespace gamedb {

class TFItem;
class TFSceneData;
class TFNpc;
class TFTalk;

class TGameTableLookups final : public seams::TableLookups {
 public:
  TGameTableLookups(const TFSceneData& Scenes, const TFNpc& Npcs, const TFTalk& Talks, const TFItem& Items)
      : scenes_(Scenes), npcs_(Npcs), talks_(Talks), items_(Items) {}
  bool IsHomeScene(uint16_t Scene) override;
  uint8_t SceneWeather(uint16_t Scene) override;
  uint8_t SceneMusicFlag(uint16_t Scene) override;
  seams::TNpcTalkLook NpcTalkLook(uint16_t NpcId) override;
  // The row's Key, or its id when the Key is 0; 0 without a row.
  int32_t NpcEntryKey(uint16_t NpcId) override;
  std::string TalkText(uint16_t TalkId) override;
  std::string ItemName(uint16_t ItemId) override;
  std::string NpcName(uint16_t NpcId) override;
  // The icon routine's rectangle for an item larger than one bag cell (the
  // parts, utensils and furniture); 0, 0, 32 x 32 for any other item or
  // while there are no pictures.
  bool ItemPicture(uint32_t ItemId, std::string& PictureName, TRect& IconRect) override;

 private:
  const TFSceneData& scenes_;
  const TFNpc& npcs_;
  const TFTalk& talks_;
  const TFItem& items_;
};

}  // namespace gamedb
