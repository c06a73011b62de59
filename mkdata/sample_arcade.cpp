/*
 * Draws the arcade machines' pictures in code, makes their short sounds, and builds the table rows
 * for their prizes and dolls. Small drawing helpers return canvases whose animation frames or
 * button looks are stacked vertically. WriteArcadePictures collects the skin bitmaps in one list
 * and saves that list into two skin folders, then writes loose pictures, one archive of
 * backgrounds and the tones. The item rows and the icon files share one number range, so the item
 * table, the first icon number and the icon count have to change together. Neither row function
 * needs the pictures to be written first.
 */
#include "sample_arcade.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/item_rows.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {
namespace {

// White and dark are the two ends that most shades here are mixed towards, so changing either one
// shifts plates, bevels, buttons and item icons together.
constexpr Rgb kSampleArcadeWhite{255, 255, 255}, kInk{50, 30, 20}, kSampleArcadeDark{24, 20, 30}, kGold{240, 200, 70};
constexpr Rgb kSampleArcadeRed{200, 50, 50}, kSampleArcadeBlue{50, 90, 180}, kGreen{60, 150, 70}, kPurple{130, 70, 170};
constexpr Rgb kMetal{170, 176, 190}, kMetalDark{90, 96, 110}, kGlass{170, 210, 235}, kWood{150, 100, 50};

// ---- the items of the prize tables

struct ArcadeItem {
  uint16_t Id;
  // UTF-8 text, handed on as NameUtf8 when the rows are built.
  const char* Name;
  uint8_t Icon;   // 0..11
  uint8_t Level;  // the gems add twice this to equipment
  // The gem entries leave this out and so carry an empty string, never a null pointer.
  const char* Description = "";
};

// Number of the first icon, used both as a bitmap's file name and as an item's Picture value. Icon
// 11 becomes 5812 in both places.
constexpr uint16_t kFirstIcon = 5801;
// Also the length of the colour table in ItemIcon. An item whose Icon reached this count would
// name picture 5813, which WriteArcadePictures does not write.
constexpr int32_t kIcons = 12;

// The table is built on the first call and lives until the program ends, so the returned reference
// and the name pointers stay valid for callers. Several items share a look on purpose of the small
// icon range: 34007, 34115 and 62000 all use icon 0.
const std::vector<ArcadeItem>& Items() {
  static const std::vector<ArcadeItem> items = {
      {34007, "遊樂代幣", 0, 0, "遊樂場的代幣"},
      {34008, "歡樂代幣", 1, 0, "歡樂場的代幣"},
      {30063, "安慰糖果", 2, 0, "甜甜的糖果"},
      {32095, "拼圖紀念章", 3, 0, "拼拼樂的紀念章"},
      {34107, "幸運草", 4, 0, "四片葉子的幸運草"},
      {34108, "小星星", 5, 0, "會發光的小星星"},
      {34109, "彩色氣球", 6, 0, "飄在空中的氣球"},
      {34110, "木頭玩偶", 7, 0, "木頭做的玩偶"},
      {34111, "音樂盒", 8, 0, "會唱歌的盒子"},
      {34112, "萬花筒", 9, 0, "轉一轉就變花樣"},
      {34113, "紙風車", 10, 0, "迎風轉動的風車"},
      {34114, "小陀螺", 11, 0, "轉個不停的陀螺"},
      {34115, "玻璃彈珠", 0, 0, "透明的彈珠"},
      {34116, "水晶球", 1, 0, "看得見未來的水晶球"},
      {61026, "紅寶石", 2, 1},
      {61028, "藍寶石", 3, 2},
      {61030, "綠寶石", 4, 3},
      {61031, "黃寶石", 5, 4},
      {61032, "紫水晶", 6, 5},
      {61033, "白珍珠", 7, 6},
      {61035, "黑珍珠", 8, 7},
      {61037, "琥珀", 9, 8},
      {61039, "翡翠", 10, 9},
      {61044, "鑽石", 11, 10},
      {62000, "爆擊石甲", 0, 1, "鑲在武器上提高爆擊"},
      {62001, "爆擊石乙", 1, 2, "鑲在武器上提高爆擊"},
      {62002, "爆擊石丙", 2, 3, "鑲在武器上提高爆擊"},
      {62003, "爆擊石丁", 3, 4, "鑲在武器上提高爆擊"},
      {62004, "爆擊石戊", 4, 5, "鑲在武器上提高爆擊"},
      {62005, "爆擊石己", 5, 6, "鑲在武器上提高爆擊"},
      {62006, "爆擊石庚", 6, 7, "鑲在武器上提高爆擊"},
      {62007, "爆擊石辛", 7, 8, "鑲在武器上提高爆擊"},
      {62009, "爆擊石壬", 8, 9, "鑲在武器上提高爆擊"},
      {62010, "爆擊石癸", 9, 10, "鑲在武器上提高爆擊"},
      {62011, "爆擊石王", 10, 11, "最強的爆擊石"},
      {21159, "皮帽", 0, 0, "保暖的皮帽"},
      {24125, "布鞋", 1, 0, "輕便的布鞋"},
      {23132, "手套", 2, 0, "厚厚的手套"},
      {34020, "營火", 3, 0, "溫暖的營火"},
      {34015, "火把", 4, 0, "照亮黑夜的火把"},
      {34016, "提燈", 5, 0, "可以提著走的燈"},
      {32162, "金幣袋", 6, 0, "裝滿金幣的袋子"},
      {33019, "小旗子", 7, 0, "加油用的小旗子"},
      {46004, "扭蛋公仔", 8, 0, "扭蛋裡的公仔"},
      {33044, "貝殼", 9, 0, "海邊撿來的貝殼"},
      {34122, "風箏", 10, 0, "飛得高高的風箏"},
      {25211, "項鍊", 11, 0, "閃亮的項鍊"},
      {22156, "披風", 0, 0, "隨風飄揚的披風"},
      {30065, "糖葫蘆", 1, 0, "酸酸甜甜的糖葫蘆"},
      {30066, "棉花糖", 2, 0, "軟綿綿的棉花糖"},
      {33028, "竹蜻蜓", 3, 0, "會飛的竹蜻蜓"},
      {22166, "斗篷", 4, 0, "擋風的斗篷"},
  };
  return items;
}

// A gem, a coin or a toy: one of twelve looks by colour and shape.
Canvas ItemIcon(int32_t n) {
  static constexpr std::array<Rgb, kIcons> colours = {Rgb{220, 60, 60},  Rgb{60, 120, 220},  Rgb{60, 180, 90},
                                                      Rgb{230, 200, 60}, Rgb{170, 80, 200},  Rgb{240, 150, 60},
                                                      Rgb{80, 200, 200}, Rgb{200, 120, 160}, Rgb{150, 150, 160},
                                                      Rgb{120, 80, 40},  Rgb{240, 240, 250}, Rgb{40, 60, 120}};
  // The remainder lets callers pass numbers past the table: 12 gives look 0 again and 15 gives
  // look 3. n must not be negative, because a negative remainder cast to size_t would index far
  // outside the array.
  const Rgb c = colours[static_cast<size_t>(n % kIcons)];
  Canvas icon(32, 32);
  // Shape follows n % 3 while colour follows n % 12. As 12 is a multiple of 3, numbers twelve
  // apart match in both; 4, for example, is a diamond in the fifth colour.
  if (n % 3 == 0) {
    icon.Disc(16, 16, 13, Mix(c, kSampleArcadeDark, 1, 3));
    icon.Disc(16, 16, 11, c);
  } else if (n % 3 == 1) {
    // Two triangles meeting at y 16 form the diamond, the lower one shaded darker.
    icon.Triangle(4, 3, 24, 13, Arrow::Up, c);
    icon.Triangle(4, 16, 24, 13, Arrow::Down, Mix(c, kSampleArcadeDark, 1, 3));
  } else {
    icon.Fill(5, 5, 22, 22, Mix(c, kSampleArcadeDark, 1, 3));
    icon.Fill(7, 7, 18, 18, c);
  }
  // The highlight goes on last, since any of the three shapes would paint over it.
  icon.Disc(12, 11, 3, Mix(c, kSampleArcadeWhite, 2, 3));
  return icon;
}

// ---- shared looks

Canvas SampleArcadePlate(int32_t w, int32_t h, Rgb face, const char* caption, int32_t size) {
  // Draws a bevelled plate with an optional caption. The caption's top is (h - size) / 2, so a 24
  // pixel caption on a 50 pixel plate starts at y 13. An empty caption skips the text, but a null
  // one must not be passed because its first character is read.
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(face, kSampleArcadeWhite, 1, 3), face);
  c.Bevel(0, 0, w, h, Mix(face, kSampleArcadeWhite, 1, 2), Mix(face, kSampleArcadeDark, 1, 2));
  if (*caption) c.TextCentred(0, (h - size) / 2, w, caption, size, kSampleArcadeWhite, true);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas Buttons(int32_t w, int32_t h, Rgb face, const char* caption) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    // Row 0 keeps the face colour, row 1 is mixed with white for hover and row 2 with dark for
    // pressed.
    const Rgb f = row == 1 ? Mix(face, kSampleArcadeWhite, 1, 4) : row == 2 ? Mix(face, kSampleArcadeDark, 1, 3) : face;
    // Caption size depends on the height of one look, not of the whole strip: a 49 pixel button
    // gets 16 pixel text, one below 40 gets 12.
    c.Paste(SampleArcadePlate(w, h, f, caption, h >= 40 ? 16 : 12), 0, row * h);
  }
  return c;
}

