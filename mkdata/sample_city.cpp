/*
 * Makes the sample city: table rows, the map, the scene elements, and the picture and sound files.
 * A kind's place in kLooks gives its element number, and the building rows, the elements and the
 * pictures all take it from ElementOf, which is how they match; wall pieces and the road have
 * numbers of their own. The same corner and edge functions place a block in its picture and the
 * slices in its element, so the two must change together. Rows, map and elements are returned;
 * only WriteSampleCity saves files, and it needs the sample fonts in use for its captions.
 */
#include "sample_city.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "base/types.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/city_records.h"
#include "testkit/jpeg_writer.h"
#include "testkit/map_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {
namespace {

// The building grid of the city scene: cell (c, r) has its top corner at
// (1549 + 50 (c - r), 25 (c + r) - 948) on the map, and a building picture
// whose element's first footprint cell is (1, r') has the record cell's top
// corner at (49, 25 (r' - 1) + 2).
TPoint CellTop(int32_t c, int32_t r) { return {1549 + 50 * (c - r), 25 * (c + r) - 948}; }

constexpr Rgb kSampleCityWhite{250, 250, 246}, kSampleCityInk{24, 24, 30}, kSampleCityGold{240, 200, 80};

// One line of kLooks: what the tables say of a kind next to what its picture needs. Columns run
// down to the right on the screen and Rows up to the right; Height is that of the block above its
// footprint.
struct Look {
  uint16_t Kind;
  const char* NameUtf8;
  int32_t Columns, Rows, Height;  // footprint and block height in pixels
  Rgb Colour;
  uint8_t Limit;
  uint16_t Gold, Ore, Food, Minutes, Population;
};
// The order is part of the data: the place of a line makes its element number, and CityWallPicture
// takes the wall from place 5. A line put in the middle would renumber all the kinds after it, so
// new kinds belong at the end.
constexpr Look kLooks[] = {
    {kCityHandcart, "手推車", 1, 1, 34, {170, 120, 70}, 1, 0, 0, 0, 1, 0},
    {kCityFortress, "要塞", 3, 3, 120, {150, 150, 160}, 1, 800, 300, 300, 30, 20},
    {kCityHouse, "金礦場", 2, 2, 60, {200, 170, 80}, 5, 100, 20, 0, 5, 5},
    {kCityMarket, "市集", 2, 2, 64, {80, 150, 200}, 1, 200, 50, 50, 10, 5},
    {kCityGate, "城門", 3, 1, 90, {130, 100, 70}, 10, 80, 80, 0, 6, 0},
    {kCityWall, "城牆", 1, 1, 70, {150, 146, 136}, 100, 10, 20, 0, 2, 0},
    {kCityRepairYard, "修理廠", 2, 2, 58, {110, 130, 110}, 1, 150, 60, 40, 8, 5},
    {kCityRadar, "雷達站", 1, 1, 90, {120, 120, 180}, 1, 300, 100, 0, 12, 2},
    {kCityBarracks, "兵營", 2, 2, 66, {170, 80, 70}, 1, 200, 100, 100, 10, 10},
    {kCityFireStation, "消防局", 2, 2, 62, {210, 70, 60}, 1, 150, 50, 0, 8, 5},
    {kCitySoldier, "士兵", 1, 1, 48, {90, 100, 170}, 40, 30, 10, 20, 4, 1},
    {kCityFarm, "農田", 1, 1, 4, {120, 170, 60}, 15, 20, 0, 0, 1, 0},
    {kCityPublic, "市政廳", 2, 2, 72, {190, 170, 130}, 1, 0, 0, 0, 0, 0},
    {kCitySchool, "學校", 2, 2, 56, {200, 120, 90}, 3, 150, 40, 30, 8, 5},
    {kCityAirport, "機場", 2, 2, 30, {110, 110, 120}, 2, 300, 120, 40, 12, 5},
};

// The element number of a kind: 21000 + 10 x its place, plus the direction
// (0, or 1 turned a quarter, its footprint's sides swapped); the wall's
// pieces are the structure elements.
int32_t ElementOf(size_t place, int32_t direction = 0) { return 21000 + 10 * static_cast<int32_t>(place) + direction; }
// Takes a copy, so the table itself stays as it is. Height is kept, but FirstRow and the picture's
// size depend on the sides and have to be worked out again from the turned look.
constexpr Look Turned(Look l) {
  std::swap(l.Columns, l.Rows);
  return l;
}

// The row r' of the element's first footprint cell: odd, and high enough for
// the block to fit above its footprint.
int32_t FirstRow(const Look& l) {
  // The block's height is rounded up to whole steps of 25 pixels. The house gives 2 + 84 / 25 = 5,
  // already odd; the fortress 3 + 144 / 25 = 8, raised to 9.
  int32_t r = l.Rows + (l.Height + 24) / 25;
  return r % 2 == 1 ? r : r + 1;
}
TPoint Corner(int32_t firstRow) { return {49, 25 * (firstRow - 1) + 2}; }
// Each cell along either side adds 50 pixels of width, half a diamond, so a footprint and its
// turned twin are equally wide: 200 for 2 x 2 and for both 3 x 1 and 1 x 3.
int32_t PictureWidth(int32_t w, int32_t h) { return 50 * (w + h); }
// The footprint's lowest corner lies 25 * (w + 1) below the record cell's top corner, and one more
// row makes room for it: the house has its corner at 102, its lowest point at 177 and a height of
// 178.
int32_t PictureHeight(int32_t w, int32_t firstRow) { return Corner(firstRow).Y + 25 * (w + 1) + 1; }

// The edges of a footprint of w x h cells whose record cell's top corner is
// p: the upper (left, top, right corners) and the lower (left, bottom, right).
int32_t UpperEdge(TPoint p, int32_t h, int32_t x) {
  // The record cell is the leftmost of the footprint, so its left corner, 50 left of p, is the
  // footprint's too. From there the edge climbs one row per two columns to the top corner and then
  // falls at the same rate; both branches give p.Y - 25 * (h - 1) at topX, so there is no step
  // between them.
  const int32_t leftX = p.X - 50, topX = p.X + 50 * (h - 1);
  return x <= topX ? p.Y + 25 - (x - leftX) / 2 : p.Y - 25 * (h - 1) + (x - topX) / 2;
}
int32_t LowerEdge(TPoint p, int32_t w, int32_t x) {
  // The mirror of UpperEdge, turning at the bottom corner, whose place depends on w instead of h.
  // At the far right both edges meet at p.Y + 25 * (w + 1 - h), which closes the outline.
  const int32_t leftX = p.X - 50, bottomX = p.X + 50 * (w - 1);
  return x <= bottomX ? p.Y + 25 + (x - leftX) / 2 : p.Y + 25 * (w + 1) - (x - bottomX) / 2;
}

// A block standing on its footprint: a lighter top, the left face in the
// colour, the right face darker.
void Block(Canvas& c, TPoint p, int32_t w, int32_t h, int32_t height, Rgb colour) {
  const Rgb top = Mix(colour, kSampleCityWhite, 1, 3), right = Mix(colour, kSampleCityInk, 1, 3);
  const int32_t leftX = p.X - 50, rightX = p.X + 50 * (w + h - 1), bottomX = p.X + 50 * (w - 1);
  // Drawn as upright strips one pixel wide. The first is the footprint's slice lifted by height,
  // the roof; the second fills the height rows below it down to the ground edge, so they join
  // without a gap. bottomX is where the front corner stands and the shade changes.
  for (int32_t x = leftX; x < rightX; ++x) {
    const int32_t upper = UpperEdge(p, h, x), lower = LowerEdge(p, w, x);
    c.Fill(x, upper - height, 1, lower - upper, top);
    c.Fill(x, lower - height, 1, height, x < bottomX ? colour : right);
  }
}

void FlatFootprint(Canvas& c, TPoint p, int32_t w, int32_t h, Rgb colour) {
  // The outline is the one Block uses, but without a height, so a construction site covers the
  // same ground as the finished building.
  const int32_t leftX = p.X - 50, rightX = p.X + 50 * (w + h - 1);
  for (int32_t x = leftX; x < rightX; ++x) {
    const int32_t upper = UpperEdge(p, h, x), lower = LowerEdge(p, w, x);
    c.Fill(x, upper, 1, lower - upper, colour);
  }
}

Canvas BuildingPicture(const Look& l) {
  const int32_t firstRow = FirstRow(l);
  const TPoint p = Corner(firstRow);
  Canvas c(PictureWidth(l.Columns, l.Rows), PictureHeight(l.Columns, firstRow));
  Block(c, p, l.Columns, l.Rows, l.Height, l.Colour);
  // The middle of the picture, whichever way the footprint is turned. For the house p is (49,
  // 102), so midX is 99 and roofY, the roof's back edge in that column, is 102 - 25 - 60 = 17.
  const int32_t midX = p.X + 50 * (l.Columns + l.Rows - 2) / 2;
  const int32_t roofY = UpperEdge(p, l.Rows, midX) - l.Height;
  // The details are placed from p, midX and roofY, so they follow the block when its size or
  // direction changes. Parts that rise past the top of the picture are cut by the canvas. Kinds
  // without a case, such as the farm and the repair yard, stay plain blocks.
  switch (l.Kind) {
    case kCityFortress:
      for (int32_t k = 0; k < 6; ++k)
        c.Fill(p.X - 20 + 40 * k, roofY + 10 + 4 * (k % 2), 14, 16, Mix(l.Colour, kSampleCityInk, 1, 2));
      c.Fill(midX - 2, roofY - 36, 4, 40, kSampleCityInk);
      c.Fill(midX + 2, roofY - 36, 26, 16, {200, 40, 40});
      break;
    case kCityMarket:
      for (int32_t k = 0; k < 6; ++k)
        c.Fill(p.X - 30 + 20 * k, roofY + 30, 10, 18, k % 2 ? kSampleCityWhite : Rgb{200, 60, 60});
      break;
    case kCityHouse:
      c.Fill(midX - 12, roofY + 20, 24, 30, {60, 40, 30});
      break;
    case kCityGate:
      c.Fill(midX - 20, roofY + 40, 40, 60, {60, 40, 24});
      break;
    case kCityRadar:
      c.Disc(midX, roofY + 6, 16, {220, 220, 240});
      c.Disc(midX, roofY + 6, 6, {80, 80, 120});
      break;
    case kCityBarracks:
    case kCityFireStation:
      c.Fill(midX - 4, roofY - 24, 3, 30, kSampleCityInk);
      c.Fill(midX - 1, roofY - 24, 18, 11, l.Kind == kCityBarracks ? Rgb{60, 80, 170} : Rgb{250, 220, 60});
      break;
    case kCitySoldier:
      c.Disc(midX, roofY + 6, 9, {230, 200, 170});
      break;
    case kCityHandcart:
      // The wheels hang from the ground corner p instead of the roof, so they stay at the foot of
      // the cart whatever its height.
      c.Disc(p.X - 10, p.Y + 30, 8, kSampleCityInk);
      c.Disc(p.X + 30, p.Y + 30, 8, kSampleCityInk);
      break;
    case kCitySchool:
      c.Fill(midX - 10, roofY + 26, 20, 28, {90, 60, 40});
      c.Disc(midX, roofY + 8, 7, kSampleCityGold);
      break;
    case kCityAirport:
      // A runway along the top, marked down its middle.
      for (int32_t k = 0; k < 5; ++k) c.Fill(midX - 60 + 26 * k, roofY + 22 + 6 * (k % 2), 14, 3, kSampleCityWhite);
      c.Fill(midX + 50, roofY - 30, 6, 32, {200, 200, 210});
      c.Fill(midX + 44, roofY - 38, 18, 10, {120, 170, 220});
      break;
    default:
      break;
  }
  return c;
}

testkit::SwmDescription Element(int32_t number, int32_t w, int32_t h, int32_t firstRow) {
  testkit::SwmDescription swm;
  swm.Picture = number;
  swm.Cells = {{1, static_cast<int16_t>(firstRow)}};
  const TPoint p = Corner(firstRow);
  // The picture is cut into w + h slices of 50 pixels, each with the ground line at its middle
  // column. For the house they are (0, 140), (50, 165), (100, 164) and (150, 139), a line that
  // follows the front edges down and up again.
  for (int32_t k = 0; k < w + h; ++k)
    swm.Slices.emplace_back(static_cast<int16_t>(50 * k), static_cast<int16_t>(LowerEdge(p, w, 50 * k + 25)));
  swm.MaxValue = 100;
  // The check record's order: rows, then columns.
  swm.FootW = static_cast<uint8_t>(h);
  swm.FootH = static_cast<uint8_t>(w);
  return swm;
}

// The construction of a footprint at a stage (1..3): poles and boards on the
// ground, higher with each stage, bottom-aligned with the building.
Canvas Construction(int32_t w, int32_t h, int32_t stage) {
  // The ground takes 25 * (w + h) rows, and 14 rows per stage are added above it for the poles.
  // Counting p.Y back from height - 1 puts the lowest corner in the last row at each stage, as in
  // BuildingPicture, so the stages and the building line up by their bottom edges.
  const int32_t height = 25 * (w + h) + 14 * stage + 2;
  Canvas c(PictureWidth(w, h), height);
  const TPoint p{49, height - 1 - 25 * (w + 1)};
  FlatFootprint(c, p, w, h, {150, 120, 80});
  const Rgb wood{110, 80, 50};
  for (int32_t k = 0; k <= w + h; ++k) {
    // The last pole would start beyond the right edge, so it is held back by its own 3 pixels: on
    // a 1 x 1 site the poles stand at 1, 51 and 97 instead of 101.
    const int32_t x = std::min(p.X - 48 + 50 * k, PictureWidth(w, h) - 3);
    const int32_t base = LowerEdge(p, w, x);
    c.Fill(x, base - 12 * stage - 6, 3, 12 * stage + 6, wood);
  }
  // One board is added per stage, 12 rows above the last, in step with the poles, which also grow
  // by 12: they are 18, 30 and 42 rows high.
  for (int32_t s = 1; s <= stage; ++s) c.Fill(2, height - 25 * (w + 1) - 12 * s, PictureWidth(w, h) - 4, 3, wood);
  return c;
}

}  // namespace

