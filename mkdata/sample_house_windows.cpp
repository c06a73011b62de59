/*
 * Draws the window pictures with Canvas calls and writes them as bitmaps below the data folder.
 * Small helpers lay down the shared parts (face, sunken wells, labels, three-look buttons), and
 * the window builders place them at fixed pixel positions. WriteHouseWindowPictures gathers the
 * results as pairs of name and canvas, encodes them and saves each to both skin folders; two more
 * pictures go straight to the pic folder. Later drawing covers earlier drawing, so a builder
 * starts with the face, then adds wells, then any light fields.
 */
#include "sample_house_windows.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

const Rgb kWood{112, 80, 52}, kWoodDark{58, 40, 26}, kWoodLight{184, 146, 100};
const Rgb kSampleHouseWindowsWell{40, 30, 22}, kSampleHouseWindowsGold{250, 220, 120},
    kSampleHouseWindowsWhite{250, 250, 250}, kSampleHouseWindowsInk{24, 20, 16};
const Rgb kSlate{34, 70, 52}, kChalk{220, 230, 220};

// The common base of the windows: a shaded face, a raised rim and a lighter band at the top for
// the title. A null title leaves the band empty, for windows that carry a small caption or
// separate sign instead.
Canvas SampleHouseWindowsWindow(int32_t w, int32_t h, const char* title, Rgb face) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(face, kSampleHouseWindowsWhite, 1, 5), face);
  c.Bevel(0, 0, w, h, Mix(face, kSampleHouseWindowsWhite, 1, 2), Mix(face, kSampleHouseWindowsInk, 1, 2));
  c.Gradient(4, 4, w - 8, 36, Mix(face, kWoodLight, 1, 2), face);
  if (title) c.TextCentred(0, 14, w, title, 16, kSampleHouseWindowsGold, true);
  return c;
}

// The bevel takes its dark colour first, the reverse of the window's own rim, so the area looks
// sunken.
void SampleHouseWindowsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleHouseWindowsWell);
  c.Bevel(x, y, w, h, kWoodDark, kWoodLight);
}

void Label(Canvas& c, int32_t x, int32_t y, int32_t w, const char* text) {
  c.TextCentred(x, y, w, text, 12, kSampleHouseWindowsGold);
}

// Three looks stacked: normal, hover (lighter), pressed (darker).
Canvas SampleHouseWindowsButton(int32_t w, int32_t h, const char* caption, Rgb back) {
  // The looks share one canvas, so it is three times the button's height: a 44 x 25 button gives a
  // 44 x 75 picture, with its looks starting at rows 0, 25 and 50.
  Canvas c(w, 3 * h);
  const Rgb looks[] = {back, Mix(back, kSampleHouseWindowsWhite, 1, 3), Mix(back, kSampleHouseWindowsInk, 1, 3)};
  for (int32_t r = 0; r < 3; ++r) {
    c.Fill(0, r * h, w, h, looks[r]);
    c.Bevel(0, r * h, w, h, Mix(looks[r], kSampleHouseWindowsWhite, 1, 2), Mix(looks[r], kSampleHouseWindowsInk, 1, 2));
    // Centres the 12-pixel text in its own look; at a height of 25 it starts 6 rows down. A null
    // caption leaves the face free for a drawing.
    if (caption) c.TextCentred(0, r * h + (h - 12) / 2, w, caption, 12, kSampleHouseWindowsWhite);
  }
  return c;
}

Canvas SampleHouseWindowsArrowButton(int32_t side, Arrow way) {
  Canvas c = SampleHouseWindowsButton(side, side, nullptr, {90, 70, 50});
  // The arrow has to be repeated in each look. With a side of 21 it fills an 11 x 11 box starting
  // at rows 5, 26 and 47; its colour stays the same and just the face behind it changes.
  for (int32_t r = 0; r < 3; ++r) c.Triangle(5, r * side + 5, side - 10, side - 10, way, kSampleHouseWindowsGold);
  return c;
}

// A partner row's frame: clear inside, outlined when hovered or pressed.
Canvas RowFrame(int32_t w, int32_t h) {
  Canvas c(w, 3 * h);
  // Nothing is drawn in the first look, so a row in its normal state shows no frame.
  c.Outline(0, h, w, h, kSampleHouseWindowsGold);
  c.Outline(0, 2 * h, w, h, kSampleHouseWindowsWhite);
  return c;
}

Canvas Sign(int32_t w, int32_t h, const char* text, Rgb back) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, back);
  c.Bevel(0, 0, w, h, Mix(back, kSampleHouseWindowsWhite, 1, 2), Mix(back, kSampleHouseWindowsInk, 1, 2));
  c.TextCentred(0, (h - 16) / 2, w, text, 16, kSampleHouseWindowsWhite, true);
  return c;
}

