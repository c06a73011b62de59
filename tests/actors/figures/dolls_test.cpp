// The claw machine's dolls: dressing, scattering in back-to-front order, the
// claw's grip edges and the fall, and the drawing order on a headless surface.
#include "actors/figures/dolls.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "sprite_support.h"
#include "testkit/table_writer.h"

namespace actors {
namespace {

using test::PutWord;

// Every doll kind k shows shape 1000 + k of the set "doll": a flat colour, kind 1
// 80 pixels wide and the others 40, 50 high, in rows 0..13; shape 1008 is 600
// pixels wide.
struct DollWorld final : test::FakeWorld {
  Trole_show* SelectRoleShow(int32_t shape) override { return shape > 0 ? SetNamed("doll") : nullptr; }
};

testkit::SpriteRgb KindColour(int k) { return {static_cast<uint8_t>(40 * k), 200, 16}; }

class Dolls : public ::testing::Test {
 protected:
  Dolls() {
    std::map<int, testkit::SpriteShape> shapes;
    for (int k = 1; k <= 8; ++k) {
      const uint16_t canvas = k == 1 ? 80 : k == 8 ? 600 : 40;
      const testkit::SpriteFrame frame =
          testkit::MakeSpriteFrame(canvas, 50, 0, 0, canvas, 50, [](uint32_t, uint32_t) { return 1; });
      testkit::SpriteShape shape = testkit::FlatColourShape(KindColour(k), frame, 13, 1);
      shapes[k] = shape;
      if (k <= 7) PutWord(world.Npc(DollNpcIds[static_cast<size_t>(k)]), 14, static_cast<uint16_t>(1000 + k));
    }
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows(shapes));
    roots.Write("jma\\doll.jma", files.Jma);
    roots.Write("jma\\doll.jxa", files.Jxa);
    set = std::make_unique<Trole_show>(roots.Files(), "doll", 1);
    world.Sets["doll"] = set.get();
    world.Main = surface.Target();
  }
  ~Dolls() override { platform::ScriptRandom({}); }

  // Kinds and sides of the ten dolls as the random source answers them.
  static void ScriptDressing(const std::vector<int>& kinds, int side = 0) {
    std::vector<int32_t> answers;
    for (int k : kinds) answers.insert(answers.end(), {k - 1, side});
    platform::ScriptRandom(answers);
  }

  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  DollWorld world;
  std::unique_ptr<Trole_show> set;
  test::Surface surface{800, 600};
};

TEST_F(Dolls, EachDollIsDressedAsItsKindsNpcLyingToOneSide) {
  ScriptDressing({1, 2, 3, 4, 5, 6, 7, 6, 1, 2}, 1);
  TDollManage dolls;
  for (int i = 0; i < kDollCount; ++i) {
    const TNpcDoll& d = dolls.Doll(i);
    EXPECT_EQ(d.Id, DollNpcIds[static_cast<size_t>(d.DollKind)]);
    EXPECT_EQ(d.ActionRow, 13);
    EXPECT_EQ((TPoint{d.ScreenX, d.ScreenY}), (TPoint{-100, -100})) << "not placed yet";
    EXPECT_EQ((TPoint{d.MapX, d.MapY}), (TPoint{475, 550}));
    EXPECT_EQ(d.DrawScale, 12);
    EXPECT_EQ(d.ShadowOn, 0);
    EXPECT_EQ(d.SlotCode, -1) << "in no person table";
  }
  const std::array<uint8_t, 9> fixed = {4, 4, 4, 6, 7, 0, 5, 2, 6};
  EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), dolls.Doll(5).LookPattern.begin())) << "kind 6";
  EXPECT_TRUE(std::all_of(dolls.Doll(4).LookPattern.begin(), dolls.Doll(4).LookPattern.end(),
                          [](uint8_t d) { return d == 4; }));

  // Reshuffle dresses the same objects anew, then scatters them.
  const TNpcDoll* first = &dolls.Doll(0);
  ScriptDressing({7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 0);
  dolls.Reshuffle();
  EXPECT_EQ(&dolls.Doll(0), first);
  for (int i = 0; i < kDollCount; ++i) {
    EXPECT_EQ(dolls.Doll(i).DollKind, 7);
    EXPECT_EQ(dolls.Doll(i).ActionRow, 11);
    EXPECT_GE(dolls.Doll(i).ScreenX, 336);
  }
}

