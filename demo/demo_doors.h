#pragma once
// The demo server's doors, from the exits table of the sample data.
#include <cstdint>
#include <memory>
#include <vector>

#include "demo/demo_city.h"
#include "testkit/loopback_server.h"
#include "testkit/scene_doors.h"

namespace testkit {

// A walk report (6/1) that ends within a door of the scene the role stands
// in moves the role through it: the scene change (group 12) to the door's
// scene and arrival point. The role's ready answer (12/1) is answered with
// the entered-world message (5/4), which shows the persons again; back in
// the first scene the second player stands there again. The role starts in
// the first scene. The first scene's lit door is passed by its event instead
// (the door trigger [20, 8, 1]); that arrival brings an experience notice
// (20/42 kind 1) after the entered-world message. The ready answer serves
// every move between scenes, the city's among them (AnswerCity shares `where`);
// an arrival in the city brings the city after the entered-world message.
// The house's stall names the bag cell of `role`'s potions it offers.
LoopbackScript& AnswerDoors(LoopbackScript& script, const std::vector<SceneDoor>& doors, uint32_t ownId,
                            std::shared_ptr<DemoWhereabouts> where = nullptr, DemoRoleMemory role = nullptr);

}  // namespace testkit
