/*
 * Builds the demo records and pictures of the item tools: three functions return table rows and
 * ItemToolPictures returns named bitmaps for a picture archive. Nothing here writes to disk or
 * keeps state, so the caller may ask for the parts in any order. Rows and pictures meet through
 * shared constants: an item row carries a picture number, and the archive member of that picture
 * is named with the same number. The window functions start from Panel, paint wells and labels
 * over it, and hand the canvas on to be turned into BMP bytes.
 */
#include "sample_item_tools.h"

#include <array>
#include <string>
#include <string_view>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/compound_rows.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleItemToolsInk{250, 235, 200};
constexpr Rgb kSampleItemToolsDark{22, 30, 40}, kEdgeLight{170, 190, 220}, kSampleItemToolsEdgeDark{12, 16, 24};
// Each number is used twice, as .Picture of an item row and as the name of an archive member, so
// 3401 in the magnet's row goes with "3401.bmp". A new number needs both ends, or the item points
// at a picture that this set does not hold.
constexpr uint16_t kMagnetPicture = 3401, kBikePicture = 3402, kKitPicture = 3403, kFlowerHatPicture = 3404,
                   kStrawHatPicture = 3405, kDyePicture = 3406, kBookPicture = 3407, kBlueprintPicture = 3408,
                   kCartModelPicture = 3409, kMedalPicture = 3410;

// Adds the extension itself, so callers pass bare names.
testkit::ArchiveMember SampleItemToolsMember(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

Canvas Panel(int32_t w, int32_t h, std::string_view title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {50, 62, 84}, {26, 32, 46});
  c.Bevel(0, 0, w, h, kEdgeLight, kSampleItemToolsEdgeDark);
  c.TextCentred(0, 6, w, title, 16, kSampleItemToolsInk, true);
  return c;
}

// Passes Panel's two edge colours in the opposite order, which makes the area look sunk into the
// window instead of raised. The fill comes first, as it would paint over a bevel drawn in the same
// rectangle.
void SampleItemToolsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleItemToolsDark);
  c.Bevel(x, y, w, h, kSampleItemToolsEdgeDark, kEdgeLight);
}

// The name list, its check boxes and the name field.
Canvas MagnetWindow() {
  Canvas c = Panel(228, 399, "魅力吸鐵");
  c.Text(22, 66, "對象名字", 16, kSampleItemToolsInk);
  c.Text(40, 89, "好友", 12, kSampleItemToolsInk);
  c.Text(96, 89, "成員", 12, kSampleItemToolsInk);
  SampleItemToolsWell(c, 20, 116, 167, 240);
  return c;
}

Canvas FixTrafficWindow() {
  Canvas c = Panel(253, 313, "交通工具修理");
  SampleItemToolsWell(c, 41, 68, 167, 167);
  return c;
}

// The look source, the target and the result one below the other.
Canvas SewingWindow(std::string_view title) {
  Canvas c = Panel(237, 288, title);
  const char* labels[] = {"造型", "裝備", "結果"};
  for (int32_t n = 0; n < 3; ++n) {
    // The third row breaks the even step of 54: y is 62, 116 and then 167, not 170. The wells
    // start one pixel higher, at 61, 115 and 166, and the labels seven lower, at 69, 123 and 174.
    const int32_t y = n < 2 ? 54 * (n + 1) + 8 : 167;
    SampleItemToolsWell(c, 55, y - 1, 32, 32);
    c.Text(100, y + 7, labels[n], 16, kSampleItemToolsInk);
  }
  return c;
}

// Parchment under the black names; the light digits of the values on dark.
Canvas CollectionWindow() {
  Canvas c = Panel(463, 367, "收藏冊");
  for (const auto& [x, y, w, h] :
       {std::array<int32_t, 4>{17, 52, 194, 244}, std::array<int32_t, 4>{222, 67, 128, 24}}) {
    c.Fill(x, y, w, h, {226, 214, 180});
    c.Bevel(x, y, w, h, kSampleItemToolsEdgeDark, kEdgeLight);
  }
  // The strip above covers y 67 to 90, so one row of the panel stays visible between the two. The
  // label has to follow the well, whose fill would hide it.
  SampleItemToolsWell(c, 222, 92, 228, 112);
  c.Text(224, 92, "生命", 12, kSampleItemToolsInk);
  return c;
}

Canvas BlueprintWindow(int32_t w, int32_t h) {
  // No title, because the blue fill that follows covers all but a border of 3 pixels and would
  // hide it.
  Canvas c = Panel(w, h, "");
  c.Fill(3, 3, w - 6, h - 6, {24, 48, 96});
  // Lines every 20 pixels that stop short of the right edge: at a width of 316, x runs from 10 to
  // 290, which makes 15 lines. Their length of h - 6 keeps them off the border.
  for (int32_t x = 10; x < w - 10; x += 20) c.Fill(x, 3, 1, h - 6, {40, 70, 130});
  for (int32_t y = 10; y < h - 10; y += 20) c.Fill(3, y, w - 6, 1, {40, 70, 130});
  return c;
}