// A start window: the machine's name over its rules, on a coloured card.
Canvas Rules(int32_t w, int32_t h, Rgb colour, const char* title, const std::vector<const char*>& lines) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, Mix(colour, kSampleArcadeDark, 1, 3));
  c.Bevel(0, 0, w, h, Mix(colour, kSampleArcadeWhite, 1, 2), kSampleArcadeDark);
  // The pale panel runs from y 48 to h - 62, leaving room above for the title and a band below it.
  // On the 512 high card it ends at y 450.
  c.Gradient(14, 48, w - 28, h - 110, {250, 244, 226}, {230, 214, 180});
  c.TextCentred(0, 14, w, title, 24, kGold, true);
  // Lines are not wrapped or clipped to the panel here, so callers break the text themselves.
  // Three lines land at y 64, 90 and 116.
  int32_t y = 64;
  for (const char* line : lines) {
    c.Text(30, y, line, 16, kInk);
    y += 26;
  }
  return c;
}

// A tiled background: a gradient with a frame of lights.
Canvas Backdrop(int32_t w, int32_t h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  // Lights sit 40 pixels apart starting at 10, so a 640 wide backdrop gets 16 along the top and 16
  // along the bottom.
  for (int32_t x = 10; x < w; x += 40) {
    c.Disc(x, 8, 4, kGold);
    c.Disc(x, h - 9, 4, kGold);
  }
  return c;
}

