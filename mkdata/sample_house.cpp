#include "sample_house.h"
#include "sample_house_goods.h"
#include "sample_house_music.h"

#include <string>

#include "sample_canvas.h"
#include "sample_crafting.h"
#include "sample_fish_tank.h"
#include "sample_output.h"
#include "testkit/jpeg_writer.h"
#include "testkit/map_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {
namespace {

constexpr int32_t kMapW = 1472, kMapH = 960;
// The house grid's origin and row count: cell (c, r) has its top corner at
// (kOriginX + 30 * (57 + c - r), kOriginY + 15 * (c + r - 2)).
constexpr int32_t kOriginX = -893, kOriginY = -558, kRows = 57;
constexpr int32_t kPicture = 300;

TPoint SampleHouseCellTop(int32_t c, int32_t r) {
  return {kOriginX + 30 * (kRows + c - r), kOriginY + 15 * (c + r - 2)};
}

void SampleHouseDiamond(Canvas& canvas, TPoint top, Rgb colour) {
  for (int32_t dy = 0; dy < 30; ++dy) {
    const int32_t half = dy < 15 ? 2 * dy + 1 : 2 * (29 - dy) + 1;
    canvas.Fill(top.X - half, top.Y + dy, 2 * half, 1, colour);
  }
}

struct ZoneRect {
  int32_t Left, Top, Right, Bottom;
};
constexpr ZoneRect kZoneRects[] = {{29, 38, 44, 50}, {29, 32, 44, 50}, {29, 27, 44, 50}, {31, 39, 42, 50},
                                   {31, 27, 42, 50}, {31, 15, 42, 50}, {27, 23, 38, 34}};
constexpr int32_t kBackgrounds[] = {10005, 10004, 10000, 10191, 10193, 10196, 10003};

// A room of zone kind k: the floor cells of its rectangle in two wood tones
// on a dark ground, the back rows a wall colour.
Canvas Room(int32_t kind) {
  Canvas c(kMapW, kMapH);
  c.Gradient(0, 0, kMapW, kMapH, {40, 36, 48}, {24, 22, 30});
  const ZoneRect z = kZoneRects[kind - 1];
  const Rgb tones[] = {{176, 132, 84}, {160, 118, 74}};
  for (int32_t r = z.Top; r <= z.Bottom; ++r)
    for (int32_t col = z.Left; col <= z.Right; ++col)
      SampleHouseDiamond(c, SampleHouseCellTop(col, r), tones[(col + r) % 2]);
  const TPoint backLeft = SampleHouseCellTop(z.Left, z.Top), backRight = SampleHouseCellTop(z.Right + 1, z.Top);
  for (int32_t x = backLeft.X; x <= backRight.X; ++x) {
    const int32_t y = backLeft.Y + (x - backLeft.X) / 2;
    c.Fill(x, y - 90, 1, 90, {static_cast<uint8_t>(120 + 10 * kind), 110, 150});
  }
  return c;
}

// A piece of furniture as a box over its footprint: w columns, d rows, h
// pixels high, the first cell's top corner at (150, 135).
Canvas Box(int32_t w, int32_t d, int32_t h, Rgb colour) {
  Canvas c(kPicture, kPicture);
  const int32_t tx = 150, ty = 135;
  const int32_t lx = tx - 30 * d, rx = tx + 30 * w, bx = tx + 30 * (w - d);
  const int32_t ly = ty + 15 * d, by = ty + 15 * (w + d);
  const Rgb top = Mix(colour, {255, 255, 255}, 1, 3), left = colour, right = Mix(colour, {0, 0, 0}, 1, 3);
  for (int32_t x = lx; x < rx; ++x) {
    const int32_t upper = x <= tx ? ty + (tx - x) / 2 : ty + (x - tx) / 2;
    const int32_t lower = x <= bx ? ly + (x - lx) / 2 : by - (x - bx) / 2;
    c.Fill(x, upper - h, 1, lower - upper, top);
    c.Fill(x, lower - h, 1, h, x < bx ? left : right);
  }
  return c;
}

struct PieceLook {
  uint16_t Picture;
  int32_t W, D, H;
  Rgb Colour;
};

}  // namespace

