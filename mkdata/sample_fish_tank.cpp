/*
 * Draws the aquarium's windows, buttons, fish strips, food and bubbles as canvases, saves them as
 * bitmaps under the data directory, and builds the tank's furniture row. The drawing helpers
 * return their canvas by value and share only the colour constants. WriteFishTankPictures gathers
 * most pictures in a list by name, then writes each one to both skin folders; the bubble is saved
 * apart, once.
 */
#include "sample_fish_tank.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/furniture_rows.h"

namespace mkdata {
namespace {

const Rgb kSampleFishTankGlass{150, 200, 220}, kDeep{20, 60, 120}, kShallow{70, 140, 200}, kSand{200, 180, 120};
const Rgb kSampleFishTankFrame{60, 70, 80}, kSampleFishTankWhite{250, 250, 250}, kSampleFishTankInk{24, 20, 16},
    kSampleFishTankGold{250, 220, 120};

// The aquarium: water over the fish's 550 x 310 with sand below, a strip
// for the buttons and the counts along the bottom.
Canvas FishBowl() {
  Canvas c(kFishBowlW, kFishBowlH);
  c.Fill(0, 0, kFishBowlW, kFishBowlH, kSampleFishTankFrame);
  c.Bevel(0, 0, kFishBowlW, kFishBowlH, Mix(kSampleFishTankFrame, kSampleFishTankWhite, 1, 2),
          Mix(kSampleFishTankFrame, kSampleFishTankInk, 1, 2));
  c.Gradient(6, 6, kFishBowlW - 12, 300, kShallow, kDeep);
  // Painted over the bottom 30 rows of the water, so it has to come after the gradient.
  c.Fill(6, 276, kFishBowlW - 12, 30, kSand);
  // Six stalks, at x = 40, 130 and so on to 490; each ends at 236 + 40 = 276, where the sand
  // begins.
  for (int32_t x = 40; x < kFishBowlW - 20; x += 90) c.Fill(x, 236, 6, 40, {60, 150, 80});
  // The strip ends at 312 + 52 = 364, which leaves 6 rows of frame below it in the 370 high
  // window.
  c.Fill(6, 312, kFishBowlW - 12, 52, Mix(kSampleFishTankFrame, kSampleFishTankInk, 1, 3));
  c.Text(20, 330, "魚缸", 16, kSampleFishTankGold, true);
  return c;
}

// Four frames across (the tail up, level, down, level), the first row facing
// left, the second right.
Canvas FishStrip(int32_t fw, int32_t fh, Rgb body, Rgb fin) {
  Canvas c(4 * fw, 2 * fh);
  // Vertical shift of the tail in pixels. The level pose stands twice, so a repeated strip swings
  // back through the middle instead of jumping from down to up.
  static constexpr int32_t kTail[4] = {-3, 0, 3, 0};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < 4; ++f) {
      const int32_t x0 = f * fw, y0 = row * fh;
      // In a 48 x 28 frame the head's centre is at x = 16 facing left and 32 facing right, while
      // the tail starts at 36 or at 1.
      const int32_t headX = row == 0 ? x0 + fw / 3 : x0 + 2 * fw / 3;
      const int32_t tailX = row == 0 ? x0 + fw - fw / 4 : x0 + 1;
      c.Disc(headX, y0 + fh / 2, fh / 2 - 2, body);
      c.Triangle(tailX, y0 + fh / 4 + kTail[f], fw / 4 - 1, fh / 2, row == 0 ? Arrow::Left : Arrow::Right, fin);
      // The eye comes last, on top of the body, moved a quarter of the frame's height towards the
      // snout.
      c.Disc(row == 0 ? headX - fh / 4 : headX + fh / 4, y0 + fh / 2 - 2, 2, kSampleFishTankInk);
    }
  return c;
}

// Frames of w x h stacked, a little lighter each.
Canvas Stacked(int32_t w, int32_t h, Rgb colour, bool ring) {
  Canvas c(w, 4 * h);
  for (int32_t f = 0; f < 4; ++f) {
    // Frame 0 keeps the plain colour and frame 3 is 3/6, half way to white.
    const Rgb shade = Mix(colour, kSampleFishTankWhite, f, 6);
    c.Disc(w / 2, f * h + h / 2, w / 2 - 1, shade);
    // A smaller, water-tinted disc leaves a rim two pixels wide. It needs some width: at w = 6 its
    // radius would be 0.
    if (ring) c.Disc(w / 2, f * h + h / 2, w / 2 - 3, Mix(shade, kShallow, 1, 2));
  }
  return c;
}

// h is the height of one look; the picture stacks three of them (plain, lighter, darker), so 30 x
// 16 gives a 30 x 48 bitmap.
Canvas SampleFishTankButton(int32_t w, int32_t h, const char* caption, Rgb back) {
  Canvas c(w, 3 * h);
  const Rgb looks[] = {back, Mix(back, kSampleFishTankWhite, 1, 3), Mix(back, kSampleFishTankInk, 1, 3)};
  for (int32_t r = 0; r < 3; ++r) {
    c.Fill(0, r * h, w, h, looks[r]);
    c.Bevel(0, r * h, w, h, Mix(looks[r], kSampleFishTankWhite, 1, 2), Mix(looks[r], kSampleFishTankInk, 1, 2));
    c.TextCentred(0, r * h + (h - 12) / 2, w, caption, 12, kSampleFishTankWhite);
  }
  return c;
}

// The title takes 16 pixels from y = 24, so callers put their own content lower down.
Canvas SampleFishTankWindow(int32_t w, int32_t h, const char* title, Rgb face) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(face, kSampleFishTankWhite, 1, 4), face);
  c.Bevel(0, 0, w, h, Mix(face, kSampleFishTankWhite, 1, 2), Mix(face, kSampleFishTankInk, 1, 2));
  c.TextCentred(0, 24, w, title, 16, kSampleFishTankGold, true);
  return c;
}