// A wall piece of one cell; the pieces at a gate are towers.
Canvas CityWallPicture(int32_t element) {
  // The place of the wall in kLooks, written as a number, so it has to be kept in step with the
  // table.
  const Look& wall = kLooks[5];
  const bool tower = element < 20200;
  // Row 5 is what FirstRow would give for the wall's height of 70 and for the tower's 90 alike.
  // CityWallElement passes the same 5; if the two differed, the picture would stand off its cell.
  const int32_t height = tower ? 90 : wall.Height, firstRow = 5;
  Canvas c(100, PictureHeight(1, firstRow));
  const TPoint p = Corner(firstRow);
  Block(c, p, 1, 1, height, wall.Colour);
  // The tens digit of the number sets how many dark blocks mark the top: 20200 gets one and 20210
  // two.
  const int32_t marks = element % 100 / 10 + 1;
  for (int32_t k = 0; k < marks; ++k)
    c.Fill(20 + 14 * k, p.Y + 25 - height - 8, 8, 8, Mix(wall.Colour, kSampleCityInk, 1, 2));
  return c;
}

namespace {

Canvas Diamond(Rgb colour, bool outline) {
  Canvas c(100, 52);
  for (int32_t y = 0; y < 50; ++y) {
    // The diamond is 4 pixels wide in its first row and the full 100 in the two middle rows, 24
    // and 25. The canvas has two more rows than the diamond, and they stay transparent at the top.
    const int32_t half = (y < 25 ? y + 1 : 50 - y) * 2;
    if (outline) {
      c.Put(50 - half, y + 2, colour);
      c.Put(49 + half, y + 2, colour);
    } else {
      c.Fill(50 - half, y + 2, 2 * half, 1, colour);
    }
  }
  return c;
}

// A zone's ground: grass, the building cells of its rectangle a little
// lighter, the road from the entrance darker.
Canvas Ground(int32_t w, int32_t h, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb grass) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, grass, Mix(grass, kSampleCityInk, 1, 4));
  // Both ends of the rectangle are included, so 21..40 is twenty columns. The gradient beneath has
  // already painted each pixel, which matters because these grounds become JPEG files, where an
  // unpainted pixel would turn black.
  for (int32_t row = top; row <= bottom; ++row)
    for (int32_t col = left; col <= right; ++col) {
      const TPoint t = CellTop(col, row);
      // Neighbouring cells get slightly different tones by the parity of col + row, so that the
      // single cells can be told apart without drawn lines.
      const Rgb tone = (col + row) % 2 ? Mix(grass, kSampleCityWhite, 1, 6) : Mix(grass, kSampleCityWhite, 1, 8);
      for (int32_t dy = 0; dy < 50; ++dy) {
        const int32_t half = (dy < 25 ? dy + 1 : 50 - dy) * 2;
        c.Fill(t.X - half, t.Y + dy, 2 * half, 1, tone);
      }
    }
  return c;
}

