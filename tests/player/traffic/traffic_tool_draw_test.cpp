// Vehicles drawn from flat-colour sets: the body under a rider and the front
// layer over him (a golden image), the standing row of kind 17, and
// the parked vehicle in the flat and the tilted view.
#include <gtest/gtest.h>

#include <map>

#include "actors/figures/screen_shift.h"
#include "actors/hum_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "platform/devices/surface.h"
#include "player/traffic/traffic_tool.h"
#include "testkit/golden_image.h"
#include "tests/actors/sprite_support.h"
#include "world/map_object.h"

namespace player {
namespace {

using actors::test::PutWord;
using actors::test::Rgb565;

constexpr int32_t kFigureRow = 10;  // shape 6010 of "006"; its front layer 6011
constexpr testkit::SpriteRgb kBody{40, 120, 200}, kFront{220, 60, 40}, kRider{240, 220, 120};

// A rectangle of a 32 x 32 frame in one colour in every row.
testkit::SpriteShape Block(testkit::SpriteRgb colour, int x0, int y0, int x1, int y1) {
  const testkit::SpriteFrame f = testkit::MakeSpriteFrame(32, 32, 0, 0, 32, 32, [=](uint32_t x, uint32_t y) {
    return int(x) >= x0 && int(x) < x1 && int(y) >= y0 && int(y) < y1;
  });
  return testkit::FlatColourShape(colour, f, 87, 1);
}
// A full 8 x 8 frame that exists in one row only.
testkit::SpriteShape OnlyRow(uint8_t row) {
  testkit::SpriteShape s = testkit::FlatColourShape(
      kBody, testkit::MakeSpriteFrame(8, 8, 0, 0, 8, 8, [](uint32_t, uint32_t) { return 1; }), 0, 1);
  s.RowCounts = {};
  s.RowCounts[row] = 1;
  s.LastRow = row;
  return s;
}

// A rider that draws his own block where the riders' layer goes, on his
// seat: the vehicle's set draws its figures 68 px lower than a person's.
class BlockRider final : public actors::THuman {
 public:
  BlockRider() : THuman(0) {}
  void DrawVehicleRiders(uint8_t mode, uint8_t alpha) override {
    actors::TDrawArgs a;
    a.Mode = mode, a.Alpha = alpha;
    actors::TShift seat(ScreenY, 60);
    DrawSprite(actors::SpriteWorld().SetNamed("004"), 4001, ActionRow, a);
  }
};

class VehicleDraw : public actors::test::SpriteTest {
 protected:
  VehicleDraw() : canvas(300, 400) {
    actors::SetHumManage(&manager);
    world.Main = canvas.Target();
    for (int32_t id = 48001; id <= 48019; ++id) PutWord(world.Item(id), 22, 6000 + kFigureRow);
  }
  ~VehicleDraw() override { actors::SetHumManage(nullptr); }

  void Sets(const std::map<int, testkit::SpriteShape>& rows) {
    Open("006", testkit::ShapesAtRows(rows))->ShapeIdBase = 6000;
  }
  bool DrawnAnything() const { return !canvas.Drawn().empty(); }

  actors::THumManage manager;
  actors::test::Surface canvas;
};

TEST_F(VehicleDraw, TheBodyLiesUnderTheRiderAndTheFrontLayerOverHim) {
  Sets({{kFigureRow, Block(kBody, 2, 8, 30, 30)}, {kFigureRow + 1, Block(kFront, 4, 20, 28, 26)}});
  Open("004", testkit::ShapesAtRows({{1, Block(kRider, 12, 0, 20, 32)}}))->ShapeIdBase = 4000;
  // The owner in view; the rider drawn stands in his place.
  actors::THuman& owner = manager.EnsurePlayer(1);
  manager.SetPlayerId(1, 700);
  manager.UpdateCount();
  actors::test::Surface small(64, 112);
  world.Main = small.Target();
  BlockRider rider;
  for (actors::THuman* h : {&owner, static_cast<actors::THuman*>(&rider)}) {
    h->Kind = 2, h->Id = 700, h->MapX = h->MapY = 500, h->ScreenX = 32, h->ScreenY = 4;
    h->Standing = 1, h->ActionRow = 22;  // riding, facing 4
  }
  KP_TTrafficTool& vehicle = GiveVehicle(rider);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));  // kind 1: a front layer
  rider.VehicleState = 2, rider.Seat = 1;
  rider.Draw(1, 1, 0, 255);
  EXPECT_EQ(testkit::CompareWithGolden("vehicle_riders", small.Pixels(), 64, 112), "");

  small.Clear();
  rider.TeamState = 2;  // a seated member: the leader draws the front
  rider.Draw(1, 1, 0, 255);
  for (const auto& [at, v] : small.Drawn()) EXPECT_NE(v, Rgb565(kFront)) << at.first << "," << at.second;
}

