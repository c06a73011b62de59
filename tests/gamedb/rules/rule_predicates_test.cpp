/*
 * Pins down the small rule functions for scenes, roles, partners, levels, bit flags, geometry,
 * table lookups and text splitting, mostly at the edges of their ranges. Pure functions are called
 * directly from case tables. Rules that ask about the player or the screen read fakes that
 * register themselves as services on construction and unregister on destruction, so a fake has to
 * be alive during the call. Table rules share a fixture that writes its own Skill, Npc and
 * Building files and loads them before each test.
 */
#include "gamedb/rules/rule_predicates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using testkit::TableRow;

TEST(ScenePredicates, Ranges) {
  struct Case {
    bool (*test)(uint16_t);
    std::vector<uint16_t> in, out;
  };
  // Each row lists ids that must match and near neighbours that must not. The group of 10041 has a
  // hole at 10053, so a plain range test would fail here.
  const Case cases[] = {
      {IsHomeScene, {63501, 65500}, {63500, 65501}},
      {IsScene61001Group, {61001, 61501}, {61000, 61502}},
      {IsScene10041Group, {10041, 10052, 10054, 10056}, {10040, 10053, 10057}},
      {IsScene10073Group, {10073, 10078}, {10072, 10079}},
      {IsScene10079Or10095, {10079, 10095}, {10080, 10094}},
      {IsScene10004Group, {10004, 10009, 12064}, {10005, 12063}},
  };
  for (const Case& c : cases) {
    for (uint16_t s : c.in) EXPECT_TRUE(c.test(s)) << s;
    for (uint16_t s : c.out) EXPECT_FALSE(c.test(s)) << s;
  }
  for (uint32_t z = 0; z < 10; ++z) EXPECT_EQ(IsPlayerModeFree(z), z == 0 || z == 1 || z == 5 || z == 6) << z;
  // Zones outside 2 to 4, negative ones included, give scene 0.
  const std::pair<int32_t, uint16_t> special[] = {{2, 10081}, {3, 10083}, {4, 10138}, {1, 0}, {5, 0}, {-2, 0}};
  for (auto [zone, scene] : special) EXPECT_EQ(SpecialSceneOfType(zone), scene) << zone;
}

// Stands in for two services at once and registers itself for as long as it lives. Clearing the
// pointers in the destructor keeps later tests from reaching a dead object. Two of these must not
// overlap, because the first to be destroyed would unregister the other.
class PlayerFake final : public seams::PlayerValues, public seams::MiniGames {
 public:
  PlayerFake() {
    base::SetService<seams::PlayerValues>(this);
    base::SetService<seams::MiniGames>(this);
  }
  ~PlayerFake() override {
    base::SetService<seams::PlayerValues>(nullptr);
    base::SetService<seams::MiniGames>(nullptr);
  }
  uint8_t FightState() override { return fight; }
  bool InRobotForm() override { return robot; }
  bool IsSwimming() override { return swimming; }
  bool MiniGameRunning() override { return miniGame; }
  uint8_t fight = 0;
  bool robot = false, swimming = false, miniGame = false;
};

TEST(ScenePredicates, ListedSceneUsable) {
  PlayerFake player;
  struct Case {
    bool miniGame, robot, swimming;
    uint8_t fight;
    bool ignoreFight, ignoreForm;
    uint16_t scene;
    bool usable;
  };
  // Scene 58002 passes while swimming and 60016 in robot form, whereas 58003 fails in the same
  // state as 58002. The two ignore flags lift the fight check and the form check separately, but
  // neither lifts the mini-game check, as the last row shows.
  const Case cases[] = {
      {false, false, true, 0, false, false, 58002, true},
      {false, true, false, 0, false, false, 60016, true},
      {false, false, true, 0, false, false, 58003, false},
      {false, false, false, 0, false, false, 58002, false},  // neither form
      {false, false, false, 0, false, true, 58002, true},
      {false, false, true, 1, false, false, 58002, false},  // in a fight
      {false, false, true, 1, true, false, 58002, true},
      {true, true, true, 0, true, true, 58002, false},  // a mini-game runs
  };
  for (const Case& c : cases) {
    player.miniGame = c.miniGame;
    player.robot = c.robot;
    player.swimming = c.swimming;
    player.fight = c.fight;
    // The pointer difference prints the row index. It works because c is a reference into the
    // array; a copy would have an unrelated address.
    EXPECT_EQ(IsListedSceneUsable(c.scene, c.ignoreFight, c.ignoreForm), c.usable) << &c - cases;
  }
}

