// The fight camera: cell screen points and the fixed arena, keyboard
// scrolling within the limits, centring on a fighter and the camera return.
#include <memory>
#include <vector>

#include "fight/presentation/battle_ground.h"
#include "fight_fixture.h"
#include "platform/devices/surface.h"
#include "world/map_object.h"

namespace fight_tests {
namespace {

// A fight whose battle ground is 1600 x 1200 pictures wide (mode 2).
class Camera : public FightFixture {
 protected:
  void TFightContextOverride(fight::TFightContext& c) override {
    FightFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.TextFocused = [this] { return focused; };
      return field;
    };
    c.MakeGround = [this] {
      auto ground = std::make_unique<fight::KP_TBattleGround>(surface, "", world::TMapResources{});
      ground->DrawMode = fight::kGroundTwoLayers;
      ground->Layer1Width = 1600, ground->Layer1Height = 1200;
      ground->Loaded = 1;
      return ground;
    };
  }
  void StartWith(uint8_t layout, std::vector<net::FighterRecord> fighters) {
    net::FightStart start = StartBody(std::move(fighters));
    start.SetupFlag = layout != 0;
    Start(start);
    fight::KP_TBattleGround& g = *manager->Ground();
    g.DrawMode = fight::kGroundTwoLayers;
    g.Layer1Width = 1600, g.Layer1Height = 1200;
    g.Loaded = 1;
  }
  // Every cell part of the field, so no fighter stands near a back edge.
  void WholeField() {
    for (auto& column : Field().Grid.Cells)
      for (auto& cell : column) cell.Kind = fight::kCellMove;
  }
  platform::Surface surface{800, 600};
  bool focused = false;
};

TEST_F(Camera, CellPointsAreTheCentresAndTheArenaCopiesSixteenCells) {
  StartWith(0, {});
  EXPECT_EQ(Field().CellScreenPoint(9, 30), (TPoint{800, 750}));
  EXPECT_EQ(Field().CellScreenPoint(10, 21), (TPoint{950, 525}));
  EXPECT_EQ(Field().CellScreenPoint(0, 7), TPoint());

  StartWith(1, {});
  const fight::TBattleGrid& g = Field().Grid;
  // Row 24 shifts columns 5 and 6 by +50, row 30 columns 10 and 11 by +25.
  EXPECT_EQ(g.Cells[5][24].ScreenX, 400 + 50);
  EXPECT_EQ(g.Cells[6][27].ScreenX, 900 - 50) << "step 9: (6, 27) from (10, 24)";
  EXPECT_EQ(g.Cells[5][31].ScreenX, 1000 + 25) << "step 16: (5, 31) from (11, 30)";
  EXPECT_EQ(g.Cells[5][31].ScreenY, 750);
  EXPECT_EQ(g.Cells[3][27].ScreenX, 400 - 25) << "step 4 copies (5, 30) before step 12 overwrites it";
  EXPECT_EQ(g.Cells[5][30].ScreenX, 900 + 25) << "step 12: (5, 30) from (10, 30)";
  EXPECT_EQ(Field().CenterCameraOn(1, 1), 0);
  EXPECT_EQ((TPoint{Field().View.CameraX, Field().View.CameraY}), (TPoint{325, 232}));
}

TEST_F(Camera, ArrowKeysCombineAndScrollFortyPixelsWithinTheLimits) {
  StartWith(0, {});
  fight::TFightField& f = Field();
  f.KeyDown(37);
  f.KeyDown(38);
  EXPECT_EQ(f.View.ScrollDirection, 8);
  f.KeyUp(37);
  EXPECT_EQ(f.View.ScrollDirection, 1);
  f.KeyUp(38);
  EXPECT_EQ(f.View.ScrollDirection, 0);

  const fight::TFightField::TLimits lim = f.ScrollLimits();
  EXPECT_EQ(lim.MaxX, 1800);
  EXPECT_EQ(lim.MinX, -200);
  f.View.CameraX = 0, f.View.CameraY = 0;
  f.KeyDown(39);
  f.KeyScroll();
  EXPECT_EQ(f.View.CameraX, 40);
  f.View.CameraX = 990;
  f.KeyScroll();
  EXPECT_EQ(f.View.CameraX, 1000) << "stops with the view at the right edge";
  f.KeyUp(39);
  f.KeyDown(37);
  f.View.CameraX = -180;
  f.KeyScroll();
  EXPECT_EQ(f.View.CameraX, -200);
}

TEST_F(Camera, TheArenaIgnoresTheArrowsAndAFocusedEditorKeepsTheView) {
  StartWith(1, {});
  Field().KeyDown(37);
  EXPECT_EQ(Field().View.ScrollDirection, 0);
  StartWith(0, {});
  focused = true;
  Field().KeyDown(40);
  Field().KeyScroll();
  EXPECT_EQ(Field().View.CameraY, 0);
}

TEST_F(Camera, OnlyForceMovesTheCameraToAFighterWellInsideTheScreen) {
  StartWith(0, {Record(2, kOwnId, 5, 20), Record(6, 20101, 6, 20, 2)});
  fight::TFightField& f = Field();
  WholeField();
  f.View.CameraX = 0, f.View.CameraY = 0;
  f.View.LastCenteredSlot = 0;
  // Cell (6, 16) at (500, 400) lies 150 pixels or more inside every edge.
  f.Fighter(2)->CellX = 6, f.Fighter(2)->CellY = 16;
  EXPECT_EQ(f.CenterCameraOn(0, 2), 0);
  EXPECT_EQ((TPoint{f.View.CameraX, f.View.CameraY}), (TPoint{0, 0}));
  EXPECT_EQ(f.CenterCameraOn(1, 2), 1);
  EXPECT_EQ((TPoint{f.View.CameraX, f.View.CameraY}), (TPoint{100, 100}));
}

// A walking own fighter draws the view along only while the player has a
// fighter to command; the round's walks leave the view where it is.
TEST_F(Camera, TheViewFollowsAWalkOnlyWhileTheCurrentFighterCanBeCommanded) {
  StartWith(0, {Record(2, kOwnId, 10, 21), Record(6, 20101, 30, 40, 2)});
  fight::TFightField& f = Field();
  WholeField();
  Me().FightState = 1;
  const int32_t slot = f.FindHumanSlot(kOwnId);
  ASSERT_NE(slot, 0);
  fight::TFightHum& walker = *f.Fighter(slot);
  ASSERT_EQ(walker.Id, static_cast<int32_t>(kOwnId));
  struct Case {
    const char* What;
    int32_t Current;
    bool Commanded;
    bool Follows;
  };
  const Case cases[] = {{"no current fighter", 0, false, false},
                        {"the current fighter commandable", slot, false, true},
                        {"the current fighter already commanded", slot, true, false}};
  for (const Case& c : cases) {
    walker.MapX = 950, walker.MapY = 525;
    f.View.CameraX = walker.MapX - 400, f.View.CameraY = walker.MapY - 300;
    const int32_t from = f.View.CameraX;
    f.CurrentSlot = c.Current;
    walker.Commanded = c.Commanded ? 1 : 0;
    walker.StepDirection = 6;  // right and down
    walker.CameraStepX = 10, walker.CameraStepY = 5;
    f.FollowCamera(walker);
    EXPECT_EQ(f.View.CameraX, c.Follows ? from + 10 : from) << c.What;
  }
}

TEST_F(Camera, APointIsCentredWithoutTheInsideTestButNeverOnAFixedLayoutOrForAWatcher) {
  struct Case {
    const char* what;
    uint8_t layout, preset, fightState;
    TPoint camera;
    uint8_t moved;
  };
  // The point (500, 400) lies 100 pixels or more inside every edge.
  for (const Case& c : {Case{"a plain field", 0, 0, 1, {100, 100}, 1}, Case{"the fixed layout", 1, 0, 1, {325, 232}, 0},
                        Case{"a camera preset", 0, 2, 1, {0, 0}, 0}, Case{"a watcher", 0, 0, 4, {0, 0}, 0}}) {
    SCOPED_TRACE(c.what);
    StartWith(c.layout, {Record(2, kOwnId, 5, 20), Record(6, 20101, 6, 20, 2)});
    fight::TFightField& f = Field();
    WholeField();
    f.View.CameraX = 0, f.View.CameraY = 0;
    f.View.LastCenteredSlot = 0;
    f.View.CameraPreset = c.preset;
    Me().FightState = c.fightState;
    EXPECT_EQ(f.CenterCameraOnPoint({500, 400}, 1), c.moved);
    EXPECT_EQ((TPoint{f.View.CameraX, f.View.CameraY}), c.camera);
  }
  // A point already in the centre leaves the camera; the last centred
  // fighter, once on screen with the new one, keeps the view.
  fight::TFightField& f = Field();
  Me().FightState = 1;
  f.View.CameraPreset = 0;
  EXPECT_EQ(f.CenterCameraOnPoint({400, 300}, 1), 0);
  EXPECT_EQ(f.View.LastCenteredSlot, 1);
  f.View.LastCenteredSlot = 1;
  EXPECT_EQ(f.CenterCameraOnPoint({900, 700}, 2), 0) << "both fighters on the screen";
  EXPECT_EQ((TPoint{f.View.CameraX, f.View.CameraY}), (TPoint{0, 0}));
}

TEST_F(Camera, ACameraReturnLessThanASecondOldKeepsTheView) {
  StartWith(0, {Record(2, kOwnId, 5, 40)});
  fight::TFightField& f = Field();
  f.View.CameraX = 7, f.View.CameraY = 9;
  f.View.CameraReturnPending = 1;
  f.View.CameraReturnStamp = 5000;
  f.CurrentSlot = 1;
  EXPECT_EQ(f.CenterCameraOn(1, 1), 0);
  f.TickCameraReturn(5999);
  EXPECT_EQ((TPoint{f.View.CameraX, f.View.CameraY}), (TPoint{7, 9}));
  EXPECT_EQ(f.View.CameraReturnPending, 1);
  f.TickCameraReturn(6001);
  EXPECT_EQ(f.View.CameraReturnPending, 0);
  EXPECT_NE((TPoint{f.View.CameraX, f.View.CameraY}), (TPoint{7, 9}));
  // The frame clock wraps: a stamp just before it is a second old just after.
  f.View.CameraReturnPending = 1;
  f.View.CameraReturnStamp = 0xFFFFFF00u;
  f.TickCameraReturn(0x2E8);  // 0x100 + 0x2E8 = 1000 ms
  EXPECT_EQ(f.View.CameraReturnPending, 1);
  f.TickCameraReturn(0x2E9);
  EXPECT_EQ(f.View.CameraReturnPending, 0);
}

}  // namespace
}  // namespace fight_tests
