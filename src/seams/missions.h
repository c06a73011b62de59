#pragma once
// Missions and dungeons (TDupMisManage) and their windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Missions {
 public:
  static constexpr std::string_view kOwner = "missions";
  virtual ~Missions() = default;
  // The dungeon kinds: at most 19, numbered from 1. Registers the next kind
  // when fewer than 19 are registered.
  virtual void AddDungeon(uint16_t /*sceneId*/, int32_t /*recordIndex*/) {}
  virtual uint16_t DungeonCount() { return 0; }
  // The record index given when kind Kind (1..DungeonCount) was registered.
  virtual int32_t DungeonRecordIndex(uint16_t /*kind*/) { return 0; }
  // Clears the dungeon window's hover byte.
  virtual void ClearOrderHover() {}

  // ---- what the dungeon requests carry, set by the dungeon windows before they send
  virtual uint8_t ListPage() { return 0; }
  virtual uint8_t MemberPage() { return 0; }
  // The creation window's request: template scene, length byte and message.
  virtual std::string CreateRequestText() { return {}; }
  // The scene of the list row asked about (`TDupOrderList.RequestField`).
  virtual uint16_t RequestedScene() { return 0; }
  // The scene the detail window shows.
  virtual uint16_t DetailScene() { return 0; }
  // The player's dungeon and the member to send away.
  virtual uint16_t DupScene() { return 0; }
  virtual uint32_t KickTarget() { return 0; }

  // ---- what the activity requests carry
  // The activity window's prepared text (88/14).
  virtual std::string ActivityText() { return {}; }
  // The mission detail window's two numbers (88/15, 88/19).
  virtual uint16_t MissionNumber() { return 0; }
  virtual uint16_t MissionSecondNumber() { return 0; }
  // The forum window's topic byte (88/20).
  virtual uint8_t ForumTopic() { return 0; }
};

using MissionsSeams = base::ServiceList<Missions>;

}  // namespace seams
