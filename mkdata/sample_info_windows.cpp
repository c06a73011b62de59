/*
 * Draws the pictures of the information windows in memory and returns them as archive members,
 * without saving anything itself. The helpers supply frames, wells, three-look buttons, bars and
 * icons, and SampleInfoWindowPictures combines them into a list of names and canvases. Only at the
 * end is each canvas encoded as a bitmap and its name given the ending \".bmp\". The members keep
 * the order in which the pictures were added.
 */
#include "sample_info_windows.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "sample_partner_services.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

const Rgb kSampleInfoWindowsFrame{60, 80, 120}, kSampleInfoWindowsDark{24, 30, 48}, kLight{150, 170, 210},
    kSampleInfoWindowsWhite{250, 250, 250}, kSampleInfoWindowsInk{20, 20, 28};
const Rgb kSampleInfoWindowsGold{240, 200, 70}, kField{36, 44, 70};

Canvas Frame(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleInfoWindowsFrame, kSampleInfoWindowsDark);
  c.Bevel(0, 0, w, h, kLight, kSampleInfoWindowsInk);
  // A second rim two pixels inside the first gives the frame a double edge.
  c.Bevel(2, 2, w - 4, h - 4, kLight, kSampleInfoWindowsInk);
  if (title) c.TextCentred(0, 8, w, title, 16, kSampleInfoWindowsGold, true);
  return c;
}

// Dark colour first and light second, the reverse of Frame's rims, so the field looks sunken.
void SampleInfoWindowsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kField);
  c.Bevel(x, y, w, h, kSampleInfoWindowsInk, kLight);
}

// Three looks stacked: normal, hover, pressed.
Canvas SampleInfoWindowsButton(int32_t w, int32_t h, const char* caption, Rgb back) {
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    // Look 1 is lightened for hover and look 2 darkened for pressed; the bevel below is mixed from
    // this face, so the rim shifts with it.
    const Rgb face = look == 1   ? Mix(back, kSampleInfoWindowsWhite, 1, 3)
                     : look == 2 ? Mix(back, kSampleInfoWindowsInk, 1, 3)
                                 : back;
    c.Fill(0, look * h, w, h, face);
    c.Bevel(0, look * h, w, h, Mix(face, kSampleInfoWindowsWhite, 1, 2), Mix(face, kSampleInfoWindowsInk, 1, 2));
    // Each look needs its own caption. At a height of 25 the text starts at rows 6, 31 and 56.
    if (caption) c.TextCentred(0, look * h + (h - 12) / 2, w, caption, 12, kSampleInfoWindowsWhite);
  }
  return c;
}

Canvas SampleInfoWindowsBar(int32_t w, int32_t h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  return c;
}

// A star of 14 x 14 lit to `lit` of its width.
Canvas SampleInfoWindowsStar(int32_t lit) {
  Canvas c(14, 14);
  c.Disc(6, 6, 6, {90, 90, 110});
  c.Disc(6, 6, 5, {60, 60, 80});
  // Gilds the inner disc from the left. The circle test lets through columns 1 to 11 only, so
  // `lit` 4 paints columns 1 to 3, 7 paints up to column 6, just past the middle, and any value
  // from 12 up paints the whole disc.
  for (int32_t y = 0; y < 14; ++y)
    for (int32_t x = 0; x < lit; ++x)
      if ((x - 6) * (x - 6) + (y - 6) * (y - 6) <= 25) c.Put(x, y, kSampleInfoWindowsGold);
  return c;
}

Canvas SampleInfoWindowsBadge(Rgb colour, const char* mark) {
  Canvas c(24, 24);
  c.Disc(11, 11, 11, Mix(colour, kSampleInfoWindowsInk, 1, 3));
  c.Disc(11, 11, 9, colour);
  // Centred over 23 columns, not 24, because a disc of radius 11 around column 11 spans columns 0
  // to 22.
  c.TextCentred(0, 5, 23, mark, 12, kSampleInfoWindowsWhite, true);
  return c;
}

// The status window: the name and value wells down its left side.
Canvas StatusForm() {
  Canvas c = Frame(228, 480, nullptr);
  SampleInfoWindowsWell(c, 16, 36, 140, 22);
  SampleInfoWindowsWell(c, 36, 96, 120, 90);
  SampleInfoWindowsWell(c, 45, 200, 88, 44);
  // The seven value rows touch: each is 13 high at a pitch of 13, together covering rows 280 to
  // 370.
  for (int32_t row = 0; row < 7; ++row) SampleInfoWindowsWell(c, 20, 280 + 13 * row, 130, 13);
  SampleInfoWindowsWell(c, 60, 408, 110, 20);
  c.Fill(205, 44, 8, 13, kSampleInfoWindowsGold);
  return c;
}

Canvas RankingForm(const char* title) {
  Canvas c = Frame(356, 538, title);
  SampleInfoWindowsWell(c, 20, 102, 316, 340);
  // Fifteen rules 22 rows apart, from row 126 to row 434, inside the well that ends at row 441.
  // The first leaves a taller band above it.
  for (int32_t row = 0; row < 15; ++row) c.Fill(24, 126 + 22 * row, 308, 1, kSampleInfoWindowsFrame);
  SampleInfoWindowsWell(c, 40, 476, 276, 24);
  return c;
}

