// The demo fight in the running program over the loopback server, as a
// newcomer plays it: its start and fighters, the command bar, the rounds the
// server plays, the conditions and the result panel, and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "allocation_count.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "chat/input_bar.h"
#include "chat/talk_msg_form.h"
#include "crafting/tools/plier_form.h"
#include "crafting/tools/repair_form.h"
#include "demo/demo_counter.h"
#include "demo/demo_fight.h"
#include "demo/demo_item_tools.h"
#include "demo/demo_walk.h"
#include "fight/field/fight_field.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/presentation_set.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/judge_panels.h"
#include "hud/info_boxes/status_info_form.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "hud/system/method_btn_form.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "items/windows/obtained_items_form.h"
#include "media/effects/light.h"
#include "media/raster/raster_trace.h"
#include "mkdata/sample_item_tools.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_show.h"
#include "mkdata/sample_tables.h"
#include "navigation/gps_forms.h"
#include "navigation/navigation_seams.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "program_fixture.h"
#include "seams/navigation.h"
#include "seams/widgets.h"
#include "testkit/fight_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/server_hand.h"
#include "testkit/test_roots.h"
#include "tools/dev/battle_panels.h"
#include "widgets/lists/img_list_item.h"
#include "world/grid_geometry.h"
#include "world/ground_object.h"

namespace {

using app_tests::AllocationCount;
using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramDemoFight : public app_tests::ProgramFixture {
 protected:
  // The demo's answered fight 1, shortly after the world, until its field stands.
  void EnterTheAnsweredFight() {
    testkit::DemoOptions options;
    options.FightAfterMs = 200;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  }
  // The demo login with the answers to the world's requests, then fight 1,
  // in which the role is moved to `cell` before the first turn.
  static LoopbackScript FightWithTheRoleAt(TPoint cell) {
    LoopbackScript script = testkit::DemoLoginScript();
    testkit::AnswerItemRequests(script, testkit::NewDemoRoleMemory());
    const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
    testkit::AnswerRideRequests(script, ownId);
    testkit::AnswerEquipRequest(script);
    const net::FightStart start = testkit::DemoFightStart(ownId);
    const net::FighterRecord own = start.Fighters[0];
    net::FightEvent moved;
    moved.Sub = 7;
    moved.Cell = {own.Column, own.Row};
    moved.Cells = {{static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y)}};
    script.Wait(200).Send(start.Encode());
    for (std::string& body : testkit::DemoConditionBodies()) script.Send(std::move(body));
    script.Send(moved.Encode()).Send(testkit::DemoFightTurnBody());
    script.Send(net::FightCount{testkit::kDemoRoundOneCount}.Encode());
    return script;
  }
  // Where the field shows the cell on the screen.
  static TPoint OnScreen(const fight::TFightField& field, TPoint cell) {
    const TPoint grid = field.CellScreenPoint(cell.X, cell.Y);
    return field.ScreenOf(grid.X, grid.Y);
  }
  void PointAt(const fight::TFightField& field, TPoint cell) {
    platform::InputEvent move;
    move.Kind = platform::InputKind::MouseMove;
    const TPoint screen = OnScreen(field, cell);
    move.X = screen.X, move.Y = screen.Y;
    backend_.Headless().PushInput(move);
  }
  void ClickCell(const fight::TFightField& field, TPoint cell) {
    const TPoint screen = OnScreen(field, cell);
    ClickAt(screen.X, screen.Y);
  }
  // The demo fight entered and its banner gone, the role's first turn come:
  // its field, or nullptr with the failure noted.
  fight::TFightField* AtTheRolesFirstTurn() {
    EnterDemoFight();
    if (HasFatalFailure()) return nullptr;
    fight::TFightField* field = fight::FightManage()->Field();
    if (!field || !RunUntil([&] { return field->CurrentSlot == 1 && !field->BannerOn; }, 400)) {
      ADD_FAILURE() << "the role's first turn never came\n" << server_->TranscriptHex();
      return nullptr;
    }
    return field;
  }
};

// The demo fight as a newcomer sees it: a moment after the world's messages
// the screen fades into the battle ground, the role, its partner and the two
// monsters stand on their cells, the camera on the role, the round counter at
// the top; the arrow keys scroll the view.
TEST_F(ProgramDemoFight, TheDemoFightStartsAndShowsItsFourFighters) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  std::vector<int32_t> ids;
  for (int32_t slot = 1; slot <= 100; ++slot)
    if (field.Fighter(slot)->Used) ids.push_back(field.Fighter(slot)->Id);
  const int32_t own = testkit::DemoAccount().AccountNo;
  EXPECT_EQ(ids,
            (std::vector<int32_t>{own, mkdata::kDemoPartnerId, mkdata::kDemoMonsterId, mkdata::kDemoBigMonsterId}));
  // The portrait and the fighters' tips give the role and its partner the
  // levels the world shows them with.
  const auto* me = dynamic_cast<const player::TPlayer*>(fights->LocalPlayer());
  ASSERT_TRUE(me && me->Followers[1]);
  EXPECT_EQ(field.Fighter(field.FindHumanSlot(own))->Level, me->Level);
  EXPECT_EQ(field.Fighter(field.FindFighterSlot(mkdata::kDemoPartnerId, 4))->Level, me->Followers[1]->Level);
  EXPECT_EQ(field.Fighter(4)->BodySize, 3);
  EXPECT_EQ(field.View.LastCenteredSlot, 1);
  // The scene's ground objects: the flower bed lies flat under everything,
  // the lamp and the tree stand among the fighters.
  ASSERT_EQ(field.Scenery.ChipCount, 3);
  std::vector<std::pair<std::string, bool>> objects;
  for (int32_t p = 1; p <= 3; ++p) {
    const world::TGroundObj* object = field.GroundObject(p);
    ASSERT_NE(object, nullptr) << p;
    objects.push_back({object->PictureName, object->Layer == 3});
  }
  EXPECT_EQ(objects, (std::vector<std::pair<std::string, bool>>{
                         {std::to_string(testkit::kFlowerBedObject), false}, {"20002", true}, {"20001", true}}));
  // The entry fade holds the messages behind the fight start until it ends.
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  Frames(2);
  // Right for eight frames: 40 pixels each, so the monsters come into view.
  const int32_t cameraX = field.View.CameraX;
  HoldKey(platform::VK_RIGHT, 8);
  Frames(1);
  EXPECT_EQ(field.View.CameraX, cameraX + 8 * 40);
  EXPECT_EQ(FrameAgainstGolden("demo_fight"), "");
  // The role's scene rains, yet in a fight the portrait's figure stands on
  // its ground shadow.
  actors::TSpriteWorld& world = actors::SpriteWorld();
  EXPECT_TRUE(world.SceneHasEffect(3, world.LocalScene()));
  EXPECT_EQ(AreaAgainstGolden("demo_fight_portrait_shadow", {40, 67, 71, 83}), "");
}

// The fight frame leaves its clear out only under a ground that covers the
// screen: no pixel the buffer held before the frame survives it, whether the
// ground covers, its grid leaves the left edge bare, or the view shakes.
TEST_F(ProgramDemoFight, NothingTheBufferHeldSurvivesAFightFrame) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  Frames(2);
  fight::KP_TBattleGround& ground = *fight::FightManage()->Ground();
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(ground.CoversScreen()) << "the demo's grid covers the screen";
  const int32_t mode = ground.DrawMode, offsetX = ground.SceneOffsetX;
  // The one-layer grid 40 pixels right of the screen's left edge.
  const int32_t bareEdge = 40 - fight::kGroundOriginX + ground.ScrollX + ground.Field()->Camera().X;
  const struct {
    const char* name;
    int32_t mode, offsetX;
    bool shakes;
  } cases[] = {
      {"the demo's ground", mode, offsetX, false},
      {"the left edge bare", fight::kGroundOneLayer, bareEdge, false},
      {"the view shaking", mode, offsetX, true},
  };
  constexpr uint16_t kHeld = 0x1234;
  platform::Surface& back = form_->Loop().BackBuffer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ground.DrawMode = c.mode;
    ground.SceneOffsetX = c.offsetX;
    field.ShakingOn = c.shakes;
    field.ShakeOffset = c.shakes ? TPoint{12, 7} : TPoint{};
    std::fill(back.Span().begin(), back.Span().end(), kHeld);
    Frames(1);
    EXPECT_EQ(std::count(back.Span().begin(), back.Span().end(), kHeld), 0);
  }
  ground.DrawMode = mode;
  ground.SceneOffsetX = offsetX;
  field.ShakingOn = 0;
  field.ShakeOffset = {};
}

// The standing battle ground is kept and copied: the copy is what a fresh
// drawing puts down, and the view moved by the camera or the scroll, or the
// ground shaking, shows in the next drawing.
TEST_F(ProgramDemoFight, TheStandingGroundIsKeptAndFollowsTheViewAndTheShake) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  fight::TFightManage& fights = *fight::FightManage();
  fight::KP_TBattleGround& ground = *fights.Ground();
  fight::TFightField& field = *fights.Field();
  struct Calls final : media::TRasterTrace {
    void Note(const media::TRasterCall&) override { ++Count; }
    int Count = 0;
  } calls;
  platform::Surface& back = form_->Loop().BackBuffer();
  const auto drawn = [&](bool keeps) {
    std::fill(back.Span().begin(), back.Span().end(), uint16_t{0x1234});
    ground.KeepsGround = keeps;
    media::RasterTrace = &calls;
    calls.Count = 0;
    fights.DrawGround();
    media::RasterTrace = nullptr;
    ground.KeepsGround = true;
    return std::vector<uint16_t>(back.Span().begin(), back.Span().end());
  };
  // The first frames decode the pictures that come into view.
  Frames(10);
  using Field = fight::TFightField;
  using Ground = fight::KP_TBattleGround;
  struct Case {
    const char* name;
    void (*change)(Ground&, Field&);
    void (*undo)(Ground&, Field&);
  };
  for (const Case& c : {
           Case{"the camera moves", [](Ground&, Field&f) { f.View.CameraX += 40; },
                [](Ground&, Field&f) { f.View.CameraX -= 40; }},
           Case{"the view scrolls", [](Ground&g, Field&) { g.SetScroll(g.ScrollX - 40, g.ScrollY - 20); },
                [](Ground&g, Field&) { g.SetScroll(g.ScrollX + 40, g.ScrollY + 20); }},
           Case{"the ground shakes",
                [](Ground&, Field&f) {
                  f.ShakingOn = 1, f.ShakeOffset = {12, 7};
                },
                [](Ground&, Field&f) { f.ShakingOn = 0, f.ShakeOffset = {}; }},
       }) {
    SCOPED_TRACE(c.name);
    Frames(3);
    ASSERT_TRUE(ground.CoversScreen());
    const std::vector<uint16_t> kept = drawn(true);
    EXPECT_EQ(calls.Count, 0) << "the standing ground's frames kept it";
    EXPECT_TRUE(kept == drawn(false));
    Frames(3);
    c.change(ground, field);
    const std::vector<uint16_t> next = drawn(true);
    EXPECT_GT(calls.Count, 0);
    EXPECT_TRUE(next == drawn(false));
    EXPECT_FALSE(next == kept) << "mode " << ground.DrawMode;
    c.undo(ground, field);
  }
}

