// The world small map in the running program over the loopback demo: the
// scene's grid pictures built into it a few tiles a frame, its cache file
// written at the logout, and a map loaded again shown whole at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/player_menu.h"
#include "demo/demo_talk.h"
#include "events/event_entry.h"
#include "events/event_manage.h"
#include "events/stars/role_intro.h"
#include "gamedb/table_files/table_format.h"
#include "hud/rankings/top100_form.h"
#include "media/pictures/database/picture_database.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/dice_windows.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_world.h"
#include "navigation/map_frame.h"
#include "navigation/map_marks.h"
#include "navigation/navigation_seams.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "program_fixture.h"
#include "shell/connection/exit_window.h"
#include "testkit/bmp_writer.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"
#include "world/doors.h"
#include "world/world_objects.h"

namespace {

class ProgramSmallMap : public app_tests::ProgramFixture {
 protected:
  // The demo world entered and its small map built whole.
  navigation::Tqo_MapFrame& BuiltFrame() {
    EnterDemoWorld(testkit::DemoServerScript());
    navigation::TNavigation* owner = navigation::Navigation();
    EXPECT_NE(owner, nullptr);
    EXPECT_TRUE(RunUntil([&] { return owner->WorldSmallMap.AllComplete(); }, 2000));
    Frames(2);
    return *owner->WorldFrame();
  }
  // The screen point of the map that lies (dx, dy) small-map pixels from the
  // player's mark.
  TPoint FromMark(const navigation::Tqo_MapFrame& frame, int32_t dx, int32_t dy) {
    const navigation::TQo_SmallMap& small = navigation::Navigation()->WorldSmallMap;
    const TPoint at = frame.GetScreenPos();
    return {Me().MapX / small.Scale + at.X - frame.ViewX + small.OffX - 2 + dx,
            Me().MapY / small.Scale + at.Y - frame.ViewY + small.OffY + dy};
  }
};

TEST_F(ProgramSmallMap, TheSceneBuildsItsSmallMapAndTheLogoutKeepsIt) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation* owner = navigation::Navigation();
  ASSERT_NE(owner, nullptr);
  navigation::TQo_SmallMap& small = owner->WorldSmallMap;
  EXPECT_TRUE(owner->WorldFrameVisible()) << "the debug panel's small-map box is ticked";
  EXPECT_EQ(small.MapNumber, mkdata::kFirstSceneId);
  ASSERT_FALSE(small.Regions.empty());
  // The scene's tile layer makes it a village map: its small map is the
  // ground objects and the cells, never its blocks.
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 2000));
  for (const navigation::TMapInfo& region : small.Regions) {
    EXPECT_EQ(region.Complete, 0) << region.Name;
    EXPECT_TRUE(std::none_of(region.Done.begin(), region.Done.end(), [](uint8_t d) { return d != 0; })) << region.Name;
  }
  // The frame docked at the right edge, then pulled 3 pixels in by its paint.
  navigation::Tqo_MapFrame* frame = owner->WorldFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(std::pair(frame->W, frame->H), std::pair(frame->ViewW, frame->ViewH));
  EXPECT_EQ(frame->X + frame->W, 797);
  EXPECT_EQ(WindowAgainstGolden("world_map_frame_program", *frame), "");

  // Without its tile layer the same map builds its blocks over frames.
  world::TMap* map = world::CurrentWorld()->Map();
  ASSERT_NE(map, nullptr);
  map->TileMode = 0;
  owner->LoadWorldMap();
  EXPECT_FALSE(small.AllComplete()) << "built over frames, not at once";
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 2000));
  EXPECT_TRUE(std::any_of(small.WorldBuf.begin(), small.WorldBuf.end(), [](uint16_t p) { return p != 0; }));
  const std::vector<uint16_t> built = small.WorldBuf;

  // A load of the same map reads the cache the reset wrote: whole at once;
  // its objects are laid over it again in the next step.
  owner->LoadWorldMap();
  EXPECT_TRUE(small.AllComplete());
  ASSERT_TRUE(RunUntil([&] { return small.VillageDrawn == 1; }, 100));
  EXPECT_EQ(small.WorldBuf, built);

  const std::vector<uint8_t> cache = small.SaveWorldCache();
  base::Service<shell::TExitWindowHost>().ResetSession();
  EXPECT_TRUE(small.WorldBuf.empty());
  const std::optional<std::vector<uint8_t>> file =
      files_.ReadAll(navigation::TQo_SmallMap::WorldCacheName(mkdata::kFirstSceneId));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, cache);
}

