#include "sample_item_pictures.h"

#include <string>
#include <string_view>
#include <vector>

#include "sample_bag_tools.h"
#include "sample_canvas.h"
#include "sample_crafting.h"
#include "sample_inn.h"
#include "sample_item_tools.h"
#include "sample_tables.h"
#include "sample_worn_extras.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

// The empty special slot's mark: a dim ring in the 34 x 34 cell.
// One life of a role or a partner: a red heart, five to a row.
Canvas LifeMark() {
  constexpr Rgb kRed{220, 50, 60};
  Canvas c(14, 12);
  c.Disc(4, 4, 3, kRed);
  c.Disc(9, 4, 3, kRed);
  c.Triangle(1, 5, 12, 7, Arrow::Down, kRed);
  return c;
}

Canvas EmptySpecial() {
  Canvas c(34, 34);
  c.Outline(2, 2, 30, 30, {120, 110, 90});
  c.TextCentred(0, 10, 34, "特", 12, {120, 110, 90});
  return c;
}

Canvas QuestionMark() {
  Canvas c(12, 14);
  c.Disc(6, 7, 6, {40, 60, 160});
  c.TextCentred(0, 1, 12, "?", 12, {255, 255, 255});
  return c;
}

// The stall sign hangs 30 pixels above the keeper's plate height with its
// name 2 pixels below its top: its face holds the 16-pixel name, it covers
// the keeper's profile line and ends above his name line.
Canvas SignPlate() {
  Canvas c(120, 20);
  c.Fill(0, 0, 120, 20, {120, 70, 30});
  c.Bevel(0, 0, 120, 20, {220, 170, 90}, {60, 30, 10});
  c.Fill(1, 1, 118, 18, {240, 225, 180});
  return c;
}

// A window of w x h with its title and a grid of cells from (19, 74).
Canvas StoreWindow(int32_t w, int32_t h, int32_t rows, std::string_view title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {96, 72, 48}, {60, 44, 30});
  c.Bevel(0, 0, w, h, {200, 170, 120}, {30, 20, 10});
  c.TextCentred(0, 28, w, title, 16, {250, 235, 200}, true);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t col = 0; col < 5; ++col) {
      c.Fill(19 + 34 * col, 74 + 34 * r, 32, 32, {36, 28, 20});
      c.Bevel(19 + 34 * col, 74 + 34 * r, 32, 32, {20, 14, 10}, {120, 100, 70});
    }
  return c;
}

Canvas WarehouseIcon() {
  Canvas c(24, 24);
  c.Triangle(0, 0, 24, 10, Arrow::Up, {170, 60, 40});
  c.Fill(3, 10, 18, 13, {200, 170, 120});
  c.Fill(9, 14, 6, 9, {90, 60, 30});
  return c;
}

// The demo role's sword, by its picture number.
Canvas SwordIcon() {
  Canvas c(32, 32);
  for (int32_t i = 0; i < 20; ++i) c.Fill(8 + i, 22 - i, 3, 3, {210, 215, 225});
  c.Fill(5, 21, 8, 3, {150, 100, 40});
  c.Fill(7, 19, 3, 8, {150, 100, 40});
  return c;
}

// The inn's bed seen from above, its footprint of two cells filling it: a
// wooden frame, the blanket and the pillow at the head.
Canvas InnBedIcon() {
  Canvas c(68, 34);
  c.Fill(1, 1, 66, 32, {120, 80, 40});
  c.Fill(4, 4, 60, 26, {90, 120, 180});
  c.Fill(5, 7, 14, 20, {235, 235, 240});
  return c;
}

// The gold outline around an item of w x h cells.
Canvas CellFrame(int32_t w, int32_t h) {
  Canvas c(34 * w - 2, 34 * h - 2);
  c.Outline(0, 0, 34 * w - 2, 34 * h - 2, {230, 190, 60});
  return c;
}