// The cell chips are kept as one keyed picture while they stand: it puts
// down what the chips drawn one by one do, over whatever lies beneath, and
// the camera moving, a cell changing its kind or a chip its picture shows in
// the next drawing.
TEST_F(ProgramDemoFight, TheCellChipsAreKeptAndFollowTheCameraTheCellsAndThePictures) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_NE(field.Chips, nullptr);
  struct Calls final : media::TRasterTrace {
    void Note(const media::TRasterCall&) override { ++Count; }
    int Count = 0;
  } calls;
  platform::Surface& back = form_->Loop().BackBuffer();
  // Beneath the chips, a pattern that no chip pixel would pass as the key.
  const auto drawn = [&](bool keeps) {
    for (size_t i = 0; i < back.Span().size(); ++i) back.Span()[i] = static_cast<uint16_t>(i * 37 + 5);
    field.KeepsChips = keeps;
    media::RasterTrace = &calls;
    calls.Count = 0;
    field.DrawCellChips();
    media::RasterTrace = nullptr;
    field.KeepsChips = true;
    return std::vector<uint16_t>(back.Span().begin(), back.Span().end());
  };
  const fight::TFightHum& role = *field.Fighter(1);
  const TPoint cell{role.CellX, role.CellY};
  Frames(10);
  using Field = fight::TFightField;
  // saved: what the change put aside for its undo.
  struct Case {
    const char* name;
    void (*change)(Field&, TPoint cell, uint8_t& saved);
    void (*undo)(Field&, TPoint cell, uint8_t saved);
  };
  for (const Case& c : {
           Case{"the camera moves", [](Field&f, TPoint, uint8_t&) { f.View.CameraX += 40; },
                [](Field&f, TPoint, uint8_t) { f.View.CameraX -= 40; }},
           Case{"a cell shows the move range",
                [](Field&f, TPoint at, uint8_t&saved) {
                  saved = std::exchange(f.Grid.Cells[at.X][at.Y].Kind, uint8_t{1});
                },
                [](Field&f, TPoint at, uint8_t saved) { f.Grid.Cells[at.X][at.Y].Kind = saved; }},
           Case{"a chip takes another picture",
                [](Field&f, TPoint at, uint8_t&) {
                  std::swap(f.Chips->Pics[f.Grid.Cells[at.X][at.Y].Kind], f.Chips->Pics[1]);
                },
                [](Field&f, TPoint at, uint8_t) {
                  std::swap(f.Chips->Pics[f.Grid.Cells[at.X][at.Y].Kind], f.Chips->Pics[1]);
                }},
       }) {
    SCOPED_TRACE(c.name);
    Frames(3);
    ASSERT_NE(field.Grid.Cells[cell.X][cell.Y].Kind, 1);
    const std::vector<uint16_t> kept = drawn(true);
    EXPECT_EQ(calls.Count, 1) << "the standing chips are one picture";
    EXPECT_TRUE(kept == drawn(false));
    EXPECT_GT(calls.Count, 100);
    Frames(3);
    uint8_t saved = 0;
    c.change(field, cell, saved);
    const std::vector<uint16_t> next = drawn(true);
    EXPECT_TRUE(next == drawn(false));
    EXPECT_FALSE(next == kept);
    c.undo(field, cell, saved);
  }
}

// The role's figure in the running fight is copied from its kept picture
// while he stands, without walking his layers; an action, a recolour, a hit
// flash, a new look, the ground's shake, his stance's raise or his rise out
// of the fight shows in the next drawing exactly as his layers drawn one by
// one show it.
TEST_F(ProgramDemoFight, TheRolesKeptFigureFollowsHisActionColourFlashAndLook) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TFightHum& role = *field.Fighter(1);
  platform::Surface& back = form_->Loop().BackBuffer();
  actors::TFigureCache& cache = actors::FigureCache();
  const auto drawn = [&](bool keeps) {
    std::fill(back.Span().begin(), back.Span().end(), uint16_t{0x1234});
    cache.SetEnabled(keeps);
    role.DrawFrame();
    cache.SetEnabled(true);
    return std::vector<uint16_t>(back.Span().begin(), back.Span().end());
  };
  Frames(10);
  using Hum = fight::TFightHum;
  struct Case {
    const char* name;
    void (*change)(Hum&);
  };
  for (const Case& c : {
           Case{"he acts", [](Hum& h) { h.Acting = 1, h.ActionRow = static_cast<uint8_t>(h.ActionRow % 8 + 40); }},
           Case{"he faces another way", [](Hum& h) { h.ActionRow = h.ActionRow == 13 ? 9 : 13; }},
           Case{"his colours change", [](Hum& h) { h.FigureFlag = 1, h.SkillTint = 3; }},
           Case{"a hit flashes him", [](Hum& h) { h.DisplayByte1 = 1; }},
           Case{"his look changes", [](Hum& h) { h.SecondLookNo = h.SecondLookNo == 1 ? 2 : 1; }},
           Case{"the ground shakes",
                [](Hum&) {
                  Hum::Field()->ShakingOn = 1, Hum::Field()->ShakeOffset = {4, -3};
                }},
           Case{"his stance raises him", [](Hum& h) { h.DrawRaise += 6; }},
           Case{"he rises out of the fight",
                [](Hum& h) {
                  h.EffectMode = 7, h.Trail[1] = {h.ScreenX + 9, h.ScreenY + h.DrawRaise - 5};
                }},
       }) {
    SCOPED_TRACE(c.name);
    Frames(3);
    const uint8_t row = role.ActionRow, flash = role.DisplayByte1, acting = role.Acting;
    const uint8_t figureFlag = role.FigureFlag, tint = role.SkillTint, effect = role.EffectMode;
    const int32_t second = role.SecondLookNo, raise = role.DrawRaise;
    const actors::TLookPattern pattern = role.LookPattern;
    std::vector<uint16_t> kept = drawn(true);
    const uint64_t copied = cache.Copied(), replayed = cache.Replayed();
    kept = drawn(true);
    EXPECT_EQ(cache.Copied(), copied + 1) << "the standing role is copied";
    EXPECT_EQ(cache.Replayed(), replayed + 1) << "without walking his layers";
    EXPECT_TRUE(kept == drawn(false));
    c.change(role);
    const std::vector<uint16_t> next = drawn(true);
    EXPECT_TRUE(next == drawn(false));
    EXPECT_FALSE(next == kept);
    role.ActionRow = row, role.DisplayByte1 = flash, role.Acting = acting;
    role.SecondLookNo = second, role.LookPattern = pattern, role.FigureFlag = figureFlag, role.SkillTint = tint;
    role.EffectMode = effect, role.DrawRaise = raise, field.ShakingOn = 0;
  }
}

// A fighter whose fight-end messages have set his state to 0: the next frame
// clears the in-fight byte a watch request leaves, releases the hold and
// starts the fade, which then frees the field.
TEST_F(ProgramDemoFight, TheFrameThatSeesTheFightOverClearsTheInFightByteBeforeTheFade) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().TransitionKind == 0; }));
  fights->InFightByte = 1;
  fights->LocalPlayer()->FightState = 0;
  form_->Ctrl().RecvHold = 3;
  Frames(1);
  ASSERT_NE(fights->Field(), nullptr) << "the fade is still to run";
  EXPECT_EQ(fights->InFightByte, 0);
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_NE(form_->Transitions().TransitionKind, 0);
}

// While the round waits for the role's command (no skill chosen, no move
// armed) a monster under the pointer is lit: its figure above the cell marks
// is drawn brighter, nowhere darker.
TEST_F(ProgramDemoFight, AMonsterUnderThePointerIsLitWhileTheRoundWaitsForACommand) {
  const testkit::LogCapture log;
  EnterDemoFight(30000);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] {
    return form_->Ctrl().RecvHold == 0 && form_->Transitions().TransitionKind == 0 && field.CommandPhase != 0;
  })) << server_->TranscriptHex();
  HoldKey(platform::VK_RIGHT, 8);  // the monsters come into view
  const TPoint over{578, 170};     // the big monster's body
  const auto pointAt = [&](TPoint at) {
    platform::InputEvent move;
    move.Kind = platform::InputKind::MouseMove;
    move.X = at.X, move.Y = at.Y;
    backend_.Headless().PushInput(move);
    Frames(2);
  };
  // The rows above the pointer, clear of the chips the pointed cell shows and
  // of the hit-point bar shown over the pointed fighter at its plate height.
  const auto body = [&] {
    std::vector<uint16_t> out;
    platform::Surface& back = form_->Loop().BackBuffer();
    for (int32_t y = over.Y - 24; y < over.Y + 10; ++y)
      for (int32_t x = over.X - 40; x < over.X + 20; ++x) out.push_back(back.Pixel(x, y));
    return out;
  };
  pointAt({700, 450});
  const std::vector<uint16_t> plain = body();
  pointAt(over);
  ASSERT_NE(field.Grid.OccupantSlotAt(field.PointerCell().X, field.PointerCell().Y), 0);
  ASSERT_FALSE(field.CurrentCommandReady());
  ASSERT_FALSE(field.CurrentMoveArmed());
  const std::vector<uint16_t> lit = body();
  const auto level = [](uint16_t c) { return (c >> 11) + ((c >> 5) & 0x3F) / 2 + (c & 0x1F); };
  size_t brighter = 0, darker = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    brighter += level(lit[i]) > level(plain[i]);
    darker += level(lit[i]) < level(plain[i]);
  }
  EXPECT_GT(brighter, 300u);
  EXPECT_EQ(darker, 0u);
  // The hint a wide field shows over the first monster found its picture,
  // and the flag over what the win conditions name its own.
  EXPECT_GT(field.AttackHint.ViewBtnWidth, 0);
  EXPECT_GE(field.WinTargetPicture(), 0);
  for (const std::string& line : log.Lines())
    EXPECT_EQ(line.find("Win_Target"), std::string::npos) << "the flag the folder holds is not missing: " << line;
}

