/*
 * Draws the character windows' pictures on canvases and builds the item rows for the career
 * previews. Small helpers (frames, wells, three-look buttons, arrows) are combined into whole
 * windows, and CharacterWindowPictures gathers them under their names and encodes them as BMP
 * members at the end. Nothing is saved here: both public functions return their results to the
 * caller. The captions need the sample fonts to be in use when CharacterWindowPictures runs.
 */
#include "sample_character_windows.h"

#include <set>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {

namespace {

const Rgb kSampleCharacterWindowsFace{64, 52, 96}, kSampleCharacterWindowsFaceDark{34, 28, 56}, kLight{160, 150, 210},
    kSampleCharacterWindowsDark{20, 16, 36};
const Rgb kSampleCharacterWindowsWell{26, 22, 44}, kSampleCharacterWindowsGold{250, 220, 120},
    kSampleCharacterWindowsWhite{250, 250, 250}, kSampleCharacterWindowsInk{20, 20, 30};

// The first gradient covers the whole canvas, so a window has no transparent pixels. The lighter
// band at rows 4..31 is the title bar, and the 16-pixel title stands in its rows 10..25; a null
// title leaves the bar empty.
Canvas Frame(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleCharacterWindowsFace, kSampleCharacterWindowsFaceDark);
  c.Bevel(0, 0, w, h, kLight, kSampleCharacterWindowsDark);
  c.Gradient(4, 4, w - 8, 28, Mix(kSampleCharacterWindowsFace, kLight, 1, 2), kSampleCharacterWindowsFace);
  if (title) c.TextCentred(0, 10, w, title, 16, kSampleCharacterWindowsGold, true);
  return c;
}

// The bevel's colours are passed the other way round than in Frame, dark first, which makes the
// area look sunk into the window instead of raised.
void SampleCharacterWindowsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleCharacterWindowsWell);
  c.Bevel(x, y, w, h, kSampleCharacterWindowsDark, kLight);
}

// Three looks stacked: normal, hover, pressed.
Canvas SampleCharacterWindowsButton(int32_t w, int32_t h, const char* caption, Rgb back) {
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 1   ? Mix(back, kSampleCharacterWindowsWhite, 1, 3)
                     : look == 2 ? Mix(back, kSampleCharacterWindowsInk, 1, 3)
                                 : back;
    c.Fill(0, look * h, w, h, face);
    c.Bevel(0, look * h, w, h, Mix(face, kSampleCharacterWindowsWhite, 1, 2),
            Mix(face, kSampleCharacterWindowsInk, 1, 2));
    // The text is centred within its own look: at a height of 20 it starts 4 rows down, at 4, 24
    // and 44 of the strip. A null caption leaves the face free for a drawing, as ArrowButton
    // needs.
    if (caption) c.TextCentred(0, look * h + (h - 12) / 2, w, caption, 12, kSampleCharacterWindowsWhite);
  }
  return c;
}

Canvas ArrowButton(int32_t w, int32_t h, Arrow way) {
  // The arrow is laid over all three looks of a blank button at the same place, so only the face
  // behind it changes with the state. Its box is 10 rows high round the middle, with 3 pixels free
  // at each side: 9 x 10 at rows 7..16 for a 15 x 25 button.
  Canvas c = SampleCharacterWindowsButton(w, h, nullptr, {80, 70, 120});
  for (int32_t look = 0; look < 3; ++look)
    c.Triangle(3, look * h + h / 2 - 5, w - 6, 10, way, kSampleCharacterWindowsGold);
  return c;
}

// The series window: the two preview wells and the description well.
Canvas SeriesForm() {
  Canvas c = Frame(323, 539, "職業系別");
  SampleCharacterWindowsWell(c, 110, 50, 100, 120);
  // These wells are 120 x 115, the exact size of a Totem picture; change one and the other has to
  // follow. The career window's three wells share the size.
  for (int32_t x : {28, 170}) SampleCharacterWindowsWell(c, x, 193, 120, 115);
  SampleCharacterWindowsWell(c, 40, 325, 243, 160);
  return c;
}

// The career window: the three preview wells, the description and the bonus.
Canvas CareerWindow() {
  Canvas c = Frame(420, 539, "職業");
  SampleCharacterWindowsWell(c, 160, 40, 100, 120);
  for (int32_t x : {20, 147, 267}) SampleCharacterWindowsWell(c, x, 193, 120, 115);
  SampleCharacterWindowsWell(c, 24, 322, 372, 92);
  SampleCharacterWindowsWell(c, 24, 419, 372, 76);
  return c;
}