// Ten item cells, five to a row, from (x0, y0).
void Cells(Canvas& c, int32_t x0, int32_t y0) {
  // (x0, y0) is the inner corner of the first 32-pixel cell; the well starts one pixel before it
  // so that its rim lies around the cell. Wells of 34 at a pitch of 34 touch without overlapping.
  // From (25, 57), cell 7 is column 2 of row 1, and its well starts at (92, 90).
  for (int32_t n = 0; n < 10; ++n) SampleHouseWindowsWell(c, x0 - 1 + 34 * (n % 5), y0 - 1 + 34 * (n / 5), 34, 34);
}

Canvas InnWindow() {
  Canvas c = SampleHouseWindowsWindow(532, 496, "客棧", kWood);
  Label(c, 23, 56, 234, "寄放在客棧的夥伴");
  Label(c, 283, 56, 234, "身上的夥伴");
  SampleHouseWindowsWell(c, 23, 76, 234, 366);
  SampleHouseWindowsWell(c, 283, 76, 234, 366);
  return c;
}

Canvas SmallInnWindow() {
  Canvas c = SampleHouseWindowsWindow(420, 330, "夥伴寄放", kWood);
  Label(c, 18, 48, 171, "寄放的夥伴");
  Label(c, 231, 48, 171, "身上的夥伴");
  SampleHouseWindowsWell(c, 16, 66, 175, 140);
  SampleHouseWindowsWell(c, 229, 66, 175, 140);
  return c;
}

Canvas Computer() {
  Canvas c = SampleHouseWindowsWindow(287, 338, "家用電腦", {60, 70, 96});
  Label(c, 20, 74, 120, "排程的製作");
  Label(c, 144, 74, 60, "時間");
  Label(c, 228, 74, 60, "次數");
  for (int32_t i = 0; i < 5; ++i) {
    // Rows are 34 apart and 26 high, which leaves gaps of 8. The light field below overlaps the
    // well's right end from column 232, so it must be drawn after the well.
    SampleHouseWindowsWell(c, 18, 94 + 34 * i, 254, 26);
    // The order editor of the row at (234, 96 + 34 i) writes in black.
    c.Fill(232, 95 + 34 * i, 52, 22, {236, 230, 214});
  }
  return c;
}

Canvas TimeFrame() {
  Canvas c(49, 5);
  c.Fill(0, 0, 49, 5, kSampleHouseWindowsInk);
  c.Outline(0, 0, 49, 5, kWoodLight);
  return c;
}

Canvas TimeFill() {
  // Two pixels less than TimeFrame in width and height, so the fill fits inside the frame's
  // outline.
  Canvas c(47, 3);
  c.Fill(0, 0, 47, 3, {90, 220, 110});
  return c;
}

Canvas Blackboard() {
  Canvas c = SampleHouseWindowsWindow(418, 328, "留言板", kWood);
  c.Fill(13, 56, 387, 229, kSlate);
  c.Bevel(13, 56, 387, 229, kWoodDark, kWoodLight);
  // Four faint lines, at rows 103, 148, 193 and 238, divide the slate into five message rows. They
  // stop 4 pixels short of the slate's sides.
  for (int32_t i = 1; i < 5; ++i) c.Fill(17, 58 + 45 * i, 379, 1, Mix(kSlate, kChalk, 1, 3));
  return c;
}

Canvas Doorplate() {
  Canvas c = SampleHouseWindowsWindow(209, 87, nullptr, kWood);
  c.Text(14, 12, "門牌", 12, kSampleHouseWindowsGold);
  SampleHouseWindowsWell(c, 43, 32, 121, 22);
  return c;
}

Canvas Bed() {
  Canvas c = SampleHouseWindowsWindow(472, 254, "床", {96, 72, 110});
  Label(c, 17, 46, 201, "睡在床上的夥伴");
  Label(c, 244, 46, 201, "身上的夥伴");
  SampleHouseWindowsWell(c, 17, 63, 201, 148);
  SampleHouseWindowsWell(c, 244, 63, 201, 148);
  return c;
}

// The bed's third place, not yet added: covered.
Canvas BedPlaceCovered() {
  Canvas c(203, 37);
  c.Fill(0, 0, 203, 37, Mix(kSampleHouseWindowsWell, kSampleHouseWindowsWhite, 1, 5));
  c.TextCentred(0, 12, 203, "升級床可多睡一位", 12, kSampleHouseWindowsGold);
  return c;
}