// The two directions do not fully undo each other. Kind 13 comes from body 4 with look 3 but maps
// back to look 5, whose kind is 9. Kinds 1, 2 and 3 map to bodies 2 and 1, for which the forward
// lookup gives 0.
TEST(RoleKinds, TableAndItsPartialInverse) {
  const uint8_t body3[] = {6, 7, 12, 3, 0, 0, 0, 0};
  const uint8_t body4[] = {10, 5, 4, 13, 8, 9, 11, 0};
  for (uint8_t look = 0; look < 8; ++look) {
    EXPECT_EQ(RoleKindOf(3, look), body3[look]) << int(look);
    EXPECT_EQ(RoleKindOf(4, look), body4[look]) << int(look);
    for (uint8_t other : {0, 1, 2, 5, 255}) EXPECT_EQ(RoleKindOf(other, look), 0);
    // The skill id is 65500 plus the role kind: body 4 with look 0 has kind 10 and so skill 65510.
    // Kind 0 yields 0, not 65500.
    EXPECT_EQ(DefaultAttackSkillId(4, look), body4[look] ? 65500 + body4[look] : 0);
  }
  const std::pair<uint8_t, std::pair<uint8_t, uint8_t>> pairs[] = {
      {1, {2, 0}}, {2, {2, 1}}, {3, {1, 3}},  {4, {4, 2}},  {5, {4, 1}},  {6, {3, 0}},  {7, {3, 1}},
      {8, {4, 4}}, {9, {4, 5}}, {10, {4, 0}}, {11, {4, 6}}, {12, {3, 2}}, {13, {4, 5}},
  };
  for (const auto& [kind, pair] : pairs) {
    // Preset to values that no expected pair contains, so an output left unwritten is noticed.
    uint8_t body = 99, look = 99;
    EXPECT_EQ(BodyOfRoleKind(kind, body, look), 0);
    EXPECT_EQ(std::make_pair(body, look), pair) << int(kind);
  }
  // Failure is reported as 255 and success as 0, so the result must not be read as a boolean
  // success flag.
  for (uint8_t bad : {0, 14, 255}) {
    uint8_t body = 99, look = 98;
    EXPECT_EQ(BodyOfRoleKind(bad, body, look), 255);
    EXPECT_EQ(body + look, 99 + 98) << "outputs untouched";
  }
  // The accepted span 65501 to 65513 matches the thirteen role kinds. The negative id guards
  // against comparing without the sign.
  for (int32_t id : {65500, 65501, 65513, 65514, 0, -65501})
    EXPECT_EQ(IsDefaultAttackSkill(id), id >= 65501 && id <= 65513) << id;
  // Numbers below zero give 2, but 11 and 12 give 0, so the two ends have different fallbacks.
  const std::pair<int32_t, uint8_t> sexes[] = {{0, 2},  {10, 2}, {9, 1},  {1, 1}, {2, 2},
                                               {11, 0}, {12, 0}, {-1, 2}, {-3, 2}};
  for (auto [body, sex] : sexes) EXPECT_EQ(SexOfBody(body, 7), sex) << body;
}