// The pointer on a fighter shows his panel: his level and HP left of him, the
// small SP bar over him at his plate height (the role's is 80 pixels, the
// monster's from his figure), and his framed portrait high above him with
// its HP and SP bars: the role's from the player portraits, the monster's
// from the set the shared NPC family picks for his portrait number.
TEST_F(ProgramDemoFight, APointerOnAFighterShowsHisPortraitAndBars) {
  EnterDemoFight(30000);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] {
    return form_->Ctrl().RecvHold == 0 && form_->Transitions().TransitionKind == 0 && field.CommandPhase != 0 &&
           !field.BannerOn;
  })) << server_->TranscriptHex();
  AwaitNoticeClosed();
  // The conditions slide in over the field and out again.
  fight::THJ_BattleJudgeCdnForm* judge = fight::JudgePanel();
  ASSERT_NE(judge, nullptr);
  ASSERT_TRUE(RunUntil([&] { return judge->Closed == 1 && judge->Visible == 0; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(base::Service<seams::Navigation>().BattleMapFrameShown());
  struct Hovered {
    const char* golden;
    int32_t slot;
    int32_t scrollsRight, scrollsUp;  // frames of the arrow keys before
    int32_t monsterPortrait;          // pixels of the monsters' framed portrait in the panel
  };
  const testkit::SpriteRgb c = mkdata::kMonsterPortraitColour;
  const uint16_t portraitColour = static_cast<uint16_t>((c.R >> 3) << 11 | (c.G >> 2) << 5 | c.B >> 3);
  for (const Hovered& h :
       {Hovered{"demo_hover_role", 1, 0, 0, 0},
        Hovered{"demo_hover_monster", 3, 8, 8, mkdata::kMonsterPortraitW * mkdata::kMonsterPortraitH}}) {
    SCOPED_TRACE(h.golden);
    if (h.scrollsRight) HoldKey(platform::VK_RIGHT, h.scrollsRight);
    if (h.scrollsUp) HoldKey(platform::VK_UP, h.scrollsUp);
    const fight::TFightHum& f = *field.Fighter(h.slot);
    PointAt(field, {f.CellX, f.CellY});
    Frames(2);
    ASSERT_EQ(field.FighterAtCell(field.PointerCell().X, field.PointerCell().Y), h.slot);
    const TPoint at = OnScreen(field, {f.CellX, f.CellY});
    const TRect panel{std::max(at.X - 140, 0), std::max(at.Y - 300, 0), std::min(at.X + 120, 800),
                      std::min(at.Y + 20, 600)};
    EXPECT_EQ(AreaAgainstGolden(h.golden, panel), "");
    const std::vector<uint16_t>& frame = backend_.Headless().Frame();
    int32_t portrait = 0;
    for (int32_t y = panel.Top; y < panel.Bottom; ++y) {
      for (int32_t x = panel.Left; x < panel.Right; ++x)
        portrait += frame[static_cast<size_t>(y * 800 + x)] == portraitColour;
    }
    EXPECT_EQ(portrait, h.monsterPortrait);
  }
}

// The fight takes the screen as the role enters it: while the fade darkens
// the map its people give way to the field, and once the fade has covered
// the screen the frame clears the flag, after which a watcher's camera stays
// where it is.
TEST_F(ProgramDemoFight, TheMapsPeopleGiveWayWhileTheFightTakesTheScreen) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(form_->Ctrl().FightScreen, 1) << "the role's entry takes the screen";
  ASSERT_FALSE(form_->Transitions().StillShown);
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_fight_entry_fade"), "");
  ASSERT_TRUE(RunUntil([&] { return form_->Transitions().StillShown; }));
  Frames(1);
  EXPECT_EQ(form_->Ctrl().FightScreen, 0);
  fight::TFightField& field = *fight::FightManage()->Field();
  const TPoint camera{field.View.CameraX, field.View.CameraY};
  Me().FightState = 4;
  EXPECT_EQ(field.CenterCameraOn(1, 4), 0);
  EXPECT_EQ((TPoint{field.View.CameraX, field.View.CameraY}), camera) << "a watcher's camera stays";
}

// The role enters the demo fight with its auto-heal pills (11/9): the chat
// bar draws the pill picture over its fight buttons with the count.
TEST_F(ProgramDemoFight, TheChatBarShowsTheHealPillsLeft) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().AutoHealCount == testkit::kDemoHealPills; })) << server_->TranscriptHex();
  const chat::TQo_InputBar* bar = chat::InputBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->Visible);
  ASSERT_TRUE(bar->FightButtons[4]->Visible);
  Frames(1);
  // The pill's red, 26 and 15 pixels into the picture at (564, 520).
  const uint16_t red = ((200 >> 3) << 11) | ((30 >> 2) << 5) | (40 >> 3);
  EXPECT_EQ(backend_.Headless().Frame()[static_cast<size_t>(535 * 800 + 590)], red);
}

// The fight command bar's portrait panel comes down from above the screen
// over half a second when the demo fight starts, and stays.
TEST_F(ProgramDemoFight, TheDemoFightsPortraitPanelSlidesIn) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TWY_BattleMainForm* bar = fight::BattleMainForm();
  ASSERT_NE(bar, nullptr) << "made at the window set-up";
  EXPECT_EQ(bar->Visible, 1);
  std::vector<int32_t> offsets;
  ASSERT_TRUE(RunUntil([&] { return bar->PanelSlide == 3; }, 400, [&] { offsets.push_back(bar->PanelOffsetY); }));
  ASSERT_GE(offsets.size(), 2u);
  EXPECT_LT(offsets.front(), 0) << "it starts above the screen";
  EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end())) << "and only comes down";
  EXPECT_EQ(bar->PanelOffsetY, 0);
  Frames(3);
  EXPECT_EQ(bar->PanelSlide, 3);
}

// Round 1 of the demo fight plays when the think time runs out, no click
// needed: the role runs up, strikes, "35" rises over monster 1 and
// the role comes back; then monster 1 swings and "Miss" rises over the role.
TEST_F(ProgramDemoFight, TheDemoFightsFirstRoundPlaysWhenTheThinkTimeRunsOut) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(monsterSlot, 0);
  fight::TFightHum& monster = *field.Fighter(monsterSlot);
  const TPoint home{own.MapX, own.MapY};
  const uint16_t hp = monster.Hp;
  bool ranUp = false;
  ASSERT_TRUE(RunUntil([&] { return monster.HitState[1] == 1; }, 4000,
                       [&] { ranUp = ranUp || own.MapX != home.X || own.MapY != home.Y; }))
      << server_->TranscriptHex();
  EXPECT_TRUE(ranUp) << "the role left its cell to strike";
  EXPECT_EQ(monster.HitHp[1], 35) << "one rising number";
  EXPECT_EQ(monster.HpStyle[1], 1);
  EXPECT_EQ(monster.Hp, hp - 35);
  // The strike's sound is the sample data's file, found in its "sound" folder.
  const std::string& strikeSound = own.Presentation(fight::kActionSet).Sound.Effects[1].Name;
  EXPECT_TRUE(strikeSound.ends_with("Sound\\SEB0042.WAV")) << strikeSound;
  Frames(4);
  EXPECT_EQ(FrameAgainstGolden("demo_round_strike"), "");
  ASSERT_TRUE(RunUntil([&] { return field.Attacks[1]->ActionCode == 0; }, 400));
  EXPECT_EQ(own.MapX, home.X) << "the role is back on its cell";
  auto missShown = [&] {
    for (size_t i = 0; i < monster.Numbers.Size(); ++i)
      if (monster.Numbers.At(i).Text == "Miss") return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(missShown, 400)) << server_->TranscriptHex();
  Frames(4);
  EXPECT_EQ(FrameAgainstGolden("demo_round_miss"), "");
  ASSERT_TRUE(RunUntil([&] { return field.RoundCounter.RoundNumber == 2; }, 400)) << "52/1 after the round";
}

// Floating notices as the program shows them.
struct NoticeTap final {
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
  bool Saw(const std::string& big5) const { return std::find(Shown.begin(), Shown.end(), big5) != Shown.end(); }
  std::vector<std::string> Shown;
};

// Round 2 when the think time runs out again: the role's triple strike plays
// its cut-in (the banner and the rush) and puts "33", "33" and "34" on arcs
// off monster 2, which falls with the kill flash
// and its sound; monster 1 takes the skill's status; then the partner's
// potion flies to the role. Frames 5, 20 and 27 of the numbers as drawn.
// After the round the end countdown runs from 81/3 until 51/1.
TEST_F(ProgramDemoFight, TheDemoFightsSecondRoundKillsMonsterTwoAndAPotionFlies) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  const uint8_t bigSlot = field.Grid.OccupantSlotAt(10, 36), smallSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(bigSlot, 0);
  fight::TFightHum& big = *field.Fighter(bigSlot);
  fight::TFightHum& small = *field.Fighter(smallSlot);
  EXPECT_EQ(big.Hp, 100);
  // The triple strike's motion carries the cut-in light: the role's rush
  // over the banner starts with the performance.
  fight::TFightHum& own = *field.Fighter(1);
  ASSERT_TRUE(RunUntil([&] { return own.ChargeOn == 1; }, 8000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return big.HitState[1] == 1; }, 8000)) << server_->TranscriptHex();
  EXPECT_EQ(big.HitHp[1], 33);
  EXPECT_EQ(big.HitHp[2], 33);
  EXPECT_EQ(big.HitHp[3], 34);
  EXPECT_EQ(big.HitState[3], 1) << "the three hits land together";
  EXPECT_EQ(big.HpArc[1].Step, 4) << "the numbers took their first step in the frame the hits landed";
  EXPECT_EQ(big.Hp, 0);
  EXPECT_EQ(big.KilledFlash, 1);
  ASSERT_TRUE(big.KillLight);
  EXPECT_EQ(big.KillLight->Prefix, big.KillFlashPicture().Name);
  EXPECT_EQ(small.Statuses[2].Skill, mkdata::kTripleStrikeSkill) << "entry 221 on monster 1";
  // The round's frames allocate nothing, but for a picture's first load.
  const bool counting = AllocationCount::Available();
  long allocations = 0;
  auto counted = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (server_) server_->Step();
      const int32_t pictures = form_->Pictures().PicCount();
      const long made = AllocationCount::During([&] { loop_.RunStepped(1); });
      if (form_->Pictures().PicCount() == pictures) allocations += made;
    }
  };
  counted(4);
  EXPECT_EQ(FrameAgainstGolden("demo_round2_numbers_5"), "");
  EXPECT_TRUE(big.KillLight->SoundName.empty()) << "the flash has played its sound";
  counted(15);
  EXPECT_EQ(FrameAgainstGolden("demo_round2_numbers_20"), "");
  counted(7);
  if (counting) {
    EXPECT_EQ(allocations, 0);
  }
  EXPECT_EQ(FrameAgainstGolden("demo_round2_numbers_27"), "");
  EXPECT_EQ(big.HitState[1], 0) << "the numbers are done";
  EXPECT_EQ(big.HitHp[3], 0);
  EXPECT_EQ(own.ChargeOn, 0) << "the cut-in has run its light";

  ASSERT_TRUE(RunUntil([&] { return !field.ItemLights.empty(); }, 400)) << server_->TranscriptHex();
  const media::TLight& potion = *field.ItemLights.front();
  EXPECT_EQ(potion.PicName, std::to_string(mkdata::kDemoPotionPicture));
  const TPoint to = field.CellScreenPoint(5, 40);
  EXPECT_EQ((TPoint{potion.TargetX, potion.TargetY}), to);
  ASSERT_TRUE(RunUntil([&] { return field.ItemLights.empty(); }, 400)) << "the potion arrives";
  // After the round the server's 81/3 starts the end countdown at 3:00; it
  // warns once a second has passed, and 51/1 ten seconds later resets it.
  NoticeTap notices;
  testkit::NoticeBoxes tap{notices};
  ASSERT_TRUE(RunUntil([&] { return field.CountdownOn != 0; }, 400)) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(field.CountdownSeconds, 180);
  ASSERT_TRUE(RunUntil([&] { return field.CountdownSeconds == 179; }, 60));
  EXPECT_TRUE(notices.Saw(base::Big5Text("注意!!! 時間已剩下3分鐘了")));
  ASSERT_TRUE(RunUntil([&] { return field.CountdownOn == 0; }, 400)) << server_->TranscriptHex();
  EXPECT_GE(field.CountdownSeconds, 170);
  EXPECT_TRUE(notices.Saw(base::Big5Text("戰鬥時間已重置")));
}

