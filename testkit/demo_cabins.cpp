/*
 * Scripts the loopback server's side of cabins: a list of two camps, one of the role and one of
 * the second player, and the answer to a camp request. The list is built afresh from constants on
 * each call. The request handler reads and also moves the shared whereabouts, so one entry changes
 * how later requests are answered.
 */
#include "testkit/demo_cabins.h"

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene_change_messages.h"
#include "testkit/login_scripts.h"
#include "testkit/mkdata/sample_house.h"
#include "testkit/mkdata/sample_tables.h"

namespace testkit {

std::vector<net::CampRecord> DemoCabins(uint32_t ownId) {
  return {{ownId, kDemoCabinItem, kDemoCabinX, kDemoCabinY, 0, 0},
          {kDemoSecondPlayerId, kDemoHomeItem, kDemoHomeX, kDemoHomeY, 0, 0}};
}

std::string DemoCabinListBody(uint32_t ownId) { return net::CampList{DemoCabins(ownId)}.Encode(); }

LoopbackScript& AnswerCabins(LoopbackScript& script, std::shared_ptr<DemoWhereabouts> where, uint32_t ownId) {
  return script.AnswerWith(BodyPattern(net::MsgCamp, 1).Size(8), [where, ownId](const std::string& body) {
    const net::CampRequestBody asked = net::CampRequestBody::Decode(net::BodyReader(body));
    // Only the role's own cabin, asked for from the first scene, lets him in. A null whereabouts
    // or any other request gets the 8 body and changes nothing. After an entry Scene is the house,
    // so a repeat is refused until Scene is set back.
    if (asked.Value != ownId || asked.Kind != kDemoCabinItem || !where || where->Scene != mkdata::kFirstSceneId)
      return std::vector<std::string>{net::BodyWriter(net::MsgCamp, 8).Take()};
    where->Scene = mkdata::kHouseSceneId;
    where->Zone = 0;
    const net::SceneChange change{ownId,
                                  mkdata::kHouseSceneId,
                                  static_cast<uint16_t>(mkdata::kHouseArrival.X),
                                  static_cast<uint16_t>(mkdata::kHouseArrival.Y),
                                  0,
                                  {},
                                  false};
    return std::vector<std::string>{change.Encode()};
  });
}

}  // namespace testkit