TEST(Partners, IdsAndSetPieces) {
  // Listed in index order, which is not ascending: 12028 comes last, as index 9. Index 0 means the
  // id is not a partner.
  const uint16_t ids[] = {12002, 12004, 12007, 12009, 12011, 12015, 12017, 12052, 12028};
  for (uint8_t i = 1; i <= 9; ++i) {
    EXPECT_EQ(PartnerIndexOf(ids[i - 1]), i);
    EXPECT_EQ(PartnerIdOfIndex(i), ids[i - 1]);
  }
  EXPECT_EQ(PartnerIndexOf(12003), 0);
  EXPECT_EQ(PartnerIdOfIndex(0), 0);
  EXPECT_EQ(PartnerIdOfIndex(10), 0);
  for (uint16_t id : {12002, 12004, 12007, 12009, 12015, 12017}) EXPECT_TRUE(IsPartner12002Group(id)) << id;
  // 12011, 12028 and 12052 are partners as well, yet they stay outside this narrower group.
  for (uint16_t id : {12011, 12028, 12052, 0}) EXPECT_FALSE(IsPartner12002Group(id)) << id;

  // The middle argument is the variant handed back when no exception applies. Among these cases,
  // 12007 with 0 and 12017 with 3 replace it by 2.
  EXPECT_EQ(MotionVariantFor(12007, 5, 0), 2);
  EXPECT_EQ(MotionVariantFor(12017, 5, 3), 2);
  EXPECT_EQ(MotionVariantFor(12017, 5, 1), 5);
  EXPECT_EQ(MotionVariantFor(12007, 5, 2), 5);
  EXPECT_EQ(MotionVariantFor(12002, 5, 0), 5);

  // Two ids match when they belong to the same group. Equality alone is not enough, which the pair
  // of 1 and 1 shows.
  EXPECT_TRUE(IsSameSetPiece(21109, 24096));
  EXPECT_TRUE(IsSameSetPiece(23083, 23083));
  EXPECT_FALSE(IsSameSetPiece(21109, 21113));
  EXPECT_FALSE(IsSameSetPiece(1, 1)) << "not in any group";
  EXPECT_TRUE(IsSetPieceOf(12004, 23075));
  EXPECT_TRUE(IsSetPieceOf(12007, 24103));
  EXPECT_FALSE(IsSetPieceOf(12002, 23075));
  EXPECT_FALSE(IsSetPieceOf(12009, 99));
}

TEST(Levels, ItemsAndFighters) {
  // Each step of the second argument is worth 100 levels: 2 x 100 + 7 = 207.
  EXPECT_EQ(TotalLevel(7, 2), 207);
  // 2147483600 + 100 passes the int32_t maximum of 2147483647, so the sum must fault instead of
  // wrapping.
  EXPECT_THROW(TotalLevel(2147483600, 1), RangeFault);
  for (int32_t r : {-1, 0}) EXPECT_EQ(MaxLevelFor(r), 199);
  for (int32_t r : {1, 5}) EXPECT_EQ(MaxLevelFor(r), 150);
  // Kinds 10, 11, 16 and 17 map to the kind minus 10, but 18 jumps to slot 12. Slot 0 is also the
  // answer for kinds 19 and 0, so a result of 0 does not prove that the kind is 10.
  const std::pair<uint8_t, uint8_t> slots[] = {{10, 0}, {11, 1}, {16, 6}, {17, 7}, {18, 12}, {19, 0}, {0, 0}};
  for (auto [kind, slot] : slots) EXPECT_EQ(EquipSlotOfKind(kind), slot) << int(kind);
  EXPECT_TRUE(IsItem14230(14230));
  EXPECT_FALSE(IsItem14230(14231));
  // The kind has to equal the phase plus 6. Phases 0 and 7 fail even though 6 and 13 fit that sum,
  // so the phase must also lie within 1 to 6.
  EXPECT_TRUE(KindMatchesPhase(7, 1));
  EXPECT_TRUE(KindMatchesPhase(12, 6));
  EXPECT_FALSE(KindMatchesPhase(13, 7));
  EXPECT_FALSE(KindMatchesPhase(6, 0));
  for (uint32_t k : {1u, 2u, 24u}) EXPECT_FALSE(IsOtherFighterKind(k));
  for (uint32_t k : {0u, 3u, 4u, 23u}) EXPECT_TRUE(IsOtherFighterKind(k));
  for (uint32_t id : {257u, 259u, 260u}) EXPECT_TRUE(IsFighter257Group(id));
  for (uint32_t id : {256u, 258u, 261u}) EXPECT_FALSE(IsFighter257Group(id));
  for (uint32_t v : {1u, 2u, 4u, 5u}) EXPECT_TRUE(IsSkillByte29Group(v));
  for (uint32_t v : {0u, 3u, 6u}) EXPECT_FALSE(IsSkillByte29Group(v));
}

