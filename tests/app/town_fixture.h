#pragma once
// The demo town as a player walks it: the world with the sample data's
// doors, a step up to an event NPC, a walk through a door, the keepers'
// questions answered on the talk box.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <string_view>
#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "fight/windows/battle_organ.h"
#include "guild/army/army_create_form.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_game_hall.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_hall.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/scene_doors.h"
#include "testkit/server_hand.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/lists/select_text.h"

namespace app_tests {

class TownFixture : public ProgramFixture {
 protected:
  // The demo world with the sample data's doors, the entry's transition
  // over; the world's later steps still to come.
  void EnterTownUnsettled(testkit::DemoOptions options = {}) {
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
  }
  // The same, settled: the world steps done and their notice closed.
  void EnterTown(testkit::DemoOptions options = {}) {
    EnterTownUnsettled(std::move(options));
    ASSERT_FALSE(HasFatalFailure());
    AwaitWorldStepsOver();
  }
  // The role a step from the event NPC, the view on it.
  void StandBeside(const actors::THuman& npc) {
    Me().SetPosition(npc.MapX + 30, npc.MapY + 40);
    form_->World().CenterView(Me().MapX, Me().MapY);
    Frames(2);
  }
  // A walk into the door at `door` (map pixels) from a step inside the map
  // and the scene it leads to.
  void WalkInto(TPoint door, uint16_t scene) {
    form_->World().CenterView(door.X, door.Y);
    const world::TMap& map = *form_->World().Map();
    Me().SetPosition(door.X + 60 < map.Width ? door.X + 60 : door.X - 60, door.Y);
    Frames(1);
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
  // Into the second scene and the arena keeper's click: his line-up shows.
  void OpenArenaLineup() {
    WalkEast();
    ASSERT_FALSE(HasFatalFailure());
    ClickSecondSceneNpc(mkdata::kArenaKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return fight::BattleOrganForm() && fight::BattleOrganForm()->Visible; }, 400))
        << server_->TranscriptHex();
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
  // Through the lit door into the second scene, the gold known.
  void EnterSecondScene(std::shared_ptr<testkit::ServerHand> hand = nullptr) {
    testkit::DemoOptions options;
    options.Beside = std::move(hand);
    EnterTown(std::move(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return Me().Gold != 0; }, 400));
    WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
    ASSERT_FALSE(HasFatalFailure());
    AwaitNoticeClosed();
  }
  // The event NPC clicked, a step from him, and the line of his question
  // picked with the pointer.
  void AskNpcFor(uint16_t index, int32_t line) {
    StandBeside(*actors::HumManage()->EventNpc(index));
    ASSERT_TRUE(ClickEventNpc(index));
    widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
    ASSERT_TRUE(RunUntil([&] { return box.Visible && box.ChoiceList->Visible && box.ChoiceList->Count() > line; }, 300))
        << server_->TranscriptHex();
    Frames(2);
    ChooseLine(*box.ChoiceList, line);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(RunUntil([&] { return !box.Visible; }, 50)) << "the answer closes the question";
  }
  // The pointer down the list until it is over the line, then a click.
  void ChooseLine(const widgets::TQo_SelectText& list, int32_t line) {
    const TRect r = list.GetScreenRect();
    platform::InputEvent e;
    e.X = (r.Left + r.Right) / 2;
    for (e.Y = r.Top + 2; e.Y < r.Bottom && list.SelectedIndex() != line; e.Y += 4)
      Push(e, {platform::InputKind::MouseMove});
    ASSERT_EQ(list.SelectedIndex(), line);
    Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  // The yes of the question box, once it stands.
  void AnswerYes() {
    auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    AwaitNoticeClosed();
    Click(*box->OkButton);
  }
  // The keeper's event over once his window has closed.
  void AwaitEventOver() {
    ASSERT_TRUE(RunUntil([] { return events::EventManage()->Busy() == 0; }, 300)) << server_->TranscriptHex();
  }

 public:
  static minigames::TSportGame* RunningGame(uint8_t id) {
    minigames::TMiniGameServices* games = minigames::MiniGameServices();
    return games ? games->Manager.Game(id) : nullptr;
  }
  static bool MainScreenShown() {
    for (std::string_view window : {"TQo_InputBar", "TWY_MainBtnForm", "TQo_MainStatus", "TTalkMsgForm"})
      if (!base::Service<seams::MainForm>().WindowShown(window)) return false;
    return true;
  }

 protected:
  // Through the lit door into 溪畔, then its east door into the game hall.
  void EnterHall() {
    EnterTown();
    ASSERT_FALSE(HasFatalFailure());
    WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
    ASSERT_FALSE(HasFatalFailure());
    AwaitNoticeClosed();
    WalkInto(mkdata::kGameHallDoorAt, mkdata::kGameHallSceneId);
    ASSERT_FALSE(HasFatalFailure());
    AwaitNoticeClosed();
  }
  // The hall's place of game `id` clicked: its start window for that game
  // over the cleared screen.
  void OpenPlace(uint8_t id) {
    const mkdata::GameHallPlace& place = mkdata::GameHallPlaceOf(id);
    const actors::THuman* npc = actors::HumManage()->EventNpc(place.Index);
    ASSERT_NE(npc, nullptr) << int(id);
    EXPECT_EQ(npc->Id, place.NpcId);
    StandBeside(*npc);
    ASSERT_TRUE(ClickEventNpc(place.Index)) << int(id);
    minigames::KP_GameStartForm* start = minigames::GameStartForm();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(RunUntil([&] { return RunningGame(id) && start->Visible && start->GameId == id; }, 300))
        << int(id) << server_->TranscriptHex();
    EXPECT_FALSE(MainScreenShown());
  }
  // Left through `exit` (and the question it asks, answered OK): the result
  // 0, the demo's end, the screen back, and the place's event over.
  void LeaveThrough(uint8_t id, const widgets::TQo_GrBasic& exit, bool asks = false) {
    const size_t results = SentBodies(57, 1).size();
    Click(exit);
    if (asks) {
      widgets::TQo_TalkMsgFormPlus& ask = *form_->Windows().AskBox();
      ASSERT_TRUE(RunUntil([&] { return ask.Visible && ask.OkButton->Visible; }, 100)) << int(id);
      Click(*ask.OkButton);
    }
    ASSERT_TRUE(RunUntil([&] { return RunningGame(id) == nullptr; }, 400)) << int(id) << server_->TranscriptHex();
    ASSERT_EQ(SentBodies(57, 1).size(), results + 1);
    EXPECT_EQ(SentBodies(57, 1).back(), testkit::Bytes({57, 1, 0}));
    EXPECT_TRUE(MainScreenShown());
    AwaitEventOver();
  }
};

// The tour's suite: its cases stand in the files of the places they visit.
class ProgramTown : public TownFixture {};

}  // namespace app_tests