Canvas Framed(int32_t w, int32_t h, const char* title, Rgb face) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, face, Mix(face, kSampleCityInk, 1, 2));
  c.Bevel(0, 0, w, h, Mix(face, kSampleCityWhite, 1, 2), kSampleCityInk);
  if (title) c.TextCentred(0, 6, w, title, 12, kSampleCityGold, true);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas SampleCityButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1 ? Mix(colour, kSampleCityWhite, 1, 3) : k == 2 ? Mix(colour, kSampleCityInk, 1, 3) : colour;
    c.Fill(0, h * k, w, h, face);
    c.Bevel(0, h * k, w, h, Mix(face, kSampleCityWhite, 1, 2), Mix(face, kSampleCityInk, 1, 2));
    // The caption must not be null here, since it is turned into a string view without a check;
    // Framed and SampleCityIcon do accept null for no text.
    c.TextCentred(0, h * k + (h - 12) / 2, w, caption, 12, kSampleCityWhite, true);
  }
  return c;
}

Canvas SampleCityIcon(int32_t w, int32_t h, Rgb colour, const char* mark) {
  Canvas c(w, h);
  // The radius follows the shorter side and keeps a pixel free: 18 x 16 gives 7. The corners
  // outside the disc stay transparent.
  c.Disc(w / 2, h / 2, std::min(w, h) / 2 - 1, colour);
  if (mark) c.TextCentred(0, (h - 12) / 2, w, mark, 12, kSampleCityWhite, true);
  return c;
}

