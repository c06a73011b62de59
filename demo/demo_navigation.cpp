#include "demo/demo_navigation.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_presence_messages.h"

namespace testkit {

std::string DemoPointsBody() {
  const std::vector<std::pair<const char*, uint16_t>> points = {{"東方小路", 1}, {"南邊空地", 2}, {"住宅", 0}};
  net::BodyWriter body(net::MsgActivity, 12);
  body.U16(static_cast<uint32_t>(points.size()));
  for (const auto& [name, id] : points) {
    const std::string big5 = base::Big5Text(name);
    body.U8(static_cast<uint32_t>(big5.size())).Bytes(big5).U32(0).U16(id);
  }
  return body.Take();
}

LoopbackScript& AnswerGpsRecord(LoopbackScript& script) {
  const std::string point =
      net::BodyWriter(net::MsgGps, 1).U16(mkdata::kFirstSceneId).U16(kDemoRecordedGpsX).U16(kDemoRecordedGpsY).Take();
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgGps), 1}), {point});
}

LoopbackScript& AnswerGpsTeleport(LoopbackScript& script, uint32_t ownId) {
  const net::TeleportPlacement place{ownId, mkdata::kFirstSceneId, kDemoRecordedGpsX, kDemoRecordedGpsY, {}};
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgGps), 2}), {place.Encode()});
}

}  // namespace testkit