TEST_F(VehicleDraw, AStandingOwnersKind17DrawsTheRowEightBelow) {
  actors::THuman& owner = manager.EnsurePlayer(1);
  manager.SetPlayerId(1, 700);
  manager.UpdateCount();
  owner.ScreenX = 16, owner.ScreenY = 40, owner.ActionRow = 22;  // facing 4
  struct Case {
    int32_t item;
    bool standing;
    uint8_t shapeRow;
    bool drawn;
  } cases[] = {{48018, true, 4, true},
               {48018, true, 12, false},
               {48018, false, 4, true},
               {48007, true, 12, true},
               {48007, true, 4, false}};
  for (const Case& c : cases) {
    opened.clear();
    Sets({{kFigureRow, OnlyRow(c.shapeRow)}});
    owner.Standing = c.standing ? 1 : 0;
    KP_TTrafficTool vehicle(0);
    ASSERT_TRUE(vehicle.SetVehicle(700, c.item));
    canvas.Clear();
    vehicle.DrawVehicleBody(actors::TDrawArgs{1, 1, 255, 255, 0});
    EXPECT_EQ(DrawnAnything(), c.drawn) << c.item << " standing " << c.standing << " row " << int(c.shapeRow);
  }
}

TEST_F(VehicleDraw, AParkedVehicleStandsAtItsPlaceInItsParkedRow) {
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  map.ViewX = 1000, map.ViewY = 2000;
  manager.MapSource = [&map] { return &map; };
  actors::THuman local(0);
  world.Local = &local;
  struct Case {
    int32_t item;
    uint8_t shapeRow;
    bool drawn;
  } cases[] = {{48018, 3, true}, {48018, 11, false}, {48007, 11, true}, {48007, 3, false}};
  for (const Case& c : cases) {
    opened.clear();
    Sets({{kFigureRow, OnlyRow(c.shapeRow)}});
    KP_TTrafficTool vehicle(3400);
    ASSERT_TRUE(vehicle.SetVehicle(700, c.item));
    vehicle.PlacedX = 1020, vehicle.PlacedY = 2050;
    canvas.Clear();
    vehicle.DrawParked();
    EXPECT_EQ(DrawnAnything(), c.drawn) << c.item << " row " << int(c.shapeRow);
    EXPECT_EQ(vehicle.ScreenX, 20);
    EXPECT_EQ(vehicle.ScreenY, 50);
    EXPECT_EQ(vehicle.ShadowOn, 1);
  }

  opened.clear();
  Sets({{kFigureRow, OnlyRow(11)}});
  KP_TTrafficTool vehicle(3400);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));
  vehicle.PlacedX = 1020, vehicle.PlacedY = 2050;
  vehicle.VehicleState = 2;
  canvas.Clear();
  vehicle.DrawParked();
  EXPECT_FALSE(DrawnAnything()) << "a rider's own vehicle is never drawn parked";
  vehicle.VehicleState = 1;
  local.FightState = 3;
  vehicle.DrawParked();
  EXPECT_FALSE(DrawnAnything()) << "nor during the local player's fight";
}

TEST_F(VehicleDraw, TheTiltedViewDrawsFrom299AboveTheOriginAndScalesByTheRow) {
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  manager.MapSource = [&map] { return &map; };
  actors::THuman local(0);
  local.Swimming = 1;  // the listed water scene's state
  world.Local = &local;
  world.Listed = true;
  const uint8_t tilted = gamedb::TiltedViewFlag;
  gamedb::TiltedViewFlag = 1;
  Sets({{kFigureRow, OnlyRow(11)}});
  KP_TTrafficTool vehicle(3400);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));
  // Rows from 299 px above the view's origin to 999 below are placed in the
  // tilted view; the others are dropped before.
  for (int32_t dy : {-299, -300, 999, 1000}) {
    vehicle.PlacedX = 20, vehicle.PlacedY = dy;
    vehicle.ScreenX = vehicle.ScreenY = -1;
    vehicle.DrawParked();
    const bool placed = dy > -300 && dy < 1000;
    const TPoint want = placed ? gamedb::PerspectivePoint({20, dy}) : TPoint{-1, -1};
    EXPECT_EQ((TPoint{vehicle.ScreenX, vehicle.ScreenY}), want) << "dy " << dy;
  }
  EXPECT_EQ(gamedb::PerspectivePoint({20, -299}).Y, 105) << "below the screen's top 100: drawn";
  vehicle.PlacedY = 0;
  canvas.Clear();
  vehicle.DrawParked();
  EXPECT_EQ(vehicle.DrawScale, 18);
  EXPECT_TRUE(DrawnAnything());
  gamedb::TiltedViewFlag = tilted;
}

}  // namespace
}  // namespace player