// The doll takes its NPC's record: name, kind and the look its record
// gives; a kind-6 doll's first look group is fixed over it.
TEST_F(Dolls, EachDollTakesItsNpcsNameAndLookFromTheRecord) {
  namespace NpcOff = gamedb::NpcOffset;
  constexpr int32_t kLookCode = 444975200;
  std::vector<testkit::TableRow> rows;
  for (int k = 1; k <= 7; ++k)
    rows.push_back(testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, DollNpcIds[static_cast<size_t>(k)]},
                                                          {NpcOff::Kind, 5},
                                                          {NpcOff::Int18, kLookCode}})
                       .Text(NpcOff::Name, base::Big5Text("娃娃") + std::to_string(k)));
  roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, rows));
  gamedb::TGameTables tables;
  tables.Npc.LoadFromFile(roots.Files());
  world.GameTables = &tables;
  THuman plain;
  plain.Kind = 3;
  plain.SetNpcData(static_cast<uint32_t>(DollNpcIds[1]));
  ASSERT_EQ(plain.LookPattern[3], 9) << "the record's look code shows in the first group";

  ScriptDressing({1, 6, 1, 1, 1, 1, 1, 1, 1, 1});
  TDollManage dolls;
  const TNpcDoll& one = dolls.Doll(0);
  EXPECT_EQ(one.Name, base::Big5Text("娃娃1"));
  EXPECT_EQ(one.NpcKind, 5);
  EXPECT_EQ(one.LookPattern, plain.LookPattern);
  const TNpcDoll& six = dolls.Doll(1);
  EXPECT_EQ(six.Name, base::Big5Text("娃娃6"));
  const std::array<uint8_t, 9> fixed = {4, 4, 4, 6, 7, 0, 5, 2, 6};
  EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), six.LookPattern.begin())) << "kind 6";
  EXPECT_TRUE(std::equal(six.LookPattern.begin() + 9, six.LookPattern.end(), plain.LookPattern.begin() + 9));
  world.GameTables = nullptr;
}

