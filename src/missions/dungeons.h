#pragma once
// The missions owner's seam: the dungeon-kind register, the player's dungeon
// state and what the dungeon requests carry, read from the dungeon windows
// when they exist. Also installs the group-85 handlers.
#include <cstdint>
#include <functional>

#include "base/service.h"
#include "missions/dup_mis_manage.h"
#include "missions/dup_scene_values.h"
#include "missions/mission_calls.h"
#include "seams/missions.h"

namespace gamedb {
struct TGameTables;
}
namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
}

namespace missions {

class TDungeons : public seams::Missions {
 public:
  using TablesFn = std::function<const gamedb::TGameTables*()>;
  TDungeons(net::TFConnect& connect, TablesFn tables);
  ~TDungeons() override;
  TDungeons(const TDungeons&) = delete;
  TDungeons& operator=(const TDungeons&) = delete;

  void AddDungeon(uint16_t sceneId, int32_t recordIndex) override;
  uint16_t DungeonCount() override { return Kinds.KindCount; }
  int32_t DungeonRecordIndex(uint16_t kind) override;
  bool IsDungeonScene(int32_t scene);
  // The registered id of the scene's dungeon kind.
  int32_t DungeonIdOfScene(int32_t scene);
  uint16_t DungeonIdOfScene(uint16_t scene) override {
    return static_cast<uint16_t>(DungeonIdOfScene(static_cast<int32_t>(scene)));
  }
  void ClearOrderHover() override;
  void HideStageWindows() override;
  void ShowHelpWindow(bool shown) override;
  void PlaceHelpLeaveButton(int32_t x, int32_t y) override;
  void DrawTimeLeft(int32_t X, int32_t Y, bool inFight) override;
  void RefreshDungeonWindow();  // the dungeon window's ResetState
  // Once per frame: the dungeon timer's minute countdown.
  void MinuteTick();
  // ---- what the dungeon requests carry, set by the dungeon windows before they send
  uint8_t ListPage();
  uint8_t MemberPage();
  // The scene of the list row asked about (`TDupOrderList.RequestField`).
  uint16_t RequestedScene();
  // The scene the detail window shows.
  uint16_t DetailScene();
  // The player's dungeon and the member to send away.
  uint16_t DupScene();
  uint32_t KickTarget();

  TDupSceneValues SceneValues(uint16_t scene) const { return DupSceneValues(tables_ ? tables_() : nullptr, scene); }
  const gamedb::TGameTables* Tables() const { return tables_ ? tables_() : nullptr; }
  // A group-85 request; the page, scene and member requests carry the
  // dungeon windows' values.
  void Send(uint8_t sub);
  // The local player's scene passes IsDungeonScene.
  bool InDungeonScene();

  TDupMisManage Kinds;
  // The local player's dungeon state (TPlayer.DupState): 0 in no dungeon,
  // 1 joined and not started, 2 running. Kept here beside the register, which
  // lives as long as the player does.
  uint8_t DupState = 0;

 private:
  net::TFConnect& connect_;
  TablesFn tables_;
};

// The installed seam, while one exists.
TDungeons* Dungeons();

// The group-85 handlers; a body whose window is not made is logged and
// dropped.
void RegisterDungeonHandlers(net::TFConnect& connect);

TDungeons& InstallMissionSeams(base::ServiceSet& seams, net::TFConnect& connect, TDungeons::TablesFn tables);

// The frame steps and answers this folder does.
void AddMissionFrameSteps(media::TFrameSteps& steps);

}  // namespace missions