Canvas ChoiceWindow(const char* title) {
  Canvas c = SampleFishTankWindow(243, 252, title, {50, 90, 130});
  // Centred across the window: (243 - 123) / 2 = 60 pixels on either side.
  c.Fill(60, 100, 123, 80, Mix(kDeep, kShallow, 1, 2));
  return c;
}

Canvas Explanation() {
  Canvas c = SampleFishTankWindow(349, 509, "魚缸說明", {50, 90, 130});
  const char* lines[] = {"點擊魚缸放下魚飼料", "魚會游過去吃掉", "購魚可以買新的魚", "丟棄可以把魚放走"};
  int32_t y = 80;
  for (const char* line : lines) {
    c.Text(30, y, line, 16, kSampleFishTankWhite);
    y += 30;
  }
  return c;
}

}  // namespace

testkit::TableRow SampleFishTankItemRow() {
  return testkit::FurnitureRow({.Id = kHouseFishTank, .NameUtf8 = "魚缸", .Picture = kHouseFishTankPicture});
}

// Returns the number of files saved: 16 listed pictures in two skins and the bubble, 33 in all.
int WriteFishTankPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> skins;
  // The name given here becomes the file's name, without the extension.
  const auto add = [&skins](std::string name, Canvas c) { skins.emplace_back(std::move(name), std::move(c)); };
  add("fishbow", FishBowl());
  add("Btn_AddFish", SampleFishTankButton(30, 16, "購", {60, 120, 70}));
  add("Btn_DelFish", SampleFishTankButton(30, 28, "丟", {130, 60, 50}));
  add("query", SampleFishTankButton(27, 27, "?", {90, 90, 140}));
  add("FormBuyFish", ChoiceWindow("購買魚"));
  add("FormDelFish", ChoiceWindow("丟棄魚"));
  add("Fishbowl_Explan_Form", Explanation());
  // The fixed kinds 1 and 2, then the kinds for sale, one of them small.
  static constexpr struct {
    // The size of one frame; the strip is 4 W by 2 H, so 32 x 20 becomes 128 x 40.
    int32_t W, H;
    Rgb Body, Fin;
  } kKinds[7] = {{kFishFrameW, kFishFrameH, {250, 150, 40}, {250, 90, 30}},
                 {kFishFrameW, kFishFrameH, {240, 240, 120}, {200, 180, 60}},
                 {44, 26, {240, 90, 120}, {200, 50, 90}},
                 {52, 30, {120, 220, 140}, {60, 160, 90}},
                 {32, 20, {250, 250, 250}, {180, 180, 200}},
                 {56, 32, {150, 110, 220}, {100, 70, 170}},
                 {60, 34, {230, 60, 50}, {250, 220, 120}}};
  // The bound has to follow the table's length. The names run from fish_01 to fish_07, and the
  // fixed "0" suits one-digit numbers only.
  for (int32_t k = 0; k < 7; ++k)
    add("fish_0" + std::to_string(k + 1), FishStrip(kKinds[k].W, kKinds[k].H, kKinds[k].Body, kKinds[k].Fin));
  add("FishFood", Stacked(6, 6, {150, 90, 40}, false));
  Canvas food(30, 30);
  food.Disc(15, 15, 12, {150, 90, 40});
  food.Disc(11, 11, 3, {200, 150, 90});
  add("2821", std::move(food));
  int32_t written = 0;
  for (const auto& [name, canvas] : skins) {
    // Encoded once per picture, so both skins get the same bytes.
    const std::vector<uint8_t> bmp = testkit::WriteBmp(canvas.Bmp());
    for (const char* skin : {"default", "white"}) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), bmp);
      ++written;
    }
  }
  SaveFile(dataDir / "default" / "Icon_Bubble_2.bmp",
           testkit::WriteBmp(Stacked(12, 12, kSampleFishTankGlass, true).Bmp()));
  return written + 1;
}

}  // namespace mkdata
