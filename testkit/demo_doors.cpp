/*
 * Answers a walk report with a scene change when the reported spot is on a door, and the client's
 * own scene-change message with the bodies that follow an entry. Both handlers share one scene
 * number: the first moves it, the second reads it. The bodies sent after an entry therefore fit
 * the scene last entered.
 */
#include "testkit/demo_doors.h"

#include <memory>
#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_change_messages.h"
#include "testkit/login_scripts.h"
#include "testkit/mkdata/sample_tables.h"

namespace testkit {

LoopbackScript& AnswerDoors(LoopbackScript& script, const std::vector<SceneDoor>& doors, uint32_t ownId) {
  // Without doors neither handler is registered, so the scene-change message gets no answer from
  // here either.
  if (doors.empty()) return script;
  // Each conversation keeps its own: a reconnection enters the first scene.
  auto scene = std::make_shared<uint16_t>(mkdata::kFirstSceneId);
  script.AnswerWith(BodyPattern(net::MsgMove, 1), [doors, scene, ownId](const std::string& body) {
    if (body.size() < 7) return std::vector<std::string>{};
    const net::WalkReport walk = net::WalkReport::Decode(net::BodyReader(body));
    const SceneDoor* door = DoorAt(doors, *scene, walk.X, walk.Y);
    // The arrival point is sent as two 16-bit values. A door outside 0..65535 counts as no door,
    // and this is tested before the scene moves, so a refused door leaves it as it was.
    if (!door || door->ArriveX < 0 || door->ArriveX > 0xFFFF || door->ArriveY < 0 || door->ArriveY > 0xFFFF)
      return std::vector<std::string>{};
    *scene = door->ToScene;
    const net::SceneChange change{
        ownId, door->ToScene, static_cast<uint16_t>(door->ArriveX), static_cast<uint16_t>(door->ArriveY), 0, {}, false};
    return std::vector<std::string>{change.Encode()};
  });
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgSceneChange), 1}), [scene](const std::string&) {
    std::vector<std::string> bodies;
    // The second player appears in the first scene only, and his body goes ahead of the closing
    // one.
    if (*scene == mkdata::kFirstSceneId) bodies.push_back(DemoSecondPlayerBody());
    bodies.push_back(net::BodyWriter(net::MsgPlayerState, 4).Take());
    return bodies;
  });
  return script;
}

}  // namespace testkit
