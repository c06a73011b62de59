#include "sample_fight.h"

#include <string>
#include <vector>

#include "base/types.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/fight_tables.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kChipW = 100, kChipH = 50;
constexpr int32_t kHorizon = 560;  // field pixels; the sky shows above it

// The centre of a battle cell in field pixels.
TPoint CellCentre(int32_t col, int32_t row) { return {100 * col + (row % 2 ? 50 : 0) - 100, 25 * row}; }

// Half the width of a 100 x 50 diamond on row y of its box.
int32_t DiamondHalf(int32_t y) { return (y < kChipH / 2 ? y + 1 : kChipH - y) * 2; }

void FillDiamond(Canvas& c, TPoint centre, Rgb colour) {
  for (int32_t y = 0; y < kChipH; ++y) {
    const int32_t half = DiamondHalf(y) - 2;
    if (half > 0) c.Fill(centre.X - half, centre.Y - kChipH / 2 + y, 2 * half, 1, colour);
  }
}

// A diamond outline, the inside left clear; thick edges twice as wide.
Canvas Chip(Rgb edge, bool thick, Rgb fill = {}, bool filled = false) {
  Canvas c(kChipW, kChipH);
  if (filled) FillDiamond(c, {kChipW / 2, kChipH / 2}, fill);
  const int32_t width = thick ? 4 : 2;
  for (int32_t y = 0; y < kChipH; ++y) {
    const int32_t half = DiamondHalf(y);
    c.Fill(kChipW / 2 - half, y, width, 1, edge);
    c.Fill(kChipW / 2 + half - width, y, width, 1, edge);
  }
  return c;
}

// A shadow under a fighter's feet.
Canvas SampleFightShadow() {
  Canvas c(kChipW, kChipH);
  for (int32_t y = 10; y < 40; ++y) {
    const int32_t dy = y - 25;
    const int32_t half = static_cast<int32_t>(40 * (1.0 - dy * dy / 225.0));
    if (half > 0) c.Fill(50 - half, y, 2 * half, 1, {40, 40, 36});
  }
  return c;
}

// The sky: a gradient with a far ridge.
Canvas Sky() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, {96, 140, 200}, {196, 210, 220});
  for (int32_t x = 0; x < 800; ++x) {
    const int32_t top = 380 + (x * 7 % 90) / 3 - ((x / 100) % 2) * 30;
    c.Fill(x, top, 1, 600 - top, {110, 128, 150});
  }
  return c;
}

// The ground plate under the grid: earth below a ragged horizon, the field's
// cells drawn a little lighter back to front, the raised corner as a bank and
// the stream.
Canvas Ground() {
  const testkit::ChipRecord scene = testkit::DemoFightScene();
  Canvas c(testkit::kDemoGroundWidth, testkit::kDemoGroundHeight);
  for (int32_t x = 0; x < c.Width(); ++x) {
    const int32_t top = kHorizon + (x * 13 % 40) / 4;
    c.Gradient(x, top, 1, c.Height() - top, {120, 150, 84}, {92, 112, 60});
  }
  for (const testkit::ChipRecord::Cell& cell : scene.Cells) {
    const TPoint at = CellCentre(cell.Bytes[0], cell.Bytes[1]);
    const int32_t lift = 50 * cell.Byte12;
    Rgb colour = (cell.Bytes[0] + cell.Bytes[1]) % 2 ? Rgb{150, 164, 104} : Rgb{142, 158, 98};
    if (cell.Bytes[2] == 6) colour = {80, 130, 190};
    for (int32_t k = 0; k < lift; ++k) FillDiamond(c, {at.X, at.Y - k}, {116, 98, 70});  // the bank's face
    FillDiamond(c, {at.X, at.Y - lift}, lift > 0 ? Mix(colour, {220, 210, 170}, cell.Byte12, 4) : colour);
  }
  return c;
}

}  // namespace

int WriteSampleFightGround(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  std::vector<testkit::ArchiveMember> members{
      testkit::ArchiveMember(std::to_string(testkit::kDemoGroundPicture) + ".bmp", testkit::WriteBmp(Ground().Bmp())),
      testkit::ArchiveMember("none.bmp", testkit::WriteBmp(Chip({70, 80, 60}, false).Bmp())),
      testkit::ArchiveMember("move.bmp", testkit::WriteBmp(Chip({200, 210, 170}, false).Bmp())),
      testkit::ArchiveMember("MeEnter.bmp", testkit::WriteBmp(Chip({80, 140, 240}, true).Bmp())),
      testkit::ArchiveMember("EnemyEnter.bmp", testkit::WriteBmp(Chip({230, 80, 70}, true).Bmp())),
      testkit::ArchiveMember("CenterEnter.bmp", testkit::WriteBmp(Chip({240, 210, 80}, true).Bmp())),
      testkit::ArchiveMember("Escape.bmp", testkit::WriteBmp(Chip({90, 220, 120}, true).Bmp())),
      // The odd rows' chips of the area displays.
      testkit::ArchiveMember("MeEnter_2.bmp", testkit::WriteBmp(Chip({80, 140, 240}, true).Bmp())),
      testkit::ArchiveMember("EnemyEnter_2.bmp", testkit::WriteBmp(Chip({230, 80, 70}, true).Bmp())),
      testkit::ArchiveMember("Escape_2.bmp", testkit::WriteBmp(Chip({90, 220, 120}, true).Bmp())),
      testkit::ArchiveMember("river.bmp", testkit::WriteBmp(Chip({120, 180, 250}, false).Bmp())),
      testkit::ArchiveMember("Erase.bmp", testkit::WriteBmp(Chip({90, 90, 90}, false, {60, 60, 60}, true).Bmp())),
      testkit::ArchiveMember("NpcBottom.bmp", testkit::WriteBmp(SampleFightShadow().Bmp())),
      testkit::ArchiveMember("Target.bmp", testkit::WriteBmp(Chip({250, 240, 120}, true).Bmp())),
  };
  SaveFile(pic / "images_b01.Bmg", testkit::WritePictureArchive(members));
  SaveFile(pic / "map_a01.Jmg",
           testkit::WritePictureArchive({testkit::ArchiveMember(std::to_string(testkit::kDemoSkyPicture) + ".jpg",
                                                                testkit::WriteJpeg(Sky().Jpeg()))}));
  return 2;
}

}  // namespace mkdata
