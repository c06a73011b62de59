// The fighter itself: what it is made with, its blink clock, its mount, its
// step along waypoints, its effect sprites while the ground waits, its place
// on a cell and screen point, its poses and what a round reset counts.
#include <vector>

#include "fight/presentation/presentation_set.h"
#include "fight/rounds/field_stage.h"
#include "fighter_fixture.h"
#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "platform/system/random.h"
#include "player/base_player.h"
#include "player/partners/horse.h"
#include "testkit/table_writer.h"
#include "world/set_scene_element.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

// Rows for these ids are loaded in SetUp. The last value of a row is byte 89 of the record: 8 for
// the guard, 3 for the stander, 0 for the robot. The pose and leap tests tell the NPCs apart by
// these rows, so one changed value alters what several tests prove.
constexpr uint16_t kGuardNpc = 30001, kStandNpc = 30002, kRobotNpc = 30003;

class Fighter : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    LoadNpcs({{kGuardNpc, 3, 0, 8}, {kStandNpc, 3, 0, 3}, {kRobotNpc, 11, 0, 0}});
  }
};

TEST_F(Fighter, IsMadeWithEverythingARoundUses) {
  // The constructor takes its two draws in this order: 2 becomes FrameNo and 700 is added to 6000
  // for the idle delay. A further draw put before either of them would shift the script and break
  // both checks.
  platform::ScriptRandom({2, 700});
  TFightHum f(7, &pictures);
  EXPECT_EQ(f.FrameNo, 2);
  EXPECT_EQ(f.IdleDelayMs, 6700) << "6000 + Random(2000), drawn after the frame";
  for (int32_t set = 1; set <= fight::kPresentationSets; ++set)
    EXPECT_EQ(f.Presentation(set).Motion.FighterSlot, set <= 2 ? 7 : 0) << "made with the fighter, set " << set;
  for (const auto* light :
       {&f.EntryLight, &f.KillLight, &f.KillMarkLight, &f.RobotLight, &f.LeaveLight, &f.StatusLight, &f.SpareLight})
    EXPECT_NE(light->get(), nullptr);
  EXPECT_NE(f.FigureHuman, nullptr);
  EXPECT_NE(f.SpareHuman, nullptr);
  EXPECT_EQ(f.TargetHp, -1);
  EXPECT_EQ(f.TargetSp, -1);
  EXPECT_EQ(f.ChosenSkill, 10001);
  EXPECT_EQ(f.MountDyes[43], 4);
  EXPECT_EQ(f.ActionRow, 8);
  EXPECT_DOUBLE_EQ(f.Speed, 0.36);
}

// The draw reads the fighter's kind as a mark its object keeps: copying a
// person's fields one way or the other never carries it over.
TEST_F(Fighter, StaysAFighterAndGivesThatToNoOtherPerson) {
  TFightHum f(7, &pictures);
  actors::THuman h;
  EXPECT_TRUE(f.IsFighter());
  EXPECT_FALSE(h.IsFighter());
  EXPECT_FALSE(f.FigureHuman->IsFighter()) << "the fighter's own figure is drawn as a person";
  // The cast picks the base class's assignment, so just the TSpritePerson part is copied. Both
  // directions matter: this copy must not turn a person into a fighter, and the one below, from a
  // person, must not take the mark off the fighter.
  static_cast<actors::TSpritePerson&>(h) = f;
  EXPECT_FALSE(h.IsFighter());
  static_cast<actors::TSpritePerson&>(f) = h;
  EXPECT_TRUE(f.IsFighter());
}

TEST_F(Fighter, BlinksAfterItsDelayAndStopsFiftyMillisecondsLater) {
  // The draws in order: frame 0, then 500 for a first delay of 6500 ms, then 100 for the delay
  // drawn when the blink starts. The clock stops at 6499 and 6501, so the exact millisecond of the
  // switch is left open.
  platform::ScriptRandom({0, 500, 100});
  TFightHum f(7, &pictures);
  clock.Advance(6499);
  f.TickIdleBlink();
  EXPECT_EQ(f.IdleBlink, 0);
  clock.Advance(2);
  f.TickIdleBlink();
  EXPECT_EQ(f.IdleBlink, 1);
  EXPECT_EQ(f.IdleDelayMs, 6100) << "a new delay from the next random";
  clock.Advance(48);
  f.TickIdleBlink();
  EXPECT_EQ(f.IdleBlink, 1);
  clock.Advance(3);
  f.TickIdleBlink();
  EXPECT_EQ(f.IdleBlink, 0);
}