// The highlight behind a marked item of w x h cells.
Canvas CellHighlight(int32_t w, int32_t h) {
  Canvas c(34 * w - 2, 34 * h - 2);
  c.Fill(0, 0, 34 * w - 2, 34 * h - 2, {90, 70, 20});
  c.Outline(0, 0, 34 * w - 2, 34 * h - 2, {250, 210, 80});
  return c;
}

// The shield of 2 x 3 cells, drawn larger than its cells: the slot shows its middle.
Canvas ShieldIcon() {
  Canvas c(80, 110);
  c.Fill(14, 8, 52, 86, {70, 90, 150});
  c.Bevel(14, 8, 52, 86, {140, 160, 220}, {30, 40, 80});
  c.Fill(36, 20, 8, 62, {220, 200, 90});
  c.Fill(22, 44, 36, 8, {220, 200, 90});
  return c;
}

struct CellAt {
  int32_t X, Y;
};

// A window of w x h with its title and sunken cells at the given places.
Canvas CellsWindow(int32_t w, int32_t h, std::string_view title, const std::vector<CellAt>& cells) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {96, 72, 48}, {60, 44, 30});
  c.Bevel(0, 0, w, h, {200, 170, 120}, {30, 20, 10});
  c.TextCentred(0, 24, w, title, 16, {250, 235, 200}, true);
  for (const CellAt& at : cells) {
    c.Fill(at.X, at.Y, 32, 32, {36, 28, 20});
    c.Bevel(at.X, at.Y, 32, 32, {20, 14, 10}, {120, 100, 70});
  }
  return c;
}

// Cells in rows of five at a 34-pixel pitch from (x, y).
std::vector<CellAt> Rows(int32_t x, int32_t y, int32_t count) {
  std::vector<CellAt> cells;
  for (int32_t n = 0; n < count; ++n) cells.push_back({x + 34 * (n % 5), y + 34 * (n / 5)});
  return cells;
}

// A tool, material or pledge bag of x expansions.
Canvas ExtraBagWindow(int32_t x, std::string_view title) {
  static constexpr int32_t kGrowth[] = {0, 34, 67, 101, 135};
  return CellsWindow(213, 125 + kGrowth[x], title, Rows(25, 53, 5 * x + 5));
}

Canvas BankWindow() {
  std::vector<CellAt> cells = Rows(23, 78, 50);
  for (const CellAt& at : Rows(227, 79, 50)) cells.push_back(at);
  Canvas c = CellsWindow(414, 467, "物品銀行", cells);
  c.TextCentred(23, 56, 168, "銀行", 12, {250, 235, 200});
  c.TextCentred(227, 56, 168, "身上", 12, {250, 235, 200});
  return c;
}

Canvas ExpressWindow() {
  std::vector<CellAt> cells = Rows(23, 76, 50);
  for (int32_t j = 1; j <= 5; ++j) cells.push_back({205, 163 + 44 * j});
  Canvas c = CellsWindow(291, 547, "快遞", cells);
  c.Fill(46, 50, 89, 17, {20, 16, 12});
  return c;
}

Canvas NameListPanel() {
  Canvas c = CellsWindow(228, 322, "名單", {});
  c.Fill(20, 71, 165, 200, {30, 24, 18});
  return c;
}

Canvas ObtainedWindow() {
  Canvas c = CellsWindow(288, 449, "", {});
  c.Fill(22, 79, 225, 338, {30, 24, 18});
  return c;
}

Canvas LabelButton(int32_t w, int32_t h, std::string_view text) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {170, 130, 70}, {110, 80, 40});
  c.Bevel(0, 0, w, h, {240, 210, 150}, {60, 40, 20});
  c.TextCentred(0, (h - 12) / 2, w, text, 12, {255, 245, 220});
  return c;
}

Canvas CheckBox(bool on) {
  Canvas c(16, 16);
  c.Fill(0, 0, 16, 16, {240, 230, 210});
  c.Outline(0, 0, 16, 16, {60, 40, 20});
  if (on) c.Fill(4, 4, 8, 8, {40, 120, 40});
  return c;
}

