#pragma once
// The second scene's west quarter as the demo server answers it (the scene
// as `where` follows the role). The hall keeper asks what brings the role
// (a choice of two, answered 20/9 codes 30 and 31): the founding opens the
// creation window (39/40), whose close asks for the next step and ends the
// event; the joining ends it and brings the second player's invitation
// (DemoOrganisationInvitation). The gate keeper offers to open a
// dungeon: agreed (code 20), the count of open dungeons (85/13) and the
// creation's success (85/2 code 0) show the dungeon window on their list. Either question's other
// answers end the event. The crier ends his event and opens the notice
// board (82/9); the leave-word keeper opens his board (36/4, 36/3) and
// stops waiting (20/9): the board's close asks for the next step, and the
// event ends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_city.h"
#include "testkit/loopback_server.h"

namespace testkit {

// True for the slots of the quarter's keepers, which AnswerTownHall answers.
bool IsTownHallSlot(uint16_t slot);
// The keeper's question: a kind-6 step the server goes on from once answered.
std::string DemoHallQuestionStep();
std::string DemoGateQuestionStep();

LoopbackScript& AnswerTownHall(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where);

}  // namespace testkit
