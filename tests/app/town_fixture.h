#pragma once
// The demo town as a player walks it: the world with the sample data's
// doors, a step up to an event NPC, a walk through a door, the keepers'
// questions answered on the talk box.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "events/event_manage.h"
#include "guild/army/army_create_form.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_hall.h"
#include "program_fixture.h"
#include "testkit/scene_doors.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/lists/select_text.h"

namespace app_tests {

class TownFixture : public ProgramFixture {
 protected:
  // The demo world with the sample data's doors, settled: the entry's
  // transition over and its notice closed.
  void EnterTown(testkit::DemoOptions options = {}) {
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
    AwaitNoticeClosed();
  }
  // The role a step from the event NPC, the view on it.
  void StandBeside(const actors::THuman& npc) {
    Me().SetPosition(npc.MapX + 30, npc.MapY + 40);
    form_->World().CenterView(Me().MapX, Me().MapY);
    Frames(2);
  }
  // A walk into the door at `door` (map pixels) and the scene it leads to.
  void WalkInto(TPoint door, uint16_t scene) {
    form_->World().CenterView(door.X, door.Y);
    Me().SetPosition(door.X + 60, door.Y);
    Frames(1);
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(door.X - map.ViewX, door.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
    ASSERT_TRUE(RunUntil([&] { return Me().SceneNo == scene && actors::HumManage()->ShowActors == 1; }, 600))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
  // Through the first scene's lit door into the second, its notice closed.
  void WalkEast() {
    WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
    ASSERT_FALSE(HasFatalFailure());
    AwaitNoticeClosed();
  }
  // A click on the second scene's NPC of this index from a step beside him.
  void ClickSecondSceneNpc(uint16_t index) {
    const uint16_t slot = mkdata::SecondSceneNpcSlot(index);
    const actors::THuman* npc = actors::HumManage()->EventNpc(slot);
    ASSERT_NE(npc, nullptr) << "no NPC of index " << index;
    StandBeside(*npc);
    ASSERT_TRUE(ClickEventNpc(slot));
  }
  // The keeper's question on the talk box: its choice on this line of the
  // list, or its OK.
  void PickChoice(int32_t line) {
    widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
    // The choices show once the question is written out.
    ASSERT_TRUE(RunUntil([&] { return box.Visible && box.ChoiceMode && box.ChoiceList->Visible; }, 300))
        << server_->TranscriptHex();
    const TRect rows = box.ChoiceList->GetScreenRect();
    ClickAt(rows.Left + 20, rows.Top + box.ChoiceList->RowHeight * line + box.ChoiceList->RowHeight / 2);
  }
  void AnswerOk() {
    widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
    ASSERT_TRUE(RunUntil([&] { return box.Visible && box.OkButton->Visible; }, 300)) << server_->TranscriptHex();
    Click(*box.OkButton);
  }
  // Walked from the entry to the hall keeper, whose founding choice opens
  // the creation window.
  void OpenCreationAtTheHall(testkit::DemoOptions options = {}) {
    EnterTown(std::move(options));
    ASSERT_FALSE(HasFatalFailure());
    WalkEast();
    ASSERT_FALSE(HasFatalFailure());
    ClickSecondSceneNpc(mkdata::kHallKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    PickChoice(0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return guild::ArmyCreateForm()->Visible != 0; }, 300)) << server_->TranscriptHex();
  }
  // Walked from the entry to the gate keeper, who opens a dungeon: the
  // dungeon window shows the two open ones.
  void OpenDungeonsAtTheGate(testkit::DemoOptions options = {}) {
    EnterTown(std::move(options));
    ASSERT_FALSE(HasFatalFailure());
    WalkEast();
    ASSERT_FALSE(HasFatalFailure());
    ClickSecondSceneNpc(mkdata::kGateKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    AnswerOk();
    ASSERT_FALSE(HasFatalFailure());
    missions::TDupMisForm& dungeons = *missions::DupMisForm();
    ASSERT_TRUE(RunUntil([&] { return dungeons.Visible && dungeons.OrderList->Count() == 2; }, 300))
        << server_->TranscriptHex();
  }
  // The keeper's event over once his window has closed.
  void AwaitEventOver() {
    ASSERT_TRUE(RunUntil([] { return events::EventManage()->Busy() == 0; }, 300)) << server_->TranscriptHex();
  }
};

// The tour's suite: its cases stand in the files of the places they visit.
class ProgramTown : public TownFixture {};

}  // namespace app_tests