// Flags, bytes and bits all count from 1. Flag 9 is (9 - 1) / 8 + 1 = byte 2 and (9 - 1) % 8 + 1 =
// bit 1.
TEST(BitFlags, PositionsSetAndTest) {
  const std::tuple<uint32_t, uint32_t, uint8_t> positions[] = {{1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {17, 3, 1}};
  for (auto [flag, byteNo, bitNo] : positions) {
    uint32_t b = 0;
    uint8_t bit = 0;
    EXPECT_TRUE(BitFlagPosition(flag, b, bit));
    EXPECT_EQ(b, byteNo);
    EXPECT_EQ(bit, bitNo);
  }
  // Flag 0 has no position; the call returns false and must leave the byte number as it was.
  uint32_t b = 77;
  uint8_t bit = 66;
  EXPECT_FALSE(BitFlagPosition(0, b, bit));
  EXPECT_EQ(b, 77u);

  // Starts with bit 5 set. Adding bit 1 gives 0x11 and bit 8 gives 0x91; clearing bit 5 then
  // leaves 0x81, which shows that neighbouring bits survive.
  uint8_t flags = 0x10;
  EXPECT_TRUE(SetBitFlag(1, 1, flags));
  EXPECT_TRUE(SetBitFlag(8, 7, flags)) << "a value above 1 counts as 1";
  EXPECT_EQ(flags, 0x91);
  EXPECT_TRUE(SetBitFlag(5, 0, flags));
  EXPECT_EQ(flags, 0x81);
  // Bits 0 and 9 lie outside the byte, so the call reports false and the flags stay at 0x81.
  EXPECT_FALSE(SetBitFlag(0, 1, flags));
  EXPECT_FALSE(SetBitFlag(9, 1, flags));
  EXPECT_EQ(flags, 0x81);
  EXPECT_TRUE(TestBitFlag(1, 0x81));
  EXPECT_TRUE(TestBitFlag(8, 0x81));
  EXPECT_FALSE(TestBitFlag(2, 0x81));
  // With every bit set, false can come just from the bit number being out of range.
  EXPECT_FALSE(TestBitFlag(0, 0xFF));
  EXPECT_FALSE(TestBitFlag(9, 0xFF));
}

TEST(Geometry, ScaleRectsAndCurves) {
  // The factor counts eighths: 4 / 8 x 0.16 = 0.08.
  EXPECT_DOUBLE_EQ(ScaleByEighths(4, 0.16), 0.08);
  EXPECT_DOUBLE_EQ(ScaleByEighths(0, 5), 0);
  const TRect r{10, 20, 30, 40};
  // The right and bottom edges belong to the rectangle, so {30, 40} is inside and one pixel
  // further on either axis is outside.
  EXPECT_TRUE(PtInRectInclusive({30, 40}, r));
  EXPECT_TRUE(PtInRectInclusive({10, 20}, r));
  EXPECT_FALSE(PtInRectInclusive({31, 40}, r));
  EXPECT_FALSE(PtInRectInclusive({30, 41}, r));
  EXPECT_FALSE(PtInRectInclusive({9, 25}, r));

  // The control point p1 is passed last, after both end points. Swapping p1 and p2 still compiles
  // but bends a different curve.
  const TPoint p0{0, 0}, p2{100, 0}, p1{50, 100};
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, 0, 10), p0);
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, -3, 10), p0);
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, 10, 10), p2);
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, 12, 10), p2);
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, 5, 10), (TPoint{50, 50}));
  EXPECT_EQ(QuadCurvePoint(p0, p2, p1, 1, 10), (TPoint{10, 18}));  // 0.81 x 0 + 0.01 x 100 + 9 = 10, 18
  EXPECT_EQ(QuadCurvePoint({-7, -7}, {0, 0}, {0, 0}, 1, 2), (TPoint{-1, -1})) << "trunc towards zero";
  const TPoint same{33, -4};
  // Runs from below 0 to beyond the last step, so the clamped ends are covered along with the
  // inner steps.
  for (int32_t step = -1; step <= 6; ++step) EXPECT_EQ(QuadCurvePoint(same, same, same, step, 5), same);
}