Canvas ArrowPicture(int32_t w, int32_t h, Arrow way) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, {120, 90, 50});
  c.Triangle(2, 2, w - 4, h - 4, way, {250, 235, 200});
  return c;
}

Canvas TitlePlate(int32_t w, int32_t h, std::string_view text) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, {150, 40, 30});
  c.TextCentred(0, (h - 16) / 2, w, text, 16, {255, 240, 200}, true);
  return c;
}

// A vehicle's icon: a body and two wheels, or a hull on the water.
Canvas VehicleIcon(bool boat) {
  Canvas c(32, 32);
  if (boat) {
    c.Fill(0, 22, 32, 10, {40, 90, 170});
    c.Fill(4, 14, 24, 8, {150, 100, 50});
    c.Fill(15, 2, 2, 12, {90, 60, 30});
    c.Triangle(17, 3, 10, 10, Arrow::Right, {240, 240, 230});
  } else {
    c.Fill(3, 12, 26, 10, {200, 40, 40});
    c.Fill(9, 6, 14, 7, {230, 90, 80});
    c.Disc(9, 24, 4, {30, 30, 30});
    c.Disc(23, 24, 4, {30, 30, 30});
  }
  return c;
}

// A broken-down vehicle: its wreck of 60 x 45, smoke in the top two thirds.
Canvas Wreck(Rgb body) {
  Canvas c(60, 45);
  c.Disc(22, 10, 9, {110, 110, 110});
  c.Disc(34, 16, 8, {150, 150, 150});
  c.Fill(6, 30, 48, 10, body);
  c.Fill(14, 24, 26, 7, Mix(body, Rgb{0, 0, 0}, 1, 2));
  c.Disc(14, 40, 4, {30, 30, 30});
  c.Disc(46, 40, 4, {30, 30, 30});
  return c;
}

// The car park's title of 109 x 38.
Canvas ParkTitle(std::string_view title) {
  Canvas c(109, 38);
  c.Gradient(0, 0, 109, 38, {120, 90, 50}, {70, 50, 30});
  c.TextCentred(0, 11, 109, title, 16, {250, 235, 200}, true);
  return c;
}

testkit::ArchiveMember SampleItemPicturesMember(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

}  // namespace

