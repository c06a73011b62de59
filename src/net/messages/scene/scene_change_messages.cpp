/*
 * Converts the group 12 scene change between its body and a struct, and registers the sender that
 * answers with 12/1. The body has a fixed head up to offset 12, followed by value and index pairs
 * until it ends.
 */
#include "net/messages/scene/scene_change_messages.h"

#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr std::size_t kValuesStart = 13;
constexpr std::size_t kMaxValuePairs = 8;

}  // namespace

SceneChange SceneChange::Decode(const BodyReader& body) {
  SceneChange change;
  change.Id = body.U32(1);
  change.Scene = body.U16(5);
  change.X = body.U16(7);
  change.Y = body.U16(9);
  change.HouseMode = body.U16(11);
  std::size_t pos = kValuesStart;
  // A 17-byte body yields two pairs; a 16-byte one yields one pair and sets Truncated. Bytes from
  // offset 29 on, after eight pairs, are ignored.
  for (std::size_t n = 0; n < kMaxValuePairs && pos < body.Size(); ++n, pos += 2) {
    if (pos + 1 >= body.Size()) {
      change.Truncated = true;
      break;
    }
    change.Values.push_back({body.U8(pos), body.U8(pos + 1)});
  }
  return change;
}

std::string SceneChange::Encode() const {
  BodyWriter body(MsgSceneChange);
  body.U32(Id).U16(Scene).U16(X).U16(Y).U16(HouseMode);
  for (const SceneValue& pair : Values) body.U8(pair.Value).U8(pair.Index);
  return body.Take();
}

std::string SceneReadyBody() { return BodyWriter(MsgSceneChange, 1).Take(); }

void RegisterSceneChangeMessages(TFConnect& connect) {
  connect.RegisterSender(MsgSceneChange, 1, [](const SendCall& call) { call.Queue(SceneReadyBody()); });
}

}  // namespace net
