/*
 * Draws the crafting windows' pictures and builds the item and recipe rows that go with them, all
 * in memory: nothing here writes a file. Each drawing helper returns a finished Canvas, which
 * SampleCraftingMember turns into a named bitmap and CraftingPictures gathers into one list. The
 * two row functions are tied by shared ids: a recipe names its product, utensil and materials by
 * the ids used in the item rows here and in the sample tables, so an id must be changed for both.
 */
#include "sample_crafting.h"

#include <string>
#include <string_view>

#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/compound_rows.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleCraftingInk{250, 235, 200};

// The name comes without its extension, which is added here; it is the stem under which the
// picture is stored.
testkit::ArchiveMember SampleCraftingMember(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

Canvas SampleCraftingPanel(int32_t w, int32_t h, std::string_view title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {70, 60, 90}, {40, 34, 56});
  c.Bevel(0, 0, w, h, {190, 170, 220}, {20, 16, 30});
  c.TextCentred(0, 6, w, title, 16, kSampleCraftingInk, true);
  return c;
}

// Light and dark are swapped against SampleCraftingPanel's bevel, so a cell looks sunk into the
// panel instead of raised from it.
void Cell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, {30, 24, 40});
  c.Bevel(x, y, w, h, {16, 12, 22}, {120, 100, 150});
}

// The bag on the left, the cauldron's corner, the extra slot and the three
// material slots on the right.
Canvas CompoundWindow() {
  Canvas c = SampleCraftingPanel(279, 418, "合成");
  // Ten rows of five; the pitch of 34 leaves two pixels between cells. The last one, n = 49,
  // stands at (153, 353) and ends at x = 185, clear of the right-hand column that starts at 192.
  for (int32_t n = 0; n < 50; ++n) Cell(c, 17 + 34 * (n % 5), 47 + 34 * (n / 5), 32, 32);
  c.Fill(192, 40, 80, 116, {54, 46, 70});
  Cell(c, 233, 159, 32, 32);
  c.Text(196, 168, "輔", 12, kSampleCraftingInk);
  static constexpr const char* kLabels[] = {"主材料", "副材料", "副材料"};
  // Tops of the material slots. Each label stands 14 pixels above its slot, so the first is at y =
  // 204, still below the extra slot, which ends at 191. Both arrays need one entry per turn of the
  // loop.
  static constexpr int32_t kY[] = {218, 283, 349};
  for (int32_t i = 0; i < 3; ++i) {
    c.Text(198, kY[i] - 14, kLabels[i], 12, kSampleCraftingInk);
    Cell(c, 198, kY[i], 66, 32);
  }
  return c;
}

// Five slots in a row, the totals and the product's place.
Canvas BeerWindow() {
  Canvas c = SampleCraftingPanel(223, 207, "釀酒");
  for (int32_t i = 0; i < 5; ++i) Cell(c, 30 + 34 * i, 61, 32, 32);
  c.Text(20, 138, "HP", 12, kSampleCraftingInk);
  c.Text(20, 153, "SP", 12, kSampleCraftingInk);
  Cell(c, 145, 139, 31, 31);
  return c;
}

Canvas AmountDialog() {
  Canvas c = SampleCraftingPanel(209, 115, "");
  Cell(c, 10, 12, 32, 32);
  c.Text(60, 26, "數量", 12, kSampleCraftingInk);
  c.Fill(150, 24, 34, 22, {20, 16, 26});
  return c;
}