// Frames stacked: a symbol per frame, its number beside it.
Canvas Symbols(int32_t w, int32_t h, int32_t frames, int32_t shapes) {
  Canvas c(w, h * frames);
  for (int32_t f = 0; f < frames; ++f) {
    c.Fill(0, h * f, w, h, {250, 248, 240});
    c.Outline(0, h * f, w, h, kMetalDark);
    // With 16 frames and 8 shapes, frame 8 repeats the icon of frame 0; the number drawn below is
    // what tells the two apart.
    const Canvas icon = ItemIcon(f % shapes);
    // The step depends on the strip width. A 127 wide frame gets one icon at x 15, and a 420 wide
    // one gets two, at x 162 and 292, since the next would start at 422.
    for (int32_t x = (w - 32 * 3) / 2; x + 32 <= w; x += w > 200 ? 130 : 200) c.Paste(icon, x, h * f + (h - 32) / 2);
    c.Text(4, h * f + 4, std::to_string(f), 12, kInk);
  }
  return c;
}

// ---- the capsule and slot machines

Canvas CapsuleHandle() {
  // Eight frames of 125 by 125, stacked. The bar is drawn after the knob's discs and the dark hub
  // after the bar, so the hub covers the pivot end.
  Canvas c(125, 125 * 8);
  for (int32_t f = 0; f < 8; ++f) {
    const int32_t y = 125 * f;
    c.Disc(62, y + 62, 50, kMetalDark);
    c.Disc(62, y + 62, 44, kMetal);
    // The bar turns an eighth a frame.
    static constexpr int32_t dx[] = {0, 28, 40, 28, 0, -28, -40, -28}, dy[] = {-40, -28, 0, 28, 40, 28, 0, -28};
    // The bar is a row of 21 overlapping discs from the centre to the frame's end point. The ends
    // lie about 40 pixels out, 28 being roughly 40 divided by the square root of 2, and go
    // clockwise from straight up.
    for (int32_t k = 0; k <= 20; ++k) c.Disc(62 + dx[f] * k / 20, y + 62 + dy[f] * k / 20, 6, kSampleArcadeRed);
    c.Disc(62, y + 62, 10, kSampleArcadeDark);
  }
  return c;
}