// Round 3, a second after the fight clock's reset: the role stands in the
// counter stance, so monster 1's strike on him turns into monster 1's own
// recoil (the counter motion), 20 HP off monster 1 shown once as "20"; the
// role is not hit. Three seconds later the role's poison strike hits
// monster 1, which carries the poison mist's status: the hit shows that
// status again with the strike's skill. Then round 4 opens.
TEST_F(ProgramDemoFight, TheDemoFightsCounterRoundRecoilsMonsterOneAndShowsItsPoisonAgain) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const net::FighterRecord first = testkit::DemoFightStart(0).Fighters[2];
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(first.Column, first.Row);
  ASSERT_NE(monsterSlot, 0);
  fight::TFightHum& monster = *field.Fighter(monsterSlot);
  ASSERT_TRUE(RunUntil([&] { return own.Statuses[2].Kind == mkdata::kCounterStanceKind; }, 8000))
      << server_->TranscriptHex();
  EXPECT_EQ(monster.Statuses[2].Kind, mkdata::kPoisonKind);
  EXPECT_EQ(monster.Statuses[2].Skill, mkdata::kPoisonMistSkill);
  const int32_t monsterHp = monster.Hp, ownHp = own.Hp;

  ASSERT_TRUE(RunUntil([&] { return monster.CounterPlaying != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(monster.Hp, monsterHp - testkit::kDemoCounterDamage) << "the counter's damage is the striker's own";
  EXPECT_EQ(monster.CounterFirst, 0);
  auto counted = [&] {
    int shown = 0;
    for (size_t i = 0; i < monster.Numbers.Size(); ++i)
      shown += monster.Numbers.At(i).Text == std::to_string(testkit::kDemoCounterDamage);
    return shown;
  };
  ASSERT_TRUE(RunUntil([&] { return counted() != 0; }, 10));
  Frames(15);
  EXPECT_EQ(counted(), 1) << "shown once";
  EXPECT_EQ(FrameAgainstGolden("demo_counter"), "");
  EXPECT_EQ(own.Hp, ownHp) << "the countered strike does not land";

  ASSERT_TRUE(RunUntil([&] { return monster.Statuses[2].Skill == mkdata::kPoisonStrikeSkill; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(monster.Statuses[2].Kind, mkdata::kPoisonKind) << "the poison it carried, shown again";
  EXPECT_EQ(monster.Hp, monsterHp - testkit::kDemoCounterDamage - testkit::kDemoPoisonDamage);
  ASSERT_TRUE(RunUntil([&] { return field.RoundCounter.RoundNumber == 4; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(own.Statuses[2].Kind, 0) << "the stance has ended";
}

// The conditions slide in at the first command round in about a third of a
// second and out three seconds after they were shown; when the think time
// runs out after round 2 the conditions end the fight: the result panel
// shows the defeated and received lines and closes with the end sequence.
TEST_F(ProgramDemoFight, TheDemoFightsConditionsSlideInAndTheResultPanelEndsIt) {
  HearEffects = true;
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::THJ_BattleJudgeCdnForm* judge = fight::JudgePanel();
  fight::THJ_BattleResultForm* result = fight::ResultPanel();
  ASSERT_NE(judge, nullptr);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(RunUntil([&] { return judge->Visible != 0; }, 4000)) << server_->TranscriptHex();
  const uint32_t shown = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return judge->Sliding == 0 && judge->SlideOffset == 0; }, 40));
  EXPECT_LE(clock_.TickCount() - shown, 400u) << "in about a third of a second";
  EXPECT_EQ(FrameAgainstGolden("demo_fight_conditions"), "");
  ASSERT_TRUE(RunUntil([&] { return judge->Visible == 0; }, 400));
  const uint32_t gone = clock_.TickCount() - shown;
  EXPECT_GE(gone, 3000u);
  EXPECT_LE(gone, 3500u);
  EXPECT_EQ(judge->Closed, 1);

  ASSERT_TRUE(RunUntil([&] { return result->Visible != 0; }, 8000)) << server_->TranscriptHex();
  // The role's side won: one of its two victory calls is heard.
  EXPECT_EQ(EffectCount("1001_bta1.ogg") + EffectCount("1001_bta2.ogg"), 1);
  fight::TFightField& field = *fights->Field();
  ASSERT_TRUE(RunUntil([&] { return result->ReceivedShown != 0; }, 400));
  EXPECT_EQ(result->DefeatedShown, 1);
  EXPECT_EQ(result->DefeatedValue, static_cast<uint16_t>(field.EndState.DeadCountSide2));
  Frames(1);
  // Round 3's input waited on the role until its think time ran out: nobody
  // commanded, so the client sent no command by itself, though monster 2 had
  // left the field in round 2; the view stayed where the role's turn put it,
  // the partner in it.
  const net::FighterRecord partner = testkit::DemoFightStart(0).Fighters[1];
  const uint8_t partnerSlot = field.Grid.OccupantSlotAt(partner.Column, partner.Row);
  ASSERT_NE(partnerSlot, 0);
  EXPECT_TRUE(field.FighterInView(partnerSlot));
  EXPECT_NE(field.View.LastCenteredSlot, partnerSlot);
  EXPECT_EQ(SentBodies(net::MsgFightAction, 1), std::vector<std::string>{});
  // The darkened result has the screen to itself: the main screen's bars,
  // the chat window, the command bar and both map frames are away.
  static constexpr std::string_view kBars[] = {"TQo_MainStatus",    "TQo_InputBar",    "TQo_HotKeyForm",
                                               "TWY_FuncBtnForm",   "TWY_MainBtnForm", "TTalkMsgForm",
                                               "TWY_BattleMainForm"};
  const auto visibleOf = [this](std::string_view name) {
    std::vector<bool> visible;
    for (widgets::TQo_GrBasic* w : form_->WindowsOf(name)) visible.push_back(w->Visible != 0);
    return visible;
  };
  for (std::string_view bar : kBars) EXPECT_EQ(visibleOf(bar), std::vector<bool>{false}) << bar;
  EXPECT_EQ(visibleOf("Tqo_MapFrame"), (std::vector<bool>{false, false}));
  EXPECT_EQ(FrameAgainstGolden("demo_fight_result"), "");
  ASSERT_TRUE(RunUntil([&] { return result->Visible == 0; }, 400));
  EXPECT_EQ(field.EndState.FightOver, 0);
  // Its end brings the bars back (the function bar's own show waits for the
  // fight's end); the map frames stay away in the fight.
  for (std::string_view bar : kBars) EXPECT_EQ(visibleOf(bar), std::vector<bool>{bar != "TWY_FuncBtnForm"}) << bar;
  EXPECT_EQ(visibleOf("Tqo_MapFrame"), (std::vector<bool>{false, false}));
}

// The turn banner of the own side slides in from the right 100 pixels a
// frame, waits 10 frames once its centre is past the middle and leaves; then
// a click on a monster next to the role sends the attack 50/1 byte for byte
// (over the loopback both recorded addresses are 127.0.0.1, so the noise
// byte is 200..255).
TEST_F(ProgramDemoFight, TheTurnBannerSlidesAndAClickOnAMonsterSendsTheAttack) {
  const net::FighterRecord monster = testkit::DemoFightStart(0).Fighters[2];
  // The role is moved next to monster 1, which then stands at its left-top.
  LoopbackScript script = FightWithTheRoleAt({monster.Column, monster.Row + 1});
  const BodyPattern attack = BodyPattern(net::MsgFightAction, 1)
                                 .U8(2, monster.Column)
                                 .U8(3, uint8_t(monster.Row + 1))
                                 .U8(4, monster.Column)
                                 .U8(5, monster.Row)
                                 .U16(6, testkit::kDemoBasicAttack)
                                 .U8(10, 0)
                                 .Size(11);
  script.Await(attack);
  // The answer: the role's strike from its new cell hits monster 1 for 35.
  net::ActionResults strike;
  net::ActionResults::Record hit;
  hit.Actor = {monster.Column, uint8_t(monster.Row + 1)};
  hit.SkillId = testkit::kDemoBasicAttack;
  hit.B = 1;
  hit.Result = std::string{char(monster.Column), char(monster.Row), 1, 0, 1, 25, 35, 0, 1};
  strike.Records = {hit};
  script.Send(strike.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  ASSERT_NE(fights, nullptr);
  ASSERT_TRUE(RunUntil([&] { return fights->Field() && fights->Field()->BannerOn; }, 4000)) << server_->TranscriptHex();
  fight::TFightField& field = *fights->Field();
  EXPECT_EQ(field.WinTexts, std::vector<std::string>{base::Big5Text("敵全滅")});
  EXPECT_EQ(field.LoseTexts, std::vector<std::string>{base::Big5Text("我全滅或玩家陣亡")});
  std::vector<int32_t> offsets{field.BannerX};
  bool golden = false;
  ASSERT_TRUE(RunUntil([&] { return !field.BannerOn; }, 100,
                       [&] {
                         offsets.push_back(field.BannerX);
                         if (!golden && field.BannerHold == 5) {
                           golden = true;
                           EXPECT_EQ(FrameAgainstGolden("demo_turn_banner"), "");
                         }
                       }));
  // The banner is 240 pixels wide: past the middle at 300, it waits there.
  std::vector<int32_t> expected = {100, 200, 300};
  expected.insert(expected.end(), 10, 300);
  for (int32_t x : {400, 500, 600, 700, 800, 0}) expected.push_back(x);
  EXPECT_EQ(offsets, expected) << "the last frame draws at 900 and resets";
  EXPECT_TRUE(golden);

  // The click on monster 1's cell.
  ASSERT_EQ(field.CurrentSlot, 1) << "the own side's turn gives the input to the role";
  ClickCell(field, {monster.Column, monster.Row});
  ASSERT_TRUE(RunUntil([&] { return SentMatching(attack); }, 400)) << server_->TranscriptHex();
  const std::vector<testkit::LoopbackServer::Received>& frames = server_->Frames();
  auto sent = std::find_if(frames.begin(), frames.end(),
                           [&](const testkit::LoopbackServer::Received& r) { return attack.Mismatch(r.Body).empty(); });
  ASSERT_NE(sent, frames.end());
  EXPECT_GE(static_cast<uint8_t>(sent->Body[8]), 200) << "equal addresses draw the noise from 200..255";
  EXPECT_EQ(field.Fighter(1)->Commanded, 1);
}

// The demo fight's first command phase as a newcomer plays it. The bar flies
// out around the role over 200 ms; ten seconds in the countdown shows "20";
// button 7 opens the skill-choice window, the heal picked there and a click
// on monster 1 send 50/1 with both cells, the heal and crystal 0, to the
// command sound; the partner becomes current and its wait (button 1) ends
// the input: the server's round plays.
TEST_F(ProgramDemoFight, TheRoleThenThePartnerCommandTheFirstRound) {
  HearEffects = true;
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  EffectCount("");
  EffectsHeard.clear();
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && bar.FlightState == 1; }, 4000))
      << server_->TranscriptHex();
  fight::TFightHum& role = *field.Fighter(1);
  // Button 7 on its curve from the pivot (78, 16) to its home (-36, 16), the
  // control point on the pivot, beside the role's standing point.
  const auto offset7 = [&] {
    const TPoint at = field.ScreenOf(role.TargetX, role.TargetY);
    return TPoint{bar.Buttons[7]->X - at.X, bar.Buttons[7]->Y - at.Y - role.HeightOffsetPx};
  };
  const uint32_t start = static_cast<uint32_t>(bar.FlightStart);
  EXPECT_EQ(bar.FlightElapsed, 0.0) << "the bar was painted in the round's own frame";
  EXPECT_EQ(offset7(), (TPoint{78, 16}));
  for (const auto& [ms, x] : {std::pair{100u, 49}, std::pair{200u, -36}}) {
    SCOPED_TRACE(ms);
    // A frame paints before its 30 ms step: the clock is set to the moment.
    clock_.Advance(ms - (clock_.TickCount() - start));
    Frames(1);
    EXPECT_EQ(bar.FlightElapsed, double(ms));
    EXPECT_EQ(offset7(), (TPoint{x, 16}));
  }
  EXPECT_EQ(bar.FlightState, 3) << "settled at its home";
  EXPECT_EQ(bar.Buttons[7]->Visible, 1);

  ASSERT_TRUE(RunUntil([&] { return field.CommandTimeLeft == 20; }, 1000));
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_command_countdown_20"), "");
  EXPECT_EQ(EffectCount("sound\\wav0145.wav"), 0) << "no tick before the last ten seconds";

  fight::TWy_BattleSkillForm& skills = *fight::BattleSkillWindow();
  Click(*bar.Buttons[7]);
  ASSERT_TRUE(RunUntil([&] { return skills.Visible != 0; }, 20));
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_command_skill_window"), "");
  // The heal's row: the window lists the attack first.
  const int32_t healRow = SkillRowOf(skills, mkdata::kHealSkill);
  ASSERT_GE(healRow, 0);
  const TPoint origin = skills.SkillList->RowOrigin(healRow);
  // The row's lower edge: the bar's buttons beside the role reach down to
  // its middle.
  ClickAt(origin.X + 60, origin.Y + 25);
  EXPECT_EQ(role.ChosenSkill, mkdata::kHealSkill);
  EXPECT_EQ(skills.Visible, 0) << "the pick closes the window";

  const net::FightStart start1 = testkit::DemoFightStart(0);
  const net::FighterRecord &own = start1.Fighters[0], &partner = start1.Fighters[1], &monster = start1.Fighters[2];
  // The heal is for the own side: the monster is refused, the partner healed.
  ClickCell(field, {monster.Column, monster.Row});
  Frames(2);
  EXPECT_TRUE(NoticeShown("不可對敵方施展"));
  EXPECT_EQ(role.Commanded, 0);
  const BodyPattern heal = BodyPattern(net::MsgFightAction, 1)
                               .U8(2, own.Column)
                               .U8(3, own.Row)
                               .U8(4, partner.Column)
                               .U8(5, partner.Row)
                               .U16(6, mkdata::kHealSkill)
                               .U8(10, 0)
                               .Size(11);
  const int pressed = EffectCount("sound\\wav0151.wav");
  ClickCell(field, {partner.Column, partner.Row});
  ASSERT_TRUE(RunUntil([&] { return SentMatching(heal); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(role.Commanded, 1);
  EXPECT_EQ(EffectCount("sound\\wav0151.wav"), pressed + 1) << "the command sound";
  const uint8_t partnerSlot = field.Grid.OccupantSlotAt(partner.Column, partner.Row);
  ASSERT_NE(partnerSlot, 0);
  EXPECT_EQ(field.CurrentSlot, partnerSlot) << "the partner is commanded next";
  EXPECT_EQ(bar.BarFighter, partnerSlot);

  // The partner's wait: button 1 on its settled bar.
  ASSERT_TRUE(RunUntil([&] { return bar.FlightState == 3 && bar.Buttons[1]->Visible; }, 100));
  Click(*bar.Buttons[1]);
  const BodyPattern wait = BodyPattern(net::MsgFightAction, 1)
                               .U8(2, partner.Column)
                               .U8(3, partner.Row)
                               .U8(4, partner.Column)
                               .U8(5, partner.Row)
                               .U16(6, 60021)
                               .U8(10, 0)
                               .Size(11);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(wait); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(field.CurrentSlot, 0) << "nobody is left to command";
  EXPECT_EQ(field.CommandTimeLeft, 255) << "the countdown stopped";
  EXPECT_EQ(EffectCount("sound\\wav0145.wav"), 0);
  // Two commands: the server's round plays.
  ASSERT_TRUE(RunUntil([&] { return field.Fighter(1)->Acting != 0; }, 400)) << server_->TranscriptHex();
}

// Left alone, the first command phase ticks at 9..0 seconds left and ends
// the input at -1, before the server (which waits 35 s here) plays the round.
TEST_F(ProgramDemoFight, TheFirstCommandPhaseTicksItsLastTenSecondsAndEnds) {
  HearEffects = true;
  EnterDemoFight(35000);
  ASSERT_FALSE(HasFatalFailure());
  EffectCount("");
  EffectsHeard.clear();
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && field.CommandTimeLeft == 30; }, 4000));
  std::vector<int32_t> ticked;
  int heard = 0;
  ASSERT_TRUE(RunUntil([&] { return field.CommandTimeLeft == 255; }, 1200,
                       [&] {
                         const int now = EffectCount("sound\\wav0145.wav");
                         if (now != heard) ticked.push_back(field.CommandTimeLeft == 255 ? -1 : field.CommandTimeLeft);
                         heard = now;
                       }));
  EXPECT_EQ(ticked, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(field.CurrentSlot, 0) << "the input ended at -1";
}

// The role's turn as a newcomer sees it: once the basic attack is chosen its
// range shows around the role as "Escape" chips and the pointed cell in range
// as "EnemyEnter".
TEST_F(ProgramDemoFight, ThePickedBasicAttackShowsItsRangeAroundTheRole) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TFightHum& own = *field.Fighter(1);
  EXPECT_EQ(own.ChosenSkill, 0) << "no command chosen yet";
  // The basic attack chosen as the battle bar chooses a skill for the role.
  ASSERT_TRUE(fight::BattleMainForm()->Links.ChooseSkill(testkit::kDemoBasicAttack));
  EXPECT_EQ(own.ChosenSkill, testkit::kDemoBasicAttack);
  // The pointer on the role's right-top neighbour, in the strike's range.
  const TPoint pointed = world::GridStepRT({own.CellX, own.CellY}, 1);
  PointAt(field, pointed);
  Frames(2);
  EXPECT_EQ(field.PointerCell(), pointed);
  EXPECT_EQ(FrameAgainstGolden("demo_attack_range"), "");
}

// The role knows the heal at level 3 of its 10 (the demo's world steps
// teach it; here the learned table is given it, as the skill tree test
// does): its range is 3 of the skill's 10, although the sword it wears
// grants the heal too, and the marked area around the role stops there.
TEST_F(ProgramDemoFight, TheHealOfALowLevelMarksASmallerAreaThanItsMost) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TFightHum& own = *field.Fighter(1);
  EXPECT_EQ(field.SkillRange(1, mkdata::kHealSkill), 10) << "granted by the sword: the skill's most";
  Me().Skills[mkdata::kHealFamily].Level = 3;
  ASSERT_TRUE(fight::BattleMainForm()->Links.ChooseSkill(mkdata::kHealSkill));
  EXPECT_EQ(own.ChosenSkill, mkdata::kHealSkill);
  EXPECT_EQ(field.SkillRange(1, mkdata::kHealSkill), 3);
  const TPoint at{own.CellX, own.CellY};
  EXPECT_TRUE(field.SkillTargetInArea(own.BodySize, at, 3, mkdata::kHealSkill, world::GridStepRT(at, 3)));
  EXPECT_FALSE(field.SkillTargetInArea(own.BodySize, at, 3, mkdata::kHealSkill, world::GridStepRT(at, 4)));
  EXPECT_TRUE(field.SkillTargetInArea(own.BodySize, at, 10, mkdata::kHealSkill, world::GridStepRT(at, 4)))
      << "in the skill's most";
  // Once the conditions panel has gone, the marked range shows in full.
  fight::THJ_BattleJudgeCdnForm* judge = fight::JudgePanel();
  ASSERT_NE(judge, nullptr);
  ASSERT_TRUE(RunUntil([&] { return judge->Visible == 0; }, 400));
  PointAt(field, at);
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("demo_heal_range"), "");
}

// The role's move as a newcomer picks it: a click on a free cell of its own
// side shows where it can walk, and the pointer resting on such a cell shows
// the path there with the role's pale figure standing at its end.
TEST_F(ProgramDemoFight, APointerOnACellTheRoleCanReachShowsItsMoveGhost) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TFightHum& role = *field.Fighter(1);
  const TPoint own{role.CellX, role.CellY};
  const TPoint cell = world::GridStepRT(world::GridStepRB(own, 1), 1);
  ASSERT_EQ(field.Grid.OccupantSlotAt(cell.X, cell.Y), 0);
  ClickCell(field, cell);
  ASSERT_EQ(role.MoveRangeShown, 1) << "a free cell of its own side shows the move range";
  ASSERT_TRUE(role.CanMoveTo(cell));
  ASSERT_TRUE(RunUntil([&] { return field.MoveGhostCell() == cell; }, 300));
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_move_ghost"), "");
}