// On a wide home's floors (house modes 5 and 6) the cache is named by the
// map's first block, which every such home shares, not by the scene; the
// other modes keep the scene's number.
TEST_F(ProgramSmallMap, AWideHomeNamesItsCacheByTheMapsFirstBlock) {
  BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  const navigation::TQo_SmallMap& small = navigation::Navigation()->WorldSmallMap;
  ASSERT_FALSE(small.Regions.empty());
  const std::string byBlock =
      navigation::TQo_SmallMap::WorldCacheName(static_cast<uint32_t>(std::stoul(small.Regions.front().Name)));
  const std::string byScene = navigation::TQo_SmallMap::WorldCacheName(mkdata::kFirstSceneId);
  ASSERT_NE(byBlock, byScene);
  // A load of the map (as a home's picture swap makes) stores what was built.
  Me().RoomByte = 5;
  navigation::Navigation()->LoadWorldMap();
  EXPECT_TRUE(files_.Exists(byBlock));
  EXPECT_FALSE(files_.Exists(byScene));
  Me().RoomByte = 1;
  navigation::Navigation()->LoadWorldMap();
  EXPECT_TRUE(files_.Exists(byScene));
}

// The player's figure stands on his point of the small map: most of the
// 9 x 10 box above the point differs from the small map's own pixels.
TEST_F(ProgramSmallMap, ThePlayersFigureStandsOnTheSmallMap) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  const navigation::TQo_SmallMap& small = navigation::Navigation()->WorldSmallMap;
  const TPoint at = frame.GetScreenPos();
  const navigation::TMarkView view{at.X,           at.Y,        frame.W,    frame.ViewX, frame.ViewY,
                                   frame.ViewW,    frame.ViewH, small.BufW, small.BufH,  small.ContentW,
                                   small.ContentH, small.OffX,  small.OffY};
  const int32_t px = Me().MapX / small.Scale, py = Me().MapY / small.Scale;
  ASSERT_TRUE(navigation::PlayerFigurePoint(view, px, py).has_value()) << "the view follows the player";
  // The point on the screen: the map is drawn 3 pixels below the frame's top.
  const int32_t pointX = at.X + px - frame.ViewX + small.OffX, pointY = at.Y + 3 + py - frame.ViewY + small.OffY;
  const std::vector<uint16_t> drawn = Drawn(frame);
  int32_t covered = 0;
  for (int32_t y = pointY - 10; y < pointY; ++y) {
    for (int32_t x = pointX - 4; x < pointX + 5; ++x) {
      const int32_t bx = frame.ViewX + x - at.X, by = frame.ViewY + y - at.Y - 3;
      ASSERT_TRUE(bx >= 0 && bx < small.BufW && by >= 0 && by < small.BufH);
      const uint16_t map = small.WorldBuf[static_cast<size_t>(by * small.BufW + bx)];
      covered += drawn[static_cast<size_t>((y - at.Y) * frame.W + (x - at.X))] != map;
    }
  }
  EXPECT_GE(covered, 40) << "the figure covers most of its box";
}