// Assign finds the mount in the players' table by the person's id and kind. The rider passed to it
// carries no horse himself; the horse is set on the table's player with the same id.
TEST_F(Fighter, TakesAPlayersMountOnlyWhenHeRidesOne) {
  // Player 6001 of the players' table rides partner 12002 of his row 2.
  people.EnsurePlayer(7);
  people.SetPlayerId(7, 6001);
  people.UpdateCount();
  auto& owner = dynamic_cast<player::TBasePlayer&>(*people.Player(7));
  // The 2 given to the horse names the follower row it belongs to. That row's LookPattern supplies
  // the fighter's dyes, hence the 9 expected in MountDyes[0], and the row number comes back as
  // MountByte.
  owner.Horse = std::make_unique<player::THorse>(2);
  owner.Horse->NpcId = 12002;
  owner.Horse->RideByte = 3;
  owner.FollowerRow(2)->LookPattern.fill(9);
  actors::THuman rider(-1), walker(-1);
  rider.Id = 6001, rider.Kind = 2;
  walker.Id = 6002, walker.Kind = 2;
  TFightHum& f = *Field().Fighter(40);
  f.Assign(rider);
  EXPECT_EQ(f.MountId, 12002);
  EXPECT_EQ(f.MountKind, 3);
  EXPECT_EQ(f.MountDyes[0], 9);
  EXPECT_EQ(f.MountByte, 2);
  // The same fighter still carries mount 12002 from the first Assign, so this shows that assigning
  // a person without a mount clears the old one.
  f.Assign(walker);
  EXPECT_EQ(f.MountId, 0) << "no mount, or not in the players' table";
  rider.Kind = 3;
  f.Assign(rider);
  EXPECT_EQ(f.MountId, 0) << "only player characters ride";
}

TEST_F(Fighter, StepsTowardsItsTargetAndSnapsOnALongStep) {
  TFightHum& f = *Field().Fighter(40);
  f.MapX = 0, f.MapY = 0, f.TargetX = 100, f.TargetY = 10;
  f.LastMoveTick = clock.TickCount();
  clock.Advance(100);
  f.UpdateMove();
  // The speed of 0.36 px per ms gives 36 px in 100 ms along X, the longer axis. Y gets the same
  // share of its 10 px, 3.6, which lands on 4.
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), (TPoint{36, 4})) << "36 px along the longer axis, its share along the other";
  EXPECT_EQ(f.Standing, 0);
  // 1000 ms would allow 360 px with just 64 left, so the step ends on the target instead of
  // running past it.
  clock.Advance(1000);
  f.UpdateMove();
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), (TPoint{100, 10}));
  EXPECT_EQ(f.Standing, 1);
}

TEST_F(Fighter, EffectSpritesHoldWhileTheGroundIsNotReady) {
  TFightHum& f = *Field().Fighter(40);
  media::SetFrameClock(1000);
  f.EntryLight->Start("S10154", 5, 1, 100);
  Field().Ground()->Loaded = 0;
  media::SetFrameClock(1500);
  // 500 ms have gone by, but with the ground not loaded the frame stays and the sprite's time
  // moves up to 1500. Without that, the update at 1550 would find the 100 ms interval long over
  // and change the frame.
  f.UpdateEnterLight(100, 100);
  EXPECT_EQ(f.EntryLight->CurrentFrame, 1);
  Field().Ground()->Loaded = 1;
  media::SetFrameClock(1550);
  f.UpdateEnterLight(100, 100);
  EXPECT_EQ(f.EntryLight->CurrentFrame, 1) << "it waits its interval from where it was held";
  media::SetFrameClock(1601);
  f.UpdateEnterLight(100, 100);
  EXPECT_EQ(f.EntryLight->CurrentFrame, 2);
  Field().EffectWaits.LightWait = 1;
  f.EntryLight->CurrentFrame = 5;
  f.UpdateEnterLight(100, 100);
  EXPECT_EQ(Field().EffectWaits.LightWait, 0) << "a finished entry ends the field's wait";
}