std::vector<uint8_t> SampleCityTone(double hertz) {
  return testkit::WritePcmWave(1, 22050, 16, testkit::Pcm16Bytes(testkit::ToneSamples(2205, 1, 22050, hertz, 6000)));
}

}  // namespace

// The pieces are listed one by one because the numbers have gaps: 20201 is a wall piece, while
// 20211 is not.
bool IsCityWallPiece(int32_t element) {
  switch (element) {
    case 20180:
    case 20181:
    case 20190:
    case 20191:
    case 20200:
    case 20201:
    case 20210:
      return true;
    default:
      return false;
  }
}

// The kind whose production list offers a kind (its first requirement): the
// handcart puts up the fortress, the barracks the soldiers, the fortress the
// rest; 0 for what the player never builds.
uint16_t ProducerOf(uint16_t kind) {
  switch (kind) {
    case kCityHandcart:
    case kCityPublic:
      return 0;
    case kCityFortress:
      return kCityHandcart;
    case kCitySoldier:
      return kCityBarracks;
    default:
      return kCityFortress;
  }
}

std::vector<testkit::TableRow> CityBuildingRows() {
  std::vector<testkit::TableRow> rows;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    const Look& l = kLooks[i];
    testkit::BuildingSpec spec;
    spec.Id = l.Kind;
    spec.NameUtf8 = l.NameUtf8;
    spec.Limit = l.Limit;
    spec.Gold = l.Gold, spec.Ore = l.Ore, spec.Food = l.Food, spec.Minutes = l.Minutes;
    spec.Population = l.Population;
    spec.Hp = CityKindFullHp(l.Kind);
    spec.FighterNpc = l.Kind == kCitySoldier ? kCitySoldierNpc : 0;
    spec.Hidden = l.Kind == kCityPublic ? 1 : 0;
    // A row holds the element number without its last digit, the direction: the house, at place 2,
    // has the elements 21020 and 21021 and the row value 2102. The wall's 2020 leads in the same
    // way to the pieces 20200 and 20201.
    spec.Element = static_cast<uint16_t>(l.Kind == kCityWall ? 2020 : ElementOf(i) / 10);
    // A producer of 0 skips this, so the handcart and the public building get no requirement set
    // here.
    if (const uint16_t producer = ProducerOf(l.Kind)) spec.Needs[0] = {producer, 1};
    rows.push_back(testkit::BuildingRow(spec));
  }
  // The road: a flat piece whose element is the first of the road pieces.
  rows.push_back(testkit::BuildingRow({.Id = kCityRoad,
                                       .NameUtf8 = "道路",
                                       .Limit = 100,
                                       .Gold = 5,
                                       .Minutes = 1,
                                       .Hp = CityKindFullHp(kCityRoad),
                                       .Element = 2024,
                                       .MaxLevel = 1,
                                       .Order = 1,
                                       .Needs = {{ProducerOf(kCityRoad), 1}}}));
  return rows;
}