// With start, end and control equal every step is the point itself: a sum in
// floating point fell a pixel short for some of them (4 at step 3 of 7 gave 3).
TEST(Geometry, QuadCurvePointIsExact) {
  // The integer weights add up to the square of the step count. At step 3 of 7 they are 16 + 9 +
  // 24 = 49, so a value of 4 gives 196 / 49 = 4 exactly.
  for (int32_t steps : {7, 11})
    for (int32_t v : {4, 1, 5, 13, 99, 1000, -4, -13, -777})
      for (int32_t step = 1; step < steps; ++step)
        EXPECT_EQ(QuadCurvePoint({v, -v}, {v, -v}, {v, -v}, step, steps), (TPoint{v, -v}))
            << v << " step " << step << " of " << steps;
  struct Case {
    TPoint p0, p2, p1;
    int32_t step, steps;
    TPoint want;
  };
  // x = ((b-a)^2 p0 + a^2 p2 + 2 a (b-a) p1) / b^2, truncated toward zero
  const Case cases[] = {
      {{0, 0}, {7, -7}, {0, 0}, 3, 7, {1, -1}},        // 63 / 49
      {{-10, 10}, {10, -10}, {0, 0}, 3, 11, {-4, 4}},  // -550 / 121 = -4.5 (not -5)
      {{0, 0}, {0, 0}, {11, -11}, 5, 11, {5, -5}},     // 660 / 121
  };
  for (const Case& c : cases) EXPECT_EQ(QuadCurvePoint(c.p0, c.p2, c.p1, c.step, c.steps), c.want);
  // A sum past 64 bits is the guarded fault: the point stays where it started.
  EXPECT_EQ(QuadCurvePoint({INT32_MAX, 0}, {0, 0}, {0, 0}, 1, INT32_MAX), (TPoint{0, 0}));
}

// Supplies the screen size through the main form service. The size can be changed in mid-test, so
// the code under test has to ask for it on each call to pass.
class ShellFake final : public seams::MainForm {
 public:
  ShellFake() { base::SetService<seams::MainForm>(this); }
  ~ShellFake() override { base::SetService<seams::MainForm>(nullptr); }
  int32_t ScreenWidth() override { return w; }
  int32_t ScreenHeight() override { return h; }
  int32_t w = 800, h = 600;
};

// Column 400 is the centre of the default 800 pixels and keeps its x at any depth. Flags 0 and 2
// still convert x but leave y at 0; flag 1 converts both.
TEST(Geometry, PerspectivePoint) {
  ShellFake shell;
  struct Case {
    uint8_t flag;
    TPoint ground, screen;
  };
  // SkillOff = 450 + (600 - y) x 19 / 24; x' = round((x - (800 - S) / 2) x 800 / S)
  const Case cases[] = {
      {1, {400, -300}, {400, 0}},    // not converted: y stays 0
      {1, {400, -299}, {400, 105}},  // k = 0: 104 + 1
      {1, {0, -270}, {119, 107}},    // k = 1, r = 0: 104 + 1 + 2; SkillOff = 1138.75
      {1, {0, 300}, {-65, 348}},     // k = 20, r = 19: 104 + round(13.1) + 231; SkillOff = 687.5
      {1, {400, 600}, {400, 640}},   // k = 31: 104 + 528 + 8 extra pixels of rows 25..32
      {0, {400, 600}, {400, 0}},    {2, {100, 0}, {141, 0}},  // SkillOff = 925
      {1, {800, 600}, {1111, 640}},
  };
  for (const Case& c : cases) {
    // This is a global that the function reads, so it has to be set before each call.
    TiltedViewFlag = c.flag;
    EXPECT_EQ(PerspectivePoint(c.ground), c.screen) << c.ground.X << "," << c.ground.Y;
  }
  shell.w = 1024;
  shell.h = 748;
  TiltedViewFlag = 0;
  EXPECT_EQ(PerspectivePoint({512, 748}).X, 512) << "the centre stays at the centre";
  // Screen height minus y is 748 + 2147483000 = 2147483748, which no longer fits in an int32_t.
  // The call must fault instead of returning a wrapped point.
  EXPECT_THROW(PerspectivePoint({0, -2147483000}), RangeFault);
  // The flag outlives the test, so it is put back to 1 for whatever runs next in the same process.
  TiltedViewFlag = 1;
}

