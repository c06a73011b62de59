/*
 * Makes the sample data for cabins: item rows, sprite shapes and the pictures of a style window.
 * CabinInk decides the palette index of a single pixel, CabinShape turns it into a sprite with
 * given wall and roof colours, and CabinSpriteRows varies those colours by style. Items link to a
 * full figure number, while the sprite map is keyed by that number less 9000, so both sides have
 * to keep to the same offset.
 */
#include "sample_cabins.h"

#include <string>

#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr int32_t kFigureW = 72, kFigureH = 56;
constexpr uint16_t kCanvasW = 80, kCanvasH = 60;
// These values are palette indices. CabinShape assigns colours by the same names, so a new ink
// needs a colour there too.
enum Ink : uint8_t { kClear = 0, kRim, kWall, kRoof, kDoor, kPane };

// A small house: a pitched roof over log walls with a door and a window.
uint8_t CabinInk(int32_t x, int32_t y) {
  const int32_t mid = kFigureW / 2, eaves = 22;
  if (y < eaves) {
    // The roof widens by integer steps around mid = 36: half is 3 at y = 0, so x 33 to 39 are
    // painted, and reaches 36 at y = 20, the full width of the figure.
    const int32_t half = (y + 2) * mid / eaves;
    if (x < mid - half || x > mid + half) return kClear;
    return (x == mid - half || x == mid + half || y == 0) ? kRim : kRoof;
  }
  // The tests run from the outside in and the first match wins. Door and window come before the
  // log seams, which are drawn at every sixth row, so no seam crosses them; the rim comes before
  // the door, so the bottom row stays a continuous line.
  if (x < 6 || x >= kFigureW - 6) return kClear;
  if (x == 6 || x == kFigureW - 7 || y == kFigureH - 1) return kRim;
  if (x >= mid - 7 && x < mid + 7 && y >= 34) return kDoor;
  if (x >= 13 && x < 25 && y >= 28 && y < 38) return kPane;
  return (y % 6 == 0) ? kRim : kWall;
}

testkit::SpriteShape CabinShape(const std::string& name, testkit::SpriteRgb wall, testkit::SpriteRgb roof) {
  testkit::SpriteShape shape;
  shape.Name = name;
  shape.LastRow = 2;
  shape.Palette = {};
  // The grey ramp has to come first, since the five named inks then replace its entries 1 to 5.
  // Entry 0, the clear ink, keeps its zero value.
  for (size_t i = 1; i < shape.Palette.size(); ++i) shape.Palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
  shape.Palette[kRim] = {40, 28, 20};
  shape.Palette[kWall] = wall;
  shape.Palette[kRoof] = roof;
  shape.Palette[kDoor] = {70, 46, 30};
  shape.Palette[kPane] = {200, 220, 240};
  // Rows 0 to 2 hold one identical frame each, matching LastRow. The offsets (80 - 72) / 2 = 4 and
  // 60 - 56 = 4 centre the figure and stand it on the bottom edge.
  for (int32_t row = 0; row <= 2; ++row) {
    shape.RowCounts[size_t(row)] = 1;
    shape.Frames.push_back(
        testkit::MakeSpriteFrame(kCanvasW, kCanvasH, (kCanvasW - kFigureW) / 2, kCanvasH - kFigureH, kFigureW, kFigureH,
                                 [](uint32_t x, uint32_t y) { return CabinInk(int32_t(x), int32_t(y)); }));
  }
  return shape;
}

}  // namespace

std::vector<testkit::TableRow> CabinItemRows() {
  return {
      testkit::ItemRow({.Id = 36002, .NameUtf8 = "小木屋", .Picture = 29}).Set(gamedb::ItemOffset::Link, kCabinFigure),
      testkit::ItemRow({.Id = 36003, .NameUtf8 = "帳棚", .Picture = 29}).Set(gamedb::ItemOffset::Link, kHomeFigure),
      testkit::ItemRow({.Id = kCabinStyleKit, .NameUtf8 = "小木屋樣式卡", .Picture = 29}),
      testkit::ItemRow({.Id = 34160, .NameUtf8 = "小木屋樣式卡二", .Picture = 29})};
}

std::map<int, testkit::SpriteShape> CabinSpriteRows() {
  std::map<int, testkit::SpriteShape> rows;
  rows.emplace(kCabinFigure - 9000, CabinShape("cabin", {176, 124, 72}, {150, 50, 40}));
  rows.emplace(kHomeFigure - 9000, CabinShape("home", {200, 180, 140}, {60, 90, 150}));
  // Every style its own roof: the first set warm, the second cool.
  const int32_t firstSet[] = {9001, 9018, 9020, 9022, 9024, 9026, 9028, 9030, 9032, 9034, 9036};
  const int32_t secondSet[] = {9039, 9041, 9043, 9045, 9047, 9049, 9051};
  // Braced lists are evaluated left to right, so both roof channels use the same step before it
  // advances. Look 9020 is at step 2 and gets {144, 56, 40} under key 20. The channels must fit a
  // byte: the first set peaks at 240 and has room for one more look, as step 12 would wrap.
  uint8_t step = 0;
  for (int32_t look : firstSet)
    rows.emplace(look - 9000, CabinShape("style_" + std::to_string(look), {176, 124, 72},
                                         {uint8_t(120 + 12 * step), uint8_t(40 + 8 * step++), 40}));
  step = 0;
  for (int32_t look : secondSet)
    rows.emplace(look - 9000, CabinShape("style_" + std::to_string(look), {170, 170, 180},
                                         {40, uint8_t(80 + 12 * step), uint8_t(120 + 16 * step++)}));
  rows.emplace(83, CabinShape("general", {150, 150, 150}, {100, 100, 100}));
  return rows;
}

int WriteCabinPictures(const std::filesystem::path& dataDir) {
  const Rgb face{112, 80, 52}, light{184, 146, 100}, dark{58, 40, 26}, gold{250, 220, 120};
  Canvas form(243, 343);
  form.Gradient(0, 0, 243, 343, light, face);
  form.Bevel(0, 0, 243, 343, light, dark);
  form.TextCentred(0, 14, 243, "小木屋樣式", 16, gold, true);
  form.Fill(50, 50, 167, 167, {40, 30, 22});
  form.Bevel(50, 50, 167, 167, dark, light);
  // Encoded once, because both skins get the same bytes.
  const std::vector<uint8_t> bmp = testkit::WriteBmp(form.Bmp());
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    SaveFile(dataDir / "menu" / "skins" / skin / "ChangCamp_Form.bmp", bmp);
    ++written;
  }
  Canvas pattern(77, 22);
  pattern.Fill(0, 0, 77, 22, {40, 60, 110});
  pattern.TextCentred(0, 4, 77, "進階樣式", 12, gold);
  SaveFile(dataDir / "default" / "Form_Pattern.bmp", testkit::WriteBmp(pattern.Bmp()));
  // Adds the pattern picture, which is saved once outside the skin folders, so the result is 3.
  return written + 1;
}

}  // namespace mkdata