// Every look the road walkers, the students and the flyers take: the
// person figure, the flyer (13520) in another look of it.
std::vector<testkit::TableRow> CityWalkerNpcRows() {
  std::vector<testkit::TableRow> rows;
  for (const uint16_t id : {14037, 14038, 14039, 14005, 14004, 13512, 13513, 13514, 13515, 13516, 13517, 13518, 13519,
                            13521, 13522, 14019, 13520}) {
    // All ids share one figure, 1002, except 13520 with 1001; the other ids differ only in the
    // name, which is chosen by id below.
    testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id},
                                               {gamedb::NpcOffset::Kind, 1},
                                               {gamedb::NpcOffset::Figure, id == 13520 ? 1001 : 1002},
                                               {gamedb::NpcOffset::Byte109, 1}});
    const char* name = id == 13522   ? "消防車"
                       : id == 13521 ? "農夫"
                       : id == 13520 ? "飛行員"
                       : id == 14019 ? "學生"
                                     : "市民";
    row.Text(gamedb::NpcOffset::Name, base::Big5Text(name));
    rows.push_back(std::move(row));
  }
  return rows;
}

testkit::TableRow CitySoldierNpcRow() {
  // This is the fighter that the soldier's building row names in FighterNpc; both use
  // kCitySoldierNpc, so the row and its figure can't drift apart.
  testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kCitySoldierNpc},
                                             {gamedb::NpcOffset::Kind, 1},
                                             {gamedb::NpcOffset::Figure, 1004},
                                             {gamedb::NpcOffset::Byte37, 12},
                                             {gamedb::NpcOffset::Word46, 45},
                                             {gamedb::NpcOffset::Word48, 30},
                                             {gamedb::NpcOffset::Byte109, 1}});
  row.Text(gamedb::NpcOffset::Name, base::Big5Text("城兵"));
  return row;
}

// The city scenes 61001..61501 are made from this row.
testkit::TableRow CitySceneRow() {
  testkit::TableRow row(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, kCityMap}});
  row.Text(gamedb::SceneOffset::Name, base::Big5Text("我的城市"));
  return row;
}

testkit::PackMember CityMap() {
  testkit::MapDescription m;
  // The size has to match zone 1's ground, which WriteSampleCity draws as 59250.jpg at 2100 x 1500
  // and which is this map's only background. In cells of 20 pixels it makes a grid of 105 x 75.
  m.Width = 2100;
  m.Height = 1500;
  m.Backgrounds = {{59250, 0, 0}};
  m.WithGrid(2100 / 20, 1500 / 20, 0);
  m.Name = std::to_string(kCityMap);
  return testkit::PackMember(std::to_string(kCityMap) + ".Map", testkit::WriteMap(m));
}

