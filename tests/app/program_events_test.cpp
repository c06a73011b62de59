// The first scene's events in the running program over the demo
// conversation: the three event NPCs and the lit door from the event package,
// a click on the first NPC and a walk into the door, each answered by the end
// of the event.
#include <algorithm>
#include <array>

#include "program_fixture.h"

#include "actors/persons/map_npc.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "items/item_objects.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "media/effects/weather.h"
#include "net/messages/scene/npc_state_messages.h"
#include "sample_events.h"
#include "sample_films.h"
#include "sample_tables.h"
#include "seams/shell.h"
#include "testkit/scene_doors.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "world/world_objects.h"

namespace {

class ProgramEvents : public app_tests::ProgramFixture {
 protected:
  size_t StepRequests() const { return SentCount(std::string{char(net::MsgEvent), 6}); }
  static bool Open(const widgets::TQo_TalkMsgFormPlus* box) { return box && box->Visible && box->TextShown; }
  // The guard's script as the player meets it: the greeting in the talk box
  // until it is clicked away, then the question, answered with OK.
  void TalkThrough(events::TEventManage& events) {
    widgets::TQo_TalkMsgFormPlus* talk = form_->Windows().CutSceneBox();
    ASSERT_TRUE(RunUntil([&] { return Open(talk); }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(talk->Lines.empty() ? std::string() : talk->Lines[0], base::Big5Text("旅人你好，晨霧鎮最近不太平靜。"));
    EXPECT_EQ(EffectCount(std::to_string(mkdata::kTalkGreeting) + ".ogg"), 1) << "the greeting's voice";
    EXPECT_EQ(events.WaitServer, 0);
    EXPECT_EQ(StepRequests(), 0u) << "the greeting waits for the player";
    EXPECT_EQ(WindowAgainstGolden("demo_world_talk", *talk), "");
    EXPECT_TRUE(base::Service<seams::MainForm>().DialogueBoxShown()) << "no name plate over the scene now";
    ClickAt(talk->X + talk->W / 2, talk->Y + talk->H / 2);
    ASSERT_TRUE(RunUntil([&] { return StepRequests() == 1; }, 200)) << server_->TranscriptHex();
    widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().TalkBox();
    ASSERT_TRUE(RunUntil([&] { return Open(ask); }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(events.ChoiceOpen, 1);
    EXPECT_EQ(WindowAgainstGolden("demo_world_question", *ask), "");
    const size_t before = server_->Frames().size();
    ask->OkClick();
    ASSERT_TRUE(RunUntil([&] { return StepRequests() == 2; }, 200)) << server_->TranscriptHex();
    const std::vector<std::string> sent = SentSince(before);
    const std::vector<std::string> expected = {std::string{char(net::MsgEvent), 9, 20},
                                               std::string{char(net::MsgEvent), 6}};
    EXPECT_TRUE(std::search(sent.begin(), sent.end(), expected.begin(), expected.end()) != sent.end());
    // The music step, then the patrol's walk, then the film.
    ASSERT_TRUE(RunUntil([&] { return StepRequests() == 3; }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(events.MusicOverride, "BGM0007");
    WatchFilm(events);
    // The event ends on the server's word.
    ASSERT_TRUE(RunUntil([&] { return events.Busy() == 0 && events.WaitServer == 0; }, 2000))
        << server_->TranscriptHex();
    EXPECT_EQ(StepRequests(), 6u) << "after the walk, after the film, after 20/10";
    EXPECT_FALSE(base::Service<seams::MainForm>().DialogueBoxShown());
    EXPECT_EQ(form_->Ctrl().SceneState, 0);
  }
  // The demo film in place of the world, frames of chosen steps: the fade
  // in, the ground's scroll with the two walking and the flame's loop, the
  // guard's line; then its last picture stays until the server goes on.
  void WatchFilm(events::TEventManage& events) {
    ASSERT_TRUE(RunUntil([&] { return events.Movie && events.Movie->Playing; }, 400)) << server_->TranscriptHex();
    EXPECT_EQ(form_->Ctrl().SceneState, 4);
    const int voicesBefore = EffectCount(std::to_string(mkdata::kTalkGreeting) + ".ogg");
    const events::TMovie& film = *events.Movie;
    ASSERT_TRUE(RunUntil([&] { return film.FadeBusy && events.MovieGlobals.FadeLevel >= 120; }, 400));
    EXPECT_EQ(film.CurrentStep, 1);
    EXPECT_EQ(FrameAgainstGolden("demo_film_fade"), "");
    ASSERT_TRUE(RunUntil([&] { return film.CurrentStep == 2 && film.MovieGround.View.X >= 200; }, 400));
    EXPECT_EQ(FrameAgainstGolden("demo_film_scroll"), "");
    ASSERT_TRUE(RunUntil([&] { return events.FilmTalkShown; }, 400));
    EXPECT_EQ(film.MovieGround.View.X, 400) << "the camera's last record";
    EXPECT_EQ(film.MainRole->Pos.X, 520);
    widgets::TQo_TalkMsgFormPlus* cut = form_->Windows().CutSceneBox();
    ASSERT_TRUE(RunUntil([&] { return Open(cut); }, 20));
    EXPECT_EQ(EffectCount(std::to_string(mkdata::kTalkGreeting) + ".ogg"), voicesBefore + 1) << "the line's voice";
    Frames(10);
    EXPECT_EQ(film.CurrentStep, 3) << "held by the line";
    EXPECT_EQ(FrameAgainstGolden("demo_film_talk"), "");
    // Closing the line's box goes on only once no other dialogue box is up.
    widgets::TQo_TalkMsgFormPlus* npcBox = form_->Windows().TalkBox();
    ASSERT_NE(npcBox, nullptr);
    widgets::TalkBoxes().SayAs(widgets::TTalkBoxService::Dialogue::Talk, seams::TTalkPerson{}, "x", nullptr);
    Frames(1);
    ASSERT_TRUE(npcBox->Visible);
    // The line's box is modal: a click on the world, outside both boxes,
    // closes it.
    const int32_t worldY = std::min(cut->Y, npcBox->Y) - 40;
    ASSERT_GT(worldY, 60) << "a point above both boxes";
    ClickAt(400, worldY);
    Frames(10);
    EXPECT_FALSE(Open(cut));
    EXPECT_EQ(film.CurrentStep, 3) << "held by the NPC dialogue box";
    npcBox->Hide();
    ASSERT_TRUE(RunUntil([&] { return !events.Movie; }, 400)) << server_->TranscriptHex();
    EXPECT_NE(form_->Ctrl().SceneState, 4);
  }
  // The trigger bodies the client sent of one kind (20/kind).
  size_t Triggers(uint8_t kind, uint16_t index) const {
    return SentCount(std::string{char(net::MsgEvent), char(kind), char(index & 0xFF), char(index >> 8)});
  }
};

TEST_F(ProgramEvents, TheFirstScenesNpcsStandWanderAndPatrolAndTheirEventsEndOnTheServersWord) {
  HearEffects = true;
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->SceneKey, mkdata::kFirstSceneId);
  ASSERT_EQ(events->Tables.RoleCount, 10)
      << "the guard, the trader, the patrol, the inn's two keepers, the table games' four dealers and the "
         "matchmaker";
  // The patrol's route for a script's walk.
  const events::TRoutePoints route =
      events::ReadRoute(*events->Tables.Roles[mkdata::kEventPatrolIndex], mkdata::kEventPatrolRoute);
  ASSERT_EQ(route.Count, 3);
  EXPECT_EQ(route.Points[3], mkdata::kEventPatrolRoutePoints[2]);
  actors::THumManage& persons = *actors::HumManage();
  const world::TMap& map = *form_->World().Map();
  const TPoint origin{map.OffsetX, map.OffsetY};
  struct Expected {
    uint16_t Id;
    TPoint Home;
    uint8_t MoveMode;
  } expected[] = {{mkdata::kEventGuardId, mkdata::kEventGuardAt, 1},
                  {mkdata::kEventTraderId, mkdata::kEventTraderAt, 3},
                  {mkdata::kEventPatrolId, mkdata::kEventPatrolAt, 4}};
  for (int slot = 1; slot <= 3; ++slot) {
    const Expected& e = expected[slot - 1];
    auto* npc = dynamic_cast<actors::TMapNpc*>(persons.EventNpc(slot));
    ASSERT_NE(npc, nullptr) << slot;
    EXPECT_EQ(npc->Id, e.Id);
    EXPECT_EQ(npc->MoveMode, e.MoveMode);
    EXPECT_EQ(npc->TimedState, 1) << "shown";
    if (slot == 1) {
      EXPECT_EQ((TPoint{npc->MapX, npc->MapY}), (TPoint{e.Home.X + origin.X, e.Home.Y + origin.Y}));
    }
  }
  ASSERT_EQ(form_->World().Doors()->Count(), 1) << "the door's light";
  EXPECT_GE(form_->World().Doors()->Light(1)->PicIndex, 0);

  // The frame: the guard, the trader and the patrol at their places, the
  // door's light below the maze corner.
  Frames(20);
  if (media::TWV_EffectManage* weather = media::EffectObjects().Weather) {
    for (media::TRain& drop : weather->Rain) drop.Active = 0;
    weather->RainClock = clock_.TickCount();
  }
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_world_events"), "");

  // A click on the guard, within talking distance of the entry point: the
  // server's script answers step by step.
  const actors::THuman& guard = *persons.EventNpc(1);
  ClickAt(guard.ScreenX, guard.ScreenY - 20);
  ASSERT_TRUE(RunUntil([&] { return Triggers(1, 1) == 1; }, 100)) << server_->TranscriptHex();
  TalkThrough(*events);

  // A walk into the lit door fires its event once, and the server ends it.
  const TPoint door{mkdata::kEventDoorAt.X + mkdata::kEventDoorSize / 2 + origin.X,
                    mkdata::kEventDoorAt.Y + mkdata::kEventDoorSize / 2 + origin.Y};
  form_->InputDevice().SetMousePos(door.X - map.ViewX, door.Y - map.ViewY);
  actors::WalkCommand(persons.LocalPlayer());
  ASSERT_TRUE(RunUntil([&] { return Triggers(8, 1) == 1; }, 400)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return events->Busy() == 0; }, 200)) << server_->TranscriptHex();
  Frames(60);
  EXPECT_EQ(Triggers(8, 1), 1u) << "standing in the door fires no more";

  // The wandering trader talks only while he stands: at each stop he stays
  // long enough for a player to click him.
  const actors::THuman& trader = *persons.EventNpc(2);
  ASSERT_TRUE(RunUntil([&] { return trader.Standing == 0; }, 2000));
  ASSERT_TRUE(RunUntil([&] { return trader.Standing != 0; }, 2000));
  const uint32_t stopped = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return trader.Standing == 0; }, 2000));
  EXPECT_GE(clock_.TickCount() - stopped, 2500u) << "the trader's stop";
}

// The server's word on a map NPC, through the wire: 22/3 withdraws the guard
// for its two seconds and he comes back after them; 22/6 and 22/12 set his
// state byte.
TEST_F(ProgramEvents, TheServerWithdrawsAMapNpcForItsSecondsAndSetsItsState) {
  const std::string ask{char(net::MsgEvent), char(99)};
  testkit::LoopbackScript script = testkit::DemoServerScript();
  script.Answer(testkit::BodyPattern::Exact(ask), {net::NpcSeconds{.Sub = 3, .Slot = 1, .Seconds = 2}.Encode(),
                                                   net::NpcByte{.Sub = 6, .Slot = 2, .Value = 2}.Encode(),
                                                   net::MapObjectState{.Kind = 1, .Index = 3, .Value = 2}.Encode()});
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  actors::THumManage& persons = *actors::HumManage();
  std::array<actors::TMapNpc*, 4> npc{};
  for (int slot = 1; slot <= 3; ++slot) {
    npc[size_t(slot)] = dynamic_cast<actors::TMapNpc*>(persons.EventNpc(slot));
    ASSERT_NE(npc[size_t(slot)], nullptr);
    ASSERT_EQ(npc[size_t(slot)]->TimedState, 1);
  }
  form_->Connection().NB_AddSedQueue(ask);
  ASSERT_TRUE(RunUntil([&] { return npc[1]->TimedState == 4; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(npc[2]->TimedState, 2);
  EXPECT_EQ(npc[3]->TimedState, 2);
  const uint32_t hidden = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return npc[1]->TimedState == 1; }, 200));
  EXPECT_GE(clock_.TickCount() - hidden, 1900u) << "back after its two seconds";
}

// A film on the first scene's own map (its ground "Map" and the scene's
// number), stopped early by the server's word (20/48, the main form's film
// stop) or played to its end: the film is freed, the game's map is centred
// on the player again and the game goes on.
TEST_F(ProgramEvents, AFilmOnTheScenesMapEndsOnTheServersWordOrItsOwn) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  const TPoint centred = form_->World().ViewOrigin();
  for (const bool serversWord : {true, false}) {
    SCOPED_TRACE(serversWord ? "the server's word" : "its own end");
    form_->Ctrl().SceneState = 1;
    ASSERT_TRUE(events->PlayFilm("sty\\" + std::to_string(mkdata::kMapFilm) + ".sty"));
    ASSERT_NE(events->Movie, nullptr);
    ASSERT_NE(events->Movie->Map, nullptr);
    EXPECT_EQ(events->Movie->Map->Width, form_->World().Map()->Width);
    form_->World().SetViewOrigin(0, 0);
    ASSERT_TRUE(RunUntil([&] { return events->Movie->CurrentStep == 2; }, 400));
    Frames(5);
    if (serversWord) {
      EXPECT_EQ(FrameAgainstGolden("demo_film_map"), "");
      EXPECT_TRUE(form_->EndCutScene());
      EXPECT_EQ(events->Movie, nullptr);
    } else {
      ASSERT_TRUE(RunUntil([&] { return events->Movie == nullptr; }, 400));
    }
    EXPECT_FALSE(events->MovieGlobals.GroundIsMap) << "the map's redraw was taken";
    EXPECT_EQ(form_->World().ViewOrigin(), centred);
    EXPECT_EQ(form_->Ctrl().SceneState, 0);
    Frames(3);
    EXPECT_FALSE(form_->EndCutScene()) << "no film runs";
  }
}

