// The step cycle of an event script: the server sends one step at a time,
// the client performs it and, once it is done and nothing blocks, asks for
// the next with 20/6; questions are answered with 20/9.
#include <string>

#include "base/service.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/events/event_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"

namespace events {

namespace {

uint8_t ControlState() {
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  return control ? control->SceneState : 0;
}

}  // namespace

void TEventManage::Update() {
  // A cut-scene or another full-screen mode holds the screen.
  const uint8_t state = ControlState();
  if (state != 0 && state != 2) return;
  if (Avg && Avg->CGRunning != 0) return;
  if (HopTick()) return;
  if (StepDone == 1 && Walks.WalkActive == 1 && FinishWalks()) return;
  if (StepDone == 1 && WaitServer == 0 && ChoiceOpen == 0 && StarSystemOpen == 0) {
    StepDone = 0;
    RequestNextStep();
  }
}

void TEventManage::StoreStep(const net::ScriptStep& step, int fields) {
  // A cut body fills the fields before the cut; the rest keep the last step's.
  if (fields > 0) Step.Value1 = step.Value1;
  if (fields > 1) Step.Value16 = step.Value16;
  if (fields > 2) Step.Value2 = step.Value2;
  if (fields > 3) Step.Kind = step.Kind;
  if (fields > 4) Step.Operand1 = step.Operand1;
  if (fields > 5) Step.Operand2 = step.Operand2;
  if (fields > 6) Step.Operand3 = step.Operand3;
  if (fields > 7) Step.Operand4 = step.Operand4;
  if (fields > 8) Step.Operand5 = step.Operand5;
}

void TEventManage::SendAnswer(bool keepCode) {
  net::SendStoreRequest(AnswerCode);
  ChoiceOpen = 0;
  if (!keepCode) AnswerCode = 0;
}

void TEventManage::AnswerOk() {
  AnswerCode = 20;
  SendAnswer(false);
}

void TEventManage::AnswerCancel() {
  AnswerCode = 21;
  SendAnswer(false);
}

void TEventManage::AnswerClose() {
  AnswerCode = 40;
  SendAnswer(false);
}

void TEventManage::AnswerChoice(int line) {
  // The code is written as "3" followed by the line number; a choice list
  // holds lines 0..9.
  if (line < 0 || line > 9) {
    platform::LogError("error: script choice line " + std::to_string(line) + " out of 0..9");
    return;
  }
  AnswerCode = static_cast<uint8_t>(std::stoi("3" + std::to_string(line)));
  SendAnswer(true);
}

void TEventManage::ContinueScript() { StepDone = 1; }

void TEventManage::EndFightWait() {
  if (FightWait == 0) return;
  FightWait = 0;
  StepDone = 1;
  WaitServer = 0;
}

void TEventManage::FightTalkClosed() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->FightState != 0 && FightTalkOwner == static_cast<int32_t>(me->Id))
    net::FConnect().SendMsg(net::MsgBattleOrgan, 2, 0);
}

}  // namespace events