// Loads three small tables afresh for each test, so no test can see changes made by another. The
// expectations in the tests below depend on the exact rows written here.
class TableRules : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace SkillOff = SkillOffset;
    auto skill = [](uint16_t id, uint8_t percent, uint16_t fixed, uint16_t requirement, uint8_t flag) {
      return TableRow(kSkillFormat, {{SkillOff::Id, id},
                                     {SkillOff::CostPercent, percent},
                                     {SkillOff::FixedCost, fixed},
                                     {SkillOff::Word122, requirement},
                                     {SkillOff::Byte116, flag}});
    };
    // Skill 1 has both a percentage and a fixed cost, skill 2 a fixed cost alone. Skill 10001
    // carries the flag byte but is expected to be refused by id.
    dir_.Write("Data/Skill.Dat", testkit::TableFile(kSkillFormat, {skill(1, 30, 500, 1, 1), skill(2, 0, 40, 25, 0),
                                                                   skill(10001, 0, 0, 0, 1)}));
    namespace NpcOff = NpcOffset;
    auto npc = [](uint16_t id, int32_t list, uint8_t b110) {
      return TableRow(kNpcFormat, {{NpcOff::Id, id}, {NpcOff::Int136, list}, {NpcOff::Byte110, b110}});
    };
    // List numbers 16 and 12 are usable and 0 means no list. 18 and -1 are there to provoke the
    // range fault.
    dir_.Write("Data/Npc.Dat",
               testkit::TableFile(kNpcFormat, {npc(12002, 16, 221), npc(12004, 0, 206), npc(12005, 12, 7),
                                               npc(12006, 18, 0), npc(12008, -1, 0)}));
    namespace BuildingOff = BuildingOffset;
    // 6553 and 6554 straddle the limit once multiplied by ten: 65530 fits under 65535 and 65540
    // does not.
    dir_.Write("Data/Building.Dat",
               testkit::TableFile(kBuildingFormat, {TableRow(kBuildingFormat, {{BuildingOff::Id, 5},
                                                                               {BuildingOff::Word17, 6553},
                                                                               {BuildingOff::Word19, 6554},
                                                                               {BuildingOff::Word21, 3}})}));
    // Loading comes after all three files are written, since the loaders read them from the test
    // directory.
    skills_.LoadFromFile(dir_.Files());
    npcs_.LoadFromFile(dir_.Files());
    buildings_.LoadFromFile(dir_.Files());
    // A fatal failure in SetUp makes gtest skip the test body, so no rule runs on a half-loaded
    // table. The first message is read just when the check fails, so an empty list is never
    // indexed.
    ASSERT_TRUE(messages_.Messages().empty()) << messages_.Messages()[0];
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFSkill skills_;
  TFNpc npcs_;
  TFBuilding buildings_;
};

// A percentage replaces the fixed cost instead of adding to it: skill 1 is satisfied by 99 out of
// 333 although its fixed cost is 500. An id without a row fails even with the largest amount.
TEST_F(TableRules, SkillChecks) {
  // 30 % of 333 is 99 by integer division.
  EXPECT_TRUE(SkillNeedMet(skills_, 99, 1, 333));
  EXPECT_FALSE(SkillNeedMet(skills_, 98, 1, 333));
  EXPECT_TRUE(SkillNeedMet(skills_, 0, 1, 0));
  EXPECT_TRUE(SkillNeedMet(skills_, 40, 2, 9999)) << "the fixed cost without a percentage";
  EXPECT_FALSE(SkillNeedMet(skills_, 39, 2, 0));
  EXPECT_FALSE(SkillNeedMet(skills_, 65535, 77, 0)) << "a skill the table does not hold";

  EXPECT_TRUE(SkillRequirementMet(skills_, 1, 1));
  EXPECT_TRUE(SkillRequirementMet(skills_, 60000, 1));
  EXPECT_FALSE(SkillRequirementMet(skills_, 0, 1));
  EXPECT_TRUE(SkillRequirementMet(skills_, 25, 2));
  EXPECT_FALSE(SkillRequirementMet(skills_, 24, 2));
  EXPECT_FALSE(SkillRequirementMet(skills_, 65535, 77));

  EXPECT_TRUE(IsFlaggedSkill(skills_, 1));
  EXPECT_FALSE(IsFlaggedSkill(skills_, 2));
  // This row has the flag byte set, so the refusal comes from the id and not from the byte.
  EXPECT_FALSE(IsFlaggedSkill(skills_, 10001));
  EXPECT_FALSE(IsFlaggedSkill(skills_, 77));
}