std::vector<testkit::PackMember> CityElements() {
  std::vector<testkit::PackMember> members;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    const Look& l = kLooks[i];
    // Walls are left out because their pieces have numbers of their own and come from
    // CityWallElement. The other 14 kinds give two elements each, one per direction.
    if (l.Kind == kCityWall) continue;
    for (const int32_t direction : {0, 1}) {
      const Look shown = direction == 0 ? l : Turned(l);
      const int32_t number = ElementOf(i, direction);
      // FirstRow is taken from the turned look, since the rows count in it: the gate has 5 as it
      // stands and 7 when turned, and its picture is drawn with the same value.
      members.emplace_back(std::to_string(number) + ".swm",
                           testkit::WriteSwm(Element(number, shown.Columns, shown.Rows, FirstRow(shown))));
    }
  }
  return members;
}

testkit::SwmDescription CityWallElement(int32_t element) { return Element(element, 1, 1, 5); }

// Draws and saves the city's files in three steps: the zone grounds as one JPEG archive, the scene
// pictures as one BMP archive, and the windows as loose files, followed by the sounds. The windows
// are collected first and written at the end, because each goes into two skin folders.
int WriteSampleCity(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  // The zones' grounds: zone 1 for the demo city, zones 2 and 3 larger.
  SaveFile(pic / "map_02.Jmg",
           testkit::WritePictureArchive(
               {testkit::ArchiveMember("59250.jpg",
                                       testkit::WriteJpeg(Ground(2100, 1500, 21, 32, 40, 53, {70, 130, 60}).Jpeg())),
                testkit::ArchiveMember("59251.jpg",
                                       testkit::WriteJpeg(Ground(2400, 1500, 21, 32, 46, 46, {90, 130, 70}).Jpeg())),
                testkit::ArchiveMember(
                    "59252.jpg", testkit::WriteJpeg(Ground(2950, 1800, 21, 32, 54, 46, {110, 130, 80}).Jpeg()))}));
  std::vector<testkit::ArchiveMember> scene;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    // The same walls are skipped as in CityElements, so for each element made there a picture "FM"
    // plus its number is stored here.
    if (kLooks[i].Kind == kCityWall) continue;
    for (const int32_t direction : {0, 1})
      scene.emplace_back("FM" + std::to_string(ElementOf(i, direction)) + ".bmp",
                         testkit::WriteBmp(BuildingPicture(direction == 0 ? kLooks[i] : Turned(kLooks[i])).Bmp()));
  }
  // These five footprints cover all the kinds in both directions; a kind with a new size needs its
  // pair added here. The pair (3, 1) becomes "p_1x3-1.bmp" and its later stages.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{3, 1}, std::pair{1, 3}})
    for (int32_t stage = 1; stage <= 3; ++stage)
      // Named by the element's footprint bytes: rows, then columns.
      scene.emplace_back("p_" + std::to_string(h) + "x" + std::to_string(w) + "-" + std::to_string(stage) + ".bmp",
                         testkit::WriteBmp(Construction(w, h, stage).Bmp()));
  scene.emplace_back("RobotBase.bmp", testkit::WriteBmp(Diamond({90, 90, 110}, false).Bmp()));
  scene.emplace_back("Target.bmp", testkit::WriteBmp(Diamond({250, 240, 80}, true).Bmp()));
  // The fire's seven frames, growing then falling.
  for (int32_t f = 1; f <= 7; ++f) {
    Canvas flame(40, 50);
    // The radius runs 9, 12, 15, 18, 15, 12, 9. Setting the centre r above the bottom edge keeps
    // the flame's foot in place while its top rises and falls.
    const int32_t r = 6 + 3 * std::min(f, 8 - f);
    flame.Disc(20, 50 - r, r, {250, static_cast<uint8_t>(120 + 12 * f), 40});
    flame.Disc(20, 50 - r / 2, r / 2, {255, 230, 120});
    char name[24];
    std::snprintf(name, sizeof name, "S10624%.2d.bmp", f);
    scene.emplace_back(name, testkit::WriteBmp(flame.Bmp()));
  }
  // The making bars' pictures lie in the skin folders (the house windows').
  SaveFile(pic / "images2_2.Bmg", testkit::WritePictureArchive(scene));

  // The windows, in both skins.
  std::vector<std::pair<std::string, Canvas>> windows;
  const auto add = [&windows](std::string name, Canvas c) { windows.emplace_back(std::move(name), std::move(c)); };
  const Rgb steel{60, 70, 90}, green{60, 120, 70}, blue{60, 90, 150}, red{150, 60, 50}, brown{120, 90, 50};
  Canvas info = Framed(299, 79, nullptr, steel);
  info.Fill(200, 2, 1, 75, Mix(steel, kSampleCityWhite, 1, 2));
  add("Form_VillageInfo", std::move(info));
  add("VillMapForm", Framed(50, 38, nullptr, steel));
  add("LISTicon-1", Framed(50, 38, nullptr, steel));
  add("Btn_VillMap", SampleCityButton(36, 34, "地圖", blue));
  add("LISTticon", SampleCityButton(36, 34, "藍圖", brown));
  // The resources appear twice, as "Icon_" and as "Info" pictures, with the same colour and mark,
  // so that a resource looks alike wherever it is shown.
  for (const auto& [name, colour, mark] :
       {std::tuple{"Icon_Metal", Rgb{230, 190, 60}, "金"}, std::tuple{"Icon_Mine", Rgb{140, 140, 150}, "礦"},
        std::tuple{"Icon_Food", Rgb{120, 180, 60}, "糧"}, std::tuple{"Icon_People", Rgb{200, 150, 120}, "人"},
        std::tuple{"MetalInfo", Rgb{230, 190, 60}, "金"}, std::tuple{"MineInfo", Rgb{140, 140, 150}, "礦"},
        std::tuple{"FoodInfo", Rgb{120, 180, 60}, "糧"}, std::tuple{"AddPeopleInfo", Rgb{200, 150, 120}, "人"},
        std::tuple{"Icon_Palmy", Rgb{230, 120, 160}, "繁"}, std::tuple{"Icon_TaxUnit", Rgb{200, 170, 60}, "稅"},
        std::tuple{"Icon_Military", Rgb{170, 70, 60}, "軍"}})
    add(name, SampleCityIcon(18, 16, colour, mark));
  add("form_TownMsg", Framed(320, 240, "城鎮訊息", steel));
  add("Btn_Enter", SampleCityButton(67, 25, "進入", green));
  add("form_Town_ReNew", SampleCityButton(67, 25, "最新", blue));
  Canvas shop = Framed(253, 278, nullptr, steel);
  // The strips give the label positions: each text of this form starts at its strip's y + 2, so 56
  // goes with the label at 58 and 225 with the one at 227. Move them together.
  for (const int32_t y : {56, 75, 98, 136, 156, 181, 206, 225})
    shop.Fill(20, y + 2, 80, 14, Mix(steel, kSampleCityWhite, 1, 4));
  shop.Text(24, 58, "礦存量", 12, kSampleCityWhite);
  shop.Text(24, 77, "單價", 12, kSampleCityWhite);
  shop.Text(24, 100, "購買礦", 12, kSampleCityWhite);
  shop.Text(24, 138, "糧存量", 12, kSampleCityWhite);
  shop.Text(24, 158, "單價", 12, kSampleCityWhite);
  shop.Text(24, 183, "購買糧", 12, kSampleCityWhite);
  shop.Text(24, 208, "剩餘黃金", 12, kSampleCityWhite);
  shop.Text(24, 227, "花費", 12, kSampleCityWhite);
  add("ShopForm", std::move(shop));
  Canvas sale = Framed(253, 278, nullptr, steel);
  sale.Text(24, 58, "礦剩餘", 12, kSampleCityWhite);
  sale.Text(24, 100, "賣出礦", 12, kSampleCityWhite);
  sale.Text(24, 138, "糧剩餘", 12, kSampleCityWhite);
  sale.Text(24, 183, "賣出糧", 12, kSampleCityWhite);
  sale.Text(24, 219, "獲得黃金", 12, kSampleCityWhite);
  add("ShopForm_1", std::move(sale));
  add("editorBG1", Framed(68, 20, nullptr, {20, 22, 30}));
  add("btn_BuyTab", SampleCityButton(84, 31, "購買", green));
  add("btn_Saletab", SampleCityButton(84, 31, "販賣", blue));
  add("Icon_LvUp", SampleCityButton(67, 25, "升級", green));
  add("Icon_Repair", SampleCityButton(67, 25, "修復", brown));
  add("Icon_Repair1", SampleCityButton(67, 25, "全部修護", brown));
  add("Icon_CancelFire", SampleCityButton(67, 25, "滅火", red));
  add("Icon_Radar", SampleCityButton(67, 25, "誘敵", blue));
  add("Icon_Search", SampleCityButton(67, 25, "搜尋", blue));
  add("Btn_Destroy", SampleCityButton(67, 25, "拆除", red));
  add("Icon_TownReset", SampleCityButton(67, 25, "重置", red));
  add("Form_Soldier", Framed(140, 205, nullptr, steel));
  add("Btn_StructRepair", SampleCityButton(35, 34, "修", brown));
  add("SimulateForm", Framed(209, 94, "誘敵", steel));
  add("Btn_Sally", SampleCityButton(67, 25, "出擊", red));
  Canvas blueprint = Framed(619, 405, "藍圖", {40, 70, 120});
  // The lines form squares of 40 pixels, from column 20 and row 40, below the title. They are
  // drawn over the frame's gradient, so the window stays opaque.
  for (int32_t x = 20; x < 600; x += 40) blueprint.Fill(x, 40, 1, 345, {90, 130, 190});
  for (int32_t y = 40; y < 390; y += 40) blueprint.Fill(20, y, 580, 1, {90, 130, 190});
  add("Form_blueprint_1", std::move(blueprint));
  // Frames of 42 x 40, alternating gold and blue.
  Canvas flash(42, 40 * 3);
  for (int32_t f = 0; f < 3; ++f) {
    const Rgb glow = f % 2 == 0 ? kSampleCityGold : Rgb{70, 100, 150};
    // The fill leaves one pixel free on all sides of the 42 x 40 frame, so neighbouring frames in
    // the strip are parted by transparent rows.
    flash.Fill(1, 40 * f + 1, 40, 38, glow);
    flash.Bevel(1, 40 * f + 1, 40, 38, kSampleCityWhite, kSampleCityInk);
    flash.TextCentred(0, 40 * f + 13, 42, "城市", 12, kSampleCityWhite, true);
  }
  add("Icon_MainBtnFlash", std::move(flash));
  // The selected building's windows.
  add("Form_SelectedStruct", Framed(140, 193, nullptr, steel));
  add("Form_StructProduce", Framed(140, 205, nullptr, steel));
  add("Form_StructBottom", Framed(161, 166, nullptr, steel));
  add("Form_StructBottom_1", Framed(140, 163, nullptr, steel));
  add("Btn_StructUp", SampleCityButton(35, 34, "升", green));
  add("Btn_StructShop", SampleCityButton(35, 34, "易", blue));
  add("Btn_Search", SampleCityButton(35, 34, "搜", blue));
  add("btn_AutoRepair", SampleCityButton(36, 21, "修", brown));
  add("btn_AutoRepair1", SampleCityButton(36, 21, "修", green));
  // This name differs from the one before it only in the case of its first letter. Both hold the
  // same picture, so a file system that ignores case loses nothing when the second replaces the
  // first.
  add("Btn_AutoRepair1", SampleCityButton(36, 21, "修", green));
  add("Btn_Shelter", SampleCityButton(36, 21, "護", brown));
  add("Btn_Ok_3", SampleCityButton(56, 25, "確定", green));
  add("Btn_Redo_1", SampleCityButton(33, 26, "轉", blue));
  add("Icon_Complete", SampleCityButton(90, 21, "立即完成", green));
  add("Icon_DelRoad", SampleCityIcon(41, 35, {120, 110, 100}, "拆"));
  add("Btn_MoveSoldier", SampleCityButton(41, 35, "移", blue));
  add("Icon_StructFrame", Framed(36, 36, nullptr, {30, 34, 44}));
  add("Icon_Making", SampleCityIcon(35, 34, {170, 120, 70}, "建"));
  add("Icon_Time", SampleCityIcon(18, 16, {200, 200, 220}, "時"));
  add("Icon_Sand", SampleCityIcon(18, 16, {220, 200, 140}, "沙"));
  for (const uint16_t kind : {105, 106, 99, 100, 113})
    add("Icon_B" + std::to_string(kind), SampleCityIcon(36, 36, {170, 140, 90}, nullptr));
  // The building tree to read: its boxes on the large picture, the overview
  // a quarter of it.
  add("Form_BluePrint", Framed(578, 439, "建築藍圖", {40, 70, 120}));
  // The overview is the tree at a quarter of its size: 684 x 628 becomes 171 x 157. A box of 92 x
  // 23 becomes 23 x 6, its height rounded up from 5.75, and the positions are rounded down.
  Canvas tree(684, 628), overview(171, 157);
  tree.Fill(0, 0, 684, 628, {30, 50, 90});
  overview.Fill(0, 0, 171, 157, {30, 50, 90});
  for (const auto& [x, y] :
       {std::pair{4, 274},   std::pair{144, 173}, std::pair{144, 234}, std::pair{144, 310}, std::pair{144, 370},
        std::pair{287, 155}, std::pair{287, 244}, std::pair{287, 295}, std::pair{287, 357}, std::pair{287, 422},
        std::pair{445, 45},  std::pair{445, 163}, std::pair{445, 281}, std::pair{445, 364}, std::pair{445, 469},
        std::pair{586, 10},  std::pair{586, 115}, std::pair{586, 222}, std::pair{586, 364}, std::pair{586, 469}}) {
    tree.Fill(x, y, 92, 23, {200, 210, 230});
    overview.Fill(x / 4, y / 4, 23, 6, {200, 210, 230});
  }
  add("Icon_BuildTree", std::move(tree));
  add("Icon_BuildTree_s", std::move(overview));
  // The same 92 x 23 as a box of the tree, so it covers one exactly when laid over it.
  Canvas glow(92, 23);
  glow.Fill(0, 0, 92, 23, kSampleCityGold);
  add("Icon_AlphaHexagon-1", std::move(glow));
  int written = 3;
  // Both skins get identical pictures under identical names, so a window finds its picture in
  // either folder.
  for (const char* skin : {"default", "white"})
    for (const auto& [name, canvas] : windows) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  // The city's sounds: placed, at work, done, and the fire.
  const std::filesystem::path sound = dataDir / "sound";
  SaveFile(sound / "wav0200.wav", SampleCityTone(700));
  SaveFile(sound / "wav0201.wav", SampleCityTone(500));
  SaveFile(sound / "wav0202.wav", SampleCityTone(1000));
  SaveFile(sound / "Wav0203.wav", SampleCityTone(300));
  return written + 4;
}

}  // namespace mkdata