Canvas ChangeColorWindow() {
  Canvas c = Panel(259, 323, "染色");
  SampleItemToolsWell(c, 30, 60, 80, 80);
  // Three fields at y 182, 217 and 252, each 19 high with 16 pixels between them.
  for (int32_t k = 0; k < 3; ++k) SampleItemToolsWell(c, 80, 182 + 35 * k, 130, 19);
  return c;
}

// Draws a single look; ItemToolPictures passes the close and primal buttons through ButtonRows. (h
// - 12) / 2 centres the caption: a height of 25 puts it at y 6 and 13 at y 0, so a captioned
// button should not be lower than 12.
Canvas SampleItemToolsButton(int32_t w, int32_t h, std::string_view label, Rgb face) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, face, {20, 20, 30});
  c.Bevel(0, 0, w, h, {230, 230, 240}, {10, 10, 20});
  c.TextCentred(0, (h - 12) / 2, w, label, 12, kSampleItemToolsInk, false);
  return c;
}

Canvas SampleItemToolsArrowButton(int32_t side, Arrow way) {
  Canvas c(side, side);
  c.Gradient(0, 0, side, side, {90, 110, 150}, {30, 40, 60});
  c.Bevel(0, 0, side, side, kEdgeLight, kSampleItemToolsEdgeDark);
  // The triangle keeps 5 pixels clear on each side, so side has to be greater than 10; the 21 used
  // below leaves 11 x 11.
  c.Triangle(5, 5, side - 10, side - 10, way, kSampleItemToolsInk);
  return c;
}

// A 34 x 34 item icon of one letter on a coloured disc.
Canvas SampleItemToolsIcon(std::string_view letter, Rgb colour) {
  Canvas c(34, 34);
  c.Disc(16, 16, 14, colour);
  // Centred in 32 pixels, not in the full 34, so that the letter's middle falls on x 16, the
  // centre of the disc.
  c.TextCentred(0, 8, 32, letter, 16, kSampleItemToolsInk, true);
  return c;
}

}  // namespace

std::vector<testkit::TableRow> ItemToolItemRows() {
  using testkit::ItemRow;
  // Fields not named here keep ItemRow's defaults, and the designators have to follow the order in
  // which ItemRow declares them. The cart model takes 2 x 2 cells, which its picture of 68 x 68
  // matches at 34 pixels a cell.
  return {
      ItemRow({.Id = kDemoMagnetId, .NameUtf8 = "魅力吸鐵", .Picture = kMagnetPicture, .Kind = 6, .Level = 2}),
      ItemRow({.Id = kDemoBikeId, .NameUtf8 = "機車", .Picture = kBikePicture, .Class = 39}),
      ItemRow({.Id = kDemoSewingKitId, .NameUtf8 = "針線包", .Picture = kKitPicture}),
      ItemRow({.Id = kDemoFlowerHatId, .NameUtf8 = "花帽", .Picture = kFlowerHatPicture, .Kind = 1, .Level = 2}),
      ItemRow({.Id = kDemoStrawHatId, .NameUtf8 = "草帽", .Picture = kStrawHatPicture, .Kind = 1, .Level = 2}),
      ItemRow({.Id = kDemoHairDyeId, .NameUtf8 = "染髮劑", .Picture = kDyePicture, .Type = 56}),
      ItemRow({.Id = kDemoCollectionBookId, .NameUtf8 = "收藏冊", .Picture = kBookPicture, .Type = 101}),
      ItemRow({.Id = kDemoBlueprintId, .NameUtf8 = "木輪車設計圖", .Picture = kBlueprintPicture, .Type = 103}),
      ItemRow({.Id = kDemoCartModelId,
               .NameUtf8 = "木輪車",
               .Picture = kCartModelPicture,
               .Class = 39,
               .Width = 2,
               .Height = 2}),
      ItemRow({.Id = kDemoMedalId, .NameUtf8 = "勝利金牌", .Picture = kMedalPicture}),
  };
}

