#pragma once
// The road from connecting into the world, as the shell runs it: the
// disconnect notice, the login notices, what the server answers the login,
// the account and the role windows, the servers' own answers, the persons
// placed in the scene and the scene change. The main form holds one and
// registers it with its protocol object when it starts it.
#include "shell/road/road_links.h"
#include "shell/road/scene_change.h"

namespace net {
class TFConnect;
}

namespace shell {

class TRoad {
 public:
  explicit TRoad(TRoadLinks links) : links_(links) {}
  TRoad(const TRoad&) = delete;
  TRoad& operator=(const TRoad&) = delete;

  // Registers every handler of the road; they keep this object's state for
  // as long as the protocol object holds them.
  void Register(net::TFConnect& connect);

  TSceneChange SceneChange;

 private:
  TRoadLinks links_;
};

}  // namespace shell