// A right click is the way out of an order begun: after a click on a free
// cell has shown the move range and put the command buttons away, it brings
// back the default order, the buttons, and the normal pointer.
TEST_F(ProgramDemoFight, ARightClickTakesBackTheMoveRangeAndBringsTheButtons) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TWY_BattleMainForm* bar = fight::BattleMainForm();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bar->Buttons[1]->Visible && bar->FlightState == 3; }, 200));
  fight::TFightHum& role = *field.Fighter(1);
  const TPoint cell = world::GridStepRT(world::GridStepRB({role.CellX, role.CellY}, 1), 1);
  ASSERT_EQ(field.Grid.OccupantSlotAt(cell.X, cell.Y), 0);
  ClickCell(field, cell);
  ASSERT_EQ(role.MoveRangeShown, 1);
  ASSERT_FALSE(bar->Buttons[1]->Visible) << "the range put the buttons away";

  platform::InputEvent right;
  const TPoint at = OnScreen(field, cell);
  right.X = at.X, right.Y = at.Y, right.Button = platform::MouseButton::Right;
  Push(right, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  EXPECT_EQ(role.MoveRangeShown, 0);
  EXPECT_EQ(role.ChosenSkill, 0);
  ASSERT_TRUE(RunUntil([&] { return bar->Buttons[1]->Visible != 0; }, 100)) << "the command buttons are back";
  EXPECT_EQ(field.CurrentSlot, 1);
}

// A right click takes back the move armed by the bar's move button too: the
// heal then picked in the skill-choice window and a click on the partner
// send the heal. Left armed, the click was a move, which the partner's cell
// refused, and the heal went nowhere.
TEST_F(ProgramDemoFight, ARightClickAfterTheMoveButtonLeavesTheNextSkillItsTarget) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return bar.Buttons[6]->Visible && bar.FlightState == 3; }, 200));
  fight::TFightHum& role = *field.Fighter(1);
  Click(*bar.Buttons[6]);
  ASSERT_EQ(role.MoveArmed, 1);

  platform::InputEvent right;
  right.X = 400, right.Y = 150, right.Button = platform::MouseButton::Right;
  Push(right, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return bar.Buttons[7]->Visible && bar.FlightState == 3; }, 200));
  fight::TWy_BattleSkillForm& skills = *fight::BattleSkillWindow();
  Click(*bar.Buttons[7]);
  ASSERT_TRUE(RunUntil([&] { return skills.Visible != 0; }, 20));
  Frames(1);
  const int32_t healRow = SkillRowOf(skills, mkdata::kHealSkill);
  ASSERT_GE(healRow, 0);
  const TPoint origin = skills.SkillList->RowOrigin(healRow);
  ClickAt(origin.X + 60, origin.Y + 25);
  ASSERT_EQ(role.ChosenSkill, mkdata::kHealSkill);

  const net::FightStart start = testkit::DemoFightStart(0);
  const net::FighterRecord &own = start.Fighters[0], &partner = start.Fighters[1];
  ClickCell(field, {partner.Column, partner.Row});
  const BodyPattern heal = BodyPattern(net::MsgFightAction, 1)
                               .U8(2, own.Column)
                               .U8(3, own.Row)
                               .U8(4, partner.Column)
                               .U8(5, partner.Row)
                               .U16(6, mkdata::kHealSkill);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(heal); }, 100)) << server_->TranscriptHex();
  EXPECT_FALSE(SentMatching(BodyPattern(net::MsgFightAction, 3))) << "no walk";
  EXPECT_EQ(role.MoveGiven, 0);
}

// In the fight the role's change of equipment is its order for the round:
// the sword taken off to the bag marks it commanded and the input goes on to
// the next fighter.
TEST_F(ProgramDemoFight, TakingOffTheSwordInTheFightIsTheRolesOrder) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  constexpr uint8_t kHand = 6, kFreeCell = 2;
  ASSERT_EQ(Me().MainEquip[kHand].ItemId, mkdata::kDemoSwordId);
  ASSERT_EQ(Me().Bag[kFreeCell].ItemId, 0);
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  Drag(Centre(*role->EquipSlots[kHand]), Centre(role->Slot(kFreeCell)));
  EXPECT_TRUE(RunUntil(
      [&] {
        return Sent(std::string{char(net::MsgItem), 12, char(kHand), char(kFreeCell)});
      },
      100))
      << server_->TranscriptHex();
  EXPECT_EQ(field.Fighter(1)->Commanded, 1);
  EXPECT_NE(field.CurrentSlot, 1) << "the input went on";
}

