/*
 * Joins the dungeon and stage windows to the rest of the program. Incoming group-85 messages go
 * through To, which finds the target window on delivery; outgoing requests go through Send, which
 * collects their fields from the windows' current state. Most other methods forward to a window
 * and do nothing, or give 0, while it is not made. InstallMissionSeams sets it all up: it creates
 * the TDungeons object and registers the dungeon, stage and activity handlers.
 */
#include "missions/dungeons.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "missions/activity_form.h"
#include "missions/dup_create_form.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"

namespace missions {
namespace {

TDungeons* g_dungeons = nullptr;

template <class Form>
using DungeonsHandler = void (Form::*)(const net::BodyReader&);

// A body for a window that is not made yet is dropped with a log line.
template <class Form>
net::TFConnect::Receiver To(Form* (*form)(), DungeonsHandler<Form> handler, int sub) {
  // Captures the lookup function and not a window pointer, so a window may be made, destroyed or
  // replaced after registration.
  return [form, handler, sub](const net::BodyReader& body) {
    Form* window = form();
    if (!window) {
      platform::LogWarning("85/" + std::to_string(sub) + " dropped: the dungeon windows are not made");
      return;
    }
    (window->*handler)(body);
  };
}

}  // namespace

TDungeons* Dungeons() { return g_dungeons; }

// Makes this object the one Dungeons() returns; the tables come through a function, so they are
// fetched when needed.
TDungeons::TDungeons(net::TFConnect& connect, TablesFn tables) : connect_(connect), tables_(std::move(tables)) {
  g_dungeons = this;
}

TDungeons::~TDungeons() {
  if (g_dungeons == this) g_dungeons = nullptr;
}

void TDungeons::AddDungeon(uint16_t sceneId, int32_t recordIndex) {
  Kinds.AddDungeon(sceneId, static_cast<uint32_t>(recordIndex));
}

int32_t TDungeons::DungeonRecordIndex(uint16_t kind) {
  // Kinds are numbered from 1 to KindCount; any other number gives 0 instead of indexing outside
  // the table.
  if (kind < 1 || kind > Kinds.KindCount) return 0;
  return static_cast<int32_t>(Kinds.Kinds[kind].SceneIndex);
}

bool TDungeons::IsDungeonScene(int32_t scene) {
  // The range check comes before the narrowing to 16 bits, without which scene 65546 would be
  // looked up as scene 10.
  return scene >= 0 && scene <= 0xFFFF && Kinds.IsDungeonScene(static_cast<uint16_t>(scene));
}

int32_t TDungeons::DungeonIdOfScene(int32_t scene) {
  return IsDungeonScene(scene) ? Kinds.DungeonIdOfScene(static_cast<uint16_t>(scene)) : 0;
}

bool TDungeons::InDungeonScene() { return IsDungeonScene(player::LocalPlayerScene()); }

void ToggleBranchDisplay() {
  TPF_Stage_MissionSubForm* tab = StageMissionSubForm();
  if (!tab) return;
  // Flips the lowest bit, so two calls restore the filter. A hidden tab keeps the new value but is
  // not refreshed here.
  tab->SideFilter ^= 1;
  if (tab->Visible) tab->RefreshSide();
}

void TDungeons::HideStageWindows() {
  HideStageFamily();
  // The family keeps the fight's information window; a scene change closes it too.
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{StageInfoWindow(), DupMisForm(),
                                                                              CreateDupMisForm(), DupDetailForm()})
    if (w && w->Visible) w->Hide();
}

void TDungeons::ShowHelpWindow(bool shown) {
  TPF_HelpModeForm* help = HelpModeForm();
  if (!help) return;
  if (shown)
    help->Show();
  else
    help->Hide();
}

void TDungeons::PlaceHelpLeaveButton(int32_t x, int32_t y) {
  if (TPF_HelpModeForm* help = HelpModeForm()) {
    help->LeaveButton->X = x;
    help->LeaveButton->Y = y;
  }
}

void TDungeons::ClearOrderHover() {
  if (TDupMisForm* form = DupMisForm()) form->OrderList->HoverFlag = 0;
}

