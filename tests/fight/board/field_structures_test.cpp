// Structures on the battle grid: setting and updating them, the cell lookup,
// the wall and gate variants their neighbours choose, the treads, and the
// three structure messages with cut and oversized bodies.
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "fight/fight_seams.h"
#include "fight/presentation/skill_motion.h"
#include "grid_fixture.h"
#include "media/effects/frame_clock.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "testkit/fight_tables.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/receive.h"
#include "testkit/show_motions.h"

namespace fight_tests {
namespace {

// A lone wall shows 20241 and a lone gate 20201, so a structure without matching neighbours keeps
// the number it was set with.
constexpr int32_t kFieldStructuresWall = 20241, kGate = 20201, kFieldStructuresTread = 20300 + 1;
constexpr int32_t kWallKind = 122, kGateKind = 120, kTreadKind = 117;

class FieldStructures : public GridFixture {
 protected:
  // The elements are defined first because SetStructure ignores an unknown number. Flooring
  // follows Start, and tests that call Start again repeat it, since a cell of kind 0 yields no
  // structure in the lookup.
  void SetUp() override {
    GridFixture::SetUp();
    for (int32_t n : {20180,
                      20181,
                      20190,
                      20191,
                      20200,
                      20201,
                      20210,
                      20240,
                      20241,
                      20250,
                      20251,
                      20260,
                      20261,
                      20270,
                      20271,
                      20280,
                      20281,
                      20290,
                      20291,
                      20292,
                      20293,
                      20300,
                      kFieldStructuresTread})
      DefineElement(n, 2);
    Start(StartBody());
    FloorEverywhere();
  }
  // Slots count from 1, and the result is dereferenced unchecked, so the slot must exist.
  world::TSetSceElement& S(int32_t slot) { return *Field().StructureSlots.Structure(slot); }
  // The slot objects are replaced, so a reference taken earlier through S dangles afterwards. The
  // map and its built flag are reset as well, or the next case would still find the old
  // neighbours.
  void ClearStructures() {
    fight::TFightField& f = Field();
    for (auto& s : f.StructureSlots.Structures) s = std::make_unique<world::TSetSceElement>();
    f.StructureSlots.StructureCount = 0;
    f.StructureSlots.StructureMapBuilt = 0;
    for (auto& column : f.StructureMap) column.fill(0);
  }
  // The element each structure shows after the joining.
  std::vector<std::string> Shown() {
    // The list starts at index 0 while slots start at 1, so slot 5 is found at index 4.
    std::vector<std::string> out;
    for (int32_t i = 1; i <= Field().StructureSlots.StructureCount; ++i) out.push_back(S(i).FileName);
    return out;
  }
  // A body through the registered handlers; a faulting one is logged there.
  ::testing::AssertionResult Receive(const std::string& body) {
    // The handlers are registered on the first body and the connection is kept, so later bodies in
    // the same test reuse it.
    if (!connect_) {
      connect_ = std::make_unique<net::TFConnect>();
      fight::RegisterFightMessages(*connect_, *manager);
    }
    return testkit::Receive(*connect_, body);
  }
  // One 21-byte entry of the structure list, numbers low byte first: 20241 is 0x4F11, so r[1] is
  // 0x11 and r[2] is 0x4F. Bytes 5 and 6 stay 0. Inside the fixtures this name hides the fighter
  // Record, which therefore has to be called as fight_tests::Record.
  static std::array<uint8_t, 21> Record(uint8_t slot, uint32_t element, int32_t col, int32_t row, uint8_t value,
                                        uint16_t max, uint16_t kind, uint8_t side = 1) {
    std::array<uint8_t, 21> r{};
    r[0] = slot;
    for (int i = 0; i < 4; ++i) r[1 + i] = static_cast<uint8_t>(element >> (8 * i));
    for (int i = 0; i < 4; ++i) r[7 + i] = static_cast<uint8_t>(col >> (8 * i));
    for (int i = 0; i < 4; ++i) r[11 + i] = static_cast<uint8_t>(row >> (8 * i));
    r[15] = value;
    r[16] = side;
    r[17] = static_cast<uint8_t>(max), r[18] = static_cast<uint8_t>(max >> 8);
    r[19] = static_cast<uint8_t>(kind), r[20] = static_cast<uint8_t>(kind >> 8);
    return r;
  }
  std::unique_ptr<net::TFConnect> connect_;
};

// Value counts up towards its maximum, so reaching the limit means destruction: 500 of 400 is cut
// to 400, which equals the maximum and marks the structure destroyed, while 50 of 100 leaves it
// standing.
TEST_F(FieldStructures, SettingCapsTheValueAndStandsOnTheAnchorCell) {
  fight::TFightField& f = Field();
  SetStructures(
      {{kFieldStructuresWall, 10, 20, kWallKind, 1, 50, 100}, {kFieldStructuresWall, 12, 21, kWallKind, 2, 500, 400}});
  EXPECT_EQ(S(1).Name, "20241");
  EXPECT_EQ(S(1).Value, 50);
  EXPECT_EQ(S(1).Destroyed, 0);
  EXPECT_EQ(f.StructureAtCell(10, 20, false), 1);
  EXPECT_EQ(S(2).Value, 400) << "500 of 400";
  EXPECT_EQ(S(2).ShownValue, 400);
  EXPECT_EQ(S(2).Destroyed, 1);
  EXPECT_EQ(f.StructureAtCell(12, 21, false), 0) << "a destroyed structure stands nowhere";
  // The map still holds the slot of a destroyed structure; it is StructureAtCell that leaves it
  // out.
  EXPECT_EQ(f.StructureMapSlot(12, 21), 2);

  // Slots outside 1..200 and unknown elements change nothing.
  f.SetStructure(0, kFieldStructuresWall, 0, 1, 1, 0, 1, 10, kWallKind);
  f.SetStructure(201, kFieldStructuresWall, 0, 1, 1, 0, 1, 10, kWallKind);
  f.SetStructure(3, 99999, 0, 1, 1, 0, 1, 10, kWallKind);
  EXPECT_EQ(S(3).Name, "");
  // The unit id is kept once set.
  f.SetStructure(3, kFieldStructuresWall, 7, 5, 5, 0, 1, 10, kWallKind);
  f.SetStructure(3, kFieldStructuresWall, 8, 5, 5, 0, 1, 10, kWallKind);
  EXPECT_EQ(S(3).UnitId, 7);
}

TEST_F(FieldStructures, TheCellLookupSkipsFullStructuresOnlyWhenAsked) {
  fight::TFightField& f = Field();
  SetStructures({{kFieldStructuresWall, 10, 20, kWallKind, 1, 100, 100}});
  // Full but not destroyed (as 11/253 can leave it), with a hit pending.
  S(1).Destroyed = 0;
  S(1).HitPending = 1;
  EXPECT_EQ(f.StructureAtCell(10, 20, false), 1);
  EXPECT_EQ(f.StructureAtCell(10, 20, true), 0);
  // A column outside the grid gives 0 rather than an access beyond the map.
  EXPECT_EQ(f.StructureAtCell(-1, 20, false), 0);
  f.Grid.Cells[10][20].Kind = fight::kCellNone;
  EXPECT_EQ(f.StructureAtCell(10, 20, false), 0) << "a cell of kind 0";
}

TEST_F(FieldStructures, AnUpdateNeedsTheStructuresOwnId) {
  fight::TFightField& f = Field();
  f.SetStructure(1, 20241, 0, 10, 20, 50, 1, 100, kWallKind);
  // Setting a structure does not raise the count; the list message does that once it is complete,
  // so a direct call sets it by hand.
  f.StructureSlots.StructureCount = 1;
  f.StructureSlots.UpdateStructureValue(1, 20242, 10);
  EXPECT_EQ(S(1).Value, 50) << "an id mismatch changes nothing";
  EXPECT_EQ(S(1).ValueDelta, 0);
  f.StructureSlots.UpdateStructureValue(1, 20241, 80);
  EXPECT_EQ(S(1).Value, 80);
  EXPECT_EQ(S(1).ShownValue, 80);
  // The delta is the step from the old value to the new one, 80 - 50 = 30, and Rising holds its
  // direction.
  EXPECT_EQ(S(1).ValueDelta, 30);
  EXPECT_EQ(S(1).Rising, 1);
  // While a hit shows the delta starts again from 0.
  S(1).HitShowing = S(1).HitPending = 1;
  f.StructureSlots.UpdateStructureValue(1, 20241, 60);
  // Going from 80 to 60 gives 20, stored without a sign while Rising turns 0. The earlier 30 is
  // not carried into it.
  EXPECT_EQ(S(1).ValueDelta, 20);
  EXPECT_EQ(S(1).Rising, 0);
  f.StructureSlots.UpdateStructureValue(0, 20241, 1);
  f.StructureSlots.UpdateStructureValue(201, 20241, 1);
  EXPECT_EQ(S(1).Value, 60);
}

TEST_F(FieldStructures, WallsTakeTheirCornerByTheirWallNeighbours) {
  // The wall under test on (10, 20); LT (9, 19), RB (10, 21), RT (10, 19), LB (9, 21).
  struct Case {
    std::vector<std::pair<int, int>> Neighbours;
    std::string Corner;
  };
  // On an even row such as 20 the left-hand neighbours are in column 9 and the right-hand ones in
  // column 10. Each case names the element expected for that set of neighbours, and three are
  // enough for the cross 20300.
  const std::vector<Case> cases = {
      {{}, "20241"},
      {{{9, 19}}, "20281"},
      {{{9, 19}, {10, 21}}, "20240"},
      {{{10, 21}, {10, 19}}, "20290"},
      {{{10, 21}, {9, 21}}, "20292"},
      {{{9, 21}, {9, 19}}, "20291"},
      {{{9, 19}, {10, 19}}, "20293"},
      {{{9, 19}, {10, 19}, {9, 21}}, "20300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Corner);
    ClearStructures();
    // The wall under test goes first, so it is slot 1 whatever neighbours follow.
    std::vector<Placed> list = {{kFieldStructuresWall, 10, 20, kWallKind}};
    for (auto [col, row] : c.Neighbours) list.push_back({kFieldStructuresWall, col, row, kWallKind});
    SetStructures(list);
    Field().JoinKind122();
    EXPECT_EQ(S(1).FileName, c.Corner);
    // Joining changes only FileName. Messages go on naming the wall by the number it was set with,
    // so Name must not follow the shown corner.
    EXPECT_EQ(S(1).Name, "20241") << "the name stays the element set";
    EXPECT_EQ(Field().StructureAtCell(10, 20, false), 1);
  }
}

TEST_F(FieldStructures, WallsMeetingOneCrossTakeTheirEnds) {
  SetStructures({{kFieldStructuresWall, 10, 20, kWallKind},
                 {kFieldStructuresWall, 9, 19, kWallKind},
                 {kFieldStructuresWall, 10, 21, kWallKind},
                 {kFieldStructuresWall, 10, 19, kWallKind},
                 {kGate, 30, 30, kGateKind}});
  Field().JoinKind122();
  // The ends depend on what they touch: the wall on (10, 21) has its one neighbour at left-top,
  // which alone would give 20281, but as that neighbour became a cross it shows 20250. The gate is
  // of another kind and stays as it was.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"20300", "20261", "20250", "20260", "20201"}));
}

// Rows are staggered: a step to the right-top keeps the column from an even row and adds one from
// an odd row. So (10, 20), (10, 19), (11, 18), (11, 17) is one straight line.
TEST_F(FieldStructures, GatesJoinGatesUnlessThreeTreadsMakeATower) {
  // Three treads RT of the gate: (10, 19), (11, 18), (11, 17).
  SetStructures({{kGate, 10, 20, kGateKind},
                 {kFieldStructuresTread, 10, 19, kTreadKind},
                 {kFieldStructuresTread, 11, 18, kTreadKind},
                 {kFieldStructuresTread, 11, 17, kTreadKind},
                 {kGate, 20, 40, kGateKind},
                 {kGate, 19, 39, kGateKind},
                 {kGate, 20, 41, kGateKind},
                 {kGate, 30, 40, kGateKind}});
  Field().JoinKind120();
  // The gate on (20, 40) is slot 5 and so shown[4]; its neighbours (19, 39) and (20, 41) follow
  // it, each touching only that gate.
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(shown[0], "20191") << "tower to the right-top";
  EXPECT_EQ(shown[4], "20200") << "gates at LT and RB";
  EXPECT_EQ(shown[5], "20200") << "one gate at RB";
  EXPECT_EQ(shown[6], "20200") << "one gate at LT";
  EXPECT_EQ(shown[7], "20201") << "alone";
}

TEST_F(FieldStructures, TreadsAreTroddenAndReleased) {
  fight::TFightField& f = Field();
  SetStructures({{kFieldStructuresTread, 10, 20, kTreadKind}, {kFieldStructuresWall, 12, 20, kWallKind}});
  // The tread list is filled by hand and counts from 1; its entry is the structure's slot. The
  // wall is not in it, so its cell is no tread cell.
  f.TreadList.Length = 1;
  f.TreadList.Slots[1] = 1;
  EXPECT_TRUE(f.IsTreadCell(10, 20));
  EXPECT_FALSE(f.IsTreadCell(12, 20));
  f.StepOnTreads(10, 20);
  EXPECT_EQ(S(1).TreadState, 2);
  // State 3 is set by hand to reach the case of a tread that is already down: a further step marks
  // it Trodden, and that mark keeps ReleaseUntrodden from raising it.
  S(1).TreadState = 3;
  f.StepOnTreads(10, 20);
  EXPECT_EQ(S(1).Trodden, 1);
  f.ReleaseUntrodden();
  EXPECT_EQ(S(1).TreadState, 3);
  // A step on another cell does not renew the mark, so the release that follows moves the tread
  // from 3 to 4. Stepping must come before releasing, or a tread still stood on would be let go.
  f.StepOnTreads(11, 20);
  f.ReleaseUntrodden();
  EXPECT_EQ(S(1).TreadState, 4);
}

TEST_F(FieldStructures, ThePointerMarksTheStructureOnItsCellAndThoseThatCoverIt) {
  fight::TFightField& f = Field();
  // Reach 2 from the definitions: a tread two steps below covers the cell.
  SetStructures({{kFieldStructuresTread, 10, 24, kTreadKind},
                 {kFieldStructuresWall, 10, 22, kWallKind},
                 {kGate, 10, 20, kGateKind}});
  f.MarkHoveredStructure({10, 20});
  EXPECT_EQ(S(3).Hovered, 1);
  f.MarkHoveredStructure({10, 22});
  EXPECT_EQ(S(3).Hovered, 0);
  EXPECT_EQ(S(2).Hovered, 0) << "walls of kind 122 are never hovered";
  struct Case {
    TPoint Cell;
    std::array<uint8_t, 3> Covering;
  };
  // One step down is two rows. From (10, 20) the tread on row 24 is two steps away and within
  // reach; from (10, 18) it is three and falls out, while the gate on row 20 still covers. The
  // wall is in range both times but is not marked.
  for (const Case& c : {Case{{10, 20}, {1, 0, 1}}, Case{{10, 18}, {0, 0, 1}}}) {
    // The marks are cleared by hand between the cases, so those of the first cell cannot pass for
    // results of the second.
    for (int32_t i = 1; i <= 3; ++i) S(i).Covering = 0;
    f.MarkCoveringStructures(c.Cell, 10);
    EXPECT_EQ((std::array<uint8_t, 3>{S(1).Covering, S(2).Covering, S(3).Covering}), c.Covering) << c.Cell.Y;
  }
}

// The own fighter's cell marks what covers it, as the pointer's does; a
// monster's cell marks nothing.
TEST_F(FieldStructures, WhatStandsInFrontOfTheOwnFighterIsMarkedCovering) {
  Start(StartBody({fight_tests::Record(2, kOwnId, 10, 20), fight_tests::Record(6, 20101, 10, 18, 2)}));
  FloorEverywhere();
  fight::TFightField& f = Field();
  SetStructures({{kFieldStructuresTread, 10, 24, kTreadKind}, {kFieldStructuresTread, 10, 22, kTreadKind}});
  // Drawing adds the marks, so they are cleared before each BuildDrawList; otherwise the second
  // half of the test would see those of the first.
  f.ClearStructureMarks();
  f.BuildDrawList();
  EXPECT_EQ(S(1).Covering, 1) << "two steps below the own fighter, reach 2";
  EXPECT_EQ(S(2).Covering, 1);
  // Changing the kind makes the same fighter on the same cell another player's, so nothing but
  // ownership differs from the first drawing.
  f.Fighter(f.FindFighterSlot(kOwnId))->Kind = 2;
  f.ClearStructureMarks();
  f.BuildDrawList();
  EXPECT_EQ(S(1).Covering, 0) << "another player's fighter marks nothing";
  EXPECT_EQ(S(2).Covering, 0) << "nor does the monster two cells above the second";
}

// A struck structure shows its hit once the striker's motion reaches it:
// 500 ms of jitter with the damage the values brought (or "Miss"), then calm;
// the hit that leaves it at its limit sets it off, and the played-out
// explosion destroys it.
class StructureHits : public FieldStructures {
 protected:
  // The structure starts at 40 of 100, which leaves room both for a hit that only damages it and
  // for one that takes it to its limit. The clock starts at the tick Strike uses as the hit's
  // start.
  void SetUp() override {
    FieldStructures::SetUp();
    seam = fight::NewFightSeam(*manager);
    seamScope = std::make_unique<base::ScopedService<seams::Fight>>(*seam);
    SetStructures({{kFieldStructuresTread, 10, 24, kTreadKind, 1, 40, 100}});
    media::SetFrameClock(1000);
  }
  void TearDown() override {
    // The scope refers to the seam, so it ends first, while the seam and what the base fixture
    // holds still exist.
    seamScope.reset();
    FieldStructures::TearDown();
  }
  // The structure struck now, its hit 200 ms away.
  void Strike() {
    S(1).HitPending = 1;
    S(1).HitStartTick = 1000;
    S(1).HitDelay = 200;
  }
  // The hit advances while the draw list is built, reading the frame clock, so the clock is set
  // before each build.
  void At(uint32_t ms) {
    media::SetFrameClock(ms);
    Field().BuildDrawList();
  }
  std::unique_ptr<seams::Fight> seam;
  std::unique_ptr<base::ScopedService<seams::Fight>> seamScope;
};

TEST_F(StructureHits, TheHitShowsItsDamageWithAJitterForHalfASecond) {
  Strike();
  Field().StructureSlots.UpdateStructureValue(1, kFieldStructuresTread, 55);
  ASSERT_EQ(S(1).ValueDelta, 15);
  // The delay must be exceeded, not just reached: 1200 - 1000 is exactly 200 and shows nothing,
  // and 1201 is the first tick that does.
  At(1200);
  EXPECT_EQ(S(1).HitShowing, 0) << "not before its delay has passed";
  At(1201);
  EXPECT_EQ(S(1).HitShowing, 1);
  EXPECT_EQ(S(1).PopupStateA[1], 1);
  // The popup takes the delta of the update, 55 - 40 = 15. With damage to show, no "Miss" is
  // floated.
  EXPECT_EQ(S(1).PopupValueA[1], 15);
  EXPECT_TRUE(S(1).FloatNumbers.empty());
  for (uint32_t ms = 1220; ms < 1700; ms += 40) {
    At(ms);
    EXPECT_GE(S(1).ShakeX, -10);
    EXPECT_LE(S(1).ShakeX, 9);
  }
  // 500 ms after the hit began to show at 1201 it ends, and both flags and the shake go back to 0.
  // At 55 of 100 no explosion follows.
  At(1701);
  EXPECT_EQ(S(1).HitShowing, 0);
  EXPECT_EQ(S(1).HitPending, 0);
  EXPECT_EQ(S(1).ShakeX, 0);
  EXPECT_EQ(S(1).Exploding, 0);
  EXPECT_EQ(Field().StructureAtCell(10, 24, true), 1) << "a calm structure stands again for the area search";
}

// A skill performed on a structure's cell strikes it: the hit is due after
// half of the skill motion's impact time.
TEST_F(StructureHits, ASkillPerformedOnItsCellStrikesIt) {
  constexpr uint16_t kSkill = 10001, kMotion = 1001;
  namespace SkillOff = gamedb::SkillOffset;
  roots.Write(gamedb::kSkillFormat.Path,
              testkit::TableFile(gamedb::kSkillFormat,
                                 {testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kSkill},
                                                                           {SkillOff::Byte105, 1},
                                                                           {SkillOff::Byte115, 1},
                                                                           {SkillOff::Word120, kMotion}})}));
  world.tables.Skill.LoadFromFile(roots.Files());
  testkit::MotionDesc strike = testkit::StraightMotion(kMotion, 3);
  strike.ImpactTime = 300;
  const std::vector<uint8_t> pack = testkit::MotionPack({strike});
  fight::KP_TMotionSkill motions;
  ASSERT_TRUE(motions.LoadFromBytes(pack));
  // The setter is given the address of a local object, so it has to be set back to null before the
  // test returns.
  fight::SetMotionSkill(&motions);
  // The own fighter now stands on (10, 28), the cell the result names as its actor. Starting again
  // means the floor and the structure have to be set up again as well.
  Start(StartBody({fight_tests::Record(2, kOwnId, 10, 28, 1)}));
  FloorEverywhere();
  SetStructures({{kFieldStructuresTread, 10, 24, kTreadKind, 2, 40, 100}});
  fight::TFightHum& own = *Field().Fighter(Field().FindHumanSlot(kOwnId));
  own.ChosenSkill = kSkill;
  media::SetFrameClock(5000);
  net::ActionResults results;
  net::ActionResults::Record r;
  r.Actor = {10, 28};
  r.SkillId = kSkill;
  r.B = 1;
  // The first two bytes are the struck cell, (10, 24), where the tread stands.
  r.Result = std::string{10, 24, 1, 0, 0};
  results.Records = {r};
  EXPECT_TRUE(Receive(results.Encode()));
  EXPECT_EQ(S(1).HitPending, 1);
  EXPECT_EQ(S(1).HitStartTick, 5000);
  // Half of the impact time of 300 is 150, counted from the frame clock's 5000 when the message
  // arrived.
  EXPECT_EQ(S(1).HitDelay, 150);
  fight::SetMotionSkill(nullptr);
}