Canvas Totem(Rgb hue, const char* word) {
  // Only the discs are painted, so the corners stay transparent and show what lies beneath. The
  // larger disc is left visible as a rim 8 pixels wide, and a single 24-pixel character takes rows
  // 46..69, about the centre at 58.
  Canvas c(120, 115);
  c.Disc(60, 58, 46, Mix(hue, kSampleCharacterWindowsDark, 1, 2));
  c.Disc(60, 58, 38, hue);
  c.TextCentred(0, 46, 120, word, 24, kSampleCharacterWindowsWhite, true);
  return c;
}

// The mech style window: the carousel band, the six colour swatches.
Canvas StyleForm() {
  Canvas c = Frame(353, 333, "機甲造型");
  SampleCharacterWindowsWell(c, 46, 20, 260, 220);
  static constexpr Rgb kSwatches[6] = {{200, 60, 50}, {60, 120, 210}, {220, 200, 60},
                                       {70, 170, 90}, {150, 80, 180}, {200, 200, 200}};
  for (int32_t i = 0; i < 6; ++i) {
    // Swatches of 45 pixels at a step of 52 leave gaps of 7; the last one spans 287..331 of the
    // 353 columns. Marker has the same 45 x 45 size and a transparent middle, so it can frame a
    // swatch without hiding its colour.
    c.Fill(27 + 52 * i, 246, 45, 45, kSwatches[i]);
    c.Bevel(27 + 52 * i, 246, 45, 45, kLight, kSampleCharacterWindowsDark);
  }
  return c;
}

// A carousel picture: 172 x 256, a numbered mech silhouette.
Canvas StylePicture(int32_t style) {
  static constexpr Rgb kHues[5] = {{180, 80, 60}, {70, 120, 190}, {160, 150, 70}, {80, 150, 100}, {130, 90, 160}};
  // style counts from 1 and must stay within 1..5, the length of kHues; the loop in
  // CharacterWindowPictures keeps to that.
  const Rgb hue = kHues[style - 1];
  Canvas c(172, 256);
  c.Fill(56, 40, 60, 90, hue);
  c.Disc(86, 30, 18, Mix(hue, kSampleCharacterWindowsWhite, 1, 3));
  c.Fill(40, 130, 30, 90, Mix(hue, kSampleCharacterWindowsDark, 1, 3));
  c.Fill(102, 130, 30, 90, Mix(hue, kSampleCharacterWindowsDark, 1, 3));
  // At size 24 Text draws nothing unless all 24 rows fit the canvas; from row 226 they end at 249
  // of 256.
  c.TextCentred(0, 226, 172, std::to_string(style), 24, kSampleCharacterWindowsGold, true);
  return c;
}

Canvas Marker() {
  Canvas c(45, 45);
  c.Outline(0, 0, 45, 45, kSampleCharacterWindowsGold);
  c.Outline(1, 1, 43, 43, kSampleCharacterWindowsGold);
  return c;
}

// Frames of a transform effect: a ring that grows frame by frame.
Canvas EffectFrame(int32_t frame, int32_t frames, Rgb hue) {
  Canvas c(64, 64);
  // The last frame always reaches radius 30, which fits the 64-pixel canvas round its centre at
  // 32. Three frames give 15, 22 and 30; eleven start at 10 and grow in smaller steps.
  const int32_t r = 8 + 22 * (frame + 1) / frames;
  c.Disc(32, 32, r, hue);
  // The hole is a square of r - 5 pixels cut out after the disc is drawn, since drawing can't make
  // a pixel transparent again: radius 15 loses a 10 x 10 square from 27 to 36.
  if (r > 6) c.Clear(32 - (r - 5) / 2, 32 - (r - 5) / 2, r - 5, r - 5);
  return c;
}

Canvas Bar(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(colour, kSampleCharacterWindowsWhite, 1, 3), colour);
  return c;
}

