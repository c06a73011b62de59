// A person's actions: the facing part carried between eight- and two-facing
// actions, the riding override, fight rows, and the emotion strip drawn over
// the person.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/vehicles.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"

namespace actors {
namespace {

TEST(HumanAction, SetActionCarriesTheFacingPart) {
  struct Case {
    uint8_t action, row, code;
    uint16_t utensil;
    uint8_t wantRow;
  };
  const Case cases[] = {
      {0, 5, 8, 0, 13},                         // eight to eight keeps the part
      {0, 5, 26, 0, 27},                        // eight to two: right-hand facings give part 1
      {0, 2, 26, 0, 26},   {26, 27, 8, 0, 13},  // two to eight: part 1 gives facing 5
      {26, 26, 8, 0, 9},                        // part 0 gives facing 1
      {26, 27, 8, 8, 8},                        // at a utensil the facing part is 0
      {26, 27, 28, 0, 29},                      // two to two keeps the part
      {8, 13, 99, 0, 99},                       // 99 is always its own row
      {8, 13, 8, 0, 13},                        // the same action keeps its row
      {0, 80, 0, 0, 0},                         // ... but leaves a row of no action
      {28, 29, 28, 0, 29},
  };
  for (const Case& c : cases) {
    THuman h;
    h.Action = c.action, h.ActionRow = c.row, h.WorkUtensilNo = c.utensil;
    h.SetAction(c.code);
    EXPECT_EQ(h.ActionRow, c.wantRow) << int(c.action) << "/" << int(c.row) << " -> " << int(c.code);
    EXPECT_EQ(h.Action, c.code);
  }
}

TEST(HumanAction, LeavingAPoseResetsItsFrameUnlessKept) {
  THuman h;
  h.Action = 26, h.ActionRow = 27, h.PosePhase = 1, h.FrameNo = 1;
  h.PoseKeep = 1;
  h.SetAction(8);
  EXPECT_EQ(h.PosePhase, 1);
  h.Action = 26, h.PoseKeep = 0;
  h.SetAction(8);
  EXPECT_EQ(h.PosePhase, 255);
  EXPECT_EQ(h.FrameNo, 0);
  // The pose set again starts over too.
  h.Action = 26, h.ActionRow = 27, h.PosePhase = 1, h.FrameNo = 1;
  h.SetAction(26);
  EXPECT_EQ(h.PosePhase, 255);
  EXPECT_EQ(h.FrameNo, 0);
  EXPECT_EQ(h.ActionRow, 27);
  // After-image modes 7 and 8 hold the pose action.
  h.Action = 27, h.ActionRow = 28, h.AfterImageMode = 7;
  h.SetAction(0);
  EXPECT_EQ(h.Action, 27);
}

TEST(HumanAction, RidingTurnsActionsIntoRidingUnlessTheLocalPlayerFights) {
  THumManage manager;
  SetHumManage(&manager);
  THuman rider;
  rider.Riding = 1;
  rider.ActionRow = 3;
  rider.SetAction(0);
  EXPECT_EQ(rider.Action, 18);
  EXPECT_EQ(rider.ActionRow, 21);
  manager.LocalPlayer().FightState = 4;  // watching
  rider.SetAction(0);
  EXPECT_EQ(rider.Action, 18);
  manager.LocalPlayer().FightState = 2;
  rider.SetAction(0);
  EXPECT_EQ(rider.Action, 0);
  SetHumManage(nullptr);
}

TEST(HumanAction, DoActionConvertsFightRowsForOwnFigures) {
  struct Case {
    uint8_t row, frame;
    uint8_t wantAction, wantFrame;
  };
  const Case cases[] = {{13, 1, 13, 5}, {70, 2, 6, 4}, {3, 2, 3, 2}, {20, 3, 36, 5}, {84, 0, 28, 5}};
  for (const Case& c : cases) {
    THuman h;
    h.FrameNo = c.frame;
    h.DoAction(c.row);
    EXPECT_EQ(h.Action, c.wantAction) << int(c.row);
    EXPECT_EQ(h.FrameNo, c.wantFrame) << int(c.row);
  }
}

// A robot-form person takes the row as it is, with its fight facing.
class RobotForm final : public THuman {
 public:
  bool DrawsOwnFigure(uint8_t) const override { return false; }
};

TEST(HumanAction, DoActionKeepsTheRowOfARobotForm) {
  RobotForm h;
  h.FightRow = 13;
  h.FrameNo = 3;
  h.DoAction(80);
  EXPECT_EQ(h.Action, 80);
  EXPECT_EQ(h.ActionRow, 85);
  EXPECT_EQ(h.FrameNo, 0);
  h.AfterImageMode = 8;
  h.DoAction(8);
  EXPECT_EQ(h.Action, 80) << "the held fight pose stays";
}

// The emotion picture: a strip of four 32 x 32 frames, drawn over the person.
class EmotionTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 100, kH = 100;
  EmotionTest() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    testkit::BmpImage strip{32, 128, {}};
    for (int32_t y = 0; y < 128; ++y)
      for (int32_t x = 0; x < 32; ++x) strip.Pixels.push_back({uint8_t(40 + 50 * (y / 32)), 200, 10});
    EXPECT_TRUE(pictures.AddFromStream(testkit::WriteBmp(strip), "E105", "", 0, 1));
    SetHumManage(&manager);
  }
  ~EmotionTest() override { SetHumManage(nullptr); }