// The bar's move button arms the role's move: the next click on a free cell
// it can reach sends the move 50/3 there at once.
TEST_F(ProgramDemoFight, TheBarsMoveButtonArmsTheMoveAndTheNextClickSendsIt) {
  fight::TFightField* entered = AtTheRolesFirstTurn();
  ASSERT_NE(entered, nullptr);
  fight::TFightField& field = *entered;
  fight::TWY_BattleMainForm* bar = fight::BattleMainForm();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bar->Buttons[6]->Visible && bar->FlightState == 3; }, 200));
  Click(*bar->Buttons[6]);
  fight::TFightHum& role = *field.Fighter(1);
  EXPECT_EQ(role.MoveArmed, 1);
  EXPECT_TRUE(field.CurrentMoveArmed()) << "the command buttons made way";
  const TPoint own{role.CellX, role.CellY};
  const TPoint cell = world::GridStepRT(world::GridStepRB(own, 1), 1);
  ASSERT_EQ(field.Grid.OccupantSlotAt(cell.X, cell.Y), 0);
  ASSERT_TRUE(role.CanMoveTo(cell));
  ClickCell(field, cell);
  const std::string move =
      std::string{char(net::MsgFightAction), 3, char(own.X), char(own.Y), char(cell.X), char(cell.Y)};
  ASSERT_TRUE(RunUntil([&] { return Sent(move); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(role.MoveGiven, 1);
  EXPECT_EQ(role.MoveArmed, 0);
}

// A click on a monster out of the strike's reach with no command chosen: the
// role sends the move 50/3 first, to a cell from which the strike reaches the
// monster's body, and keeps the monster as its target; the server's walk takes
// it there, and a click on the body cell in reach then attacks. (The role is
// placed two steps from the centre of monster 2, a size-3 fighter.)
TEST_F(ProgramDemoFight, AClickOnAMonsterOutOfReachMovesTheRoleTowardsItFirst) {
  const net::FighterRecord big = testkit::DemoFightStart(0).Fighters[3];
  const TPoint far{big.Column, big.Row};
  const TPoint placed = world::GridStepLB(world::GridStepLB(far, 1), 1);
  LoopbackScript script = FightWithTheRoleAt(placed);
  testkit::AnswerFightMoves(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::FightManage() && fight::FightManage()->Field(); }, 4000));
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  fight::TFightHum& role = *field.Fighter(1);
  ASSERT_EQ((TPoint{role.CellX, role.CellY}), placed);
  ASSERT_NE(field.Grid.OccupantSlotAt(far.X, far.Y), 0);
  const TPoint screen = OnScreen(field, far);
  ASSERT_TRUE(screen.X > 0 && screen.X < 800 && screen.Y > 0 && screen.Y < 600) << screen.X << "," << screen.Y;
  ClickAt(screen.X, screen.Y);
  const BodyPattern anyMove =
      BodyPattern(net::MsgFightAction, 3).U8(2, uint8_t(placed.X)).U8(3, uint8_t(placed.Y)).Size(6);
  std::string sent;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const testkit::LoopbackServer::Received& r : server_->Frames())
          if (anyMove.Mismatch(r.Body).empty()) sent = r.Body;
        return !sent.empty();
      },
      200))
      << server_->TranscriptHex();
  const TPoint to{static_cast<uint8_t>(sent[4]), static_cast<uint8_t>(sent[5])};
  EXPECT_NE(to, placed);
  EXPECT_EQ((TPoint{field.PickedCellX, field.PickedCellY}), far) << "the monster's cell stays the target";
  // The approach cell reaches a cell of the monster's body, though not its
  // centre: a size-3 monster covers the cells around the one clicked.
  const uint8_t monster = field.Grid.OccupantSlotAt(far.X, far.Y);
  TPoint body;
  EXPECT_FALSE(field.SkillTargetInArea(role.BodySize, to, field.SkillRange(1, testkit::kDemoBasicAttack),
                                       testkit::kDemoBasicAttack, far));
  ASSERT_TRUE(field.TargetCellInArea(1, to, monster, true, testkit::kDemoBasicAttack, body));
  EXPECT_EQ(field.Grid.OccupantSlotAt(body.X, body.Y), monster);
  ASSERT_TRUE(RunUntil([&] { return role.CellX == to.X && role.CellY == to.Y && !role.Walking; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(role.HasMoved, 1);
  // The monster is still the role's target after the walk, so the basic
  // attack's areas show around the role, the pointed body cell in reach.
  EXPECT_EQ(role.ChosenTarget, monster);
  EXPECT_EQ(role.BasicAttack, 1);
  EXPECT_EQ(role.ChosenSkill, 0);
  PointAt(field, body);
  Frames(2);
  EXPECT_EQ(field.PointerCell(), body);
  EXPECT_EQ(FrameAgainstGolden("demo_chosen_target"), "");
  // A click on that cell after the move takes the quick skill, the basic
  // attack, from where the role stands.
  ClickCell(field, body);
  const BodyPattern attack = BodyPattern(net::MsgFightAction, 1)
                                 .U8(2, uint8_t(to.X))
                                 .U8(3, uint8_t(to.Y))
                                 .U8(4, uint8_t(body.X))
                                 .U8(5, uint8_t(body.Y))
                                 .U16(6, testkit::kDemoBasicAttack);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(attack); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(role.ChosenTarget, 0) << "the attack went out";
}

// The method window's ticked box, taken with OK, makes the role walk in quick
// steps: 30 pixels across a frame, a cell in two frames, never the ordinary 10.
TEST_F(ProgramDemoFight, TheMethodWindowsBoxMakesTheRoleWalkQuickly) {
  const net::FighterRecord big = testkit::DemoFightStart(0).Fighters[3];
  const TPoint far{big.Column, big.Row};
  const TPoint placed = world::GridStepLB(world::GridStepLB(far, 1), 1);
  LoopbackScript script = FightWithTheRoleAt(placed);
  testkit::AnswerFightMoves(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  hud::TQK_MethodBtn* chooser = hud::MethodBtnForm();
  ASSERT_NE(chooser, nullptr);
  chooser->Toggle();
  Frames(1);
  Click(*chooser->CheckBox);
  Click(*chooser->OkButton);
  ASSERT_EQ(chooser->CommittedCheck, 1);
  ASSERT_TRUE(RunUntil([] { return fight::FightManage() && fight::FightManage()->Field(); }, 4000));
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  fight::TFightHum& role = *field.Fighter(1);
  const TPoint screen = OnScreen(field, far);
  ClickAt(screen.X, screen.Y);
  // Each frame's step across, while the role walks.
  std::vector<int32_t> across;
  bool walked = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (role.Walking && role.StepX != 0) across.push_back(std::abs(role.StepX));
        walked = walked || role.Walking;
        return walked && !role.Walking;
      },
      400))
      << server_->TranscriptHex();
  ASSERT_FALSE(across.empty()) << "the role walked across";
  for (const int32_t x : across) EXPECT_EQ(x % 30, 0) << x;
}

// The demo's own fight answers the player. Each round the role attacks
// monster 1 and its partner monster 2 as a player does (a click on it; when
// it is out of reach the fighter walks first and the click on its body in
// reach strikes); the server's answer strikes the monster each chose, and
// the monsters strike back. Both fall in round 3: the result panel counts the two felled and the two herbs they
// dropped, and the role is back in the world with the HP the monsters left it.
TEST_F(ProgramDemoFight, TheDemoFightAnswersEachRoundsCommandsUntilBothMonstersFall) {
  EnterTheAnsweredFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  const uint8_t monster1 =
      field.Grid.OccupantSlotAt(testkit::kDemoNearMonsterCell.Column, testkit::kDemoNearMonsterCell.Row);
  const uint8_t monster2 =
      field.Grid.OccupantSlotAt(testkit::kDemoNearBigMonsterCell.Column, testkit::kDemoNearBigMonsterCell.Row);
  ASSERT_NE(monster1, 0);
  ASSERT_NE(monster2, 0);
  // The current fighter's basic attack on `target`, as a player gives it;
  // the cell the strike names.
  const auto attack = [&](uint8_t target) -> std::optional<TPoint> {
    const int32_t slot = field.CurrentSlot;
    fight::TFightHum& f = *field.Fighter(slot);
    const fight::TFightHum& m = *field.Fighter(target);
    ClickCell(field, {m.CellX, m.CellY});
    EXPECT_TRUE(RunUntil([&] { return f.Commanded || (f.HasMoved && !f.Walking); }, 400));
    if (f.Commanded) return TPoint{m.CellX, m.CellY};
    TPoint body;
    if (!field.TargetCellInArea(slot, {f.CellX, f.CellY}, target, true, testkit::kDemoBasicAttack, body)) return {};
    ClickCell(field, body);
    EXPECT_TRUE(RunUntil([&] { return f.Commanded != 0; }, 100));
    return body;
  };
  // Whether a round result since transcript line `from` struck the cell.
  const auto struck = [&](size_t from, net::FightGridCell cell) {
    for (size_t i = from; i < server_->Transcript().size(); ++i) {
      const testkit::LoopbackServer::TranscriptLine& line = server_->Transcript()[i];
      const std::string head{char(net::MsgFightAction), 1};
      if (line.FromClient || line.Bytes.size() < 4 + 10 || line.Bytes.compare(4, 2, head) != 0) continue;
      const std::string body = line.Bytes.substr(4);
      const net::ActionResults results = net::ActionResults::Decode(net::BodyReader(body));
      for (const net::ActionResults::Record& r : results.Records)
        if (r.Result.size() >= 2 && uint8_t(r.Result[0]) == cell.Column && uint8_t(r.Result[1]) == cell.Row)
          return true;
    }
    return false;
  };
  const int32_t roleHp = field.Fighter(1)->Hp;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil(
        [&] { return !fights->Field() || (field.CurrentSlot == 1 && !field.BannerOn && bar.FlightState == 3); }, 6000));
    ASSERT_NE(fights->Field(), nullptr) << server_->TranscriptHex();
    const size_t before = server_->Transcript().size();
    const int32_t hp1 = field.Fighter(monster1)->Hp, hp2 = field.Fighter(monster2)->Hp;
    ASSERT_TRUE(attack(monster1)) << "the role reaches monster 1";
    ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot != 1 && bar.FlightState == 3; }, 400));
    ASSERT_TRUE(attack(monster2)) << "the partner reaches monster 2";
    ASSERT_TRUE(RunUntil(
        [&] {
          return struck(before, testkit::kDemoNearMonsterCell) && struck(before, testkit::kDemoNearBigMonsterCell);
        },
        1000))
        << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([&] { return !fights->Field() || field.Fighter(monster2)->Hp < hp2; }, 1000));
    ASSERT_NE(fights->Field(), nullptr) << server_->TranscriptHex();
    EXPECT_LT(field.Fighter(monster1)->Hp, hp1);
    if (round == 1) {
      Frames(10);
      EXPECT_EQ(FrameAgainstGolden("demo_fight_answered_strike"), "");
    }
  }
  fight::THJ_BattleResultForm* result = fight::ResultPanel();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(RunUntil([&] { return result->Visible && result->ReceivedShown; }, 2000)) << server_->TranscriptHex();
  EXPECT_EQ(result->DefeatedValue, 2) << "both monsters fell";
  EXPECT_EQ(result->ReceivedValue, 2) << "a herb from each";
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_fight_answered_result"), "");
  ASSERT_TRUE(RunUntil([&] { return fights->Field() == nullptr; }, 2000)) << server_->TranscriptHex();
  // Monster 1 struck the role in rounds 1 and 2; in round 3 it fell first.
  const int32_t left = roleHp - 2 * testkit::kDemoMonsterStrength;
  EXPECT_TRUE(RunUntil([&] { return Me().Hp == left; }, 200)) << Me().Hp << " after the strikes it took";
}