void TDungeons::DrawTimeLeft(int32_t X, int32_t Y, bool inFight) {
  if (TDupMisForm* form = DupMisForm()) form->DrawTimeLeft(X, Y, inFight);
}

void TDungeons::RefreshDungeonWindow() {
  if (TDupMisForm* form = DupMisForm()) form->ResetState();
}

void TDungeons::MinuteTick() {
  if (TDupMisForm* form = DupMisForm()) form->MinuteTick();
}

// These getters read the windows live and give 0 when the window is missing, so Send needs no null
// checks of its own.
uint8_t TDungeons::ListPage() { return DupMisForm() ? DupMisForm()->ListPage : 0; }
uint8_t TDungeons::MemberPage() { return DupMisForm() ? DupMisForm()->MemberPage : 0; }
uint16_t TDungeons::RequestedScene() { return DupMisForm() ? DupMisForm()->OrderList->RequestField : 0; }
uint16_t TDungeons::DetailScene() { return DupDetailForm() ? DupDetailForm()->DetailScene : 0; }
uint16_t TDungeons::DupScene() { return DupMisForm() ? DupMisForm()->Record.DupScene : 0; }
uint32_t TDungeons::KickTarget() { return DupMisForm() ? DupMisForm()->KickTarget : 0; }

// The message number decides the body: 2 and 11 carry a page byte, 4, 5 and 8 a scene word, and 13
// the dungeon's scene with the member to remove. The state must therefore be set in the windows
// before the call. Other numbers take no field from them.
void TDungeons::Send(uint8_t sub) {
  switch (sub) {
    case 2:
    case 11:
      net::SendDungeonByte(sub, sub == 2 ? ListPage() : MemberPage());
      return;
    case 4:
      net::SendDungeonWord(sub, RequestedScene());
      return;
    case 5:
    case 8:
      net::SendDungeonWord(sub, DetailScene());
      return;
    case 13:
      net::SendDungeonKick({DupScene(), KickTarget()});
      return;
    default:
      connect_.SendMsg(net::MsgDungeon, sub, 0);
  }
}

void RegisterDungeonHandlers(net::TFConnect& connect) {
  struct Line {
    int sub;
    DungeonsHandler<TDupMisForm> handler;
  };
  // 85/3 and 85/4 answer the detail window; the rest the dungeon window.
  static constexpr Line kLines[] = {
      {1, &TDupMisForm::RevListPage},    {2, &TDupMisForm::RevResult},         {5, &TDupMisForm::RevDungeonState},
      {6, &TDupMisForm::RevMemberPage},  {7, &TDupMisForm::RevMemberJoined},   {8, &TDupMisForm::RevListAdd},
      {9, &TDupMisForm::RevTimeLeft},    {10, &TDupMisForm::RevKillProgress},  {11, &TDupMisForm::RevDungeonClosed},
      {12, &TDupMisForm::RevMemberLeft}, {13, &TDupMisForm::RevStartDupCount},
  };
  // To copies the handler and the number into the receiver, so nothing refers back to the loop
  // variable later.
  for (const Line& line : kLines)
    connect.RegisterReceiver(net::MsgDungeon, line.sub, To(&DupMisForm, line.handler, line.sub));
  connect.RegisterReceiver(net::MsgDungeon, 3, To(&DupDetailForm, &TDupDetailForm::RevJoinResult, 3));
  connect.RegisterReceiver(net::MsgDungeon, 4, To(&DupDetailForm, &TDupDetailForm::RevDetails, 4));
}

TDungeons& InstallMissionSeams(base::ServiceSet& seams, net::TFConnect& connect, TDungeons::TablesFn tables) {
  // The service set takes ownership under the seams::Missions interface, and the returned
  // reference is valid only as long as the set keeps the object. Handlers can be registered right
  // away, before the dungeon windows exist, because To checks for the window on each message.
  TDungeons& dungeons = seams.Own<seams::Missions>(std::make_unique<TDungeons>(connect, std::move(tables)));
  RegisterDungeonHandlers(connect);
  RegisterStageHandlers(connect);
  RegisterActivityHandlers(connect);
  return dungeons;
}

}  // namespace missions