// The lit door, a door of the sample exits table too: its event takes the
// role into the second scene (another region with a place title of its own),
// the title shows once the server reports the scene ready, and the arrival's
// experience floats up as a notice over the player.
TEST_F(ProgramEvents, TheLitDoorLeadsIntoTheSecondSceneWhoseTitleShows) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = Me();
  media::TEffectLight* title = media::EffectObjects().SceneTitle;
  ASSERT_NE(title, nullptr);
  const world::TMap& map = *form_->World().Map();
  form_->InputDevice().SetMousePos(mkdata::kLitDoorAt.X - map.ViewX, mkdata::kLitDoorAt.Y - map.ViewY);
  actors::WalkCommand(persons.LocalPlayer());
  ASSERT_TRUE(RunUntil([&] { return Triggers(8, 1) == 1; }, 400)) << server_->TranscriptHex();
  // The scene is not ready from the change's start to the server's entry
  // (5/4): the pointer keeps its shape and no label is drawn meanwhile.
  seams::MainForm& shell = base::Service<seams::MainForm>();
  ASSERT_TRUE(RunUntil([&] { return !shell.SceneReady(); }, 400)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo == mkdata::kSecondSceneId && persons.ShowActors == 1; }, 400))
      << server_->TranscriptHex();
  EXPECT_TRUE(shell.SceneReady());
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), mkdata::kLitDoorArrival);
  EXPECT_EQ(me.LastScene, mkdata::kFirstSceneId);
  ASSERT_TRUE(RunUntil([this] { return NoticeShown("經驗值上升 120點"); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(me.FloatWord, "ExpUP");
  // The view stops at the map's west edge, so the role stands left of the
  // screen's middle, and the title shows in the middle.
  EXPECT_LT(me.ScreenX, 400);
  EXPECT_EQ(title->PicName, "T" + std::to_string(mkdata::kSecondScenePlaceTitle));
  EXPECT_EQ(title->X, 400);
  EXPECT_EQ(title->Y, 300);
  EXPECT_EQ(Triggers(8, 1), 1u) << "the door's event fired once";
  // The second scene's NPC shows the ore on the ground, drawn in the scene.
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  ASSERT_NE(objects->NpcItem(1), nullptr);
  EXPECT_EQ((TPoint{objects->NpcItem(1)->GroundX, objects->NpcItem(1)->GroundY}),
            (TPoint{mkdata::kOreNpcAt.X + map.OffsetX, mkdata::kOreNpcAt.Y + map.OffsetY}));

  // The title has brightened over the second scene's meadow, the notice
  // above it; the ore lies east of the role under its NPC's name.
  Frames(24);
  EXPECT_EQ(FrameAgainstGolden("demo_lit_door_arrival"), "");
}

}  // namespace