// On the role's turn of the answered fight a red potion double-clicked in the
// role window's bag, then the role clicked: 50/2 names the potion's cell, and
// the demo's answer raises the role's HP and takes one potion from the bag.
TEST_F(ProgramDemoFight, ARedPotionFromTheBagHealsTheRoleInTheFight) {
  EnterTheAnsweredFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn && bar.FlightState == 3; }, 4000));
  fight::TFightHum& role = *field.Fighter(1);
  const int32_t hp = role.Hp;
  ASSERT_LE(hp + mkdata::kDemoPotionHp, static_cast<int32_t>(role.MaxHp)) << "room for the potion's HP";
  constexpr uint8_t kPotion = testkit::kDemoPotionSlot;
  ASSERT_EQ(Me().Bag[kPotion].ItemId, mkdata::kDemoPotionId);
  const uint8_t count = Me().Bag[kPotion].Count;

  Click(*bar.Buttons[4]);
  items::TQo_EquipForm2* window = items::CurrentRoleWindow();
  ASSERT_TRUE(window && window->Visible);
  Frames(2);
  DoubleClickAt(Centre(window->Slot(kPotion)));
  Frames(2);
  EXPECT_FALSE(NoticeShown("無法使用"));
  ASSERT_EQ(role.ChosenItem, mkdata::kDemoPotionId) << "the potion waits for its target";
  EXPECT_FALSE(window->Visible) << "the role window makes way for the target";
  ClickCell(field, {role.CellX, role.CellY});
  const BodyPattern use = BodyPattern(net::MsgFightAction, 2)
                              .U8(2, static_cast<uint8_t>(role.CellX))
                              .U8(3, static_cast<uint8_t>(role.CellY))
                              .U16(6, mkdata::kDemoPotionId)
                              .U8(10, kPotion)
                              .Size(11);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(use); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !fights->Field() || role.Hp > hp; }, 4000)) << server_->TranscriptHex();
  ASSERT_NE(fights->Field(), nullptr);
  EXPECT_EQ(role.Hp, hp + mkdata::kDemoPotionHp);
  EXPECT_TRUE(RunUntil([&] { return Me().Bag[kPotion].Count == count - 1; }, 400)) << int(Me().Bag[kPotion].Count);
}

// The team fight: the second player and the team member fight on the role's
// side. The player's own head lies under the portrait; the teammates' show
// their elements and gauges beside it, and the head of the partner the team
// member brought far below, with its two short gauges.
// On the player's turn the strip's button C shows while fighter 1's side
// is the one whose turn the last 53/13 began.
TEST_F(ProgramDemoFight, TheStripsButtonCFollowsTheSideWhoseTurnBegan) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot > 0; }, 400));
  const uint8_t side = field.Fighter(1)->Side;
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::BodyWriter(53, 13).U8(side).Take()));
  EXPECT_TRUE(hud::ContextButtonsNow().C);
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::BodyWriter(53, 13).U8(side == 1 ? 2 : 1).Take()));
  EXPECT_FALSE(hud::ContextButtonsNow().C);
  // Off the turn it still shows in the sieges, but not in a fight of kind 13.
  const struct {
    uint8_t kind;
    bool shown;
  } kinds[] = {{5, true}, {12, true}, {13, false}, {17, true}, {18, true}, {1, false}};
  for (const auto& k : kinds) {
    field.FightKind = k.kind;
    EXPECT_EQ(hud::ContextButtonsNow().C, k.shown) << "kind " << int(k.kind);
  }
}

TEST_F(ProgramDemoFight, TheTeamFightShowsTheTeammatesHeads) {
  testkit::DemoOptions options;
  options.FightAfterMs = 200;
  options.TeamFight = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::FightManage() && fight::FightManage()->Field(); }, 4000));
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn && bar.PanelSlide == 3; }, 400))
      << server_->TranscriptHex();
  // The conditions that slid in over the partner's head leave first.
  fight::THJ_BattleJudgeCdnForm* judge = fight::JudgePanel();
  ASSERT_NE(judge, nullptr);
  ASSERT_TRUE(RunUntil([&] { return judge->Visible != 0; }, 400));
  ASSERT_TRUE(RunUntil([&] { return judge->Visible == 0; }, 400));
  // The player himself is head 1, under the big portrait; his teammates follow.
  ASSERT_EQ(bar.HeadCount, 3);
  const auto idOf = [&](uint8_t k) { return field.Fighter(bar.TeammateHeads[k].Slot)->Id; };
  EXPECT_EQ(idOf(1), int32_t(player::LocalPlayerId()));
  EXPECT_EQ(idOf(2), int32_t(testkit::kDemoSecondPlayerId));
  EXPECT_EQ(idOf(3), int32_t(testkit::kDemoTeamMateId));
  Frames(1);
  EXPECT_EQ(bar.MiniPetShown[3], 1) << "the team member brought his partner";
  // The box is drawn for him; the bar's small partner panels, which read only
  // the player's own partners, stay hidden.
  for (const player::TWy_MiniPetInfo* panel : bar.MiniPets) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Visible);
  }
  EXPECT_EQ(FrameAgainstGolden("demo_teammate_heads"), "");
}

// Round three of the demo fight: the player walks two cells, 10 px across a
// frame, and the 30 HP he picked up on the way float up on arrival; "E2"
// shows over him; monster 1 walks off the field. After the result panel he
// rises out of the field and is gone: the receive queue holds (3) while the
// fade runs, and the map returns.
TEST_F(ProgramDemoFight, TheDemoFightsThirdRoundWalksAndThePlayerLeavesAtTheEnd) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(monsterSlot, 0);

  ASSERT_TRUE(RunUntil([&] { return own.Walking != 0; }, 3000)) << server_->TranscriptHex();
  std::vector<int32_t> across{own.StepX};
  while (own.Walking && across.size() < 20) {
    Frames(1);
    across.push_back(own.StepX);
  }
  for (size_t i = 1; i < across.size(); ++i) {
    if (across[i] != 0 && across[i - 1] != 0) {
      EXPECT_EQ(across[i] - across[i - 1], 10) << "frame " << i;
    }
  }
  EXPECT_LE(across.size(), 12u) << "two cells of five frames each";
  const TPoint target = field.CellScreenPoint(testkit::kDemoWalkTarget.X, testkit::kDemoWalkTarget.Y);
  EXPECT_EQ((TPoint{own.MapX, own.MapY}), target);
  ASSERT_FALSE(own.Numbers.Empty()) << "the pickup floats up on arrival";
  EXPECT_EQ(own.Numbers.At(own.Numbers.Size() - 1).Text, "30");

  ASSERT_TRUE(RunUntil([&] { return own.EmotionNo == testkit::kDemoEmotion; }, 100));
  EXPECT_GE(own.EmotionPic, 0) << "\"E2\" is a picture of the sample data";
  ASSERT_TRUE(RunUntil([&] { return field.Fighter(monsterSlot)->Used == 0; }, 400)) << "monster 1 walked off";

  const actors::THuman* me = fights->LocalPlayer();
  ASSERT_NE(me, nullptr);
  // Side 1 has won: the player rises out of the fight, 300 px at most, and
  // is gone as the rise completes.
  ASSERT_TRUE(RunUntil([&] { return own.EffectMode == 7; }, 2000)) << server_->TranscriptHex();
  int32_t risen = 0;
  for (int frame = 0; me->FightState != 0 && frame < 200; ++frame) {
    risen = std::max(risen, own.Trail[0].Y - own.Trail[1].Y);
    Frames(1);
  }
  EXPECT_GE(risen, 250);
  EXPECT_LE(risen, 299) << "at 300 px he has left in the same frame";
  EXPECT_EQ(me->FightState, 0);
  EXPECT_EQ(form_->Ctrl().RecvHold, 3);
  // The pictures the rounds' lights loaded go with the fight, and the
  // drawing clip is the whole screen again.
  const std::vector<fight::TFightManage::TLightPicture> lights = fights->SkillLights();
  EXPECT_FALSE(lights.empty()) << "the strikes' lights loaded their frames";
  form_->DrawClip = TRect{0, 0, 10, 10};
  form_->DrawClipOn = 1;
  ASSERT_TRUE(RunUntil([&] { return fights->Field() == nullptr; }, 400)) << "the fade ends the fight";
  Frames(2);
  {
    std::vector<bool> shown;
    for (widgets::TQo_GrBasic* w : form_->WindowsOf("TWY_FuncBtnForm")) shown.push_back(w->Visible != 0);
    EXPECT_EQ(shown, std::vector<bool>{true}) << "the function bar comes back with the map";
  }
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_EQ(form_->DrawClipOn, 0);
  EXPECT_EQ(form_->DrawClip, (TRect{0, 0, 800, 600}));
  EXPECT_TRUE(fights->SkillLights().empty());
  for (const fight::TFightManage::TLightPicture& light : lights) {
    if (!light.Jpeg) {
      EXPECT_LT(form_->Pictures().GetPicIndex(light.Name), 0) << light.Name;
    }
  }
}

}  // namespace

namespace {

// The scripted fight with its 30-second think time, as a player commands
// it: once the role has given its command the blue mark of the fighter to
// command stands over the partner, not a player's height above it; once the
// partner has given its own, the round plays at once, the first as the
// second, without waiting out the countdown.
TEST_F(ProgramDemoFight, EachRoundIsAnsweredOnceBothOwnFightersAreCommanded) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  const auto roundResults = [this] {
    size_t n = 0;
    for (const testkit::LoopbackServer::TranscriptLine& line : server_->Transcript())
      if (!line.FromClient && line.Bytes.size() >= 6 && uint8_t(line.Bytes[4]) == net::MsgFightAction &&
          uint8_t(line.Bytes[5]) == 1)
        ++n;
    return n;
  };
  // The first row of the mark's blue under the point where it hangs, in the
  // fighter's column: -1 when none.
  const auto markBottom = [&](const fight::TFightHum& f) {
    constexpr uint16_t kBlue = (70 >> 3) << 11 | (140 >> 2) << 5 | (250 >> 3);
    const TPoint at = field.ScreenOf(f.MapX, f.MapY);
    int32_t bottom = -1;
    for (int32_t y = std::max(0, at.Y - 200); y < at.Y; ++y)
      for (int32_t x = std::max(0, at.X - 12); x < std::min(800, at.X + 12); ++x)
        if (backend_.Headless().Frame()[static_cast<size_t>(y * 800 + x)] == kBlue) bottom = y;
    return bottom;
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn && bar.FlightState == 3; }, 6000))
        << server_->TranscriptHex();
    const uint32_t phaseStart = clock_.TickCount();
    const size_t results = roundResults();
    Click(*bar.Buttons[1]);
    ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot > 1 && bar.FlightState == 3; }, 100));
    const fight::TFightHum& partner = *field.Fighter(field.CurrentSlot);
    Frames(1);
    const int32_t bottom = markBottom(partner);
    const TPoint partnerAt = field.ScreenOf(partner.MapX, partner.MapY);
    ASSERT_GE(bottom, 0) << "the mark of the fighter to command";
    // The mark stands at the fighter's own height (its person's name-plate
    // height, 90 for a person without one), not at a fixed 90 over the tile.
    EXPECT_GT(bottom, partnerAt.Y - partner.FigureHeightOrDefault() - 50)
        << "right over the partner, " << partnerAt.Y - bottom << " px above it";
    Click(*bar.Buttons[1]);
    ASSERT_TRUE(RunUntil([&] { return roundResults() > results; }, 200)) << server_->TranscriptHex();
    EXPECT_LT(clock_.TickCount() - phaseStart, testkit::kDemoThinkTimeMs / 2) << "well before the countdown ran out";
  }
}