Canvas RangePicture(int32_t code, int32_t part) {
  Canvas c(64, 32);
  c.Fill(0, 0, 64, 32, {30, 40, 60});
  c.Outline(0, 0, 64, 32, kLight);
  const Rgb cell = part == 1 ? Rgb{220, 110, 60} : Rgb{90, 170, 230};
  // The remainder keeps the count between one and five, so the cells fit the 64 columns: code 104
  // gives five, the last starting at column 50, while 0, 100 and 105 all give one. The part
  // changes nothing but the cells' colour.
  for (int32_t k = 0; k <= code % 5; ++k) c.Fill(6 + 11 * k, 10, 9, 12, cell);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> SampleInfoWindowPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  // The boxes' skin: a frame whose middle lets their shade through.
  Canvas panel(50, 50);
  panel.Bevel(0, 0, 50, 50, kLight, kSampleInfoWindowsInk);
  panel.Bevel(1, 1, 48, 48, kSampleInfoWindowsFrame, kSampleInfoWindowsDark);
  add("panel4", std::move(panel));
  add("form_status", StatusForm());
  add("form_Moral", Frame(227, 360, "陣營"));
  add("Form_Top100_1", RankingForm("排行榜"));
  add("Form_Top100_2", RankingForm("裝備排行"));
  add("Form_Top100IV", Frame(219, 244, nullptr));
  static constexpr std::pair<const char*, const char*> kTabs[] = {{"Btn_TopLV_1", "等級"},
                                                                  {"Btn_TopGold_1", "金錢"},
                                                                  {"Btn_TopPalmy_1", "繁榮"},
                                                                  {"Btn_TopPK_1", "PK"},
                                                                  {"Btn_TopIV_1", "裝備"}};
  for (const auto& [name, caption] : kTabs) add(name, SampleInfoWindowsButton(66, 22, caption, {70, 100, 150}));
  add("Btn_LookUp", SampleInfoWindowsButton(20, 21, "?", {120, 90, 60}));
  for (const auto& [name, caption] :
       {std::pair{"btn_skill", "技能"}, {"btn_Moral", "陣營"}, {"btn_Job", "軍職"}, {"Btn_partner", "伴侶"}})
    add(name, SampleInfoWindowsButton(44, 25, caption, {80, 110, 90}));
  // At a height of 12 the caption's offset is 0, so the 12-pixel text takes up the full height of
  // each look.
  add("arrow_upBig1", SampleInfoWindowsButton(17, 12, "+", {150, 90, 40}));
  Canvas coin(30, 20);
  // The coin fills the left part of the 30-pixel picture; the columns to its right stay undrawn.
  coin.Disc(9, 9, 8, kSampleInfoWindowsGold);
  coin.Disc(9, 9, 5, Mix(kSampleInfoWindowsGold, kSampleInfoWindowsInk, 1, 3));
  add("GdMoney2", std::move(coin));
  Canvas careers(96, 16);
  static constexpr Rgb kCareerColours[6] = {{220, 80, 60},  {80, 180, 90},  {90, 130, 230},
                                            {220, 200, 70}, {170, 90, 200}, {90, 200, 210}};
  // One strip of six icons, each in its own 16 columns: icon k starts at column 16 k, with disc
  // centres at 7, 23 and so on up to 87. Changing the pitch means changing the canvas width of 96
  // as well.
  for (int32_t k = 0; k < 6; ++k) careers.Disc(16 * k + 7, 7, 6, kCareerColours[k]);
  add("Icon_Career", std::move(careers));
  add("icon_HP1", SampleInfoWindowsBar(80, 8, {250, 90, 80}, {170, 30, 30}));
  add("icon_SP1", SampleInfoWindowsBar(80, 8, {90, 140, 250}, {30, 60, 170}));
  add("icon_exp1", SampleInfoWindowsBar(80, 8, {250, 220, 90}, {170, 140, 30}));
  add("icon_HOR1", SampleInfoWindowsStar(4));
  add("icon_HOR2", SampleInfoWindowsStar(7));
  add("icon_HOR3", SampleInfoWindowsStar(14));
  // The elements' icons by the persons' element byte; the partner windows
  // show them too.
  static constexpr Rgb kElementColours[5] = {{}, {180, 150, 60}, {60, 110, 210}, {200, 60, 50}, {60, 160, 70}};
  // Starts at 1 because entry 0 of the colours is an empty filler that lets the element number
  // index the table directly. The words are read with the same number, so both tables must keep
  // the same order.
  for (int32_t n = 1; n <= 4; ++n) {
    Canvas icon(28, 28);
    icon.Disc(14, 14, 13, kElementColours[n]);
    icon.TextCentred(0, 6, 28, kSampleElementWordsUtf8[n], 16, kSampleInfoWindowsWhite);
    add("icon_0" + std::to_string(n), std::move(icon));
  }
  add("icon_09", SampleInfoWindowsBadge({230, 230, 240}, ""));
  Canvas emblem(151, 150);
  // Radius 70 under radius 60 leaves a ring ten pixels wide around the dark middle.
  emblem.Disc(75, 75, 70, kSampleInfoWindowsFrame);
  emblem.Disc(75, 75, 60, kSampleInfoWindowsDark);
  emblem.TextCentred(0, 66, 151, "陣營", 16, kSampleInfoWindowsGold, true);
  add("icon_08", std::move(emblem));
  Canvas mark(23, 21);
  mark.Triangle(1, 1, 21, 19, Arrow::Down, kSampleInfoWindowsGold);
  // The mark is drawn in a single look; ButtonRows makes the picture that is added.
  add("Town_3", ButtonRows(mark));
  // Eight codes with two parts each give sixteen pictures, named like SkRange104-2.
  for (int32_t code : {0, 100, 101, 102, 104, 105, 106, 107})
    for (int32_t part : {1, 2})
      add("SkRange" + std::to_string(code) + "-" + std::to_string(part), RangePicture(code, part));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