// The NPC's list number selects which equipment ids count. List 0 and an unknown NPC quietly
// answer false, while a number outside the lists is a fault.
TEST_F(TableRules, NpcListsAndBytes) {
  struct Case {
    int32_t npc;
    uint16_t item;
    bool listed;
  };
  const Case cases[] = {
      {12002, 21096, true},  {12002, 24074, true}, {12002, 25015, true},
      {12002, 21080, false}, {12002, 0, false},                            // the empty positions never match
      {12005, 21092, true},  {12005, 24075, true}, {12004, 21000, false},  // list 0
      {99, 21000, false},                                                  // no such NPC
  };
  for (const Case& c : cases) EXPECT_EQ(IsNpcListedEquip(npcs_, c.npc, c.item), c.listed) << c.npc << "/" << c.item;
  EXPECT_THROW(IsNpcListedEquip(npcs_, 12006, 21000), RangeFault) << "list 18";
  EXPECT_THROW(IsNpcListedEquip(npcs_, 12008, 21000), RangeFault) << "list -1";

  EXPECT_EQ(NpcByte110Of(npcs_, 12002), 221);
  EXPECT_EQ(NpcByte110Of(npcs_, 99), 0);
  EXPECT_EQ(NpcByte110Class(npcs_, 12002), 1);
  EXPECT_EQ(NpcByte110Class(npcs_, 12004), 6);
  EXPECT_EQ(NpcByte110Class(npcs_, 12005), 0);
}

// The selector is clamped: 0 and -4 read the first word like 1, and 9 reads the third like 3. The
// extra one is added just when plusOne is exactly 1, so 3 x 10 stays 30 when it is 2. An unknown
// building gives a bare 0 without the extra one.
TEST_F(TableRules, BuildingFieldTimesTen) {
  struct Case {
    int32_t id, which, plusOne, value;
  };
  const Case cases[] = {
      {5, 1, 1, 65531}, {5, 0, 0, 65530}, {5, -4, 1, 65531}, {5, 2, 0, 0},  // 65540 is above 65535
      {5, 3, 1, 31},    {5, 9, 2, 30},    {6, 1, 1, 0},      {-5, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildingFieldX10(buildings_, c.id, c.which, c.plusOne), c.value) << c.id << "/" << c.which;
}

// The search moves by whole characters, because a Big5 trail byte can equal a separator. A
// byte-wise search would cut the two-byte character in half.
TEST(TextSplits, SeparatorsAtCharacterStarts) {
  const std::string big5Pipe = "\xA5\x7C";  // a Big5 character whose trail byte is "|"
  struct Case {
    std::string text, separator, before, afterDrop;
  };
  // Without a separator the two calls differ: the part before it becomes empty, while the text to
  // be shortened stays whole.
  const Case cases[] = {
      {"ab,cd", ",", "ab", "cd"},
      {",cd", ",", "", "cd"},
      {"abcd", ",", "", "abcd"},
      {"a(b)c", ")", "a(b", "c"},
      {big5Pipe + "x|y", "|", big5Pipe + "x", "y"},
      {big5Pipe, "|", "", big5Pipe},
      {"ab<>cd", "<>", "ab", ">cd"},  // the first byte of the separator is the last one dropped
      {"", ",", "", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand to prove that the output is overwritten even when the result is empty.
    std::string part = "junk";
    TakeBefore(c.text, c.separator, part);
    EXPECT_EQ(part, c.before) << c.text;
    // Works on a copy, because the drop edits its argument in place and the case is const.
    std::string text = c.text;
    DropThroughSeparator(text, c.separator);
    EXPECT_EQ(text, c.afterDrop) << c.text;
  }
}

}  // namespace
}  // namespace gamedb
