#pragma once
// The shell's road registered with a test's own protocol object, over the
// program's own persons, local player and event manager. The seams the test
// installed before stay in front: only the road's handlers reach the real
// objects, and the event manager hands the scene change to the test's events
// seam.
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "net/protocol.h"
#include "platform/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/server_moves.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/player_mounts.h"
#include "shell/road/road.h"
#include "world/world_objects.h"

namespace shell::testing {

// The program's event manager with the scene change's share handed to the
// events seam the test installed, which records it.
class ForwardingEvents : public events::TEventManage {
 public:
  ForwardingEvents() : TEventManage({}) {}
  bool SceneChangePending() override { return To().SceneChangePending(); }
  void SetSceneChangePending(bool pending) override { To().SetSceneChangePending(pending); }
  void ClearSceneValues() override { To().ClearSceneValues(); }
  void SetSceneValue(int i, uint8_t v) override { To().SetSceneValue(i, v); }
  void StoreSceneEntry(const std::string& name, uint16_t scene, int32_t x, int32_t y, uint8_t mode) override {
    To().StoreSceneEntry(name, scene, x, y, mode);
  }
  uint8_t SceneModeOfRow(int row) override { return To().SceneModeOfRow(row); }
  void ClearScriptMusic() override { To().ClearScriptMusic(); }
  void LoadNewScene() override { To().LoadNewScene(); }
  void ReplaySceneMusic() override { To().ReplaySceneMusic(); }
  void ClearEventCheckSuspension() override { To().ClearEventCheckSuspension(); }

 private:
  seams::Events& To() { return base::Service<seams::Events>(); }
};

class TestRoad {
 public:
  explicit TestRoad(net::TFConnect& connect) {
    seams::People* people = base::ServiceSlot<seams::People>();
    seams::PlayerMounts* mounts = base::ServiceSlot<seams::PlayerMounts>();
    actors::InstallPeopleSeams(real_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(real_, *actors::HumManage());
    if (people) kept_.Install(*people);
    if (mounts) kept_.Install(*mounts);
    road_.Register(connect);
    player::RegisterServerMoves(connect);
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }
  TRoad& Road() { return road_; }

 private:
  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet real_;
  base::ServiceSet kept_;
  ForwardingEvents events_;
  TRoad road_{{&world_, nullptr}};
};

}  // namespace shell::testing