TEST_F(StructureHits, AHitWithoutDamageFloatsMiss) {
  // No value update accompanies this strike, so the delta is still 0 when the hit shows, and that
  // selects the float instead of the number popup.
  Strike();
  At(1201);
  EXPECT_EQ(S(1).PopupStateA[1], 0);
  EXPECT_EQ(S(1).FloatNumbers.size(), 1u);
  At(1240);
  EXPECT_EQ(S(1).FloatNumbers.size(), 1u) << "once per hit";
}

TEST_F(StructureHits, TheHitThatLeavesItAtItsLimitExplodesIt) {
  Strike();
  // This update reaches the maximum of 100 but destroys nothing yet, unlike setting a structure at
  // its limit. The hit is shown first, from 1201 to 1701, then the explosion starts, and only its
  // end sets Destroyed.
  Field().StructureSlots.UpdateStructureValue(1, kFieldStructuresTread, 100);
  At(1201);
  At(1701);
  ASSERT_EQ(S(1).Exploding, 1);
  EXPECT_EQ(S(1).Destroyed, 0);
  // The bound of 4000 ends the loop even if the explosion never finishes, so the check below fails
  // instead of the test hanging.
  for (uint32_t ms = 1701; ms < 4000 && !S(1).Destroyed; ms += 50) {
    media::SetFrameClock(ms);
    Field().DrawExplosions();
  }
  EXPECT_EQ(S(1).Destroyed, 1);
  EXPECT_EQ(Field().StructureAtCell(10, 24, false), 0) << "gone from its cells";
}

