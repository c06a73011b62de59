#pragma once
// The town as a player walks it: the demo world with the sample's doors, and
// the steps between its places.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "events/event_manage.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "program_fixture.h"
#include "testkit/scene_doors.h"
#include "testkit/server_hand.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/lists/select_text.h"

namespace app_tests {

class ProgramTown : public ProgramFixture {
 protected:
  // The demo world with the sample's doors, the entry settled; `hand`, when
  // given, writes beside the conversation; with `bagTools` the bag holds the
  // tools the demo's players start with.
  void EnterTown(std::shared_ptr<testkit::ServerHand> hand = nullptr, bool bagTools = false) {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    options.Beside = std::move(hand);
    options.BagTools = bagTools;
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
  // Through the lit door into the second scene, the gold known.
  void EnterSecondScene(std::shared_ptr<testkit::ServerHand> hand = nullptr) {
    EnterTown(std::move(hand));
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
};

}  // namespace app_tests