// Stacks 14 frames of 116 pixels: frames 0 to 6 stay closed, and from frame 7 the halves part by a
// growing offset, 5 at frame 7 and 35 at frame 13. The upper half moves by the full offset and the
// lower by half of it. The gold prize shows from frame 10 and is drawn last so that it lies over
// both halves.
Canvas Capsule() {
  Canvas c(193, 116 * 14);
  for (int32_t f = 0; f < 14; ++f) {
    const int32_t y = 116 * f, open = f < 7 ? 0 : (f - 6) * 5;
    c.Disc(96, y + 70 + open / 2, 34, kSampleArcadeBlue);
    c.Disc(96, y + 46 - open, 34, kSampleArcadeRed);
    if (f >= 10) c.Disc(96, y + 58, 12, kGold);
  }
  return c;
}

// A wooden frame 5 pixels wide round a 34 pixel field, which leaves one pixel on each side of a 32
// pixel item icon.
Canvas PrizeBoard() {
  Canvas c(44, 44);
  c.Fill(0, 0, 44, 44, kWood);
  c.Bevel(0, 0, 44, 44, Mix(kWood, kSampleArcadeWhite, 1, 2), Mix(kWood, kSampleArcadeDark, 1, 2));
  c.Fill(5, 5, 34, 34, {250, 240, 210});
  return c;
}

// Three looks of 110 pixels: normal, a lighter knob, and pulled down. The stick's height is 100 -
// knob, so it ends at the same y in all three and stays joined to the base, whether the knob sits
// at 18 or 70.
Canvas Lever() {
  Canvas c(70, 110 * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t y = 110 * row, knob = row == 2 ? 70 : 18;
    c.Fill(30, y + knob, 10, 100 - knob, kMetalDark);
    c.Disc(35, y + knob, 14, row == 1 ? Mix(kSampleArcadeRed, kSampleArcadeWhite, 1, 3) : kSampleArcadeRed);
    c.Fill(10, y + 96, 50, 12, kMetal);
  }
  return c;
}

// Two 40 pixel frames with the gold and red outlines swapped, so showing them in turn makes the
// border blink.
Canvas Highlight() {
  Canvas c(202, 80);
  for (int32_t f = 0; f < 2; ++f) {
    c.Outline(0, 40 * f, 202, 40, f == 0 ? kGold : kSampleArcadeRed);
    c.Outline(2, 40 * f + 2, 198, 36, f == 0 ? kSampleArcadeRed : kGold);
  }
  return c;
}

// ---- the reel machine

Canvas BingoFrames() {
  // Two frames of 210 by 210, each divided into three 70 pixel bands like the reel strips' frame
  // height. The word starts at 93, which is 70 + (70 - 24) / 2, the middle of the second band.
  Canvas c(210, 420);
  for (int32_t f = 0; f < 2; ++f) {
    const Rgb colour = f == 0 ? kGold : Mix(kGold, kSampleArcadeRed, 1, 2);
    for (int32_t band = 0; band < 3; ++band) {
      c.Outline(0, 210 * f + 70 * band, 210, 70, colour);
      c.Outline(3, 210 * f + 70 * band + 3, 204, 64, colour);
    }
    c.TextCentred(0, 210 * f + 93, 210, "BINGO", 24, colour, true);
  }
  return c;
}

// ---- the boxing machine

Canvas Boxer(bool punching) {
  // One 339 by 201 pose of a boxer who strikes to the left. Both poses keep the body and the rear
  // glove in the same place, so switching between them moves just the front arm.
  Canvas c(339, 201);
  const Rgb skin{240, 200, 160}, glove{210, 40, 40}, shorts{40, 70, 170};
  c.Disc(230, 50, 26, skin);
  c.Fill(200, 76, 60, 70, skin);
  c.Fill(200, 146, 60, 40, shorts);
  if (punching) {
    c.Fill(70, 100, 140, 22, skin);
    c.Disc(50, 110, 28, glove);
  } else {
    c.Fill(170, 100, 40, 20, skin);
    c.Disc(160, 104, 26, glove);
  }
  c.Disc(268, 120, 24, glove);
  return c;
}

