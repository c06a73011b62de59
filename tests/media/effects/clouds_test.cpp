/*
 * Checks how clouds are laid out over a map, drift and are drawn, with scripted random values
 * where the outcome depends on them. Setup makes one record per whole 600 by 600 cell, SetSpeeds
 * gives the records their speeds, and Draw both paints and moves them. A script has to be set
 * before the call that takes values from it.
 */
#include "media/effects/clouds.h"

#include "effects_fixture.h"

namespace media_effects_test {
namespace {

using media::TQo_CloudManage;

class CloudsTest : public EffectsTest {
 protected:
  void SetUp() override {
    WriteStrips({{"cloud1", 40, 20, 1},
                 {"cloud2", 30, 10, 1},
                 {"cloud3", 20, 20, 1},
                 {"cloud4", 10, 10, 1},
                 {"cloud5", 50, 30, 1}});
  }
};

TEST_F(CloudsTest, OneCloudPerCellInColumnOrderWithItsRandomsInOrder) {
  map_.width = 1800;
  map_.height = 1300;
  // The constructor takes 7 as the direction. Each cloud then takes three values: 0, 1, 1 put
  // record 0 at -125, -75 with cloud2, and 3, 4, 4 put record 1 150 px further on both axes within
  // its own cell, with cloud5.
  platform::ScriptRandom({7, 0, 1, 1, 3, 4, 4, 0, 0, 0});
  TQo_CloudManage clouds(Db());
  EXPECT_EQ(clouds.Direction, 7);
  clouds.Setup();
  ASSERT_EQ(clouds.CloudCount, 6);
  EXPECT_EQ(clouds.Level, 11);
  // Record 0: column 0 row 0: x -125, y -75, cloud2; record 1: column 0 row 1.
  EXPECT_EQ(clouds.Clouds[0].X, -125);
  EXPECT_EQ(clouds.Clouds[0].Y, -75);
  EXPECT_EQ(clouds.Clouds[0].Width, 30);
  EXPECT_EQ(clouds.Clouds[1].X, 25);
  EXPECT_EQ(clouds.Clouds[1].Y, 600 + 75);
  EXPECT_EQ(clouds.Clouds[1].Height, 30);
  EXPECT_EQ(clouds.Clouds[1].Width, 50);
  EXPECT_EQ(clouds.Clouds[2].X, 600 - 125);

  for (const auto& [w, h] : {std::pair{599, 1300}, std::pair{1800, 599}, std::pair{0, 0}}) {
    map_.width = w;
    map_.height = h;
    clouds.Setup();
    EXPECT_EQ(clouds.CloudCount, 0);
    EXPECT_TRUE(clouds.Clouds.empty());
  }
  platform::ScriptRandom({});
}

TEST_F(CloudsTest, DriftByDirectionAndWrapAtTheEdges) {
  map_.width = 1200;
  map_.height = 1200;
  TQo_CloudManage clouds(Db());
  clouds.Setup();
  clouds.SetDirection(32);
  platform::ScriptRandom({0, 1, 2, 0});
  clouds.SetSpeeds(3);
  std::vector<int32_t> speeds;
  for (const auto& c : clouds.Clouds) speeds.push_back(c.Speed);
  // The values 0, 1, 2, 0 are subtracted from the top speed of 3.
  EXPECT_EQ(speeds, (std::vector<int32_t>{3, 2, 1, 3}));
  struct Case {
    uint8_t direction;
    int32_t speed, x, y;
    int32_t nextX, nextY;
  };
  // A full turn is 256 steps, with 0 pointing down and 64 right. Speed 3 at 32 moves 3 * 0.71 =
  // 2.1, rounded to 2 per axis. A cloud reaching 1200 comes back at minus its own width or height;
  // one reaching 0 on the way back is put at 1200.
  const Case cases[] =
      {
          {32, 1, 100, 100, 101, 101}, {32, 3, 100, 100, 102, 102}, {64, 2, 1199, 5, -40, 5},
          {192, 2, 2, 5, 1200, 5},     {0, 1, 5, 1199, 5, -20},     {128, 1, 5, 1, 5, 1200},
          {16, 1, 100, 100, 100, 101},  // sideways 0.38 rounds to 0: never moves sideways
      };
  for (const Case& c : cases) {
    clouds.Clouds.resize(1);
    clouds.Clouds[0] = {Db().GetPicIndex("cloud1"), c.x, c.y, 40, 20, c.speed};
    clouds.SetDirection(c.direction);
    clouds.Draw();
    EXPECT_EQ(clouds.Clouds[0].X, c.nextX) << int(c.direction);
    EXPECT_EQ(clouds.Clouds[0].Y, c.nextY) << int(c.direction);
  }
}

TEST_F(CloudsTest, DrawnAdditivelyAtTheLevelRelativeToTheView) {
  media_pictures_test::Canvas canvas(50, 40, 0);
  Db().SetBackBuffer(canvas.Pixels());
  Db().SetDXDraw(canvas.Target());
  map_.width = map_.height = 600;
  map_.view = {100, 200};
  TQo_CloudManage clouds(Db());
  // Speed 0 keeps Draw from shifting the cloud. Map 110, 210 less the view at 100, 200 gives
  // canvas 10, 10, so it covers 10 to 19.
  clouds.Clouds = {{Db().GetPicIndex("cloud4"), 110, 210, 10, 10, 0}};
  clouds.MapWidth = clouds.MapHeight = 600;
  clouds.Level = 32;  // adds the picture once
  clouds.SetDirection(0);
  clouds.Draw();
  EXPECT_EQ(canvas.At(10, 10), CellPixel(3, 0));
  EXPECT_EQ(canvas.At(19, 19), CellPixel(3, 0));
  EXPECT_EQ(canvas.At(20, 10), 0);
  EXPECT_TRUE(canvas.Intact());
}

}  // namespace
}  // namespace media_effects_test
