#pragma once
// 101, the scene effect: well inside the map of a listed scene, the receive
// queue is held and the screen transition 17 starts; its end releases the
// hold.
namespace net {
class TFConnect;
}

namespace world {

class TWorld;

void RevSceneEffect(TWorld& world);
void RegisterSceneEffect(net::TFConnect& connect, TWorld& world);

}  // namespace world