  platform::TestClock clock{0, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  std::array<uint16_t, kW * kH> buffer{};
  THumManage manager;
};

TEST_F(EmotionTest, TheStripRunsFourPassesOf200MillisecondsAFrame) {
  THuman h;
  h.ScreenX = 40, h.ScreenY = 90;
  h.NamePlateHeight = 40;  // the local player's MoveOn is 0: half of it
  h.ShowEmotion(105);
  ASSERT_GE(h.EmotionPic, 0);
  h.DrawEmotion();
  // Anchor (40 - 12, 90 - 20 - 20) plus the offset (30, -5) of 101..111.
  const uint16_t first = buffer[size_t((45) * kW + 58)];
  EXPECT_NE(first, 0);
  EXPECT_EQ(buffer[size_t(44 * kW + 58)], 0);
  int frames = 1;
  while (h.EmotionNo != 0 && frames < 100) {
    clock.Advance(200);
    h.DrawEmotion();
    ++frames;
  }
  EXPECT_EQ(frames, 17) << "16 frames of 200 ms (3.2 s), then it ends";
  EXPECT_EQ(h.EmotionNo, 0);
}

// Seated in a vehicle (seats 1 and 2) the emotion stands over the rider
// point of the seat; the other seats keep the person's own point.
TEST_F(EmotionTest, ASeatedRiderShowsItOverTheRiderPoint) {
  for (uint8_t seat : {1, 2, 3}) {
    buffer.fill(0);
    THuman h;
    h.ScreenX = 40, h.ScreenY = 90;
    h.NamePlateHeight = 40;
    h.VehicleState = 2, h.Seat = seat, h.VehicleKind = 1, h.BodyKind = 1, h.ActionRow = 21;
    const TPoint rider = seat < 3 ? base::GetRideOffset(1, 21, seat, 1, 40, 90) : TPoint{40, 90};
    ASSERT_TRUE(seat == 3 || rider.X != 40 || rider.Y != 90) << "seat " << int(seat) << " needs an offset";
    h.ShowEmotion(105);
    h.DrawEmotion();
    const int32_t x = rider.X - 12 + 30, y = rider.Y - 20 - 20 - 5;
    ASSERT_TRUE(x >= 1 && x < kW && y >= 1 && y < kH) << x << "," << y;
    EXPECT_NE(buffer[size_t(y * kW + x)], 0) << "seat " << int(seat);
    EXPECT_EQ(buffer[size_t((y - 1) * kW + x)], 0) << "seat " << int(seat);
    EXPECT_EQ(buffer[size_t(y * kW + x - 1)], 0) << "seat " << int(seat);
  }
}

}  // namespace
}  // namespace actors