// Four frames of 305 pixels in which the figure shifts left by 0, 4, 8 and then 14, a larger last
// step for the hit. The red share passed to Mix rises with the frame, from 0 to 3 of 5.
Canvas Opponent() {
  Canvas c(417, 305 * 4);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t y = 305 * f, lean = f == 3 ? 14 : f * 4;
    const Rgb body = Mix({120, 160, 90}, kSampleArcadeRed, f, 5);
    c.Disc(200 - lean, y + 90, 60, body);
    c.Fill(140 - lean, y + 140, 120, 150, body);
    c.Disc(180 - lean, y + 80, 8, kSampleArcadeDark);
    c.Disc(222 - lean, y + 80, 8, kSampleArcadeDark);
    if (f == 3) c.TextCentred(0, y + 10, 417, "POW!", 24, kGold, true);
  }
  return c;
}

// Twelve cells of 21 by 31 whose order is the lookup: cells 0 to 9 hold their own digit, cell 10
// the minus sign and cell 11 the point.
Canvas Digits21() {
  Canvas c(21, 31 * 12);
  for (int32_t d = 0; d < 12; ++d) {
    c.Fill(0, 31 * d, 21, 31, kSampleArcadeDark);
    const char* text = d < 10 ? nullptr : d == 10 ? "-" : ".";
    const std::string digit = text ? text : std::string(1, char('0' + d));
    c.TextCentred(0, 31 * d + 7, 21, digit, 16, kGold);
  }
  return c;
}

// ---- the claw machine

Canvas Claw(int32_t h, int32_t frames, bool closing, bool opening) {
  Canvas c(154, h * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t y = h * f;
    // A closing claw hangs at a fixed depth. Otherwise the rope grows with the frame: at h 235 and
    // 5 frames, frame 0 computes -13 and the last 175. The minimum of 10 applied below keeps a
    // short piece of rope visible.
    const int32_t rope = closing ? h - 70 : h * (f + 1) / frames - 60;
    c.Fill(74, y, 6, rope > 10 ? rope : 10, kMetalDark);
    const int32_t top = y + (rope > 10 ? rope : 10);
    c.Fill(52, top, 50, 18, kMetal);
    // Half the gap between the fingers. Closing runs from 30 down to 0 over six frames, opening
    // from 6 up to 30 over five, and otherwise it stays at 30. More than six closing frames would
    // make it negative and cross the fingers; closing wins if both flags are set.
    const int32_t spread = closing ? 30 - 6 * f : opening ? 6 + 6 * f : 30;
    // The fingers mirror each other about x 77, the middle of the 154 pixel strip. They end 58
    // pixels below the rope, so the 175 pixel rope puts them at 233 of 235.
    c.Fill(77 - spread - 6, top + 18, 6, 40, kMetalDark);
    c.Fill(77 + spread, top + 18, 6, 40, kMetalDark);
  }
  return c;
}

Canvas ChuteMask() {
  Canvas c(256, 256);
  c.Gradient(0, 0, 256, 256, Mix(kGlass, kSampleArcadeBlue, 1, 3), kSampleArcadeBlue);
  c.Outline(0, 0, 256, 256, kMetal);
  c.TextCentred(0, 90, 256, "出口", 24, kSampleArcadeWhite, true);
  return c;
}

// The glass is filled before its outline and both go over the gradient, so this order matters. The
// window spans x 220 to 570 and leaves the left part of the case plain.
Canvas ClawCase() {
  Canvas c(576, 576);
  c.Gradient(0, 0, 576, 576, {250, 200, 220}, {220, 120, 160});
  c.Fill(220, 90, 350, 330, Mix(kGlass, kSampleArcadeWhite, 1, 3));
  c.Outline(220, 90, 350, 330, kMetal);
  c.Fill(60, 60, 500, 14, kMetalDark);
  c.TextCentred(0, 16, 576, "夾娃娃機", 24, kSampleArcadeWhite, true);
  return c;
}

// ---- the dig and card-flip machines

Canvas DigBoard() {
  // Seven columns by six rows of 76 pixel plots at a pitch of 83, which leaves 7 pixel gaps. The
  // last plot starts at 588, 444 and ends at 664, 520, inside the board.
  Canvas c(768, 640);
  c.Gradient(0, 0, 768, 640, {130, 90, 50}, {90, 60, 30});
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t col = 0; col < 7; ++col) {
      const int32_t x = 90 + 83 * col, y = 29 + 83 * r;
      c.Fill(x, y, 76, 76, {110, 170, 70});
      c.Bevel(x, y, 76, 76, {150, 210, 100}, {60, 110, 40});
    }
  return c;
}