// 24 frames of 80 x 80, one below the other: the pot, its fire and bubbles
// that rise with the frame; the frame's number in the corner.
Canvas Cauldron() {
  constexpr int32_t kW = 80, kH = 80, kFrames = 24;
  Canvas c(kW, kH * kFrames);
  for (int32_t f = 0; f < kFrames; ++f) {
    const int32_t top = kH * f;
    // The casts are needed because braces refuse a narrowing from int. With 24 frames the colours
    // stay within a byte: green here ends at 80 + 6 * 23 = 218, and the brew's blue below at 90 +
    // 6 * 23 = 228. More than 28 frames would make that blue wrap round.
    c.Fill(14, top + 66, 52, 10, {200, static_cast<uint8_t>(80 + 6 * f), 20});
    c.Disc(40, top + 48, 24, {60, 60, 70});
    c.Fill(12, top + 26, 56, 8, {90, 90, 100});
    c.Fill(18, top + 28, 44, 4, {60, static_cast<uint8_t>(200 - 4 * f), static_cast<uint8_t>(90 + 6 * f)});
    // The remainder keeps each bubble's rise between 0 and 21, so its centre stays at least three
    // pixels, its own radius, below the frame's top and does not spill into the frame above. The
    // first bubble rises 21 in frame f = 7, then 24 % 22 = 2 in the next and starts again from
    // below; 7 * b sets the three out of step.
    for (int32_t b = 0; b < 3; ++b) c.Disc(26 + 14 * b, top + 24 - (f * 3 + 7 * b) % 22, 3, {120, 240, 160});
    c.Text(2, top + 2, std::to_string(f + 1), 12, {255, 255, 255});
  }
  return c;
}

// Draws a single look. CraftingPictures passes it through ButtonRows where a button needs its
// rows, and stores it as it is for plain signs and fields.
Canvas SampleCraftingButton(int32_t w, int32_t h, std::string_view text, Rgb face) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, face);
  c.Bevel(0, 0, w, h, {240, 230, 250}, {30, 20, 40});
  c.TextCentred(0, (h - 12) / 2, w, text, 12, {255, 255, 255});
  return c;
}

// Only two nested rims are drawn; the inside stays as the new canvas left it.
Canvas LevelFrame() {
  Canvas c(49, 66);
  c.Outline(0, 0, 49, 66, {250, 210, 90});
  c.Outline(1, 1, 47, 64, {160, 120, 40});
  return c;
}

// Seven frames of 240 x 48: the area's name, brighter and then fading.
Canvas AreaTitle() {
  constexpr int32_t kW = 240, kH = 48, kFrames = 7;
  // One brightness per frame: the count must match kFrames, or the loop reads past the end.
  static constexpr int32_t kLight[] = {60, 120, 200, 255, 200, 120, 60};
  Canvas c(kW, kH * kFrames);
  for (int32_t f = 0; f < kFrames; ++f) {
    const int32_t l = kLight[f];
    // Blue gets three quarters of the light, which tints the grey towards yellow: 255 gives (255,
    // 255, 191), 60 gives (60, 60, 45).
    c.TextCentred(0, kH * f + 14, kW, "晨霧鎮", 20,
                  {static_cast<uint8_t>(l), static_cast<uint8_t>(l), static_cast<uint8_t>(l * 3 / 4)}, true);
  }
  return c;
}

// The making information window: the product's line, five material lines
// (icon, name, owned / needed) and the quantity's corner.
Canvas MakingInfoWindow() {
  Canvas c = SampleCraftingPanel(314, 440, "製作資訊");
  for (int32_t i = 0; i < 5; ++i) Cell(c, 25, 99 + 64 * i - 2, 264, 36);
  c.Fill(24, 380, 120, 26, {30, 24, 40});
  return c;
}

// A small square sign: a tick or a cross, a clock face, a plus.
Canvas Sign(int32_t w, int32_t h, std::string_view text, Rgb colour) {
  // Just the text is drawn, with no face behind it. The 12 in the height is the text size, so a
  // sign 30 high has its text at y = 9.
  Canvas c(w, h);
  c.TextCentred(0, (h - 12) / 2, w, text, 12, colour, true);
  return c;
}

// The odd side of 17 gives the disc a true centre pixel, (8, 8), where both hands meet; six pixels
// up and four to the right, they read three o'clock.
Canvas Clock() {
  Canvas c(17, 17);
  c.Disc(8, 8, 7, {230, 220, 160});
  c.Fill(8, 3, 1, 6, {40, 30, 20});
  c.Fill(8, 8, 4, 1, {40, 30, 20});
  return c;
}

