#pragma once
// Group 12 from the server: a human moves to another scene. For the local
// player the change holds the receive queue until the new scene is installed
// and 12/1 has told the server the client is ready.
#include <cstdint>

namespace net {
class BodyReader;
class TFConnect;
struct SceneChange;
}  // namespace net

namespace shell {

class TSceneChange {
 public:
  // A scene change announced by the server and not yet completed is the event
  // manager's (PendingScene, PendingX, PendingY, PendingMode), written by the
  // scene-change handler and read by Finish; so is the pending flag
  // (SceneChangePending): set by the group-12 handler and by a teleport into a
  // home scene, cleared when the change completes or faults.
  // The handler of group 12; 12/1 goes out through the same protocol object.
  void Register(net::TFConnect& connect);
  // Installs the pending scene while a change is pending; also known as
  // FinishSceneChange.
  void Finish();

 private:
  void Rev(const net::BodyReader& body);
  void StartLocalChange(const net::BodyReader& body, const net::SceneChange& change);
  // A pending scene that names no map loads nothing.
  void LoadPendingScene();
  void UpdateSceneViews();

  net::TFConnect* connect_ = nullptr;
};

}  // namespace shell