TEST_F(Dolls, TheGripEdgesGoByKindAndSide) {
  ScriptDressing({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  TDollManage dolls;
  TNpcDoll& d = dolls.Doll(0);
  d.ScreenX = 400;
  ASSERT_EQ(d.FigureWidth(), 80);
  struct Case {
    int Kind;
    uint8_t Row;
    int32_t Left, Right;
  };
  const Case cases[] = {{1, 11, 340, 440}, {1, 13, 360, 460}, {3, 11, 346, 440}, {4, 13, 360, 454},
                        {5, 11, 360, 440}, {7, 13, 360, 440}, {1, 8, 360, 440}};
  for (const Case& c : cases) {
    d.DollKind = c.Kind;
    d.ActionRow = c.Row;
    EXPECT_EQ(dolls.LeftEdge(0), c.Left) << c.Kind << " row " << int(c.Row);
    EXPECT_EQ(dolls.RightEdge(0), c.Right) << c.Kind << " row " << int(c.Row);
  }
  EXPECT_EQ(dolls.LeftEdge(-1), 0);
  EXPECT_EQ(dolls.RightEdge(-8), 0);
  EXPECT_THROW(dolls.LeftEdge(-9), RangeFault);
  EXPECT_THROW(dolls.RightEdge(10), RangeFault);
}

TEST_F(Dolls, AGrabbedDollMovesWithTheClawAndFallsThreePixelsAStep) {
  TDollManage dolls;
  TNpcDoll& d = dolls.Doll(2);
  d.ScreenX = 400, d.ScreenY = 300;
  dolls.ShiftX(2, 5);
  dolls.ShiftY(2, -7);
  EXPECT_EQ((TPoint{d.ScreenX, d.ScreenY}), (TPoint{395, 307}));
  dolls.ShiftX(-1, 5);
  dolls.ShiftY(-1, 5);
  EXPECT_EQ((TPoint{d.ScreenX, d.ScreenY}), (TPoint{395, 307})) << "index -1 moves nothing";
  struct Case {
    int32_t From;
    std::vector<int32_t> Steps;
  };
  const Case cases[] = {{396, {399, 400}}, {397, {400}}, {420, {400}}, {400, {400}}};
  for (const Case& c : cases) {
    d.ScreenY = c.From;
    for (int32_t expected : c.Steps) {
      dolls.DropStep(2, 400);
      EXPECT_EQ(d.ScreenY, expected) << "from " << c.From;
    }
  }
  EXPECT_THROW(dolls.DropStep(-1, 400), RangeFault);
}

TEST_F(Dolls, ScatteringPlacesThemOnTheFloorBackToFrontAndOnlyPositionsMove) {
  ScriptDressing({1, 2, 3, 4, 5, 6, 7, 1, 2, 3});
  TDollManage dolls;
  std::vector<int> kinds;
  for (int i = 0; i < kDollCount; ++i) kinds.push_back(dolls.Doll(i).DollKind);
  // x answers 0, 10, ..., 90 (kind 1 draws from 203 places, the others from
  // 223); y answers 80, 72, ..., 8: the first doll lies deepest.
  std::vector<int32_t> answers;
  for (int i = 0; i < kDollCount; ++i) answers.insert(answers.end(), {10 * i, 80 - 8 * i});
  platform::ScriptRandom(answers);
  dolls.Scatter();
  for (int i = 0; i < kDollCount; ++i) {
    const TNpcDoll& d = dolls.Doll(i);
    EXPECT_EQ(d.DollKind, kinds[static_cast<size_t>(i)]) << "the look stays with its index";
    // After the sort doll i holds the place drawn for doll 9 - i.
    EXPECT_EQ(d.ScreenX, 336 + 10 * (9 - i)) << i;
    EXPECT_EQ(d.ScreenY, 285 + 50 + (80 - 8 * (9 - i)) / 4) << i;
  }
  // Equal depths keep their order.
  ScriptDressing({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  TDollManage level;
  std::vector<int32_t> levelAnswers;
  for (int i = 0; i < kDollCount; ++i) levelAnswers.insert(levelAnswers.end(), {202 - i, 0});
  platform::ScriptRandom(levelAnswers);
  level.Scatter();
  for (int i = 0; i < kDollCount; ++i) EXPECT_EQ(level.Doll(i).ScreenX, 336 + 202 - i) << "equal y: no exchange";

  // A figure over 484 pixels wide still has one place, x 336, and takes its
  // random answer: the y answers stay its own.
  PutWord(world.Npc(DollNpcIds[1]), 14, 1008);
  std::vector<int32_t> wideAnswers;
  for (int i = 0; i < kDollCount; ++i) wideAnswers.insert(wideAnswers.end(), {999, 4 * i});
  platform::ScriptRandom(wideAnswers);
  level.Scatter();
  for (int i = 0; i < kDollCount; ++i)
    EXPECT_EQ((TPoint{level.Doll(i).ScreenX, level.Doll(i).ScreenY}), (TPoint{336, 335 + i})) << i;
}

TEST_F(Dolls, DrawAllDrawsTheFarthestFirstAtTwelveTenthsSize) {
  ScriptDressing({2, 2, 2, 2, 2, 2, 2, 2, 1, 3});
  TDollManage dolls;
  world.Game = 7;  // the claw machine runs: persons take their own scale
  for (int i = 0; i < kDollCount; ++i) dolls.Doll(i).ScreenX = dolls.Doll(i).ScreenY = -1000;
  // The nearer place was given first; after the sort the kind-1 doll (index
  // 8) lies behind at y 300 and the kind-3 doll (index 9) in front at y 310.
  dolls.Doll(0).ScreenX = 220, dolls.Doll(0).ScreenY = 310;
  dolls.Doll(1).ScreenX = 200, dolls.Doll(1).ScreenY = 300;
  dolls.SortByDepth();
  ASSERT_EQ((TPoint{dolls.Doll(8).ScreenX, dolls.Doll(8).ScreenY}), (TPoint{200, 300}));
  ASSERT_EQ((TPoint{dolls.Doll(9).ScreenX, dolls.Doll(9).ScreenY}), (TPoint{220, 310}));
  dolls.DrawAll();
  const uint16_t kind1 = test::Rgb565(KindColour(1)), kind3 = test::Rgb565(KindColour(3));
  std::set<int32_t> columns1, columns3, rows3;
  for (const auto& [at, value] : surface.Drawn()) {
    ASSERT_TRUE(value == kind1 || value == kind3) << at.first << "," << at.second;
    (value == kind1 ? columns1 : columns3).insert(at.first);
    if (value == kind3) rows3.insert(at.second);
  }
  EXPECT_EQ(columns3.size(), 48u) << "40 pixels at 12/10";
  EXPECT_EQ(rows3.size(), 60u) << "50 pixels at 12/10";
  EXPECT_EQ(surface.At(220, 305), kind3) << "the nearer doll over the farther";
  EXPECT_EQ(columns1.size(), 96u);
}

}  // namespace
}  // namespace actors