// The life skills window's skin: a plain panel its borders stretch.
Canvas ModulePanel() {
  Canvas c(223, 223);
  c.Gradient(0, 0, 223, 223, {210, 200, 170}, {170, 160, 130});
  c.Bevel(0, 0, 223, 223, {250, 240, 210}, {90, 80, 60});
  return c;
}

}  // namespace

// ItemRow takes the common fields by name, and Set adds those that are addressed by their offset
// in the row. The pictures are borrowed from other demo items, so these rows need no icons of
// their own. Each utensil a recipe names must have its row here.
std::vector<testkit::TableRow> CraftingItemRows() {
  return {testkit::ItemRow({.Id = kDemoCrystalId, .NameUtf8 = "魔晶石", .Picture = kDemoHerbPicture, .Class = 52})
              .Set(gamedb::ItemOffset::MainMaterial, 5),
          testkit::ItemRow({.Id = kDemoBraceletId, .NameUtf8 = "銀手環", .Picture = kDemoSwordPicture, .Kind = 4})
              .Set(gamedb::ItemOffset::MainMaterial, 30),
          testkit::ItemRow({.Id = kDemoCompoundHelperId, .NameUtf8 = "合成輔助劑", .Picture = kDemoPotionPicture}),
          // The workbench stands in the demo house, two cells wide, with
          // both work animations (its pictures are the house's).
          testkit::ItemRow({.Id = kDemoWorkbenchId, .NameUtf8 = "工作台", .Picture = kDemoShieldPicture, .Class = 29})
              .Set(gamedb::ItemOffset::MakingByte1, 1)
              .Set(gamedb::ItemOffset::MakingByte2, 2)
              .Set(gamedb::ItemOffset::MakingByte3, 1)
              .Set(gamedb::ItemOffset::MakingWord1, kDemoWorkbenchPicture)
              .Set(gamedb::ItemOffset::Byte417, 3),
          testkit::ItemRow({.Id = kDemoFurnaceId, .NameUtf8 = "煉金爐", .Picture = kDemoShieldPicture, .Class = 29}),
          testkit::ItemRow({.Id = kDemoBarrelId, .NameUtf8 = "釀酒桶", .Picture = kDemoShieldPicture, .Class = 29}),
          testkit::ItemRow({.Id = kDemoDrinkId,
                            .NameUtf8 = "果酒",
                            .Picture = kDemoPotionPicture,
                            .Effect1 = kDemoPotionEffect,
                            .EffectValue1 = 60,
                            .DescriptionUtf8 = "釀酒桶釀出的酒。"})};
}

// The recipes feed one another: the workbench's potions are materials for the furnace and the
// barrel. One drink needs three potions, hence two makings of two, which use four herbs and leave
// a potion over. Recipes that take time set Minutes; the others leave it at its default.
std::vector<testkit::TableRow> CraftingRecipeRows() {
  using testkit::Compound2Row;
  return {// The workbench: potions two at a time at once, a bracelet from ore
          // with the tool in an hour.
          Compound2Row(
              {.Product = kDemoPotionId, .Utensil = kDemoWorkbenchId, .PerMaking = 2, .Materials = {{kDemoHerbId, 2}}}),
          Compound2Row({.Product = kDemoBraceletId,
                        .Tool = kDemoToolId,
                        .Utensil = kDemoWorkbenchId,
                        .Materials = {{kDemoOreId, 3}, {kDemoHerbId, 1}},
                        .Minutes = kDemoBraceletMinutes}),
          // The furnace: a crystal from ore and a potion in half an hour.
          Compound2Row({.Product = kDemoCrystalId,
                        .Utensil = kDemoFurnaceId,
                        .Materials = {{kDemoOreId, 5}, {kDemoPotionId, 1}},
                        .Minutes = 30}),
          // The barrel: the drink from three potions.
          Compound2Row({.Product = kDemoDrinkId, .Utensil = kDemoBarrelId, .Materials = {{kDemoPotionId, 3}}})};
}