// Has the 76 by 76 size of a DigBoard plot so that it covers one exactly; resize the two together.
Canvas OpenHole() {
  Canvas c(76, 76);
  c.Fill(0, 0, 76, 76, {100, 70, 40});
  c.Disc(38, 40, 28, {40, 26, 16});
  return c;
}

// Two 84 pixel frames. When pressed, the fingertip drops by 14 and its height shrinks by 14, so
// its lower end stays at 50 and remains joined to the hand, which starts at 46.
Canvas Finger() {
  Canvas c(64, 168);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t y = 84 * f, press = f * 14;
    c.Fill(20, y + 4 + press, 14, 46 - press, {250, 210, 180});
    c.Fill(14, y + 46, 36, 34, {250, 210, 180});
    c.Outline(14, y + 46, 36, 34, kInk);
  }
  return c;
}

// 160 by 230, which is 15 pixels larger each way than the card faces.
Canvas CardBack() {
  Canvas c(160, 230);
  c.Fill(0, 0, 160, 230, kSampleArcadeBlue);
  c.Bevel(0, 0, 160, 230, Mix(kSampleArcadeBlue, kSampleArcadeWhite, 1, 2), kSampleArcadeDark);
  for (int32_t y = 20; y < 220; y += 24)
    for (int32_t x = 20; x < 150; x += 24) c.Disc(x, y, 6, Mix(kSampleArcadeBlue, kSampleArcadeWhite, 1, 3));
  return c;
}

// Card numbers run from 1 to 15 but there are twelve icons, so cards 13 to 15 show the icons of 1
// to 3. The printed number keeps such cards distinct.
Canvas CardFace(int32_t face) {
  Canvas c(145, 215);
  c.Fill(0, 0, 145, 215, {252, 250, 244});
  c.Outline(0, 0, 145, 215, kInk);
  c.Paste(ItemIcon(face), 56, 90);
  c.Text(8, 8, std::to_string(face), 24, kSampleArcadeRed);
  return c;
}

// The lighter inner disc goes over the coloured one and leaves a ring 8 pixels wide. The word is
// centred vertically for 24 pixel text: (100 - 24) / 2 is 38.
Canvas Mark(const char* word, Rgb colour) {
  Canvas c(184, 100);
  c.Disc(92, 50, 46, colour);
  c.Disc(92, 50, 38, Mix(colour, kSampleArcadeWhite, 1, 2));
  c.TextCentred(0, 38, 184, word, 24, kSampleArcadeWhite, true);
  return c;
}

constexpr uint32_t kRate = 22050;

// Makes a mono 16 bit tone as a complete wave file in memory. The frame count is rounded down, so
// 150 ms gives 3307 frames, and the 32 bit product would wrap for lengths above 194783 ms.
std::vector<uint8_t> Beep(double hertz, uint32_t ms) {
  const uint32_t frames = kRate * ms / 1000;
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(testkit::ToneSamples(frames, 1, kRate, hertz, 5000)));
}

}  // namespace

int WriteArcadePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // Names carry no folder or extension, as those are added on saving. The canvas is taken by value
  // and moved into the list, so passing a temporary avoids a copy.
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  // The start windows.
  add("TrunEgg_Exp_Form", Rules(388, 512, kSampleArcadeRed, "扭蛋機",
                                {"拉一下把手，就會掉出扭蛋，", "打開扭蛋看看得到什麼！", "每次需要點數。"}));
  add("Doll_Exp_Form", Rules(409, 525, {220, 110, 160}, "夾娃娃機",
                             {"按住左右鍵移動夾子，", "按「抓」放下夾子。", "夾到娃娃就可以兌換獎品！"}));
  add("Slotmach_Exp_Form", Rules(409, 525, kPurple, "拉霸機", {"拉下拉桿，三個轉輪會轉動，", "停下的圖案決定獎品。"}));
  add("Boxing_Exp_Form",
      Rules(409, 525, kSampleArcadeRed, "拳擊機", {"看準力量條，點拳擊手出拳，", "三拳加起來打滿就贏了！"}));
  add("Mario_Exp_Form", Rules(409, 525, kGreen, "拼拼樂", {"按開始鈕，三排圖案會轉動，", "停下時拼出獎品！"}));
  add("MiniGame_Poke_Form", Rules(409, 525, kSampleArcadeBlue, "翻翻樂", {"每次翻兩張牌，", "兩張相同就中獎！"}));
  add("MiniGame_DigHole_Form", Rules(409, 525, kWood, "翻翻樂", {"選一個洞挖下去，", "看看地下藏著什麼！"}));
  // The capsule machine.
  add("TrunEggItemDB", PrizeBoard());
  add("TrunEggButton", CapsuleHandle());
  add("TrunEggA", Capsule());
  // The slot machines: 16 symbols of 127 x 122, the two highlight frames.
  add("SlotmachBtnBG", Lever());
  add("SlotmachRing", Symbols(127, 122, 16, 8));
  add("SlotmachItemT", Highlight());
  // From here to the boxing signs, plates are single looks, unlike the stacked strips.
  add("SlotmachText", SampleArcadePlate(330, 50, kPurple, "幸運拉霸", 24));
  // The reel machine: three strips of 16 frames of 420 x 70.
  for (const char* reel : {"Mario_Up", "Mario_Mid", "Mario_Buttom"}) add(reel, Symbols(420, 70, 16, 8));
  add("Mario_Bingo", BingoFrames());
  // The boxing machine.
  add("StrengthBarFrame", SampleArcadePlate(575, 65, kMetalDark, "", 16));
  add("BoxingBar", SampleArcadePlate(284, 19, kSampleArcadeRed, "", 12));
  add("BoxingGameMonst", Opponent());
  // The resting pose fills the upper 201 pixels and the punch the lower 201, which makes a strip
  // of two frames.
  Canvas boxer(339, 402);
  boxer.Paste(Boxer(false), 0, 0);
  boxer.Paste(Boxer(true), 0, 201);
  add("BoxingGameBoxer", boxer);
  add("BoxerLose", SampleArcadePlate(237, 85, kMetalDark, "LOSE", 24));
  add("BoxerKo", SampleArcadePlate(157, 108, kSampleArcadeRed, "K.O.", 24));
  add("BoxingNumber", Digits21());
  add("left", SampleArcadePlate(88, 30, kSampleArcadeBlue, "剩餘", 16));
  add("1st", SampleArcadePlate(73, 31, kGreen, "第一拳", 16));
  add("2nd", SampleArcadePlate(73, 31, kGreen, "第二拳", 16));
  add("3rd", SampleArcadePlate(73, 31, kGreen, "第三拳", 16));
  // The claw machine: its button and its four claw strips, 154 wide.
  add("CatchButton", Buttons(56, 44, {220, 110, 160}, ""));
  add("CatcherBasic", Claw(126, 1, false, false));
  add("CatcherMoving", Claw(235, 5, false, false));
  add("Catching", Claw(242, 6, true, false));
  add("CatcherDroping", Claw(128, 5, false, true));
  // The dig machine.
  add("DigHole_Hole", OpenHole());
  add("DigHole_Finger", Finger());
  // The card-flip machine.
  add("PokeCardBack", CardBack());
  for (int32_t f = 1; f <= 15; ++f) add("PokeCard_" + std::to_string(f), CardFace(f));
  add("Icon_Currect_1", Mark("中", kGreen));
  add("Icon_Miss_1", Mark("沒中", kSampleArcadeRed));
  // Saves the item icons as 5801 to 5812, the numbers that ArcadeItemRows puts in Picture.
  for (int32_t n = 0; n < kIcons; ++n) add(std::to_string(kFirstIcon + n), ItemIcon(n));
  int written = 0;
  // Both skins receive identical pictures, so each entry of the list counts twice in the total.
  for (const char* skin : {"default", "white"})
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  // The pictures of the "pic\" folder.
  for (const auto& [name, canvas] :
       {std::pair{"Mario_Start", Buttons(84, 84, kSampleArcadeRed, "開始")},
        std::pair{"Poke_Text_Tc", SampleArcadePlate(360, 60, kSampleArcadeBlue, "按一下開始翻牌", 24)},
        std::pair{"Poke_Exit_Btn", Buttons(93, 49, kSampleArcadeRed, "離開")}}) {
    // The name is a plain char pointer here, so it has to become a std::string before the
    // extension can be appended.
    SaveFile(dataDir / "pic" / (std::string(name) + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
    ++written;
  }
  // The tiled backgrounds.
  std::vector<testkit::ArchiveMember> grids;
  // Encodes at once and collects the member in memory. Every grid call has to come before the
  // archive is saved, or its picture would be left out.
  const auto grid = [&grids](const char* name, const Canvas& c) {
    grids.emplace_back(std::string(name) + ".jpg", testkit::WriteJpeg(c.Jpeg()));
  };
  // The capsule machine and the second slot machine read their backdrops
  // from the "pic\" folder; the other slot machines read theirs from the
  // archive.
  const Canvas slotBackdrop = Backdrop(704, 576, {90, 50, 130}, {40, 20, 70});
  for (const auto& [name, canvas] : {std::pair{"TrunEggBG", Backdrop(1024, 768, {250, 230, 200}, {230, 150, 120})},
                                     std::pair{"SlotmachBG", slotBackdrop}}) {
    SaveFile(dataDir / "pic" / (std::string(name) + ".jpg"), testkit::WriteJpeg(canvas.Jpeg()));
    ++written;
  }
  // Uses the same canvas as the loose SlotmachBG.jpg, so both places show one backdrop.
  grid("SlotmachBG", slotBackdrop);
  grid("MarioGround", Backdrop(640, 576, {120, 190, 110}, {60, 120, 60}));
  grid("BoxingBackground", Backdrop(576, 576, {80, 80, 110}, {30, 30, 50}));
  grid("CD_BackGround", ClawCase());
  grid("BackGroundMask", ChuteMask());
  grid("DigHole", DigBoard());
  grid("PokeGameBG", Backdrop(832, 640, {40, 110, 70}, {20, 70, 40}));
  SaveFile(dataDir / "pic" / "jpeg_b01.Jmg", testkit::WritePictureArchive(grids));
  // The machines' sounds.
  const std::filesystem::path sound = dataDir / "sound";
  for (const auto& [name, hertz] :
       {std::pair{"wav9911.wav", 880.0}, std::pair{"9911.wav", 880.0}, std::pair{"9912.wav", 660.0},
        std::pair{"wav9913.wav", 520.0}, std::pair{"wav9914.wav", 440.0}, std::pair{"wav9915.wav", 600.0},
        std::pair{"wav9916.wav", 720.0}, std::pair{"SEB0024.wav", 200.0}, std::pair{"SEB0026.wav", 160.0},
        std::pair{"Wav1609.wav", 300.0}}) {
    // The frequency is the one difference between the tones; wav9911.wav and 9911.wav share 880
    // and so sound alike.
    SaveFile(sound / name, Beep(hertz, 150));
    ++written;
  }
  // The added one is the picture archive, whose save does not raise the counter.
  return written + 1;
}

// Keeps the order of the item table. The cast on Picture is needed because the sum is an int,
// which may not be narrowed to uint16_t inside braces.
std::vector<testkit::TableRow> ArcadeItemRows() {
  std::vector<testkit::TableRow> rows;
  for (const ArcadeItem& item : Items())
    rows.push_back(testkit::ItemRow({.Id = item.Id,
                                     .NameUtf8 = item.Name,
                                     .Picture = static_cast<uint16_t>(kFirstIcon + item.Icon),
                                     .Level = item.Level,
                                     .DescriptionUtf8 = item.Description}));
  return rows;
}

std::vector<testkit::TableRow> ArcadeNpcRows() {
  // The dolls stand in the person figure.
  constexpr uint16_t kPerson = 1002;
  // Pairs of NPC id and UTF-8 name; the rows differ in these two values alone.
  const std::pair<uint16_t, const char*> dolls[] = {{17162, "小熊娃娃"}, {11006, "小兔娃娃"}, {11000, "小狗娃娃"},
                                                    {11003, "小貓娃娃"}, {17042, "小豬娃娃"}, {17046, "小羊娃娃"},
                                                    {17165, "小鹿娃娃"}};
  std::vector<testkit::TableRow> rows;
  for (const auto& [id, name] : dolls) {
    testkit::TableRow row(
        gamedb::kNpcFormat,
        {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Kind, 1}, {gamedb::NpcOffset::Figure, kPerson}});
    // The table stores names in Big5, so the UTF-8 literal is converted before it goes into the
    // name field.
    row.Text(gamedb::NpcOffset::Name, base::Big5Text(name));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace mkdata