std::vector<testkit::FurnitureSpec> SampleHouseItems() {
  return {
      {kHouseCarrier, "推車", 30100, 1, 2, 1, true, 1},
      {kHouseVase, "花瓶", 30102, 1, 1, 1, false, 2},
      {kHouseFixture, "壁燈", kHouseFixturePicture, 1, 1, 1, true, 4},
      {kHouseSeat, "椅子", 30104, 1, 1, 1},
      {kHouseGate, "小門", 30105, 1, 1, 1},
      {kHouseWardrobe, "高衣櫃", 30106, 1, 1, 3},
      // Three places: the bed window lodges partners in it.
      {.Id = kHouseBed, .NameUtf8 = "床", .Picture = 30107, .Columns = 2, .Turnable = true, .Type = 108, .Level = 3},
      {kHouseLamp, "檯燈", 30109, 1, 1, 1},
      {kHousePiggy, "撲滿", 30128, 1, 1, 1},
      {kHouseRecycler, "回收機", kHouseRecyclerPicture, 1, 1, 1},
      {kHouseFloor, "木地板", 30110},
      {kHouseWall, "花牆", 30111, 1, 1, 1, true, 0, 0, 0, kHouseWallEdge},
      {kHouseWallEdge, "花牆柱", 30113},
      // The wall pictures a dragged wall piece is held against.
      {kHouseWallPicture, "牆面", 30111, 1, 1, 1, true},
      {kHousePillar, "柱子", 30114, 1, 1, 5},
  };
}

std::vector<testkit::TableRow> SampleHouseItemRows() {
  std::vector<testkit::TableRow> rows;
  for (const testkit::FurnitureSpec& s : SampleHouseItems()) rows.push_back(testkit::FurnitureRow(s));
  return rows;
}

testkit::PackMember SampleHouseMap(uint16_t number) {
  testkit::MapDescription m;
  m.Width = kMapW;
  m.Height = kMapH;
  m.Backgrounds = {{10000, 0, 0}};
  m.WithGrid(kMapW / 20, kMapH / 20, 0);
  m.Name = std::to_string(number);
  return testkit::PackMember(std::to_string(number) + ".Map", testkit::WriteMap(m));
}

testkit::PackMember SampleSpecialFloorMap() {
  testkit::MapDescription m;
  m.Width = kMapW;
  m.Height = kMapH;
  m.Backgrounds = {{kSpecialFloorScene, 0, 0}};
  m.WithGrid(kMapW / 20, kMapH / 20, 0);
  m.Name = std::to_string(kSpecialFloorScene);
  return testkit::PackMember(std::to_string(kSpecialFloorScene) + ".Map", testkit::WriteMap(m));
}

// The special floor: a stone cellar in cool tones.
Canvas SpecialFloor() {
  Canvas c(kMapW, kMapH);
  c.Gradient(0, 0, kMapW, kMapH, {70, 80, 96}, {40, 44, 56});
  for (int32_t r = 38; r <= 50; ++r)
    for (int32_t col = 29; col <= 44; ++col)
      SampleHouseDiamond(c, SampleHouseCellTop(col, r), (col + r) % 2 ? Rgb{110, 116, 128} : Rgb{96, 102, 114});
  return c;
}