// The lit door of the first scene, a door event, shows its sign at its
// point, and on this village map its light's place in the door list gets a
// door icon: each goes from the frame when its cause goes.
TEST_F(ProgramSmallMap, TheDoorEventsSignAndTheVillageDoorIconStandOnTheSmallMap) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  const navigation::TQo_SmallMap& small = navigation::Navigation()->WorldSmallMap;
  const TPoint at = frame.GetScreenPos();
  const navigation::TMarkView view{at.X,           at.Y,        frame.W,    frame.ViewX, frame.ViewY,
                                   frame.ViewW,    frame.ViewH, small.BufW, small.BufH,  small.ContentW,
                                   small.ContentH, small.OffX,  small.OffY};
  const std::optional<events::TEventSign> event = events::EventSignOf(1);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->Sign, mkdata::kEventDoorSign);
  EXPECT_EQ(event->Kind, 1) << "the large door light";
  const world::TNB_DoorLight* light = world::CurrentWorld()->Doors()->Light(1);
  ASSERT_NE(light, nullptr);
  constexpr int32_t kIcon = 9, kHalf = kIcon / 2;  // the sample signs are 9 x 9
  const TPoint sign =
      navigation::MarkScreenPoint(view, event->At.X / small.Scale - kHalf, event->At.Y / small.Scale - kHalf);
  const TPoint door = navigation::MarkScreenPoint(view, light->X / small.Scale + small.OffX - kHalf,
                                                  light->Y / small.Scale + small.OffY - kHalf);
  ASSERT_TRUE(navigation::MarkNearView(view, sign.X - at.X + frame.ViewX, sign.Y - at.Y + frame.ViewY, kIcon, kIcon));
  // The pixels of the icon's box that differ between two drawings.
  const auto changed = [&](TPoint icon, const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int32_t n = 0;
    for (int32_t y = icon.Y; y < icon.Y + kIcon; ++y)
      for (int32_t x = icon.X; x < icon.X + kIcon; ++x) {
        const size_t i = static_cast<size_t>((y - at.Y) * frame.W + (x - at.X));
        n += a[i] != b[i];
      }
    return n;
  };
  const std::vector<uint16_t> marked = Drawn(frame);

  events::TDoor& record = *events::EventManage()->Tables.Doors[1];
  record.Extra = 0;
  const std::vector<uint16_t> unsigned_ = Drawn(frame);
  record.Extra = mkdata::kEventDoorSign;
  EXPECT_GT(changed(sign, marked, unsigned_), 0) << "the sign shows beside the door icon drawn over it";
  EXPECT_EQ(changed(door, marked, unsigned_), 0);

  world::TMap& map = *world::CurrentWorld()->Map();
  map.TileMode = 0;
  const std::vector<uint16_t> noVillage = Drawn(frame);
  map.TileMode = 1;
  EXPECT_GE(changed(door, marked, noVillage), 30) << "the village door icon, only on a village map";
  record.LightKind = 0;
  EXPECT_GE(changed(door, marked, Drawn(frame)), 30) << "only a door event of light kind 1 or 2 marks its door";
  record.LightKind = 1;
}

// The world frame follows the frame's mini-map rules: on a tile map it comes
// back when hidden, unless a page covers the world, the photo book is open or
// the map has no tile layer; in a scene of the world mini-map's class a
// covering page hides it.
TEST_F(ProgramSmallMap, TheFrameHidesAndShowsTheWorldFrameByItsMiniMapRules) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  navigation::TNavigation* owner = navigation::Navigation();
  navigation::Tqo_MapFrame& frame = *owner->WorldFrame();
  ASSERT_TRUE(frame.Visible);
  world::TMap& map = *world::CurrentWorld()->Map();
  ASSERT_EQ(map.TileMode, 1);
  events::TVX_SHowHumInfoForm* intro = events::HumInfoForm();
  events::TEventManage* events = events::EventManage();
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  ASSERT_TRUE(intro && events && games && minigames::DiceTable());
  struct Case {
    const char* what;
    std::function<void(bool)> set;
    bool shownOnTileMap;  // the frame comes back while this holds
    bool hidesInClass;    // and hides in a scene of the world mini-map's class
  };
  const Case cases[] = {
      {"nothing covers the world", [](bool) {}, true, false},
      {"the map has no tile layer", [&](bool on) { map.TileMode = on ? 0 : 1; }, false, false},
      {"the photo book is open", [&](bool on) { Me().PhotoBookOpen = on; }, false, false},
      {"a book is being read", [&](bool on) { Me().SeatedOrReading = on; }, false, false},
      {"the character's page is shown", [&](bool on) { on ? intro->Show() : intro->Hide(); }, false, true},
      {"a mini-game runs", [&](bool on) { games->Manager.GameId = on ? 1 : 0; }, false, true},
      {"a betting table holds the screen", [&](bool on) { minigames::DiceTable()->Visible = on; }, false, true},
      {"the stars are up", [&](bool on) { events->Stars.ViewMode = on ? 4 : 0; }, false, true},
  };
  auto& scenes = const_cast<gamedb::TTableFile&>(form_->Tables().SceneData.Rows());
  uint8_t& sceneClass =
      scenes.MutableRecord(form_->Tables().SceneData.IndexOf(Me().SceneNo))[gamedb::SceneOffset::Class];
  const uint8_t ownClass = sceneClass;
  ASSERT_NE(ownClass, 1);
  for (const Case& c : cases) {
    frame.Hide();
    c.set(true);
    Frames(1);
    EXPECT_EQ(frame.Visible != 0, c.shownOnTileMap) << c.what;
    c.set(false);
    Frames(1);
    EXPECT_TRUE(frame.Visible) << c.what << ": back once it ends";

    sceneClass = 1;
    c.set(true);
    Frames(1);
    EXPECT_EQ(frame.Visible == 0, c.hidesInClass) << c.what << " in a scene of the world mini-map's class";
    c.set(false);
    sceneClass = ownClass;
    Frames(1);
    EXPECT_TRUE(frame.Visible) << c.what;
  }
}