Canvas Word(int32_t w, int32_t h, const char* text, Rgb back) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, back);
  c.TextCentred(0, (h - 12) / 2, w, text, 12, kSampleCharacterWindowsWhite);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> CharacterWindowPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // The names are kept without an extension here; the loop at the end adds ".bmp" to each while
  // encoding, in the order of the calls.
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  // The career windows.
  add("Form_BeforeCareer", SeriesForm());
  add("Form_Career", CareerWindow());
  add("Btn_OK_1", SampleCharacterWindowsButton(56, 20, "確定", {60, 100, 70}));
  add("Btn_Cancel_1", SampleCharacterWindowsButton(56, 20, "取消", {110, 60, 60}));
  add("Icon_WarTotem", Totem({170, 60, 40}, "戰"));
  add("Icon_MagicTotem", Totem({60, 90, 180}, "法"));
  // The mech style window.
  add("Form_Style", StyleForm());
  add("Btn_ArrowL_9", ArrowButton(15, 25, Arrow::Left));
  add("Btn_ArrowR_9", ArrowButton(15, 25, Arrow::Right));
  add("btn_replace", SampleCharacterWindowsButton(67, 25, "更換", {70, 90, 130}));
  add("btn_Chg2Robot", SampleCharacterWindowsButton(67, 25, "變身", {70, 90, 130}));
  add("btn_Chg2Hum", SampleCharacterWindowsButton(67, 25, "還原", {70, 90, 130}));
  // The "_g" pictures repeat the captions and size of the three buttons above on a grey face.
  add("btn_replace_g", SampleCharacterWindowsButton(67, 25, "更換", {90, 90, 90}));
  add("btn_Chg2Robot_g", SampleCharacterWindowsButton(67, 25, "變身", {90, 90, 90}));
  add("btn_Chg2Hum_g", SampleCharacterWindowsButton(67, 25, "還原", {90, 90, 90}));
  add("icon_Stylea1", Marker());
  for (int32_t s = 1; s <= 5; ++s) add("icon_Styleb" + std::to_string(s), StylePicture(s));
  auto effect = [&](const char* prefix, int32_t frames, Rgb hue) {
    for (int32_t f = 0; f < frames; ++f) {
      // Frame numbers count from 0 and are padded to two digits, so the eleven frames of "S10013"
      // run from "S1001300" to "S1001310".
      const std::string digits = (f < 10 ? "0" : "") + std::to_string(f);
      add(prefix + digits, EffectFrame(f, frames, hue));
    }
  };
  // The entry flash of a fighter who acts (three frames: from 0 the light
  // steps to 1 and 2), and the light over a player who enters a fight.
  effect("S10154", 3, {250, 240, 160});
  effect("S10132U", 3, {250, 200, 120});
  effect("S10013", 11, {120, 200, 250});
  effect("S10155D", 4, {250, 160, 80});
  // The hair and skin colour window.
  add("Icon_LV", Word(18, 12, "LV", {60, 60, 90}));
  add("icon_05", Bar(109, 16, {200, 60, 50}));
  add("icon_06", Bar(109, 16, {60, 170, 70}));
  add("icon_07", Bar(109, 16, {60, 90, 210}));
  {
    // Only the sunken field is painted; the rest of the 200 x 150 picture stays transparent.
    Canvas frame(200, 150);
    frame.Fill(79, 122, 117, 24, kSampleCharacterWindowsWell);
    frame.Bevel(79, 122, 117, 24, kSampleCharacterWindowsDark, kLight);
    add("form_NewRole_2", std::move(frame));
  }
  add("btn_cancel", SampleCharacterWindowsButton(70, 25, "取消", {110, 60, 60}));
  add("btn_ZoomOut", SampleCharacterWindowsButton(70, 25, "縮小", {70, 90, 130}));
  add("btn_ZoomIn", SampleCharacterWindowsButton(70, 25, "放大", {70, 90, 130}));
  add("btn_050", ArrowButton(20, 21, Arrow::Left));
  add("btn_051", ArrowButton(20, 21, Arrow::Right));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

std::vector<testkit::TableRow> CareerItemRows() {
  // Each career's five items; the garment (the first) in a warrior's or a
  // mage's coat.
  static constexpr uint16_t kItems[6][5] = {
      {22061, 21075, 23081, 24076, 10052}, {22102, 21129, 23107, 24071, 11055}, {22081, 21098, 23089, 24082, 12044},
      {22088, 21112, 23085, 24076, 14052}, {22202, 21194, 23148, 24156, 14062}, {22203, 21195, 23149, 24157, 14105},
  };
  // The kind for each column of kItems, so the order of items within a row matters: the fifth item
  // of a career gets kind 6, not 5.
  static constexpr uint8_t kParts[5] = {1, 2, 3, 4, 6};
  std::vector<testkit::TableRow> rows;
  std::set<uint16_t> made;
  for (int32_t career = 0; career < 6; ++career) {
    for (int32_t k = 0; k < 5; ++k) {
      const uint16_t id = kItems[career][k];
      // An item may serve several careers but gets a single row. 24076 stands in the first and the
      // fourth line, so the 30 entries yield 29 rows.
      if (!made.insert(id).second) continue;
      if (k == 0) {
        // The first three careers get coat 1, with the words 4201 and 5201, the other three coat
        // 2, with 4202 and 5202. The garments are built field by field to carry these two words;
        // the other items go through ItemRow.
        const uint16_t coat = career < 3 ? 1 : 2;
        testkit::TableRow row(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, id},
                                                    {gamedb::ItemOffset::Kind, kParts[k]},
                                                    {gamedb::ItemOffset::Word26, uint16_t(4200 + coat)},
                                                    {gamedb::ItemOffset::Word28, uint16_t(5200 + coat)}});
        row.Text(gamedb::ItemOffset::Name, base::Big5Text("職業外衣"));
        rows.push_back(std::move(row));
        continue;
      }
      rows.push_back(testkit::ItemRow({.Id = id, .NameUtf8 = "職業裝備", .Kind = kParts[k]}));
    }
  }
  return rows;
}

}  // namespace mkdata
