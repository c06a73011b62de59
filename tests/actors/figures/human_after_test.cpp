// After-images: which copies are drawn where, in which mode and alpha, and
// where the person stands afterwards; the fighter's HP bar width.
#include <gtest/gtest.h>

#include <vector>

#include "actors/persons/human.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Checks which copies THuman.DrawAfterImages asks for in each mode, and the HP bar's width.
// Recorder overrides DrawCopy to store each request as a Copy, so order, mode and alpha compare as
// plain lists without any pixels. The fixture gives each of the six positions its own coordinates,
// so a copy's place tells which position it came from.
struct Copy {
  int32_t X, Y;
  uint8_t Mode;
  int32_t Alpha;
  friend bool operator==(const Copy&, const Copy&) = default;
};

class Recorder : public THuman {
 public:
  // Moves the person to the copy, so the tests can tell whether DrawAfterImages puts it back or
  // leaves it elsewhere.
  void DrawCopy(TPoint at, uint8_t mode, int32_t alpha) override {
    Copies.push_back({at.X, at.Y, mode, alpha});
    ScreenX = at.X, ScreenY = at.Y;
  }
  std::vector<Copy> Copies;
};

class AfterImages : public ::testing::Test {
 protected:
  AfterImages() {
    local.FightState = 1;
    world.Local = &local;
    p.ScreenX = 300, p.ScreenY = 200;
    // Position i is (100 + 10i, 100 + 10i): a copy at 130 came from position 3.
    for (int i = 0; i < 6; ++i) p.AfterImagePos[i] = {100 + 10 * i, 100 + 10 * i};
  }
  FakeWorld world;
  THuman local{0};
  Recorder p;
};

TEST_F(AfterImages, TrailFadesFrom240AndSkipsRepeatsOfPosition0AndZeroCoordinates) {
  p.AfterImageMode = 3;
  p.AfterImagePos[2] = p.AfterImagePos[0];  // already drawn as position 0
  p.AfterImagePos[4] = {0, 150};            // a zero coordinate
  p.DrawAfterImages(true);
  // ScreenY 200 lies below position 5 (150): the copies run 5 down to 0.
  EXPECT_EQ(p.Copies, (std::vector<Copy>{{150, 150, 2, 0}, {130, 130, 2, 96}, {110, 110, 2, 192}, {100, 100, 2, 240}}));
  EXPECT_EQ(p.ScreenX, 300);
  EXPECT_EQ(p.ScreenY, 200);
}

TEST_F(AfterImages, BlinkDrawsBThenAWhileBelowStep20AndOpaqueBFromThereOn) {
  p.AfterImageMode = 4;
  p.AfterImageStep = 19;
  p.DrawAfterImages(true);
  EXPECT_EQ(p.Copies, (std::vector<Copy>{{110, 110, 3, 128}, {100, 100, 3, 128}}));
  p.Copies.clear();
  p.AfterImageStep = 20;
  p.DrawAfterImages(true);
  EXPECT_EQ(p.Copies, (std::vector<Copy>{{110, 110, 1, 255}}));
  p.DrawAfterImages(false);
  EXPECT_EQ((TPoint{p.ScreenX, p.ScreenY}), (TPoint{100, 100}));  // left at A
}

TEST_F(AfterImages, DashGhostAndTwinCopies) {
  p.AfterImageMode = 6;
  p.DrawAfterImages(true);
  // The ghosts use the trail's alphas but run upwards from position 2, and the opaque copy at
  // position 1 comes last.
  EXPECT_EQ(p.Copies,
            (std::vector<Copy>{
                {120, 120, 2, 144}, {130, 130, 2, 96}, {140, 140, 2, 48}, {150, 150, 2, 0}, {110, 110, 1, 255}}));
  EXPECT_EQ((TPoint{p.ScreenX, p.ScreenY}), (TPoint{100, 100}));

  p.Copies.clear();
  // The dash left the person at position 0, so the start is set again.
  p.ScreenX = 300, p.ScreenY = 200;
  p.AfterImageMode = 5, p.AfterImageParity = 3;
  p.DrawAfterImages(true);
  EXPECT_EQ(p.Copies, (std::vector<Copy>{{120, 120, 3, 128}}));

  p.Copies.clear();
  p.AfterImageMode = 7, p.BodyKind = 3;
  p.DrawAfterImages(true);
  EXPECT_EQ(p.Copies, (std::vector<Copy>{{100, 100, 3, 35}, {110, 110, 3, 35}}));
  EXPECT_EQ((TPoint{p.ScreenX, p.ScreenY}), (TPoint{300, 200}));
  p.Copies.clear();
  local.FightState = 0;  // twin copies belong to fights
  p.DrawAfterImages(true);
  EXPECT_TRUE(p.Copies.empty());
}

TEST_F(AfterImages, NothingInsideACopyPass) {
  p.AfterImageMode = 3;
  // Mode 3 would draw the trail here; the pass flag alone stops it.
  p.AfterImagePass = 1;
  p.DrawAfterImages(true);
  EXPECT_TRUE(p.Copies.empty());
}

TEST(FightHpBar, FullAt40PxAtOrAboveTheMaximumAndEmptyAt0) {
  FakeWorld world;
  THuman p;
  struct Case {
    uint16_t hp, max;
    // Width is hp * 40 / max, rounded: 1 of 500 is 0.08 and gives 0, 7 of 500 is 0.56 and gives 1.
    // Hp above the maximum stays at 40, and a maximum of 0 gives 0.
    int32_t width;
  } cases[] = {{500, 500, 40}, {9000, 500, 40}, {0, 500, 0}, {250, 500, 20}, {1, 500, 0}, {7, 500, 1}, {3, 0, 0}};
  for (const Case& c : cases) {
    p.Hp = c.hp, p.MaxHp = c.max;
    EXPECT_EQ(p.HpBarWidth(), c.width) << c.hp << "/" << c.max;
  }
}

}  // namespace
}  // namespace actors::test