// The border's tiled sides are copied from the pictures kept of them: a new
// size or place shows in the very next frame as the sides drawn tile by tile.
TEST_F(ProgramSmallMap, TheKeptBorderFollowsTheFramesSizeAndPlaceInTheNextFrame) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  const auto screen = [&](bool keeps) {
    frame.KeepsBorder = keeps;
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    frame.FramePass(form_->InputDevice());
    frame.KeepsBorder = true;
    return std::vector<uint16_t>(back.Span().begin(), back.Span().end());
  };
  const int32_t w = frame.W, h = frame.H;
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"as it stands", [] {}},
      {"docked smaller", [&] { frame.Dock(w - 42, h - 31); }},
      {"moved", [&] { frame.SetPos(frame.X - 37, frame.Y + 11); }},
      {"docked at its size again", [&] { frame.Dock(w, h); }},
      {"the left side a pixel in", [&] { frame.BattleMapLoaded = true; }},
  };
  for (const Case& c : cases) {
    c.change();
    const std::vector<uint16_t> kept = screen(true);
    EXPECT_TRUE(kept == screen(false)) << c.what;
  }
  frame.BattleMapLoaded = false;
}

TEST_F(ProgramSmallMap, AClickWalksThereAndEachConditionRefusesIt) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation* owner = navigation::Navigation();
  navigation::Tqo_MapFrame& frame = *owner->WorldFrame();
  ASSERT_TRUE(frame.Visible);
  navigation::TQo_SmallMap& small = owner->WorldSmallMap;
  // While a map that is no village still builds, a click does nothing; a
  // village map (the demo's first scene is one) takes it at once. Loaded
  // without its tile layer, the scene's map builds its blocks.
  world::TMap* map = world::CurrentWorld()->Map();
  ASSERT_NE(map, nullptr);
  const uint8_t tiles = map->TileMode;
  map->TileMode = 0;
  owner->LoadWorldMap();
  map->TileMode = tiles;
  ASSERT_FALSE(small.AllComplete());
  const TPoint early = FromMark(frame, 3, 2);
  map->TileMode = 0;
  ClickAt(early.X, early.Y);
  map->TileMode = tiles;
  EXPECT_FALSE(Me().AutoWalk);
  EXPECT_EQ(frame.WalkTargetX, 0);
  map->TileMode = 1;
  ClickAt(early.X, early.Y);
  map->TileMode = tiles;
  EXPECT_NE(frame.WalkTargetX, 0) << "a village map walks at once";
  Me().StopWalking();
  frame.WalkTargetX = frame.WalkTargetY = 0;
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 2000));
  Frames(2);

  const TPoint click = FromMark(frame, 3, 2);
  const TPoint start{Me().MapX, Me().MapY};
  struct Refusal {
    const char* why;
    std::function<void(bool)> set;
  };
  net::ControlFields& control = form_->Ctrl();
  actors::THumManage& people = *actors::HumManage();
  const std::vector<Refusal> refusals = {
      {"not logged in", [&](bool on) { control.RoleEntered = on ? 0 : 1; }},
      {"a following team member", [&](bool on) { Me().TeamState = on ? 2 : 0; }},
      {"in a fight", [&](bool on) { Me().FightState = on ? 1 : 0; }},
      {"a player menu entry runs", [&](bool on) { community::PlayerMenu()->Acting = on ? 1 : 0; }},
      {"the scene not ready", [&](bool on) { people.ShowActors = on ? 0 : 1; }},
      {"moves locked", [&](bool on) { Me().MoveLock = on; }},
      {"walking locked", [&](bool on) { Me().WalkLocked = on ? 1 : 0; }},
      {"item use locked", [&](bool on) { Me().ItemUseLocked = on; }},
  };
  for (const Refusal& r : refusals) {
    Me().StopWalking();
    r.set(true);
    ClickAt(click.X, click.Y);
    r.set(false);
    EXPECT_FALSE(Me().AutoWalk) << r.why;
    EXPECT_EQ(frame.WalkTargetX, 0) << r.why;
  }

  // A pixel of movement between press and release makes it a window drag
  // (one pixel from the edge the window snaps back); a longer one moves it.
  const int32_t x = frame.X;
  Drag(click, {click.X - 1, click.Y});
  EXPECT_EQ(frame.X, x);
  EXPECT_FALSE(Me().AutoWalk);
  EXPECT_EQ(frame.WalkTargetX, 0);
  Drag(click, {click.X - 20, click.Y});
  EXPECT_EQ(frame.X, x - 20);
  EXPECT_FALSE(Me().AutoWalk);

  const TPoint again = FromMark(frame, 3, 2);
  ClickAt(again.X, again.Y);
  EXPECT_EQ(std::pair(frame.WalkTargetX, frame.WalkTargetY), std::pair(start.X + 3 * 16, start.Y + 2 * 16));
  EXPECT_TRUE(Me().AutoWalk || Me().MapX != start.X) << "the player walks to the clicked point";
  EXPECT_EQ(navigation::Navigation()->MapFrameWalkTarget(), (TPoint{frame.WalkTargetX, frame.WalkTargetY}));

  // The GPS point the server keeps (74/1) reaches the player.
  ASSERT_TRUE(RunUntil([&] { return Me().GpsMark.Scene != 0; }, 12000));
  EXPECT_EQ((std::tuple{Me().GpsMark.Scene, Me().GpsMark.X, Me().GpsMark.Y}),
            (std::tuple{uint16_t{mkdata::kFirstSceneId}, testkit::kDemoGpsX, testkit::kDemoGpsY}));
}