Canvas Cupboard(const char* title) {
  Canvas c = SampleHouseWindowsWindow(214, 132, title, kWood);
  Cells(c, 25, 57);
  return c;
}

Canvas BookWindow() {
  Canvas c = SampleHouseWindowsWindow(209, 167, nullptr, kWood);
  Cells(c, 18, 64);
  return c;
}

// The training machine's bar (shown from row 20 down, 20 rows more while it
// swings) and its weights (shown from row 0).
Canvas TrainerBar() {
  // The paint covers rows 22 to 35, so a view that starts at row 20 cuts nothing off.
  Canvas c(70, 50);
  c.Fill(4, 26, 62, 5, {200, 200, 210});
  c.Fill(2, 22, 8, 14, {60, 60, 70});
  c.Fill(60, 22, 8, 14, {60, 60, 70});
  return c;
}

Canvas TrainerWeights() {
  Canvas c(24, 44);
  c.Fill(10, 0, 4, 30, {180, 180, 190});
  c.Fill(2, 4, 20, 10, {60, 60, 70});
  return c;
}

// One cell of the furniture grid, a diamond 60 x 30.
Canvas GridCell() {
  Canvas c(60, 30);
  for (int32_t x = 0; x < 60; ++x) {
    // Halving makes the edge climb one row for two columns. Column 0 gives 0 and marks rows 15 and
    // 14; columns 28 to 31 give 14 and mark rows 1 and 28, so the diamond stays inside the 30
    // rows.
    const int32_t half = (x < 30 ? x : 59 - x) / 2;
    c.Put(x, 15 - half, {60, 160, 60});
    c.Put(x, 14 + half, {60, 160, 60});
  }
  return c;
}

Canvas EmptyCell() {
  Canvas c(32, 32);
  c.Fill(0, 0, 32, 32, Mix(kSampleHouseWindowsWell, kSampleHouseWindowsWhite, 1, 6));
  return c;
}

// A window with wells for its editors and cells.
Canvas Framed(int32_t w, int32_t h, const char* title, Rgb face, const std::vector<std::array<int32_t, 4>>& wells) {
  Canvas c = SampleHouseWindowsWindow(w, h, title, face);
  // Each entry is x, y, width and height, rim included. Callers that need a light field paint it
  // afterwards, two pixels in from the well's edge.
  for (const auto& r : wells) SampleHouseWindowsWell(c, r[0], r[1], r[2], r[3]);
  return c;
}

}  // namespace

