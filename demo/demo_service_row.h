#pragma once
// The second scene's service row as the demo server answers it (the scene as
// `where` follows the role). A click on one of its people ends his event
// (20/8) and opens the server's window he stands for: the arena keeper the
// battle line-up, whose answer (86/11..13) brings the arena ranking and the
// strategy description; the mentor the first-career question and the
// partner course chooser; the item keeper the extra bags, the item bank and
// the withdrawal area; the sale agent the web consignment sale; the prize
// clerk the prize claim; the mechanic the vehicle repair; the fisherman a
// rod and the guided walk; the guide the guide book. The windows' own
// requests are answered where the scenarios of the same windows are.
#include <cstdint>
#include <memory>

#include "demo/demo_city.h"
#include "testkit/loopback_server.h"

namespace testkit {

// What the row's people have opened, which their windows' answers wait for.
struct DemoServiceRowState {
  bool LineupOpen = false;  // the line-up waits for its answer
  bool SaleOpened = false;  // the web sale's requests are answered from then on
};

// True for the slots of the service row's people, which AnswerServiceRow answers.
bool IsServiceRowSlot(uint16_t slot);

LoopbackScript& AnswerServiceRow(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId,
                                 std::shared_ptr<DemoServiceRowState> state, DemoRoleMemory role);

}  // namespace testkit
