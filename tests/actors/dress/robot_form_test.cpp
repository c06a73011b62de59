// The robot form: the order tables by part figure and row, a player's robot
// parts drawn pixel-exact (one cross per part, as in the layer tests), NPC
// robots, shape robots and the look pattern kept.
#include <gtest/gtest.h>

#include "actors/dress/robot_form.h"
#include "sprite_support.h"
#include "testkit/golden_image.h"

namespace actors::test {
namespace {

constexpr int kRobotFormCount = 7;  // 0 the robot body, 1..6 the parts of slots 1..6

// Index 6 gives (220, 50, 200), so each of the seven colours fits its bytes, and the steps of 25
// and 30 keep them apart after the reduction to 565 that Picture uses.
testkit::SpriteRgb RobotFormColour(int i) {
  return {static_cast<uint8_t>(40 + 30 * i), static_cast<uint8_t>(200 - 25 * i), static_cast<uint8_t>(20 + 30 * i)};
}

// Sets that lift their frames by 68 px get a canvas 68 px taller.
testkit::SpriteShape RobotFormCross(int i, uint16_t lift) {
  const testkit::SpriteFrame f =
      testkit::MakeSpriteFrame(kRobotFormCount, kRobotFormCount + lift, 0, 0, kRobotFormCount, kRobotFormCount,
                               [i](uint32_t x, uint32_t y) { return int(x) == i || int(y) == i; });
  return testkit::FlatColourShape(RobotFormColour(i), f, 65, 4);
}

class Fighter : public TSpritePerson {
 public:
  Fighter() { MarkFighter(); }
  uint16_t FighterRobotId() const override { return RobotId; }
  // 0 leaves the choice to the NPC record; 9 in the test below takes the place of the record's
  // robot 10.
  uint16_t RobotId = 0;
};

class Robots : public SpriteTest {
 protected:
  Robots() : surface(40, 120) {
    world.Main = surface.Target();
    // Part slot s: set, its first shape, the figure, whether the set lifts by 68.
    struct Part {
      const char* Set;
      int32_t Base, Figure;
      uint16_t Lift;
    };
    // Each figure is its set's base plus 1, so each part is found at row 1 of its own set. Slot 0
    // is the body, reached through the robot record instead of an item.
    const Part parts[7] = {{"002", 2000, 2001, 68},   {"003a", 3400, 3401, 0},   {"003bd", 3500, 3501, 0},
                           {"003sh", 3200, 3201, 68}, {"003bk", 3300, 3301, 68}, {"003w", 3001, 3002, 68},
                           {"003w2", 3100, 3101, 68}};
    for (int s = 0; s < 7; ++s) {
      Open(parts[s].Set, testkit::ShapesAtRows({{parts[s].Figure - parts[s].Base, RobotFormCross(s, parts[s].Lift)}}))
          ->ShapeIdBase = parts[s].Base;
      if (s == 0) continue;
      // Word 26 is the figure word of body kind 3: 22 + 2 * (3 - 1). A person of another body kind
      // would read a different word.
      PutWord(world.Item(300 + s), 26, static_cast<uint16_t>(parts[s].Figure));
      look.Extra[s].ItemId = 300 + s;
    }
    PutWord(world.Item(312), 22, 7);  // the robot item names robot 7
    PutWord(world.Robot(7), 18, 2001);
    look.Extra[12].ItemId = 312;
    person.Kind = 1, person.BodyKind = 3;
    person.ScreenX = 10, person.ScreenY = 10;
  }
  // A later index overwrites the map entry as a later drawing overwrites the pixel, so the order
  // runs from bottom to top. Image pixel (0, 0) lands at (7, 35): 10 - 7 / 2 and 10 - 7 + 32.
  std::map<std::pair<int32_t, int32_t>, uint16_t> Picture(const std::vector<int>& order) const {
    std::map<std::pair<int32_t, int32_t>, uint16_t> out;
    for (int y = 0; y < kRobotFormCount; ++y)
      for (int x = 0; x < kRobotFormCount; ++x)
        for (int i : order)
          if (i == x || i == y)
            out[{10 - kRobotFormCount / 2 + x, 10 - kRobotFormCount + 32 + y}] = Rgb565(RobotFormColour(i));
    return out;
  }