TEST_F(FieldStructures, TheListMessageSetsCountsAndJoins) {
  net::FighterList list;
  list.Count = 2;
  list.Entries = {Record(1, kFieldStructuresWall, 10, 20, 0, 100, kWallKind),
                  Record(2, kFieldStructuresWall, 10, 21, 0, 100, kWallKind)};
  Receive(list.Encode());
  EXPECT_EQ(Field().StructureSlots.StructureCount, 2);
  // Row 20 is even, so (10, 21) is the right-bottom neighbour of (10, 20): the first wall shows
  // 20270 and the second, joined at its left-top, 20281.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"20270", "20281"}));

  // 11/252 names the structure by id and anchor; 11/253 by slot and id.
  Receive(net::FighterValue{20241, 23036, 10, 21}.Encode());
  // No structure stands on (11, 21), so the id 99 is dropped; slot 1 keeps 0.
  Receive(net::FighterValue{20241, 99, 11, 21}.Encode());
  EXPECT_EQ(S(2).UnitId, 23036);
  EXPECT_EQ(S(1).UnitId, 0);
  // Slot 2 shows 20281 by now, yet the update is accepted under 20241, the element it was set
  // with. The next one names 20240 for slot 1 and is ignored.
  Receive(net::FieldValue{2, 20241, 40}.Encode());
  Receive(net::FieldValue{1, 20240, 40}.Encode());
  EXPECT_EQ(S(2).Value, 40);
  EXPECT_EQ(S(1).Value, 0);
}

