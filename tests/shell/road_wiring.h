#pragma once
// The shell's road registered with a test's own protocol object, over the
// program's own persons, local player and event manager. The seams the test
// installed before stay in front: only the road's handlers reach the real
// objects, and the event manager hands the scene change to the test's
// scene-change share.
#include <cstdint>
#include <string>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/walks/server_moves.h"
#include "seams/actors_people.h"
#include "seams/player_mounts.h"
#include "shell/road/road.h"
#include "world/world_objects.h"

namespace shell::testing {

// The event manager's share of a scene change as a test records it; the
// defaults answer as the program's event manager does.
class SceneChangeShare {
 public:
  virtual ~SceneChangeShare() = default;
  virtual void ClearSceneValues() {}
  virtual void SetSceneValue(int /*index*/, uint8_t /*value*/) {}
  virtual uint8_t SceneModeOfRow(int /*row*/) { return 0; }
  virtual void LoadNewScene() {}
};

// The program's event manager with the scene change's share handed to the
// share the test installed, which records it.
class ForwardingEvents : public events::TEventManage {
 public:
  ForwardingEvents() : TEventManage({}) {}
  void ClearSceneValues() override { To().ClearSceneValues(); }
  void SetSceneValue(int i, uint8_t v) override { To().SetSceneValue(i, v); }
  uint8_t SceneModeOfRow(int row) override { return To().SceneModeOfRow(row); }
  void LoadNewScene() override { To().LoadNewScene(); }

 private:
  SceneChangeShare& To() { return base::Service<SceneChangeShare>(); }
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
