// The angle marks over fighters, pixel-exact: the strip frame by the mark
// counter, the colour by its number, centred by the "E119" width and lifted
// 55 pixels over the figure; the blue mark over the fighter waiting for the
// player's command, and when it is left out.
#include <string>
#include <vector>

#include "drawn_fight_fixture.h"
#include "fight/presentation/battle_ground.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"

namespace fight_tests {
namespace {

constexpr testkit::BmpColor kFrames[4] = {{248, 0, 0}, {0, 248, 0}, {0, 0, 248}, {248, 248, 0}};
constexpr testkit::BmpColor kRedMark{248, 0, 248}, kWide{8, 8, 8};
constexpr int32_t kStripW = 6, kFrameH = 3, kE119W = 10;

// Four frames one below the other, each a solid colour of its own.
testkit::BmpImage Strip() {
  testkit::BmpImage strip = testkit::SolidBmp(kStripW, kFrameH * 4, kFrames[0]);
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t y = 0; y < kFrameH; ++y)
      for (int32_t x = 0; x < kStripW; ++x)
        strip.Pixels[static_cast<size_t>((f * kFrameH + y) * kStripW + x)] = kFrames[f];
  return strip;
}

class AngleMarks : public DrawnFightFixture {
 protected:
  void SetUp() override {
    DrawnFightFixture::SetUp();
    std::vector<testkit::ArchiveMember> members;
    members.emplace_back("Icon_Angle_B.bmp", testkit::WriteBmp(Strip()));
    members.emplace_back("Icon_Angle_R.bmp", testkit::WriteBmp(testkit::SolidBmp(kStripW, kFrameH * 4, kRedMark)));
    members.emplace_back("E119.bmp", testkit::WriteBmp(testkit::SolidBmp(kE119W, 8, kWide)));
    LoadPictures("pic\\fight.Bmg", members, {"Icon_Angle_B", "Icon_Angle_R", "E119"});
    Start(StartBody({Record(2, kOwnId, 10, 40, 1), Record(6, 7001, 12, 40, 2)}));
    own = Field().Grid.OccupantSlotAt(10, 40);
    ASSERT_NE(own, 0);
    Me().FightState = 1;
    // The view on the fighter: its mark stands near the middle of the surface.
    const TPoint at = MarkCorner(Own());
    Field().CameraX += at.X - 400;
    Field().CameraY += at.Y - 300;
  }
  fight::TFightHum& Own() { return *Field().Fighter(own); }
  // The top-left corner of a mark over the fighter, as the marks place it.
  TPoint MarkCorner(fight::TFightHum& f) {
    return {f.FightScreenX() - kE119W / 2, f.FightScreenY() - f.FigureHeightOrDefault() - 55};
  }
  // Surface pixels inside the mark's rectangle that are set.
  int32_t PixelsSet() {
    int32_t n = 0;
    for (int32_t y = 0; y < surface.Height(); ++y)
      for (int32_t x = 0; x < surface.Width(); ++x) n += surface.Pixel(x, y) != 0;
    return n;
  }

  uint8_t own = 0;
};

TEST_F(AngleMarks, TheStripFrameAndColourStandCentredOverTheFigure) {
  fight::TFightHum& f = Own();
  const TPoint at = MarkCorner(f);
  Field().LookUpAnglePictures();
  ASSERT_GE(Field().AngleBPic, 0);
  ASSERT_EQ(Field().AngleFrameHeight, kFrameH);
  ASSERT_EQ(Field().E119Width, kE119W);
  ASSERT_NE(Field().Manager().LocalPlayer(), nullptr);
  ASSERT_EQ(Field().Manager().LocalPlayer()->FightState, 1);
  ASSERT_EQ(at, (TPoint{400, 300}));
  for (int32_t frame = 0; frame < 4; ++frame) {
    surface.Clear();
    Field().AngleFrame = frame;
    Field().DrawAngleMarker(own, 1);
    EXPECT_EQ(surface.Pixel(at.X, at.Y), testkit::Pack565(kFrames[frame])) << "frame " << frame;
    EXPECT_EQ(surface.Pixel(at.X + kStripW - 1, at.Y + kFrameH - 1), testkit::Pack565(kFrames[frame]));
    EXPECT_EQ(surface.Pixel(at.X - 1, at.Y), 0);
    EXPECT_EQ(surface.Pixel(at.X, at.Y + kFrameH), 0) << "one frame high";
    EXPECT_EQ(PixelsSet(), kStripW * kFrameH);
  }
  surface.Clear();
  Field().DrawAngleMarker(own, 2);
  EXPECT_EQ(surface.Pixel(at.X, at.Y), testkit::Pack565(kRedMark));
  // A colour without its picture, a colour out of 1..4, a slot out of 1..100,
  // or a player out of the fight: nothing.
  surface.Clear();
  Field().DrawAngleMarker(own, 3);
  Field().DrawAngleMarker(own, 5);
  Field().DrawAngleMarker(0, 1);
  Field().DrawAngleMarker(101, 1);
  Me().FightState = 0;
  Field().DrawAngleMarker(own, 1);
  EXPECT_EQ(PixelsSet(), 0);
}

TEST_F(AngleMarks, TheWaitingFighterGetsTheBlueMarkOnlyWhileItsCommandIsDue) {
  struct Case {
    const char* what;
    uint8_t state, timeLeft, commanded, kind;
    uint32_t turnSide;
    bool drawn;
  };
  const Case cases[] = {
      {"waits for the command", 1, 30, 0, 1, 1, true},  {"the player watches", 4, 30, 0, 1, 1, false},
      {"no countdown runs", 1, 255, 0, 1, 1, false},    {"already commanded", 1, 30, 1, 1, 1, false},
      {"the other side's turn", 1, 30, 0, 1, 2, false}, {"a siege fight ignores the turn", 1, 30, 0, 17, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface.Clear();
    Me().FightState = c.state;
    Field().CommandTimeLeft = c.timeLeft;
    Field().FightKind = c.kind;
    Field().TurnSide = c.turnSide;
    Field().CurrentSlot = own;
    Own().Commanded = c.commanded;
    Field().AngleFrame = 0;
    Field().DrawCurrentAngleMark();
    const TPoint at = MarkCorner(Own());
    EXPECT_EQ(surface.Pixel(at.X, at.Y), c.drawn ? testkit::Pack565(kFrames[0]) : 0);
  }
  surface.Clear();
  Field().CurrentSlot = 0;
  Field().DrawCurrentAngleMark();
  EXPECT_EQ(PixelsSet(), 0) << "no fighter is current";
}

}  // namespace
}  // namespace fight_tests