TEST_F(FieldStructures, ACutListKeepsWhatItSetButNeitherCountsNorJoins) {
  net::FighterList list;
  list.Count = 2;
  list.Entries = {Record(1, kFieldStructuresWall, 10, 20, 0, 100, kWallKind),
                  Record(2, kFieldStructuresWall, 10, 21, 0, 100, kWallKind)};
  std::string body = list.Encode();
  // An entry is 21 bytes, so losing 5 leaves the second with 16. The first is whole and is set
  // before the shortage is met, but the count and the joining come only after a complete list.
  body.resize(body.size() - 5);
  Receive(body);
  EXPECT_EQ(Field().StructureSlots.StructureCount, 0);
  EXPECT_EQ(S(1).Name, "20241");
  EXPECT_EQ(S(2).Name, "");
  // The count byte alone, and no body at all after the sub-code.
  Receive(net::FighterList{}.Encode().substr(0, 2));
  Receive(net::FighterList{}.Encode());
  EXPECT_EQ(Field().StructureSlots.StructureCount, 0);
}

TEST_F(FieldStructures, MoreThan200StructuresCountAs200) {
  net::FighterList list;
  // 210 still fits in a count byte, so the limit of 200 is what cuts it. The entries lie on
  // separate cells of even rows: number 75 stands on column 25, row 4.
  list.Count = 210;
  for (int i = 1; i <= 210; ++i)
    list.Entries.push_back(
        Record(static_cast<uint8_t>(i), kFieldStructuresTread, i % 50, i / 50 * 2 + 2, 0, 100, kTreadKind));
  Receive(list.Encode());
  EXPECT_EQ(Field().StructureSlots.StructureCount, 200);
  EXPECT_EQ(S(200).Name, std::to_string(kFieldStructuresTread));
}

TEST_F(FieldStructures, TheDemoFightsTwoWallsJoin) {
  for (int32_t element : testkit::StructureElements())
    if (elements.IndexOfNumber(element) == 0) DefineElement(element);
  Receive(testkit::DemoFightStructuresBody());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"20270", "20281"}));
  // Rows 36 and 37 of one column are right-bottom neighbours, as in the list message test, which
  // is why the same two ends appear.
  EXPECT_EQ(Field().StructureAtCell(7, 36, false), 1);
  EXPECT_EQ(Field().StructureAtCell(7, 37, false), 2);
}

TEST_F(FieldStructures, WithoutAFieldTheMessagesDoNothing) {
  // The handlers are registered with the manager, not with a field, so the three bodies still
  // reach them after the fight has ended.
  manager->FightEnd();
  ASSERT_EQ(manager->Field(), nullptr);
  net::FighterList list;
  list.Count = 1;
  list.Entries = {Record(1, kFieldStructuresWall, 10, 20, 0, 100, kWallKind)};
  Receive(list.Encode());
  Receive(net::FighterValue{20241, 1, 10, 20}.Encode());
  Receive(net::FieldValue{1, 20241, 4}.Encode());
}

}  // namespace
}  // namespace fight_tests