// Returns the number of files written, not of pictures drawn, since the skin pictures are each
// saved twice.
int WriteHouseWindowPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // Takes the canvas by value and moves it into the list, so a named canvas passed with std::move
  // must not be drawn on afterwards. Names carry no extension here; the save loop adds it.
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  add("Form_Inn_1", InnWindow());
  add("form_INN_FNpc", SmallInnWindow());
  add("SelFNpcRect", RowFrame(171, 33));
  add("btn_YES", SampleHouseWindowsButton(44, 25, "是", {60, 120, 70}));
  add("btn_NO", SampleHouseWindowsButton(44, 25, "否", {130, 60, 50}));
  add("icon_inn", Sign(32, 28, "宿", {150, 90, 40}));
  add("Form_Computer_1", Computer());
  add("Btn_STOP_1", SampleHouseWindowsButton(56, 20, "停止", {130, 60, 50}));
  // The arrange panel's turn and put-away buttons; the put-away question
  // shows them as its answers, in its own 67 x 25 buttons.
  add("btn_Rotate_1", SampleHouseWindowsButton(67, 25, "旋轉", {60, 100, 130}));
  add("btn_Gather_1", SampleHouseWindowsButton(67, 25, "收回", {130, 90, 50}));
  add("Panel_makeThingTimeForm_1", TimeFrame());
  add("Panel_makeThingTime_1", TimeFill());
  add("Form_BlackBoard_1", Blackboard());
  add("Form1_doorplate_1", Doorplate());
  add("Form_Bed_1", Bed());
  add("Pan_addBed_1", BedPlaceCovered());
  add("Btn_ArrowL_8", SampleHouseWindowsArrowButton(21, Arrow::Left));
  add("Btn_ArrowR_8", SampleHouseWindowsArrowButton(21, Arrow::Right));
  add("Form_Cupboard_1", Cupboard("衣櫥"));
  add("Form_Materials_1", Cupboard("材料櫃"));
  add("Form_Cupboard_2", BookWindow());
  // BookWindow draws no title, so the words for bookcase and book desk are pictures of their own.
  add("Icon_BookCase_1", Sign(60, 22, "書櫃", kWoodDark));
  add("Icon_BookDesk_1", Sign(60, 22, "書桌", kWoodDark));
  // Both numbers get the same drawings.
  for (const char* n : {"1", "2"}) {
    add(std::string("Sport_bar_") + n, TrainerBar());
    add(std::string("Sport_poise_") + n, TrainerWeights());
  }
  // Selling and the cases.
  add("Form_setPrice_1", Framed(209, 87, "定價", kWood, {{63, 32, 79, 19}}));
  {
    // The rows' black text stands on a light sheet.
    Canvas vending = Framed(408, 425, "販賣機", {70, 90, 120}, {{24, 80, 357, 296}});
    // Inset by two pixels on each side of the well (353 = 357 - 4, 292 = 296 - 4), which keeps the
    // sunken rim visible.
    vending.Fill(26, 82, 353, 292, {236, 230, 214});
    add("Form_Vendingmachine_1", std::move(vending));
  }
  {
    // Black figures on light fields.
    const std::vector<std::array<int32_t, 4>> fields = {
        {105, 68, 90, 18}, {90, 90, 60, 18}, {57, 136, 108, 18}, {106, 157, 90, 18}};
    Canvas buy = Framed(223, 223, "購買", kWood, fields);
    for (const auto& r : fields) buy.Fill(r[0] + 2, r[1] + 2, r[2] - 4, r[3] - 4, {236, 230, 214});
    add("Form_BuyItemInHome_1", std::move(buy));
  }
  std::vector<std::array<int32_t, 4>> cells;
  // These wells are 32 wide at a pitch of 34, so two pixels of the window's face show between
  // them, unlike the touching wells of Cells. Cell 7 starts at (94, 97).
  for (int32_t i = 0; i < 10; ++i) cells.push_back({26 + 34 * (i % 5), 63 + 34 * (i / 5), 32, 32});
  add("Form_IceBox_1", Framed(225, 199, "冰箱", {80, 120, 150}, cells));
  // The list is reused for the next window; without clearing it, the wells above would be drawn
  // there too.
  cells.clear();
  // Counts from 1, so the five cells start at columns 31, 65, 99, 133 and 167.
  for (int32_t i = 1; i <= 5; ++i) cells.push_back({34 * i - 3, 104, 32, 32});
  cells.push_back({60, 58, 96, 40});
  // The goods' name and price are written in black.
  Canvas stallCase = Framed(232, 181, "展示櫃", kWood, cells);
  stallCase.Fill(62, 60, 92, 36, {236, 230, 214});
  add("Form_StallCase_1", std::move(stallCase));
  cells.clear();
  // Full 34-pixel wells here, so neighbours touch; the last starts at (160, 168).
  for (int32_t i = 0; i < 10; ++i) cells.push_back({24 + 34 * (i % 5), 134 + 34 * (i / 5), 34, 34});
  cells.push_back({84, 82, 89, 29});
  add("Form_EggMachine_1", Framed(223, 277, "轉蛋機", {150, 80, 110}, cells));
  // The owner's ten capsule cells lie on this, two pixels in from its corner.
  Canvas capsuleGround(174, 72);
  capsuleGround.Fill(0, 0, 174, 72, kWoodDark);
  // The first well starts at (1, 1) and the last ends at column 170 and row 68, inside the 174 x
  // 72 ground.
  Cells(capsuleGround, 2, 2);
  add("Panel_itemGr_10_1", std::move(capsuleGround));
  add("panel_restrainCarCase_1", Sign(167, 338, "只可提領", {60, 60, 64}));
  add("Form_Display", Sign(71, 40, "展示", kWoodDark));
  // A button with three looks, so the picture is 56 x 60, unlike the single-look signs above.
  add("Icon_IceBox_1", SampleHouseWindowsButton(56, 20, "食譜", {60, 120, 70}));
  int32_t written = 0;
  for (const auto& [name, canvas] : pictures) {
    // Encoded once, outside the skin loop: both skins get the same bytes.
    const std::vector<uint8_t> bmp = testkit::WriteBmp(canvas.Bmp());
    for (const char* skin : {"default", "white"}) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), bmp);
      ++written;
    }
  }
  SaveFile(dataDir / "pic" / "ItemImage_None.bmp", testkit::WriteBmp(EmptyCell().Bmp()));
  // The placement overlay's grid picture: its presence turns the full
  // grid's own step on.
  SaveFile(dataDir / "pic" / "Grid.bmp", testkit::WriteBmp(GridCell().Bmp()));
  // The two files in the pic folder are saved outside the loop and added by hand; another save of
  // that kind has to raise this number.
  return written + 2;
}

}  // namespace mkdata