// A developer's battle panels on the demo fight: the action panel's "1"
// picks the role, its "跳" gives the role the jumping way of moving, and the
// pose panel's "站" starts the role's step now and holds it in the pose.
TEST_F(ProgramDemoFight, TheDevelopersPanelsGiveTheRoleAWayOfMovingAndAPoseFromNow) {
  const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
  ASSERT_TRUE(files_.WriteAll(base::TUserSettings::PathOf(static_cast<uint32_t>(testkit::DemoAccount().AccountNo)),
                              std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())));
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  fight::TFightHum& role = *fight::FightManage()->Field()->Fighter(1);
  const auto panel = [this](const char* name) -> widgets::TQo_GrBasic& {
    const std::vector<widgets::TQo_GrBasic*> found = form_->WindowsOf(name);
    EXPECT_EQ(found.size(), 1u) << name;
    found.front()->Show();
    return *found.front();
  };
  const auto button = [](widgets::TQo_GrBasic& window, const char* caption) -> const widgets::TQo_GrBasic& {
    for (const widgets::TQo_GrBasic* child : window.Children)
      if (child->Caption == base::Big5Text(caption)) return *child;
    ADD_FAILURE() << caption;
    return window;
  };
  widgets::TQo_GrBasic& actions = panel("TNB_ActionListMenu");
  Frames(1);
  Click(button(actions, "1"));
  EXPECT_TRUE(NoticeShown("控制FightHum:1"));
  Click(button(actions, "跳"));
  EXPECT_EQ(role.MovementStyle, 2);
  actions.Hide();
  widgets::TQo_GrBasic& poses = panel("TNB_PoseListMenu");
  Frames(1);
  const uint32_t before = clock_.TickCount();
  Click(button(poses, "站"));
  EXPECT_GE(role.StepStart, before) << "the step starts at the click";
  EXPECT_LE(role.StepStart, clock_.TickCount());
  EXPECT_EQ(role.Action, 8);
  EXPECT_FALSE(role.HoldAction(8, 0, 1, role.StepStart)) << "held within its millisecond";
  EXPECT_TRUE(role.HoldAction(8, 0, 1, role.StepStart + 1));
  tools::TestFighterSlot() = 0;
}

// The round's command input and the windows around it: the status window
// follows the fighter being ordered, and once the last own fighter is
// commanded the status, repair, pliers, GPS and partner-skill windows close
// and the chat bar's fight buttons slide away.
TEST_F(ProgramDemoFight, TheEndOfTheCommandInputClosesTheWindowsAroundIt) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn && bar.FlightState == 3; }, 6000))
      << server_->TranscriptHex();
  hud::TQo_StatusInfoForm& status = *hud::StatusInfoForm();
  status.Show();
  ASSERT_EQ(status.ShownNumber, 0);
  Click(*bar.Buttons[1]);
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot > 1 && bar.FlightState == 3; }, 100));
  const uint8_t row = Me().FindPartnerById(static_cast<uint32_t>(field.Fighter(field.CurrentSlot)->Id));
  ASSERT_NE(row, 0);
  EXPECT_EQ(status.ShownNumber, Me().PartnerFollower(row)->PartnerNo) << "the partner's turn";
  navigation::TNavigation& navigation = *navigation::Navigation();
  const std::pair<const char*, widgets::TQo_GrBasic*> windows[] = {
      {"status", &status},
      {"repair", crafting::RepairForm()},
      {"pliers", crafting::PlierForm()},
      {"GPS", navigation.GpsForm()},
      {"GPS points", navigation.DestinationTab()},
      {"partner skills", fight::NpcSkillWindow()},
  };
  for (const auto& [name, window] : windows) {
    ASSERT_NE(window, nullptr) << name;
    window->Show();
    ASSERT_TRUE(window->Visible) << name;
    window->X = window->Y = 0;  // out of the command bar's way
  }
  chat::TQo_InputBar& input = *chat::InputBar();
  input.SetFightState(1);
  Click(*bar.Buttons[1]);
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 0; }, 100));
  for (const auto& [name, window] : windows) EXPECT_FALSE(window->Visible) << name;
  EXPECT_EQ(input.FightFlag, 0);
}

// Into fight 1 with the bag's tools; on the role's turn the victory medal is
// double-clicked in the role window's bag and its question shows.
class ProgramDemoFightMedal : public ProgramDemoFight {
 protected:
  static constexpr uint8_t kMedal = testkit::kDemoMedalSlot;
  void AskMedal(testkit::DemoOptions options) {
    options.FightAfterMs = 200;
    options.BagTools = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
    field_ = fight::FightManage()->Field();
    ASSERT_TRUE(RunUntil([&] { return field_->CurrentSlot == 1 && !field_->BannerOn; }, 400))
        << server_->TranscriptHex();
    ASSERT_EQ(Me().Bag[kMedal].ItemId, mkdata::kDemoMedalId);
    items::ToggleRoleWindow();
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    ASSERT_TRUE(role && role->Visible);
    Frames(2);
    DoubleClickAt(Centre(role->Slot(kMedal)));
    box_ = form_->Windows().AskBox();
    ASSERT_NE(box_, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box_->Visible && box_->OkButton->Visible; }, 100)) << server_->TranscriptHex();
  }
  bool MedalUseSent() { return Sent(std::string{char(net::MsgItem), char(106), 1, char(kMedal)}); }

  fight::TFightField* field_ = nullptr;
  widgets::TQo_TalkMsgFormPlus* box_ = nullptr;
};

// The medal asked on the role's turn of the answered fight: OK sends 23/106
// with its cell and the demo wins the fight for it.
TEST_F(ProgramDemoFightMedal, TheVictoryMedalFromTheBagAsksAndWinsTheFight) {
  AskMedal({});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(MedalUseSent()) << "only OK sends";
  Click(*box_->OkButton);
  ASSERT_TRUE(RunUntil([&] { return MedalUseSent(); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() == nullptr; }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(Me().Bag[kMedal].ItemId, 0) << "the medal is spent";
}

// The medal's win, as a player wins fight 1: the result panel counts a herb
// from each monster; while it stands the withdrawal area gets the first
// win's potions, told on the second notice box, and lists them; the map that
// comes back tells each herb on that box, and the bag holds them.
TEST_F(ProgramDemoFightMedal, TheMedalsWinBringsTheDropsAndTheWithdrawalAreasPrize) {
  AskMedal({});
  ASSERT_FALSE(HasFatalFailure());
  const auto herbs = [&] {
    uint32_t n = 0;
    for (int slot = 1; slot <= 50; ++slot)
      if (Me().Bag[slot].ItemId == mkdata::kDemoHerbId) n += Me().Bag[slot].Count;
    return n;
  };
  const uint32_t before = herbs();
  const auto second = [&](const char* utf8) {
    for (widgets::TQo_GrBasic* w : form_->WindowsOf("TWy_TalkMsgFormPlus_2")) {
      const auto* box = dynamic_cast<const widgets::TQo_ShortMsgPanel*>(w);
      std::string shown;
      if (box && box->Visible)
        for (const std::string& line : box->Lines) shown += line;
      if (shown.find(base::Big5Text(utf8)) != std::string::npos) return true;
    }
    return false;
  };
  Click(*box_->OkButton);
  fight::THJ_BattleResultForm* result = fight::ResultPanel();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(RunUntil([&] { return result->Visible && result->ReceivedShown; }, 2000)) << server_->TranscriptHex();
  EXPECT_EQ(result->ReceivedValue, 2) << "a herb from each monster";
  items::TObtItemForm* area = items::CurrentObtainedWindow();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(RunUntil([&] { return second("共同提領區得到 5 個 紅藥水"); }, 2000)) << server_->TranscriptHex();
  EXPECT_NE(fight::FightManage()->Field(), nullptr) << "told over the fight's end";
  EXPECT_EQ(area->Entries[3].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(area->Entries[3].Count, testkit::kDemoWinPrizeCount);
  EXPECT_TRUE(area->HasItems);
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() == nullptr; }, 4000)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return second("得到 1 個 藥草"); }, 10));
  EXPECT_EQ(herbs(), before + 2);
}

// The medal wins on the role's turn, while his command buttons show and his
// countdown runs: once the result panel has gone, the field stays until the
// role leaves, and it offers that decided fight neither the buttons nor the
// countdown.
TEST_F(ProgramDemoFightMedal, TheFieldAfterTheMedalsResultOffersNoCommands) {
  AskMedal({});
  ASSERT_FALSE(HasFatalFailure());
  fight::TWY_BattleMainForm* bar = fight::BattleMainForm();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->Buttons[1]->Visible) << "the role's turn shows his buttons";
  ASSERT_NE(field_->CommandTimeLeft, 255) << "and runs his countdown";
  Click(*box_->OkButton);
  fight::THJ_BattleResultForm* result = fight::ResultPanel();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(RunUntil([&] { return result->Visible != 0; }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return result->Visible == 0; }, 400));
  ASSERT_TRUE(bar->Visible) << "the bars are back";
  int frames = 0;
  while (fight::FightManage()->Field() != nullptr && frames < 400) {
    ASSERT_FALSE(bar->Buttons[1]->Visible) << "frame " << frames << " after the result";
    ASSERT_EQ(field_->CommandTimeLeft, 255) << "frame " << frames << " after the result";
    EXPECT_EQ(field_->CurrentSlot, 0);
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 10) << "the field stood a while after the result";
  EXPECT_EQ(fight::FightManage()->Field(), nullptr) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgFightAction, 1), std::vector<std::string>{});
}

// The fight lost: the role falls to the monsters' strikes, and the map that
// comes back hints in the chat how to recover.
TEST_F(ProgramDemoFight, ALostFightEndsWithTheHintToRecover) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  role->Hp = testkit::kDemoMonsterStrength / 2;
  testkit::DemoOptions options;
  options.FightAfterMs = 200;
  options.ThinkTimeMs = 1500;
  EnterDemoWorld(testkit::DemoServerScript(options, role));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() == nullptr; }, 6000)) << server_->TranscriptHex();
  Frames(2);
  EXPECT_EQ(Me().Hp, 1) << server_->TranscriptHex();
  const std::string hint = base::Big5Text("按下Ctrl+1可以逐漸回復HP及SP");
  const chat::TTalkMsgForm* talk = chat::TalkMsgForm();
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(std::any_of(talk->List->Messages.begin(), talk->List->Messages.end(),
                          [&](const chat::Tqo_MsgData& m) { return m.Text.find(hint) != std::string::npos; }));
}

// The medal's question left open while the fight is lost (11/12 for the
// other side) and the role leaves the field (11/1) back to the map: its OK
// there uses nothing, says why, and the medal stays in the bag.
TEST_F(ProgramDemoFightMedal, TheMedalsQuestionOutlivingItsFightUsesNothing) {
  auto hand = std::make_shared<testkit::ServerHand>();
  testkit::DemoOptions options;
  options.Beside = hand;
  AskMedal(options);
  ASSERT_FALSE(HasFatalFailure());
  const fight::TFightHum& own = *field_->Fighter(1);
  hand->Send(net::FightByte{12, 2}.Encode());
  hand->Send(net::FightCell{1, static_cast<uint8_t>(own.CellX), static_cast<uint8_t>(own.CellY), 0}.Encode());
  ASSERT_TRUE(RunUntil([&] { return fight::FightManage()->Field() == nullptr && Me().FightState == 0; }, 4000))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return TransitionOver(); }, 400));
  ASSERT_TRUE(box_->Visible && box_->OkButton->Visible) << "the question waits on the map";
  Click(*box_->OkButton);
  Frames(5);
  EXPECT_FALSE(MedalUseSent()) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("戰鬥中才可以使用"));
  EXPECT_EQ(Me().Bag[kMedal].ItemId, mkdata::kDemoMedalId) << "the medal is kept";
}

}  // namespace