std::vector<testkit::TableRow> ItemToolNpcRows() {
  namespace NpcOff = gamedb::NpcOffset;
  // Holds the values both monsters share, so that id, figure, key, element and name are all that
  // varies.
  const auto monster = [](uint16_t id, uint16_t figure, uint16_t key, uint8_t element, const char* name) {
    testkit::TableRow row(gamedb::kNpcFormat, {{NpcOff::Id, id},
                                               {NpcOff::Kind, 1},
                                               {NpcOff::Figure, figure},
                                               {NpcOff::Byte109, 1},
                                               {NpcOff::Key, key},
                                               {NpcOff::Element, element},
                                               {NpcOff::Byte37, 12},
                                               {NpcOff::Int38, 180},
                                               {NpcOff::Int42, 60},
                                               {NpcOff::Word46, 25},
                                               {NpcOff::Word48, 18},
                                               {NpcOff::Word50, 30},
                                               {NpcOff::Word52, 12},
                                               {NpcOff::Word54, 9}});
    row.Text(NpcOff::Name, base::Big5Text(name));
    return row;
  };
  return {monster(kDemoSquirrelId, 1001, 1, 2, "花栗鼠"), monster(kDemoWaspId, 1003, 2, 3, "毒蜂")};
}

std::vector<testkit::TableRow> ItemToolRecipeRows() {
  // One formula: with the blueprint as the tool, 4 ore, 2 herbs and 1 potion give the cart model.
  // The three materials are not among the rows of ItemToolItemRows.
  return {testkit::Compound2Row({.Product = kDemoCartModelId,
                                 .Tool = kDemoBlueprintId,
                                 .Materials = {{kDemoOreId, 4}, {kDemoHerbId, 2}, {kDemoPotionId, 1}}})};
}

std::vector<testkit::ArchiveMember> ItemToolPictures() {
  // Drawn here because SampleItemToolsIcon makes icons of one cell and this item covers four. The
  // wheels come after the body so that they lie over its lower edge.
  Canvas cart(68, 68);
  cart.Fill(6, 20, 56, 28, {150, 100, 50});
  cart.Disc(18, 52, 10, {60, 40, 20});
  cart.Disc(50, 52, 10, {60, 40, 20});
  // The blueprint entry's name is computed from its product: 48101 - 48000 gives
  // "icon_blueprint101_1", so a new kDemoCartModelId renames that picture too.
  return {
      SampleItemToolsMember("Form_Magnet_1", MagnetWindow()),
      SampleItemToolsMember("Form_FixTraffic", FixTrafficWindow()),
      SampleItemToolsMember("Form_JanSiyon", SewingWindow("針線包")),
      SampleItemToolsMember("Form_WeaponMold_1", SewingWindow("鍛模")),
      SampleItemToolsMember("Form_Cellection_1", CollectionWindow()),
      SampleItemToolsMember("Form_blueprint_1", BlueprintWindow(619, 405)),
      SampleItemToolsMember("Form_blueprint_2", BlueprintWindow(471, 378)),
      SampleItemToolsMember("Form_blueprint_3", BlueprintWindow(316, 378)),
      SampleItemToolsMember("Form_ChangeColor_1", ChangeColorWindow()),
      SampleItemToolsMember("Btn_ArrowL_8", SampleItemToolsArrowButton(21, Arrow::Left)),
      SampleItemToolsMember("Btn_ArrowR_8", SampleItemToolsArrowButton(21, Arrow::Right)),
      SampleItemToolsMember("Btn_Close_3", ButtonRows(SampleItemToolsButton(34, 18, "關閉", {120, 60, 60}))),
      SampleItemToolsMember("Btn_Close_s_2", ButtonRows(SampleItemToolsButton(13, 13, "", {150, 60, 60}))),
      SampleItemToolsMember("Btn_primal_1", ButtonRows(SampleItemToolsButton(75, 25, "原色", {60, 90, 120}))),
      SampleItemToolsMember("icon_blueprint" + std::to_string(kDemoCartModelId - 48000) + "_1",
                            SampleItemToolsButton(121, 22, "木輪車", {40, 80, 140})),
      SampleItemToolsMember(std::to_string(kMagnetPicture), SampleItemToolsIcon("磁", {200, 60, 90})),
      SampleItemToolsMember(std::to_string(kBikePicture), SampleItemToolsIcon("車", {60, 120, 200})),
      SampleItemToolsMember(std::to_string(kKitPicture), SampleItemToolsIcon("針", {140, 100, 60})),
      SampleItemToolsMember(std::to_string(kFlowerHatPicture), SampleItemToolsIcon("花", {220, 120, 160})),
      SampleItemToolsMember(std::to_string(kStrawHatPicture), SampleItemToolsIcon("草", {200, 180, 80})),
      SampleItemToolsMember(std::to_string(kDyePicture), SampleItemToolsIcon("染", {90, 60, 160})),
      SampleItemToolsMember(std::to_string(kBookPicture), SampleItemToolsIcon("冊", {60, 140, 90})),
      SampleItemToolsMember(std::to_string(kBlueprintPicture), SampleItemToolsIcon("圖", {40, 90, 170})),
      SampleItemToolsMember(std::to_string(kCartModelPicture), cart),
      SampleItemToolsMember(std::to_string(kMedalPicture), SampleItemToolsIcon("勝", {210, 170, 40})),
  };
}

}  // namespace mkdata
