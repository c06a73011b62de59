/*
 * Builds the navigator's list of destinations and registers the answers to GPS and mission
 * requests. The GPS answers are fixed bodies encoded while the script is set up. The mission
 * answers are worked out for each request: the progress mark is looked up among the sample places,
 * and a teleport also draws on the points in the shared role memory.
 */
#include "demo/demo_navigation.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "mkdata/sample_star_books.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/route_messages.h"
#include "net/messages/scene/scene_presence_messages.h"

namespace testkit {

std::string DemoPointsBody() {
  const std::vector<std::pair<const char*, uint16_t>> points = {{"東方小路", 1}, {"南邊空地", 2}, {"住宅", 0}};
  net::BodyWriter body(net::MsgActivity, 12);
  body.U16(static_cast<uint32_t>(points.size()));
  for (const auto& [name, id] : points) {
    const std::string big5 = base::Big5Text(name);
    // The length counts Big5 bytes, not characters or UTF-8 bytes: 東方小路 is written as 8, though
    // its UTF-8 form takes 12. It has one byte, so a name must stay within 255.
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
  // Uses the same constants as the recorded point, so the two agree, and the teleport works even
  // if no 74/1 came before it.
  const net::TeleportPlacement place{ownId, mkdata::kFirstSceneId, kDemoRecordedGpsX, kDemoRecordedGpsY, {}};
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgGps), 2}), {place.Encode()});
}

namespace {

// What a teleport to a mission's place costs, as the window's question says.
constexpr int32_t kMissionTeleportPoints = 1;

// The sample mission a request names: [88][sub][u32 progress mark].
const mkdata::SampleMissionPlace* RequestedMission(const std::string& body) {
  // The mark starts behind the group and sub-code bytes. Both callers match only bodies of 6
  // bytes, so its four bytes are there to read.
  const uint32_t mark = net::BodyReader(body).U32(2);
  for (const mkdata::SampleMissionPlace& place : mkdata::kSampleMissionPlaces)
    if (place.Mark == mark) return &place;
  return nullptr;
}

}  // namespace

LoopbackScript& AnswerMissionPlaces(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  script.AnswerWith(BodyPattern(net::MsgActivity, 11).Size(6), [](const std::string& body) {
    const mkdata::SampleMissionPlace* place = RequestedMission(body);
    if (!place) return std::vector<std::string>{};
    return std::vector<std::string>{net::RouteTarget{mkdata::kFirstSceneId, place->X, place->Y}.Encode()};
  });
  return script.AnswerWith(BodyPattern(net::MsgActivity, 18).Size(6), [ownId, role](const std::string& body) {
    const mkdata::SampleMissionPlace* place = RequestedMission(body);
    // Comes before the points are touched, so an unknown mark costs nothing.
    if (!place) return std::vector<std::string>{};
    // With 1 point left the teleport still goes ahead and leaves 0; the next request is then
    // answered with 88/24 and the role stays where it is.
    if (role->Points < kMissionTeleportPoints)
      return std::vector<std::string>{net::BodyWriter(net::MsgActivity, 24).Take()};
    role->Points -= kMissionTeleportPoints;
    const net::TeleportPlacement placed{ownId, mkdata::kFirstSceneId, place->X, place->Y, {}};
    return std::vector<std::string>{placed.Encode(), net::BodyWriter(net::MsgActivity, 23).Take()};
  });
}

}  // namespace testkit
