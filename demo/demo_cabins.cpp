/*
 * Builds the list of the demo's two cabins and answers the requests made on them. AnswerCabins
 * registers the style handlers and the entry handler together; only the entry handler depends on
 * where the role stands, and it changes that through the shared DemoWhereabouts.
 */
#include "demo/demo_cabins.h"

#include "demo/login_scripts.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"

namespace testkit {

std::vector<net::CampRecord> DemoCabins(uint32_t ownId) {
  return {{ownId, kDemoCabinItem, kDemoCabinX, kDemoCabinY, 0, 0},
          {kDemoSecondPlayerId, kDemoHomeItem, kDemoHomeX, kDemoHomeY, 0, 0}};
}

std::string DemoCabinListBody(uint32_t ownId) { return net::CampList{DemoCabins(ownId)}.Encode(); }

namespace {

// The style kit's use (23/94 with a bag slot and the kit's set) opens the
// style window (23/159); the chosen style (65/12) comes back for the role's
// cabins (65/14). The parking key's bare 23/94 (0, 0) is not a kit's.
void AnswerCabinStyles(LoopbackScript& script, uint32_t ownId) {
  script.AnswerWith(BodyPattern(net::MsgItem, 94).Size(4), [](const std::string& body) {
    const uint8_t slot = static_cast<uint8_t>(body[2]), set = static_cast<uint8_t>(body[3]);
    // An empty vector means no body is sent, so a request that is not a style kit's passes without
    // an answer.
    if (slot < 1 || slot > 50 || (set != 1 && set != 2)) return std::vector<std::string>{};
    return std::vector<std::string>{net::CabinChoice{slot, set}.Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgCamp, 12).Size(5), [ownId](const std::string& body) {
    const net::CabinStyleBody style = net::CabinStyleBody::Decode(net::BodyReader(body));
    if (!style.InRange()) return std::vector<std::string>{};
    // One style is chosen at a time and the other place is sent as 0: kind 2 with style 3, if in
    // range, gives a = 0 and b = 3.
    const uint8_t a = style.Kind == 1 ? style.Style : 0, b = style.Kind == 2 ? style.Style : 0;
    return std::vector<std::string>{net::CampStyles{ownId, a, b}.Encode()};
  });
}

}  // namespace

LoopbackScript& AnswerCabins(LoopbackScript& script, std::shared_ptr<DemoWhereabouts> where, uint32_t ownId) {
  AnswerCabinStyles(script, ownId);
  return script.AnswerWith(BodyPattern(net::MsgCamp, 1).Size(8), [where, ownId](const std::string& body) {
    const net::CampRequestBody asked = net::CampRequestBody::Decode(net::BodyReader(body));
    // The null test on the whereabouts must stand before the scene is read.
    if (asked.Value != ownId || asked.Kind != kDemoCabinItem || !where || where->Scene != mkdata::kFirstSceneId)
      return std::vector<std::string>{net::BodyWriter(net::MsgCamp, 8).Take()};
    // Move also records the house as the role's scene, so the scene test above sees it on the next
    // request.
    return where->Move(ownId, mkdata::kHouseSceneId, mkdata::kHouseArrival);
  });
}

}  // namespace testkit