// A living own fighter seen on the field means the player has someone to
// command again.
TEST_F(Fighter, ALivingOwnFighterClearsTheNothingToCommandFlagAsItIsDrawn) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t id;
    uint32_t owner;
    uint16_t hp;
    uint8_t flag;
  };
  // The last value is the flag expected after the draw; it starts at 1, so 0 means cleared. The
  // own character is known by its id, the partner and the mercenary by their owner. Kind 32 leaves
  // the flag alone even with the right owner.
  const Case cases[] = {
      {"the player's own character", 1, kOwnId, 0, 100, 0},
      {"his partner", 4, 30001, kOwnId, 100, 0},
      {"his mercenary", 24, 30001, kOwnId, 100, 0},
      {"his clone", 32, 30001, kOwnId, 100, 1},
      {"another player's partner", 4, 30001, kOwnId + 1, 100, 1},
      {"a monster", 3, 30001, 0, 100, 1},
      {"the player's character fallen", 1, kOwnId, 0, 0, 1},
  };
  for (const Case& c : cases) {
    TFightHum& f = *Field().Fighter(2);
    f.Used = f.Shown = 1;
    f.Kind = c.kind;
    f.Id = c.id;
    f.OwnerId = c.owner;
    f.Hp = c.hp;
    manager->NothingToCommand = 1;
    f.DrawFrame();
    EXPECT_EQ(manager->NothingToCommand, c.flag) << c.what;
  }
}

// An escaping fighter holds its pose: the frame pass puts no stand pose (or,
// fallen, no stance) on it, as it does on one that is not held.
TEST_F(Fighter, AHeldPoseIsNotPutBackToStandingByTheFrame) {
  for (const uint16_t hp : {100, 0}) {
    for (const uint8_t held : {1, 0}) {
      SCOPED_TRACE(std::to_string(hp) + (held ? " held" : " not held"));
      TFightHum& f = *Field().Fighter(2);
      f.Used = f.Shown = 1;
      f.Hp = hp;
      f.Acting = f.HitFlag = f.HitDone = f.Hidden = 0;
      f.SpecialPoseHeld = held;
      f.ActionRow = 77;
      f.PosePhase = 3;
      f.DrawFrame();
      // This compares two conditions, so it fails both when a held pose is reset and when a free
      // one is not.
      EXPECT_EQ(f.PosePhase == 255, held == 0);
      if (held) EXPECT_EQ(f.ActionRow, 77);
    }
  }
}

// A leap takes the standing row of its facing, except for a fighter that
// could show a robot form but does not: the field tells the leap which.
TEST_F(Fighter, TheFieldNamesTheLeapersWhoseRobotFormIsNotShown) {
  constexpr uint16_t kPlainMonster = 30004, kTransformedLook = 30005, kOtherLook = 30006;
  LoadNpcs({{kGuardNpc, 3, 0, 8}, {kPlainMonster, 3, 0, 0}, {kTransformedLook, 243, 0, 0}, {kOtherLook, 3, 0, 0}});
  struct Case {
    const char* what;
    uint32_t id;
    uint8_t kind;
    int32_t look;  // the player's transformed look
    bool hidden;
  };
  // A player is judged by the NPC record his ShapeId names: hidden with no look or with a record
  // of byte 243, not hidden with the other look. A monster is judged by byte 89 of its own record.
  const Case cases[] = {
      {"a player", 40001, 2, 0, true},
      {"a player in a look of byte 243", 40002, 2, kTransformedLook, true},
      {"a player in another look", 40003, 2, kOtherLook, false},
      {"a monster of byte 89 zero", kPlainMonster, 3, 0, true},
      {"a monster of byte 89 set", kGuardNpc, 3, 0, false},
  };
  uint8_t col = 5;
  fight::TFieldStage stage(Field());
  for (const Case& c : cases) {
    TFightHum& f = Add(c.id, c.kind, col, 20);
    // The fighters stay on the field, so the next one goes two columns further, from 5 up to 13,
    // and no two share a cell.
    col = static_cast<uint8_t>(col + 2);
    f.ShapeId = c.look;
    EXPECT_EQ(stage.RobotFormHidden(f.Slot), c.hidden) << c.what;
    // The leap then keeps the running row in state 4.
    fight::KP_TBattleMotion& m = f.Presentation(fight::kActionSet).Motion;
    m.ApproachStyle = 1;
    m.Path[1] = {m.StandX + 100, m.StandY};
    m.ApplyApproach(stage, true);
    EXPECT_EQ(f.ActionState, c.hidden ? 4 : 0) << c.what;
  }
  EXPECT_FALSE(stage.RobotFormHidden(0)) << "an empty slot";
}

