/*
 * Lays out the stage test panel and turns its buttons into stage requests and teleports. Each
 * handler goes through Tools first, so nothing happens without the developer switch. Plain
 * requests carry only a sub-number through Send, while teleports take their target from the tools'
 * StageStack: RecordPress pushes the player's own position for a later ReturnPress, and
 * TeleportPress pushes an NPC's position and sends it at once.
 */
#include "tools/dev/stage_panel.h"

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"

namespace tools {

namespace {

constexpr int32_t kStagePanelW = 320, kStagePanelH = 240;

// The stage requests are a developer's: behind the developer switch.
TGameMasterTools* Tools() {
  TGameMasterTools* tools = GameMasterTools();
  return tools && tools->Allowed(0) ? tools : nullptr;
}

void Send(uint8_t sub) { net::FConnect().SendMsg(net::MsgActivity, sub, 0); }

// Popping removes the record, so each one serves a single teleport.
void SendTop(TGameMasterTools& tools) {
  const TPF_Record top = tools.StageStack.Pop();
  net::SendStageRecord({top.Place, top.X, top.Y});
}

// Clamps before narrowing: -5 becomes 0 and 70000 becomes 65535, where a bare cast would wrap
// 70000 to 4464.
uint16_t Coordinate(int32_t v) { return static_cast<uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v); }

widgets::TQo_Button* StageButton(widgets::TQo_GrBasic* parent, const char* utf8, int32_t x, int32_t y) {
  return TextButton(parent, utf8, x, y, 75, 20, "btn_module_2", kCaptionColour, 75, 20);
}

}  // namespace

TPF_MenuForm::TPF_MenuForm() {
  Name = "TPF_MenuForm";
  SetPicture("form_module_1", 230, 233, kStagePanelW, kStagePanelH, 1, 0, 0, 218, 218);
  Visible = 0;
  CloseButton(this, kStagePanelW - 50, 25);
  NpcEdit = TextEditor(this, 110, 65, 70, 20, "NPCIDX");
  // Any press empties the field, a number typed earlier as well as the initial "NPCIDX", which is
  // no slot number.
  NpcEdit->OnMouseDown = [this] { NpcEdit->SetText(""); };
  StageButton(this, "進入", 25, 55)->OnMouseDown = [this] { EnterPress(); };
  StageButton(this, "成功", 25, 80)->OnClick = [this] { SucceedClick(); };
  StageButton(this, "失敗", 25, 105)->OnClick = [this] { FailClick(); };
  StageButton(this, "清空紀錄", 25, 130)->OnClick = [this] { ClearClick(); };
  StageButton(this, "結束返回", 25, 155)->OnClick = [this] { EndClick(); };
  StageButton(this, "紀錄2", 110, 105)->OnMouseDown = [this] { RecordPress(); };
  StageButton(this, "返回2", 110, 145)->OnMouseDown = [this] { ReturnPress(); };
  StageButton(this, "Teleport", 185, 65)->OnMouseDown = [this] { TeleportPress(); };
  StageButton(this, "陀螺", 185, 145)->OnMouseDown = [this] { SpinPress(); };
}

// The walk is stopped before the request goes out; with no local player the request is still sent.
void TPF_MenuForm::EnterPress() {
  if (!Tools()) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->StopWalking();
  Send(1);
}

void TPF_MenuForm::SucceedClick() {
  if (Tools()) Send(4);
}

void TPF_MenuForm::FailClick() {
  if (Tools()) Send(3);
}

void TPF_MenuForm::ClearClick() {
  if (Tools()) Send(5);
}

void TPF_MenuForm::EndClick() {
  if (!Tools()) return;
  Send(5);
  Send(6);
}

void TPF_MenuForm::RecordPress() {
  TGameMasterTools* tools = Tools();
  const player::TPlayer* me = player::LocalPlayer();
  if (tools && me) tools->StageStack.Push(me->SceneNo, Coordinate(me->MapX), Coordinate(me->MapY));
}

void TPF_MenuForm::ReturnPress() {
  if (TGameMasterTools* tools = Tools()) SendTop(*tools);
}

// The NPC's position is paired with the player's own scene, so the teleport stays within the
// current map. Nothing is sent when the player already stands on the NPC's spot.
void TPF_MenuForm::TeleportPress() {
  TGameMasterTools* tools = Tools();
  player::TPlayer* me = player::LocalPlayer();
  actors::THumManage* people = actors::HumManage();
  if (!tools || !me || !people) return;
  const std::optional<int64_t> slot = WholeNumber(NpcEdit->Text);
  if (!slot || *slot < 1 || *slot > 100) return;
  const actors::THuman* npc = people->EventNpc(static_cast<int32_t>(*slot));
  if (!npc || (npc->MapX == me->MapX && npc->MapY == me->MapY)) return;
  // A refused push must end here, since SendTop would otherwise pop and use an older record. After
  // a successful push the pop takes the same record off again, leaving earlier recordings for
  // ReturnPress.
  if (!tools->StageStack.Push(me->SceneNo, Coordinate(npc->MapX), Coordinate(npc->MapY))) return;
  SendTop(*tools);
}

void TPF_MenuForm::SpinPress() {
  if (!Tools()) return;
  if (player::TPlayer* me = player::LocalPlayer()) actors::WalkCommand(*me);
  // 88/7 has no body: nothing goes out.
}

}  // namespace tools