std::vector<testkit::ArchiveMember> SampleItemPictures() {
  std::vector<testkit::ArchiveMember> members{
      SampleItemPicturesMember("Num_MainInfo_Red", MainInfoStrip({250, 80, 70})),
      SampleItemPicturesMember("Num_MainInfo_Yellow", MainInfoStrip({250, 220, 60})),
      SampleItemPicturesMember("Icon_Question", QuestionMark()),
      SampleItemPicturesMember("Num_MainInfo_2", MainInfoStrip({120, 230, 120})),
      SampleItemPicturesMember("Icon_EmptySpec", EmptySpecial()),
      SampleItemPicturesMember("Icon_Life", LifeMark()),
      SampleItemPicturesMember("panel_VenderName_1", SignPlate()),
      SampleItemPicturesMember("Form_Garage_1", StoreWindow(209, 461, 10, "倉庫")),
      SampleItemPicturesMember("Form_ThingGrid5x5_1", StoreWindow(209, 287, 5, "收納箱")),
      SampleItemPicturesMember("Icon_WareHouse_1", WarehouseIcon()),
      SampleItemPicturesMember(std::to_string(kDemoSwordPicture), SwordIcon()),
  };
  for (int32_t w = 1; w <= 5; ++w)
    for (int32_t h = 1; h <= 5; ++h)
      if (w != 1 || h != 1)
        members.push_back(
            SampleItemPicturesMember(std::to_string(w) + "x" + std::to_string(h) + "Grid", CellFrame(w, h)));
  members.push_back(SampleItemPicturesMember(std::to_string(kDemoShieldPicture), ShieldIcon()));
  members.push_back(SampleItemPicturesMember(std::to_string(kInnBedPicture), InnBedIcon()));
  members.push_back(SampleItemPicturesMember(std::to_string(kDemoCarPicture), VehicleIcon(false)));
  members.push_back(SampleItemPicturesMember(std::to_string(kDemoBoatPicture), VehicleIcon(true)));
  members.push_back(SampleItemPicturesMember(std::to_string(kDemoCarId) + "_B", Wreck({200, 40, 40})));
  members.push_back(SampleItemPicturesMember(std::to_string(kDemoBoatId) + "_B", Wreck({150, 100, 50})));
  members.push_back(SampleItemPicturesMember("48005_B", Wreck({120, 120, 120})));
  members.push_back(SampleItemPicturesMember("Form_Parkinglot", ParkTitle("停車場")));
  for (int32_t w = 1; w <= 5; ++w)
    for (int32_t h = 1; h <= 5; ++h)
      members.push_back(
          SampleItemPicturesMember(std::to_string(w) + "x" + std::to_string(h) + "Grid_2", CellHighlight(w, h)));
  // The extra bags, the item bank, express delivery and the withdrawal area.
  for (int32_t x = 0; x <= 4; ++x) {
    members.push_back(SampleItemPicturesMember("Form_Tools_" + std::to_string(x), ExtraBagWindow(x, "工具欄")));
    members.push_back(SampleItemPicturesMember("Form_Materials_" + std::to_string(x), ExtraBagWindow(x, "原料欄")));
    members.push_back(SampleItemPicturesMember("Form_Pledges_" + std::to_string(x), ExtraBagWindow(x, "信物欄")));
  }
  members.push_back(SampleItemPicturesMember("Form_itemBank_1", BankWindow()));
  members.push_back(SampleItemPicturesMember("Form_Express_1", ExpressWindow()));
  members.push_back(SampleItemPicturesMember("Form_Express_2", NameListPanel()));
  members.push_back(SampleItemPicturesMember("Form_MakeThing_1", ObtainedWindow()));
  members.push_back(SampleItemPicturesMember("Btn_SendOut_1", ButtonRows(LabelButton(67, 25, "送出"))));
  members.push_back(SampleItemPicturesMember("Btn_Stop_1", LabelButton(67, 25, "停止")));
  members.push_back(SampleItemPicturesMember("Btn_nameList_1", ButtonRows(LabelButton(67, 25, "名單"))));
  members.push_back(SampleItemPicturesMember("btn_blank", ButtonRows(LabelButton(32, 32, ""))));
  members.push_back(SampleItemPicturesMember("btn_Check_1", CheckBox(true)));
  members.push_back(SampleItemPicturesMember("btn_UnCheck_1", CheckBox(false)));
  members.push_back(SampleItemPicturesMember("Btn_ArrowUp_3", ArrowPicture(17, 17, Arrow::Up)));
  // Rows of 17: the page arrows of the magnet, teleporter and music windows are 17 x 17.
  members.push_back(SampleItemPicturesMember("Btn_ArrowUp_1", ButtonRows(ArrowPicture(11, 13, Arrow::Up), 17)));
  members.push_back(SampleItemPicturesMember("Btn_ArrowDn_1", ButtonRows(ArrowPicture(11, 13, Arrow::Down), 17)));
  members.push_back(SampleItemPicturesMember("Icon_ObtainItem", TitlePlate(216, 40, "共同提領區")));
  members.push_back(SampleItemPicturesMember("Icon_DepotHint", TitlePlate(258, 24, "點選物品提領至角色")));
  // The stored furniture window's title.
  members.push_back(SampleItemPicturesMember("Icon_BringUpFurTitle_1", TitlePlate(216, 40, "提領傢俱")));
  for (testkit::ArchiveMember& m : CraftingPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : BagToolPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : ItemToolPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : WornExtraPictures()) members.push_back(std::move(m));
  return members;
}

}  // namespace mkdata