  Surface surface;
  TSpritePerson person;
  TLayerLook look;
};

TEST_F(Robots, APlayersPartsFollowTable2FacingFrontAndTheLookIsKept) {
  // The crosses contain no 9s of their own to compare with, so the pattern is checked against this
  // copy: a part's dye digits left behind after drawing would differ from it.
  person.LookPattern.fill(9);
  const TLookPattern before = person.LookPattern;
  DrawRobotForm(person, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({5, 6, 0, 3, 2, 1, 4}));
  EXPECT_EQ(person.LookPattern, before);
}

TEST_F(Robots, APlayersRobotMatchesItsGoldenImage) {
  DrawRobotForm(person, look, {});
  EXPECT_EQ(testkit::CompareWithGolden("robot_form", surface.Pixels(), 40, 120), "");
}

TEST_F(Robots, NoRobotItemOrAPart6Figure4000DrawsNothing) {
  look.Extra[12].ItemId = 0;
  DrawRobotForm(person, look, {});
  EXPECT_TRUE(surface.Drawn().empty());
  look.Extra[12].ItemId = 312;
  // Figure 4000 in slot 6 suppresses the whole robot, body included, although slots 1 to 5 still
  // hold their items.
  PutWord(world.Item(306), 26, 4000);
  DrawRobotForm(person, look, {});
  EXPECT_TRUE(surface.Drawn().empty());
}

TEST_F(Robots, OrderTablesByPartFigureAndRow) {
  struct Case {
    int32_t Figure;
    uint8_t Row, Frame;
    int Table;
  };
  // The row alone does not settle the table: row 1 gives 5 for figure 3150 but 1 for 3401. Row 20
  // also looks at the frame, where frame 4 gives table 4 and frame 3 gives table 0.
  const Case cases[] = {{3101, 0, 0, 2}, {3150, 1, 0, 5},  {3150, 3, 0, 0},  {3150, 20, 4, 4}, {3150, 20, 3, 0},
                        {3150, 8, 0, 6}, {3150, 18, 0, 1}, {3150, 90, 0, 1}, {3150, 28, 0, 7}, {3150, 66, 0, 8},
                        {3401, 0, 0, 2}, {3401, 3, 0, 0},  {3401, 28, 0, 3}, {3401, 1, 0, 1},  {0, 37, 0, 1}};
  for (const Case& c : cases) {
    person.ActionRow = c.Row, person.FrameNo = c.Frame;
    for (uint8_t n = 1; n <= 7; ++n) {
      EXPECT_EQ(RobotLayerSlot(person, n, c.Figure), RobotTableEntry(c.Table, n)) << c.Figure << " " << int(c.Row);
    }
  }
  // Slot 0 is the answer for each position, which matches the empty picture expected above for
  // this figure.
  for (uint8_t n = 1; n <= 7; ++n) EXPECT_EQ(RobotLayerSlot(person, n, 4000), 0);
}

class NpcRobots : public Robots {
 protected:
  NpcRobots() {
    Open("001",
         testkit::ShapesAtRows({{1, RobotFormCross(0, 0)}, {4, RobotFormCross(4, 0)}, {5, RobotFormCross(5, 0)}}));
    fighter.Kind = 3, fighter.Id = 12001;
    fighter.ScreenX = 10, fighter.ScreenY = 10;
    std::vector<uint8_t>& npc = world.Npc(12001);
    // Figures 1005 and 1004 show crosses 5 and 4 of set 001, so the picture tells which robot
    // record was used. Word 120 names the record's robot, here 10.
    PutWord(npc, 14, 1005);
    PutWord(npc, 120, 10);
    PutWord(world.Robot(10), 18, 1005);
    PutWord(world.Robot(9), 18, 1004);
  }
  Fighter fighter;
};

TEST_F(NpcRobots, AFightersOwnRobotWinsAndNpcsKeepTheirDyes) {
  fighter.LookPattern.fill(9);
  DrawRobotForm(fighter, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({5}));
  surface.Clear();
  fighter.RobotId = 9;
  DrawRobotForm(fighter, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({4}));
  for (uint8_t b : fighter.LookPattern) EXPECT_EQ(b, 9);
}

TEST_F(NpcRobots, ShapeRobotsShowOnlyInRows0To15AndRefuseBadOffsets) {
  std::vector<uint8_t>& robot = world.Robot(10);
  // Word 14 of the NPC record still says 1005, yet cross 0 is expected at the bottom: the body
  // figure comes from the robot record.
  PutWord(robot, 18, 1001);
  PutWord(robot, 48, 1004);  // K
  PutWord(robot, 50, 1005);  // L
  fighter.ActionRow = 4;     // body, then K at (+N, J), then L at (-O, J); N = O = 0, J = 0
  DrawRobotForm(fighter, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({0, 4, 5}));
  // Row 16 is the first one past the range, so even the body disappears.
  fighter.ActionRow = 16;
  surface.Clear();
  DrawRobotForm(fighter, look, {});
  EXPECT_TRUE(surface.Drawn().empty());
  fighter.ActionRow = 4;
  PutLong(robot, 58, 256);  // N outside 0..255
  // No clearing is needed before this call, because the row 16 drawing left the surface empty. The
  // bad offset must stop the drawing before the body, not just before K.
  DrawRobotForm(fighter, look, {});
  EXPECT_TRUE(surface.Drawn().empty());
}

}  // namespace
}  // namespace actors::test
