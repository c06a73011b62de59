// The marks over the fighters while commands are given, pixel-exact: the
// hurry mark of the last ten seconds, the done mark and the side markers,
// each one strip frame placed over the figure; and when each is left out.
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

constexpr int32_t kStripW = 8, kFrameH = 4;
constexpr uint32_t kCommandMarksPartnerNpc = 3001, kHired = 3002, kCommandMarksMonster = 7001, kOtherPlayer = 9001;

// One strip per mark, its four frames told apart by the green channel.
struct Strip {
  const char* Name;
  uint8_t Red, Blue;
  testkit::BmpColor Frame(int32_t f) const { return {Red, static_cast<uint8_t>(40 + 60 * f), Blue}; }
};
constexpr Strip kHurry{"Mark_Hurry", 248, 0}, kDone{"Mark_Done", 0, 248}, kOwnSide{"Mark_OwnSide", 248, 248},
    kOtherSide{"Mark_OtherSide", 120, 120};

testkit::BmpImage StripImage(const Strip& s) {
  testkit::BmpImage image = testkit::SolidBmp(kStripW, kFrameH * 4, s.Frame(0));
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t y = 0; y < kFrameH; ++y)
      for (int32_t x = 0; x < kStripW; ++x)
        image.Pixels[static_cast<size_t>((f * kFrameH + y) * kStripW + x)] = s.Frame(f);
  return image;
}

class CommandMarks : public DrawnFightFixture {
 protected:
  void SetUp() override {
    Player().FightState = 1;  // the own player fights
    DrawnFightFixture::SetUp();
    std::vector<testkit::ArchiveMember> members;
    for (const Strip& s : {kHurry, kDone, kOwnSide, kOtherSide})
      members.emplace_back(std::string(s.Name) + ".bmp", testkit::WriteBmp(StripImage(s)));
    LoadPictures("pic\\marks.Bmg", members, {kHurry.Name, kDone.Name, kOwnSide.Name, kOtherSide.Name});
    // The player and his partner, another player's mercenary on his side, a
    // monster; their entries have played.
    Start(StartBody({Record(2, kOwnId, 10, 40, 1), Record(4, kCommandMarksPartnerNpc, 10, 44, 1),
                     Record(24, kHired, 12, 44, 1), Record(6, kCommandMarksMonster, 12, 40, 2)}));
    Me().FightState = 1;
    At(10, 44).OwnerId = kOwnId;
    At(12, 44).OwnerId = kOtherPlayer;
    for (fight::TFightHum* h : All()) Field().Attacks[static_cast<size_t>(h->Slot)]->ActionCode = 0;
    // The view on the player: all four stand on the surface.
    Field().View.CameraX += Own().FightScreenX() - 300;
    Field().View.CameraY += Own().FightScreenY() - 300;
    Field().LookUpMarkPictures();
  }
  fight::TFightHum& At(int32_t col, int32_t row) { return *Field().Fighter(Field().Grid.OccupantSlotAt(col, row)); }
  fight::TFightHum& Own() { return At(10, 40); }
  fight::TFightHum& Partner() { return At(10, 44); }
  fight::TFightHum& Other() { return At(12, 44); }
  fight::TFightHum& Monster() { return At(12, 40); }
  std::vector<fight::TFightHum*> All() { return {&Own(), &Partner(), &Other(), &Monster()}; }
  // The corners the marks take: the hurry mark 20 pixels right of the
  // centred strip at the figure's top, the done mark 20 pixels right of the
  // figure's centre line, both raised with the cell as the figure is (once:
  // its screen point holds the cell's height); the side markers 55 above
  // the figure.
  static TPoint OverHead(fight::TFightHum& f) {
    return {f.FightScreenX() - kStripW / 2 + 20, f.FightScreenY() - f.FigureHeightOrDefault()};
  }
  static TPoint DoneCorner(fight::TFightHum& f) {
    return {f.FightScreenX() + 20, f.FightScreenY() - f.FigureHeightOrDefault()};
  }
  static TPoint Lifted(fight::TFightHum& f) {
    return {f.FightScreenX() - kStripW / 2, f.FightScreenY() - f.FigureHeightOrDefault() - 55};
  }
  // The one frame drawn at the corner, whole and nothing around it; 0 when
  // the corner is empty.
  uint16_t FrameAt(TPoint p) {
    const uint16_t v = surface.Pixel(p.X, p.Y);
    if (v == 0) return 0;
    for (int32_t y = 0; y < kFrameH; ++y)
      for (int32_t x = 0; x < kStripW; ++x)
        if (surface.Pixel(p.X + x, p.Y + y) != v) return 1;
    if (surface.Pixel(p.X - 1, p.Y) == v || surface.Pixel(p.X, p.Y + kFrameH) == v) return 1;
    return v;
  }
  int32_t PixelsSet() {
    int32_t n = 0;
    for (int32_t y = 0; y < surface.Height(); ++y)
      for (int32_t x = 0; x < surface.Width(); ++x) n += surface.Pixel(x, y) != 0;
    return n;
  }
};

