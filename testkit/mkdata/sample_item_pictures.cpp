#include "sample_item_pictures.h"

#include <string>

#include "sample_canvas.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

// Digits 0..9 and "%" stacked in rows of 12, as "Num_MainInfo".
Canvas Digits(Rgb colour) {
  Canvas c(11, 12 * 11);
  for (int32_t d = 0; d < 11; ++d)
    c.TextCentred(0, 12 * d, 11, d < 10 ? std::string(1, char('0' + d)) : std::string("%"), 12, colour);
  return c;
}

// The empty special slot's mark: a dim ring in the 34 x 34 cell.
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

Canvas SignPlate() {
  Canvas c(120, 24);
  c.Fill(0, 0, 120, 24, {120, 70, 30});
  c.Bevel(0, 0, 120, 24, {220, 170, 90}, {60, 30, 10});
  c.Fill(4, 4, 112, 16, {240, 225, 180});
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
Canvas TitlePlate(std::string_view title) {
  Canvas c(109, 38);
  c.Gradient(0, 0, 109, 38, {120, 90, 50}, {70, 50, 30});
  c.TextCentred(0, 11, 109, title, 16, {250, 235, 200}, true);
  return c;
}

testkit::ArchiveMember Member(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

}  // namespace

std::vector<testkit::ArchiveMember> SampleItemPictures() {
  std::vector<testkit::ArchiveMember> members{
      Member("Num_MainInfo_Red", Digits({250, 80, 70})),
      Member("Num_MainInfo_Yellow", Digits({250, 220, 60})),
      Member("Icon_Question", QuestionMark()),
      Member("Num_MainInfo_2", Digits({120, 230, 120})),
      Member("Icon_EmptySpec", EmptySpecial()),
      Member("panel_VenderName_1", SignPlate()),
      Member("Form_Garage_1", StoreWindow(209, 461, 10, "倉庫")),
      Member("Form_ThingGrid5x5_1", StoreWindow(209, 287, 5, "收納箱")),
      Member("Icon_WareHouse_1", WarehouseIcon()),
      Member(std::to_string(kDemoSwordPicture), SwordIcon()),
  };
  for (int32_t w = 1; w <= 5; ++w)
    for (int32_t h = 1; h <= 5; ++h)
      if (w != 1 || h != 1) members.push_back(Member(std::to_string(w) + "x" + std::to_string(h) + "Grid", CellFrame(w, h)));
  members.push_back(Member(std::to_string(kDemoShieldPicture), ShieldIcon()));
  members.push_back(Member(std::to_string(kDemoCarPicture), VehicleIcon(false)));
  members.push_back(Member(std::to_string(kDemoBoatPicture), VehicleIcon(true)));
  members.push_back(Member(std::to_string(kDemoCarId) + "_B", Wreck({200, 40, 40})));
  members.push_back(Member(std::to_string(kDemoBoatId) + "_B", Wreck({150, 100, 50})));
  members.push_back(Member("48005_B", Wreck({120, 120, 120})));
  members.push_back(Member("Form_Parkinglot", TitlePlate("停車場")));
  for (int32_t w = 1; w <= 5; ++w)
    for (int32_t h = 1; h <= 5; ++h)
      members.push_back(Member(std::to_string(w) + "x" + std::to_string(h) + "Grid_2", CellHighlight(w, h)));
  return members;
}

}  // namespace mkdata