TEST_F(Fighter, PlacedOnACellItStandsOnItsPointWithThatCellsHeight) {
  // Different heights show which cell was used: one level raises the fighter by 50 px, so cell (6,
  // 30) gives 50 and cell (8, 32) gives 100.
  Field().Grid.Cells[6][30].Height = 1;
  Field().Grid.Cells[8][32].Height = 2;
  TFightHum& f = *Field().Fighter(40);
  f.PlaceAtCell(6, 30);
  const TPoint cell = Field().CellScreenPoint(6, 30), view = Field().NumberView();
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), cell);
  EXPECT_EQ((TPoint{f.TargetX, f.TargetY}), cell);
  EXPECT_EQ(f.Shown, 1);
  EXPECT_EQ(f.HitFlag, 1);
  EXPECT_EQ(f.HitDone, 1);
  f.StepFromX = 7, f.StepFromY = 0;
  EXPECT_EQ(f.FightScreenY(), cell.Y - view.Y - 50) << "a start cell in row 0 is ignored";
  EXPECT_EQ(f.FightScreenX(), cell.X - view.X);
  // The start cell is now a valid one, but the fighter is still exactly on its own cell's point.
  // Moving MapY by 10 px below is what makes it count as stepping.
  f.StepFromX = 8, f.StepFromY = 32;
  EXPECT_EQ(f.FightScreenY(), cell.Y - view.Y - 50) << "on its own cell its own height wins";
  f.MapY += 10;
  EXPECT_EQ(f.FightScreenY(), cell.Y + 10 - view.Y - 100) << "stepping: the start cell's height";
  switches.Lifted = true;
  EXPECT_EQ(f.FightScreenY(), cell.Y + 10 - view.Y - 100 - 15) << "80%";
}

TEST_F(Fighter, RoundsSeenStopsAt254) {
  TFightHum& f = *Field().Fighter(40);
  f.Kind = 1;
  f.MainEquip[3].ItemId = 34031;
  f.HasMoved = f.Hidden = f.ShowTargetMark = 1;
  f.AutoTargetSlot = 5;
  // 300 resets run past the limit. The count stays at 254, where a byte left to wrap would end at
  // 300 - 256 = 44.
  for (int i = 0; i < 300; ++i) f.ResetRound();
  EXPECT_EQ(f.RoundsSeen, 254);
  EXPECT_EQ(f.MainEquip[3].ItemId, 0);
  EXPECT_EQ(f.HasMoved + f.Hidden + f.ShowTargetMark, 0);
  EXPECT_EQ(f.AutoTargetSlot, 0);
}

TEST_F(Fighter, GuardsByItsNpcRowStyle) {
  TFightHum& guard = Add(kGuardNpc, 3, 20, 30);
  guard.ActionRow = 13;
  guard.IdlePose();
  EXPECT_EQ(guard.ActionRow, 13);
  EXPECT_EQ(guard.SavedRow, 13);
  EXPECT_EQ(guard.PoseOn, 1);
  TFightHum& stander = Add(kStandNpc, 3, 22, 30);
  stander.ActionRow = 14;
  // Set beforehand, so that the 0 below proves IdlePose switches the hold off.
  stander.PoseOn = 1;
  stander.IdlePose();
  EXPECT_EQ(stander.ActionRow, 14) << "plain standing";
  EXPECT_EQ(stander.PoseOn, 0) << "and no hold";
  // The fixed layout outranks the NPC's own style: the guard still has row 13 from above and now
  // gets 17.
  Field().FixedLayout = 1;
  guard.IdlePose();
  EXPECT_EQ(guard.ActionRow, 17) << "the fixed layout's pose for side 2";
}

TEST_F(Fighter, StancePosesByStanceAndFigure) {
  struct Case {
    uint8_t Stance;
    bool OwnFigure;
    uint8_t Row, Frame;
  };
  // Stances 0 and 1 give the same pose, as do 2 and 4. An own figure uses row 28 for both pairs
  // and differs by frame; the robot uses rows 85 and 53. Stance 3 ends on row 13, frame 0, the
  // values set before the call.
  const std::vector<Case> cases = {{0, true, 28, 5},  {1, true, 28, 5},  {2, true, 28, 4},  {3, true, 13, 0},
                                   {4, true, 28, 4},  {0, false, 85, 0}, {1, false, 85, 0}, {2, false, 53, 0},
                                   {3, false, 13, 0}, {4, false, 53, 0}};
  for (const Case& c : cases) {
    TFightHum& f = Add(c.OwnFigure ? kGuardNpc : kRobotNpc, 3, 20, 30);
    f.ActionRow = 13;
    f.FrameNo = 0;
    f.Stance = c.Stance;
    f.StancePose();
    EXPECT_EQ(f.ActionRow, c.Row) << "stance " << int{c.Stance} << (c.OwnFigure ? " own" : " robot");
    EXPECT_EQ(f.FrameNo, c.Frame) << "stance " << int{c.Stance};
    Field().RemoveFighter(f.Slot);
  }
}

}  // namespace
}  // namespace fight_tests