TEST_F(CommandMarks, TheHurryMarkWaitsForTheLastTenSecondsAndSparesConfirmedFighters) {
  fight::TFightField& f = Field();
  f.HurryFrame = 2;
  surface.Clear();
  f.DrawHurryMarks();
  EXPECT_EQ(PixelsSet(), 0) << "not before the last ten seconds";
  f.LastTenSeconds = 1;
  Field().Grid.Cells[10][40].Height = 1;  // the player stands a level up
  surface.Clear();
  f.DrawHurryMarks();
  for (fight::TFightHum* h : {&Own(), &Partner(), &Other()})
    EXPECT_EQ(FrameAt(OverHead(*h)), testkit::Pack565(kHurry.Frame(2))) << h->Id;
  EXPECT_EQ(FrameAt(OverHead(Monster())), 0) << "monsters are not hurried";
  EXPECT_EQ(PixelsSet(), 3 * kStripW * kFrameH);
  // The server confirmed the partner's command; he was not marked commanded here.
  Partner().Ready = 1;
  Other().Hp = 0;
  surface.Clear();
  f.DrawHurryMarks();
  EXPECT_EQ(FrameAt(OverHead(Own())), testkit::Pack565(kHurry.Frame(2)));
  EXPECT_EQ(FrameAt(OverHead(Partner())), 0) << "a confirmed command";
  EXPECT_EQ(FrameAt(OverHead(Other())), 0) << "the fallen";
}

TEST_F(CommandMarks, DoneAndSideMarksStandUntilTheRoundsResultsPlay) {
  fight::TFightField& f = Field();
  f.MarkFrame = 1;
  f.CommandPhase = 1;
  Own().Commanded = 1;
  Partner().Commanded = 1;
  // The other side's commanded fighter: before any turn has named the side
  // watched, the player's own side is watched, and only its marks stand.
  ASSERT_EQ(f.TurnSide, 0);
  Monster().Commanded = 1;
  Field().Grid.Cells[10][40].Height = 1;
  surface.Clear();
  f.DrawCommandedMarks();
  EXPECT_EQ(FrameAt(DoneCorner(Own())), testkit::Pack565(kDone.Frame(0))) << "raised with its cell";
  EXPECT_EQ(FrameAt(DoneCorner(Partner())), testkit::Pack565(kDone.Frame(0)));
  EXPECT_EQ(FrameAt(DoneCorner(Monster())), 0) << "the side not watched";
  EXPECT_EQ(PixelsSet(), 2 * kStripW * kFrameH) << "only the commanded fighters of the watched side";
  Monster().Commanded = 0;
  Partner().Commanded = 0;
  surface.Clear();
  f.DrawSideMarks();
  EXPECT_EQ(FrameAt(Lifted(Other())), testkit::Pack565(kOwnSide.Frame(1)))
      << "another player's mercenary of the watched side";
  EXPECT_EQ(FrameAt(Lifted(Partner())), 0) << "the player's own partner";
  EXPECT_EQ(FrameAt(Lifted(Own())), 0) << "commanded";
  EXPECT_EQ(FrameAt(Lifted(Monster())), 0) << "only people of the other side";
  // Another player's partner keeps its marker.
  Partner().OwnerId = kOtherPlayer;
  surface.Clear();
  f.DrawSideMarks();
  EXPECT_EQ(FrameAt(Lifted(Partner())), testkit::Pack565(kOwnSide.Frame(1)));
  // A monster on the player's own side, before any turn has named the side
  // watched: the player's side is watched, and its monsters get no marker.
  ASSERT_EQ(f.TurnSide, 0);
  Monster().Side = 1;
  surface.Clear();
  f.DrawSideMarks();
  EXPECT_EQ(FrameAt(Lifted(Monster())), 0) << "a monster of the watched own side";
  Monster().Side = 2;
  // A mercenary on the other side gets the other side's marker.
  Other().Side = 2;
  surface.Clear();
  f.DrawSideMarks();
  EXPECT_EQ(FrameAt(Lifted(Other())), testkit::Pack565(kOtherSide.Frame(1)));

  f.CommandsSent = 1;  // the round's results have begun to play
  surface.Clear();
  f.DrawCommandedMarks();
  f.DrawSideMarks();
  EXPECT_EQ(PixelsSet(), 0);
}

}  // namespace
}  // namespace fight_tests