// A block with a ready-made small picture: the map shows the picture over
// its content at once, an enlarged frame builds it again at the picture's own
// size, and no cache file is written for it.
TEST_F(ProgramSmallMap, AReadyMadePictureIsShownWholeAndKeepsNoCacheFile) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation& owner = *navigation::Navigation();
  navigation::TQo_SmallMap& small = owner.WorldSmallMap;
  ASSERT_FALSE(small.Regions.empty());
  const testkit::BmpColor red{200, 40, 40};
  const testkit::BmpImage picture{400, 300, std::vector<testkit::BmpColor>(400 * 300, red)};
  media::TQo_CachePicDB& db = *widgets::PictureDatabase();
  // Every block has one, as on the maps that come with them.
  for (const navigation::TMapInfo& region : small.Regions)
    ASSERT_TRUE(db.AddFromStream(testkit::WriteBmp(picture), region.Name + "_Mini_Form", "", 0, 1));
  const std::string cache = navigation::TQo_SmallMap::WorldCacheName(mkdata::kFirstSceneId);
  // A village map draws none of its blocks: the scene's map is taken
  // without its tile layer.
  world::CurrentWorld()->Map()->TileMode = 0;
  owner.LoadWorldMap();
  ASSERT_TRUE(files_.Delete(cache)) << "the grid map's cache, stored at the reload";
  EXPECT_EQ(small.UsesMiniPics, 1);
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 20));
  const auto pixel = [&](int32_t x, int32_t y) { return small.WorldBuf[static_cast<size_t>(y * small.BufW + x)]; };
  EXPECT_EQ(pixel(small.OffX, small.OffY), testkit::Pack565(red));
  EXPECT_EQ(pixel(small.OffX + small.ContentW - 1, small.OffY + small.ContentH - 1), testkit::Pack565(red));

  // Enlarged (a map this small shows no enlarge button; the frame is asked
  // directly): the map's width over the picture's, 1600 / 400.
  frame.ToggleEnlarge();
  EXPECT_EQ(small.Scale, mkdata::kSampleMapWidth / 400);
  EXPECT_EQ(small.ContentW, mkdata::kSampleMapWidth / small.Scale);
  EXPECT_EQ(std::pair(frame.W, frame.H), std::pair(std::min(small.BufW, 480), std::min(small.BufH, 408)));
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 20));
  EXPECT_EQ(pixel(small.OffX + small.ContentW - 1, small.OffY + small.ContentH - 1), testkit::Pack565(red));
  frame.ToggleEnlarge();
  EXPECT_EQ(small.Scale, 16);

  base::Service<shell::TExitWindowHost>().ResetSession();
  EXPECT_FALSE(files_.Exists(cache)) << "a ready-made picture writes no cache";
}

