#include "demo/demo_doors.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "demo/demo_cabins.h"
#include "demo/demo_house.h"
#include "demo/demo_house_goods.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"

namespace testkit {

namespace {

// The experience the lit door's arrival brings (20/42 kind 1).
constexpr uint32_t kLitDoorExperience = 120;

bool IsLitDoor(const SceneDoor& door) {
  return door.FromScene == mkdata::kFirstSceneId && door.DoorX == mkdata::kLitDoorAt.X &&
         door.DoorY == mkdata::kLitDoorAt.Y;
}

// The doors passed by their scene's event door 1 (its trigger 20/8) rather
// than by a walk: the lit door and the houses' exits.
bool IsEventDoor(const SceneDoor& door) {
  const bool house = door.FromScene == mkdata::kHouseSceneId || door.FromScene == mkdata::kNeighbourHouseSceneId;
  return IsLitDoor(door) || (house && door.DoorX == mkdata::kHouseExitAt.X && door.DoorY == mkdata::kHouseExitAt.Y);
}

// The change through a door, nothing when its arrival lies off the wire's
// range. Stairs from the house to its special floor stay in the house's
// scene, on the floor's zone.
std::vector<std::string> Through(const SceneDoor* door, DemoWhereabouts& where, uint32_t ownId) {
  if (!door) return {};
  const bool stairs = door->FromScene == mkdata::kHouseSceneId && door->ToScene == mkdata::kSpecialFloorScene;
  return where.Move(ownId, stairs ? mkdata::kHouseSceneId : door->ToScene, {door->ArriveX, door->ArriveY},
                    stairs ? mkdata::kSpecialFloorZone : 0);
}

}  // namespace

LoopbackScript& AnswerDoors(LoopbackScript& script, const std::vector<SceneDoor>& doors, uint32_t ownId,
                            std::shared_ptr<DemoWhereabouts> where, DemoRoleMemory role) {
  // Each conversation keeps its own: a reconnection enters the first scene.
  if (!where) where = std::make_shared<DemoWhereabouts>();
  if (!role) role = NewDemoRoleMemory();
  where->Scene = mkdata::kFirstSceneId;
  where->Zone = 0;
  // Each entry lists the house as it was first furnished: its stored pieces
  // stored again.
  const auto stored = std::make_shared<std::set<uint16_t>>(DemoStoredPieceIds());
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgSceneChange), 1}),
                    [where, ownId, role, stored](const std::string&) {
                      std::vector<std::string> bodies;
                      if (where->Scene == mkdata::kFirstSceneId) bodies.push_back(DemoSecondPlayerBody());
                      // A house's owner and furniture come before the scene is told ready,
                      // whose arrival line names the owner.
                      if (where->Scene == mkdata::kHouseSceneId) {
                        *stored = DemoStoredPieceIds();
                        for (std::string& body : DemoHouseBodies(ownId)) bodies.push_back(std::move(body));
                      }
                      if (where->Scene == mkdata::kHouseSceneId)
                        for (std::string& body : DemoHouseGoodsBodies(ownId, role->Bag))
                          bodies.push_back(std::move(body));
                      if (where->Scene == mkdata::kNeighbourHouseSceneId)
                        for (std::string& body : DemoNeighbourHouseBodies(*role)) bodies.push_back(std::move(body));
                      bodies.push_back(net::BodyWriter(net::MsgPlayerState, 4).Take());
                      // What lies on the scene's ground, where the role now stands.
                      role->Place = where->Arrival;
                      bodies.push_back(role->Ground.List({where->Scene, where->Zone}).Encode());
                      if (where->Scene == mkdata::kFirstSceneId) bodies.push_back(DemoCabinListBody(ownId));
                      // The special floor has the role's item lying on its second spot.
                      if (where->Zone == mkdata::kSpecialFloorZone) bodies.push_back(DemoSpecialFloorItem(ownId));
                      if (where->Scene == kDemoCityScene && where->CityEntered)
                        for (std::string& body : DemoCityArrival(ownId, where->CityQuestions, where->SiegeOrders))
                          bodies.push_back(std::move(body));
                      where->CityEntered = false;
                      if (where->LitArrival)
                        bodies.push_back(net::BodyWriter(net::MsgEvent, 42).U8(1).U32(kLitDoorExperience).Take());
                      where->LitArrival = false;
                      return bodies;
                    });
  if (doors.empty()) return script;
  // The event doors are passed by their events, every other door by a walk
  // that ends in it.
  std::vector<SceneDoor> walked, byEvent;
  for (const SceneDoor& door : doors) (IsEventDoor(door) ? byEvent : walked).push_back(door);
  script.AnswerWith(BodyPattern(net::MsgMove, 1), [walked, where, ownId](const std::string& body) {
    if (body.size() < 7) return std::vector<std::string>{};
    const net::WalkReport walk = net::WalkReport::Decode(net::BodyReader(body));
    if (where->Zone == 0) return Through(DoorAt(walked, where->Scene, walk.X, walk.Y), *where, ownId);
    // The special floor's stairs up lead back to the house's floor.
    if (std::abs(walk.X - mkdata::kSpecialFloorStairsUp.X) > kDoorReach ||
        std::abs(walk.Y - mkdata::kSpecialFloorStairsUp.Y) > kDoorReach)
      return std::vector<std::string>{};
    return where->Move(ownId, mkdata::kHouseSceneId, mkdata::kHouseArrival);
  });
  if (!byEvent.empty()) {
    script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgEvent), 8, 1, 0}),
                      [byEvent, where, ownId](const std::string&) {
                        for (const SceneDoor& door : byEvent) {
                          if (where->Scene != door.FromScene || where->Zone != 0) continue;
                          const bool lit = IsLitDoor(door);
                          std::vector<std::string> bodies = Through(&door, *where, ownId);
                          where->LitArrival = lit && !bodies.empty();
                          return bodies;
                        }
                        return std::vector<std::string>{};
                      });
  }
  AnswerHouse(script, stored, role);
  // The pick-up is taken: the item goes from the floor.
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgSpecialFloor), 1}),
                {std::string{char(net::MsgSpecialFloor), 4}});
  return script;
}

}  // namespace testkit
