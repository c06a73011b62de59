#pragma once
// Missions and dungeons (TDupMisManage) and their windows.
#include <cstdint>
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
  // The registered id of a dungeon scene's kind; 0 for a scene of no dungeon.
  virtual uint16_t DungeonIdOfScene(uint16_t /*scene*/) { return 0; }
  // Clears the dungeon window's hover byte.
  virtual void ClearOrderHover() {}
  // The running dungeon's time left and win conditions at (X, Y): the world
  // draws them at (600, 50), a fight at (9, 205).
  virtual void DrawTimeLeft(int32_t /*X*/, int32_t /*Y*/, bool /*inFight*/) {}
  // The help window of a picture story's help mode (TPF_HelpModeForm): shown
  // or hidden, and its leave button placed at a screen point.
  virtual void ShowHelpWindow(bool /*shown*/) {}
  virtual void PlaceHelpLeaveButton(int32_t /*x*/, int32_t /*y*/) {}
  // A scene change hides the stage windows: the stage window, its menu,
  // teleport and information windows, the dungeon and mission windows and
  // the help window.
  virtual void HideStageWindows() {}
};

using MissionsSeams = base::ServiceList<Missions>;

}  // namespace seams