int WriteSampleHouse(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  std::vector<testkit::ArchiveMember> rooms;
  for (int32_t kind = 1; kind <= 7; ++kind)
    rooms.push_back(
        testkit::ArchiveMember(std::to_string(kBackgrounds[kind - 1]) + ".jpg", testkit::WriteJpeg(Room(kind).Jpeg())));
  rooms.push_back(
      testkit::ArchiveMember(std::to_string(kSpecialFloorScene) + ".jpg", testkit::WriteJpeg(SpecialFloor().Jpeg())));
  SaveFile(pic / "map_a04.Jmg", testkit::WritePictureArchive(rooms));
  const PieceLook looks[] = {
      {30100, 1, 2, 16, {150, 90, 50}},
      {30101, 2, 1, 16, {150, 90, 50}},
      {30102, 1, 1, 30, {70, 120, 200}},
      // The wall lamp, and its picture for the other wall line.
      {kHouseFixturePicture, 1, 1, 50, {220, 200, 90}},
      {kHouseFixturePicture + 1, 1, 1, 50, {220, 200, 90}},
      {30104, 1, 1, 24, {120, 70, 40}},
      {30105, 1, 1, 40, {90, 160, 90}},
      {30106, 1, 1, 110, {110, 80, 140}},
      {30107, 2, 1, 20, {200, 200, 220}},
      {30108, 1, 2, 20, {200, 200, 220}},
      {30109, 1, 1, 20, {250, 230, 150}},
      {30110, 1, 1, 2, {190, 150, 100}},
      {30111, 1, 1, 90, {180, 120, 160}},
      {30112, 1, 1, 90, {180, 120, 160}},
      {30113, 1, 1, 90, {150, 100, 140}},
      {30114, 1, 1, 90, {130, 130, 130}},
      // The computer, blackboard, doorplate, cupboard and bookcase.
      {30120, 1, 1, 36, {90, 100, 120}},
      {30121, 1, 1, 60, {40, 70, 50}},
      {30122, 1, 1, 30, {160, 110, 60}},
      {30123, 1, 1, 50, {130, 90, 60}},
      {30124, 1, 1, 70, {100, 70, 50}},
      // The display platform, the training machine's base, the exhibit stand.
      {30125, 1, 1, 8, {170, 170, 190}},
      {30126, 1, 1, 60, {80, 80, 90}},
      {30127, 1, 1, 40, {150, 180, 200}},
      // The piggy bank and the recycling machine.
      {30128, 1, 1, 14, {230, 140, 170}},
      {kHouseRecyclerPicture, 1, 1, 44, {90, 150, 90}},
      // The vending machine, the ice box and the car case.
      {kHouseVendingPicture, 1, 1, 70, {200, 60, 60}},
      {kHouseIceBoxPicture, 1, 1, 56, {210, 230, 240}},
      {kHouseCarCasePicture, 2, 2, 40, {110, 110, 120}},
      {kHouseCapsulePicture, 1, 1, 60, {240, 180, 60}},
      // The piano and the music centre.
      {kHousePianoPicture, 2, 1, 44, {40, 30, 36}},
      {kHouseMusicCentrePicture, 1, 1, 40, {150, 120, 200}},
      // The maid: dark winter, light summer, pink rabbit dress.
      {kHouseMaidPicture, 1, 1, 64, {60, 50, 90}},
      {kHouseMaidSummerPicture, 1, 1, 64, {120, 190, 230}},
      {kHouseMaidRabbitPicture, 1, 1, 64, {240, 150, 190}},
      {kHouseFishTankPicture, 1, 1, 40, {90, 170, 230}},
  };
  std::vector<testkit::ArchiveMember> pieces;
  for (const PieceLook& look : looks)
    pieces.push_back(testkit::ArchiveMember(std::to_string(look.Picture) + ".bmp",
                                            testkit::WriteBmp(Box(look.W, look.D, look.H, look.Colour).Bmp())));
  // The workbench, and its six work frames in turning shades.
  const std::string bench = std::to_string(kDemoWorkbenchPicture);
  pieces.push_back(testkit::ArchiveMember(bench + ".bmp", testkit::WriteBmp(Box(2, 1, 26, {140, 100, 60}).Bmp())));
  for (int32_t k = 1; k <= 6; ++k) {
    const Rgb shade{static_cast<uint8_t>(120 + 20 * k), static_cast<uint8_t>(60 + 25 * (k % 3)), 50};
    pieces.push_back(testkit::ArchiveMember(bench + "-0" + std::to_string(k) + ".bmp",
                                            testkit::WriteBmp(Box(2, 1, 26 + 4 * (k % 3), shade).Bmp())));
  }
  SaveFile(pic / "item4_a01.Bmg", testkit::WritePictureArchive(pieces));
  return 2;
}

}  // namespace mkdata
