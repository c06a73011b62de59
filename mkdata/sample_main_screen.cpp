/*
 * Draws the pictures of the main screen and delivers them in two ways: SampleMainScreenPictures
 * returns the panel and bar pictures as archive members in memory, while WriteMainScreenPictures
 * saves the forbid mark as a file. The first gathers named canvases in a list, then encodes each
 * as BMP. Strips hold their looks, frames or digits one below the other at equal heights, so a
 * cell is found by its number times its height.
 */
#include "sample_main_screen.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

const Rgb kSampleMainScreenSteel{50, 70, 100}, kSteelDark{20, 28, 44}, kSampleMainScreenWhite{250, 250, 250},
    kSampleMainScreenInk{20, 20, 28};
const Rgb kGold{240, 200, 70};

// Looks stacked one below the other: normal, hover, pressed.
Canvas BarButton(int32_t w, int32_t h, const char* text, Rgb back) {
  Canvas c(w, 3 * h);
  const Rgb looks[] = {back, Mix(back, kSampleMainScreenWhite, 1, 3), Mix(back, kSampleMainScreenInk, 1, 3)};
  for (int32_t r = 0; r < 3; ++r) {
    // Each look is inset by one pixel, which leaves two unpainted rows between neighbours. For 42
    // x 43 the hover look fills y 44 to 84 and its text starts at 43 + 15 = 58.
    c.Fill(1, r * h + 1, w - 2, h - 2, looks[r]);
    c.Bevel(1, r * h + 1, w - 2, h - 2, Mix(looks[r], kSampleMainScreenWhite, 1, 2),
            Mix(looks[r], kSampleMainScreenInk, 1, 2));
    c.TextCentred(0, r * h + (h - 12) / 2, w, text, 12, kSampleMainScreenWhite, true);
  }
  return c;
}

// The status button's flash: four frames brightening and fading.
Canvas FlashStrip() {
  Canvas c(42, 43 * 4);
  for (int32_t f = 0; f < 4; ++f) {
    // The weight of gold runs 1, 2, 2, 1 out of 3 over the four frames.
    const Rgb glow = Mix(Rgb{90, 120, 60}, kGold, f < 2 ? f + 1 : 4 - f, 3);
    c.Fill(1, 43 * f + 1, 40, 41, glow);
    c.Bevel(1, 43 * f + 1, 40, 41, kSampleMainScreenWhite, kSampleMainScreenInk);
    c.TextCentred(0, 43 * f + 15, 42, "狀態", 12, kSampleMainScreenWhite, true);
  }
  return c;
}

Canvas Strip(int32_t w, int32_t h, Rgb back) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(back, kSampleMainScreenWhite, 1, 4), back);
  c.Bevel(0, 0, w, h, Mix(back, kSampleMainScreenWhite, 1, 2), kSteelDark);
  return c;
}

Canvas Bar(int32_t w, int32_t h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  return c;
}

Canvas Word(const char* text, int32_t w) {
  Canvas c(w, 12);
  c.Text(0, 0, text, 12, kGold, true);
  return c;
}

// The fan's layers: a quarter ring of 100 x 70, each band in its colour.
Canvas FanLayer(Rgb colour) {
  Canvas c(100, 70);
  for (int32_t y = 0; y < 70; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      // The centre (52, 70) lies one row below the canvas, so the upper part of the ring is what
      // appears, cut by the sides at x 0 and 99. Distances stay squared, from 1936 to 3600: at x
      // 52, y 10 gives 3600 and is painted, while y 27 gives 1849 and stays empty.
      const int32_t dx = x - 52, dy = y - 70;
      const int32_t d2 = dx * dx + dy * dy;
      if (d2 <= 60 * 60 && d2 >= 44 * 44) c.Put(x, y, colour);
    }
  return c;
}

Canvas Digits(int32_t cells, int32_t w, int32_t h, Rgb ink) {
  Canvas c(w, h * cells);
  // The glyph is computed from '0', so cells may not go above 10; digit 7 of the 8 x 14 set starts
  // at y 98.
  for (int32_t d = 0; d < cells; ++d) c.TextCentred(0, h * d, w, std::string(1, char('0' + d)), 12, ink, true);
  return c;
}