// The member names are the keys the pictures are found by, so they must stay exactly as spelt,
// including their mixed upper and lower case.
std::vector<testkit::ArchiveMember> CraftingPictures() {
  std::vector<testkit::ArchiveMember> members;
  members.push_back(SampleCraftingMember("Form_Compound_1", CompoundWindow()));
  members.push_back(SampleCraftingMember("Form_Compound_2", AmountDialog()));
  members.push_back(SampleCraftingMember("Compounding", Cauldron()));
  members.push_back(SampleCraftingMember("BeerForm", BeerWindow()));
  static constexpr const char* kLevels[] = {"初階", "中階", "高階"};
  // Counts from 1 because the level is part of the name; the caption's index is therefore level -
  // 1. The face's green grows with the level: 90, 120, 150.
  for (int32_t level = 1; level <= 3; ++level)
    members.push_back(
        SampleCraftingMember("Btn_CompSk_" + std::to_string(level),
                             ButtonRows(SampleCraftingButton(43, 20, kLevels[level - 1],
                                                             {90, static_cast<uint8_t>(60 + 30 * level), 140}))));
  members.push_back(SampleCraftingMember("Icon_RoleSelectFrame", LevelFrame()));
  members.push_back(SampleCraftingMember("Icon_UseCompoundSkill", SampleCraftingButton(36, 18, "鍊金", {120, 80, 40})));
  // Captioned "smallest", this is the counterpart of "Max" below.
  members.push_back(SampleCraftingMember("Mix", SampleCraftingButton(34, 19, "最小", {90, 70, 110})));
  members.push_back(SampleCraftingMember("Max", SampleCraftingButton(34, 19, "最大", {90, 70, 110})));
  members.push_back(SampleCraftingMember("btn_Add_1", ButtonRows(SampleCraftingButton(13, 23, "+", {90, 70, 110}))));
  members.push_back(SampleCraftingMember("btn_Dec_1", ButtonRows(SampleCraftingButton(13, 23, "-", {90, 70, 110}))));
  members.push_back(SampleCraftingMember("T1", AreaTitle()));
  members.push_back(SampleCraftingMember("Form_MakeThingInfo_1", MakingInfoWindow()));
  members.push_back(SampleCraftingMember("Form_Module_1", ModulePanel()));
  members.push_back(SampleCraftingMember("Icon_Minute_1", Clock()));
  members.push_back(SampleCraftingMember("Icon_Enough_1", Sign(16, 16, "O", {80, 230, 90})));
  members.push_back(SampleCraftingMember("Icon_Lack_1", Sign(16, 16, "X", {240, 70, 60})));
  // The sign drawn under this name is a slash, the one between the owned and the needed amount.
  members.push_back(SampleCraftingMember("Icon_Semicolon_1", Sign(20, 30, "/", kSampleCraftingInk)));
  members.push_back(SampleCraftingMember("Icon_Piece_1", Sign(20, 30, "個", kSampleCraftingInk)));
  members.push_back(SampleCraftingMember("Icon_MakeThingInfo_Plus_1", Sign(16, 16, "+", kSampleCraftingInk)));
  // The width of 264 equals that of the material lines' cells in MakingInfoWindow; change them
  // together.
  members.push_back(
      SampleCraftingMember("Icon_MakeThingInfo_Grid_1", SampleCraftingButton(264, 4, "", {120, 110, 140})));
  members.push_back(
      SampleCraftingMember("Icon_MakeThingInfo_MakeQuant_1", SampleCraftingButton(56, 18, "次數", {70, 60, 90})));
  members.push_back(
      SampleCraftingMember("Icon_MakeThingInfo_MakeQuant_2", SampleCraftingButton(28, 18, "", {240, 240, 240})));
  members.push_back(
      SampleCraftingMember("Icon_Acquire", ButtonRows(SampleCraftingButton(74, 21, "立即取得", {150, 90, 40}))));
  members.push_back(SampleCraftingMember("btn_Abort_1", SampleCraftingButton(67, 25, "放棄", {120, 50, 50})));
  return members;
}

}  // namespace mkdata