// The guide button: a team member is refused, otherwise the question, whose
// OK stops the walk and asks for the main story (88/1); the demo answers with
// the guard, whose talk the role then starts (20/1 with his slot) and whose
// greeting opens.
TEST_F(ProgramSmallMap, TheGuideButtonAsksAndSendsTheMainStoryRequest) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  // The dialogue box asks, not the question box.
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().TalkBox();
  ASSERT_NE(ask, nullptr);
  const std::string guide{char(net::MsgActivity), 1};
  Me().TeamState = 2;
  Click(*frame.FunctionButtons[0]);
  EXPECT_TRUE(NoticeShown("隊員無法使用"));
  Frames(2);
  EXPECT_FALSE(ask->Visible);
  Me().TeamState = 0;
  Click(*frame.FunctionButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible; }, 50));
  EXPECT_FALSE(Sent(guide)) << "only after the answer";
  ask->OkClick();
  EXPECT_TRUE(RunUntil([&] { return Sent(guide); }, 50)) << server_->TranscriptHex();
  const std::string talk{char(net::MsgEvent), 1, static_cast<char>(testkit::kDemoGuardSlot), 0};
  ASSERT_TRUE(RunUntil([&] { return Sent(talk); }, 600)) << server_->TranscriptHex();
  widgets::TQo_TalkMsgFormPlus* greeting = form_->Windows().CutSceneBox();
  EXPECT_TRUE(RunUntil([&] { return greeting->Visible && !greeting->Lines.empty(); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(greeting->Lines.empty() ? std::string() : greeting->Lines[0],
            base::Big5Text("旅人你好，晨霧鎮最近不太平靜。"));
}

TEST_F(ProgramSmallMap, MinimiseShrinksToTheButtonBoxAndTheRankingsButtonOpensTheRankings) {
  navigation::Tqo_MapFrame& frame = BuiltFrame();
  ASSERT_FALSE(HasFatalFailure());
  const TRect before{frame.X, frame.Y, frame.W, frame.H};
  const TPoint button{frame.MinimiseButton->X, frame.MinimiseButton->W};
  frame.ToggleMinimise();
  EXPECT_EQ(std::pair(frame.W, frame.H), std::pair(31, 33));
  // Centred under the old button, then kept inside the screen's right edge.
  EXPECT_EQ(frame.X, std::min(before.Left + button.X - (31 - button.Y) / 2, 800 - 31));
  EXPECT_EQ(frame.Y, before.Top - 26);
  for (widgets::TQo_FixedButton* b : frame.FunctionButtons) EXPECT_FALSE(b->Visible);
  // A scene change loads and shows the small map again: the frame stays
  // minimised where it stands.
  const TRect shrunk{frame.X, frame.Y, frame.W, frame.H};
  navigation::ShowSmallMap();
  EXPECT_TRUE(frame.Visible);
  EXPECT_EQ((TRect{frame.X, frame.Y, frame.W, frame.H}), shrunk);
  for (widgets::TQo_FixedButton* b : frame.FunctionButtons) EXPECT_FALSE(b->Visible);
  const int32_t small = frame.X;
  frame.ToggleMinimise();
  EXPECT_EQ(std::pair(frame.W, frame.H), std::pair(before.Right, before.Bottom));
  EXPECT_EQ(frame.X, small - before.Right + 25);
  EXPECT_EQ(frame.Y, before.Top);
  for (widgets::TQo_FixedButton* b : frame.FunctionButtons) EXPECT_TRUE(b->Visible);

  // Shown during a fight, the frame stays hidden.
  frame.Hide();
  Me().FightState = 1;
  frame.Show();
  EXPECT_FALSE(frame.Visible);
  Me().FightState = 0;
  frame.Show();
  EXPECT_TRUE(frame.Visible);

  ASSERT_NE(hud::Top100Form(), nullptr);
  EXPECT_FALSE(hud::Top100Form()->Visible);
  Click(*frame.FunctionButtons[1]);
  EXPECT_TRUE(hud::Top100Form()->Visible);
}

}  // namespace