Canvas ForbidMark() {
  Canvas c(49, 49);
  c.Disc(24, 24, 22, {210, 40, 40});
  // Clear wipes a square out of the disc before the smaller disc goes in. The crossbar has to come
  // last, or the clears would cut its middle away.
  c.Clear(8, 8, 33, 33);
  c.Disc(24, 24, 17, {210, 40, 40});
  c.Clear(10, 10, 29, 29);
  c.Fill(7, 22, 35, 5, {210, 40, 40});
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> SampleMainScreenPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  // The status panel's words, fan layers and level digits (its frame and
  // bars are the role window's and the battle bar's).
  for (const auto& [name, text] : {std::pair{"Main_Word_Lv", "Lv"},
                                   {"Main_Word_Hp", "HP"},
                                   {"Main_Word_Sp", "SP"},
                                   {"Main_Word_Exp", "EXP"},
                                   {"Main_Word_Gold", "G"},
                                   {"Main_Word_Pow", "POW"}})
    add(name, Word(text, 30));
  // The three layers paint the same pixels and differ in colour alone, so one drawn over another
  // at the same place covers it exactly.
  add("Main_En_100", FanLayer({90, 200, 250}));
  add("Main_En_200", FanLayer({250, 200, 60}));
  add("Main_En_300", FanLayer({250, 80, 60}));
  // Drawn every (width - 1) pixels: a pixel between the shadowed glyphs.
  add("Num_White3_1", Digits(10, 8, 14, kSampleMainScreenWhite));
  // The main bar: eight 42 x 43 buttons, their backgrounds and the mastery bar.
  static constexpr const char* kMain[] = {"狀態", "特技", "隊伍", "社群", "劇本", "商城", "系統", "城市"};
  for (int32_t tag = 1; tag <= 8; ++tag)
    add("Btn_1" + std::to_string(tag), BarButton(42, 43, kMain[tag - 1], {70, 100, 150}));
  add("Btn_11_1", FlashStrip());
  // The narrow strip has room for seven buttons of 42 (294 of 307), the wide one for all eight
  // (336 of 350).
  add("Btn_BackGround_2", Strip(307, 59, kSampleMainScreenSteel));
  add("Btn_BackGround_2_c", Strip(350, 59, kSampleMainScreenSteel));
  // Within each set the empty bar and the filled one have the same size, 200 x 8 here and 243 x 8
  // below, so the fill can lie exactly over the empty one.
  add("MasteryBar_Back_s", Bar(300, 12, kSteelDark, kSampleMainScreenInk));
  add("MasteryBar_empty_s", Bar(200, 8, {40, 40, 50}, {30, 30, 40}));
  add("MasteryBar_s", Bar(200, 8, {120, 220, 120}, {40, 140, 60}));
  add("MasteryBar_Back", Bar(343, 12, kSteelDark, kSampleMainScreenInk));
  add("MasteryBar_Empty", Bar(243, 8, {40, 40, 50}, {30, 30, 40}));
  add("MasteryBar", Bar(243, 8, {120, 220, 120}, {40, 140, 60}));
  add("Btn_BringUpFur_1", BarButton(28, 28, "傢", {140, 100, 60}));
  // The function bar: eight 41 x 35 buttons and its backgrounds.
  static constexpr const char* kFunc[] = {"PK", "參戰", "觀戰", "組隊", "好友", "商業", "組織", "挖礦"};
  // These names run from Btn_1 to Btn_8 and the main bar's from Btn_11 to Btn_18. A function tag
  // of 11 would collide with the main bar's first button.
  for (int32_t tag = 1; tag <= 8; ++tag)
    add("Btn_" + std::to_string(tag), BarButton(41, 35, kFunc[tag - 1], {110, 80, 140}));
  add("Btn_BackGround_1_1", Strip(316, 38, kSampleMainScreenSteel));
  add("Btn_BackGround_1", Strip(357, 38, kSampleMainScreenSteel));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

int WriteMainScreenPictures(const std::filesystem::path& dataDir) {
  // A loose file, not an archive member; the result of 1 counts it.
  SaveFile(dataDir / "default" / "Icon_Forbid_1.bmp", testkit::WriteBmp(ForbidMark().Bmp()));
  return 1;
}

}  // namespace mkdata