namespace fight_tests {
namespace {

// An NPC fighter wears its look part in extra slot 12: the block's override,
// else its record's look word; a player or a follower keeps its own. A kind-23
// NPC with byte 112 set lends its side and its name to the structure under it.
class NpcFighterLooks : public FighterFixture {};

TEST_F(NpcFighterLooks, TheLookPartAndTheLentName) {
  namespace NpcOff = gamedb::NpcOffset;
  constexpr uint16_t kLooked = 20501, kBanner = 20502;
  testkit::TableRow looked(gamedb::kNpcFormat, {{NpcOff::Id, kLooked}, {NpcOff::Kind, 3}, {NpcOff::Word120, 4401}});
  testkit::TableRow banner(gamedb::kNpcFormat, {{NpcOff::Id, kBanner}, {NpcOff::Kind, 23}, {NpcOff::Byte112, 1}});
  banner.Text(NpcOff::Name, "flag");
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {looked, banner}));
  world.tables.Npc.LoadFromFile(roots.Files());
  struct Case {
    uint32_t Id;
    uint8_t Kind;
    uint16_t Override, Slot12;
  };
  // Kind 6 takes the override if it is not 0, else the record's 4401. Kinds 4 and 24 are followers
  // and get nothing from either source. Id 9999 has no record, and then even an override is not
  // worn.
  for (const Case& c : std::vector<Case>{{kLooked, 6, 0, 4401},
                                         {kLooked, 6, 4402, 4402},
                                         {kLooked, 4, 4402, 0},
                                         {kLooked, 24, 0, 0},
                                         {9999, 6, 4402, 0}}) {
    fight::TFighterBlock block;
    block.Side = 2;
    block.Hp = 10;
    block.LookOverride = c.Override;
    uint8_t state = 1;
    const uint8_t slot = Field().AddFighterById(c.Id, 20, 40, 0, false, c.Kind, block, state);
    EXPECT_EQ(Field().Fighter(slot)->ExtraEquip[12].ItemId, c.Slot12) << c.Id << "/" << int(c.Kind);
    Field().RemoveFighter(slot);
  }
  // A map NPC whose record names a fight form fights as that NPC.
  constexpr uint16_t kFormed = 20503;
  testkit::TableRow formed(gamedb::kNpcFormat, {{NpcOff::Id, kFormed}, {NpcOff::Kind, 3}, {NpcOff::Word122, kLooked}});
  // The whole table file is written anew, so the earlier rows are listed again; the form's own
  // record, kLooked, must still be found in it.
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {looked, banner, formed}));
  world.tables.Npc.LoadFromFile(roots.Files());
  actors::THuman mapNpc(-1);
  mapNpc.Id = kFormed;
  mapNpc.Kind = 3;
  fight::TFighterBlock plain;
  plain.Hp = 10;
  uint8_t plainState = 1;
  const uint8_t formSlot = Field().AddFighterFromPerson(mapNpc, 24, 40, 0, false, plain, plainState);
  EXPECT_EQ(Field().Fighter(formSlot)->Id, kLooked);
  EXPECT_EQ(Field().Grid.Cells[24][40].OccupantId, kLooked);
  EXPECT_EQ(Field().Fighter(formSlot)->ExtraEquip[12].ItemId, 4401) << "dressed as the form";

  fight::TFightField& f = Field();
  f.Grid.Cells[22][40].Kind = 1;
  f.StructureSlots.StructureCount = 1;
  world::TSetSceElement& s = *f.StructureSlots.Structure(1);
  s.Name = "77";
  s.CellCount = 1;
  s.GridCells[1] = {22, 40};
  s.Side = 1;
  f.StructureSlots.StructureMapBuilt = 0;
  fight::TFighterBlock block;
  block.Side = 2;
  uint8_t state = 1;
  f.AddFighterById(kBanner, 22, 40, 0, false, 6, block, state);
  // The structure began on side 1 and takes side 2 from the NPC's block, while its caption comes
  // from the name in the NPC's record.
  EXPECT_EQ(s.Side, 2);
  EXPECT_EQ(s.Caption, "flag");
  EXPECT_EQ(f.StructureLabel(77), "flag");
}

}  // namespace
}  // namespace fight_tests
