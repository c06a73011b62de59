#include "sample_action_games.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_minigame_ids.h"
#include "sample_minigames.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/sprite_writer.h"

namespace mkdata {
namespace {

constexpr Rgb kWhite{255, 255, 255}, kDark{24, 24, 30}, kRed{190, 50, 40}, kBlue{50, 90, 170};
constexpr Rgb kSteel{150, 156, 166}, kWater{70, 150, 235}, kGrass{96, 160, 70}, kSoil{110, 80, 50};

std::string Two(int32_t n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return digits;
}

Canvas Solid(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  return c;
}

// A ring of the given width around an otherwise transparent w x h.
Canvas Ring(int32_t w, int32_t h, int32_t width, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, width, colour);
  c.Fill(0, h - width, w, width, colour);
  c.Fill(0, 0, width, h, colour);
  c.Fill(w - width, 0, width, h, colour);
  return c;
}

// A word on a plate (the count-down's "準備 3", the stage pictures).
Canvas Plate(int32_t w, int32_t h, const std::string& word, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Bevel(0, 0, w, h, Mix(colour, kWhite, 1, 2), Mix(colour, kDark, 1, 2));
  c.TextCentred(0, (h - 24) / 2, w, word, 24, kWhite, true);
  return c;
}

// A burst growing over Frames frames of w x w: frame n of a frame effect.
Canvas BurstFrame(int32_t w, int32_t n, int32_t frames, Rgb core, Rgb rim) {
  Canvas c(w, w);
  const int32_t r = 4 + (w / 2 - 6) * n / frames;
  c.Disc(w / 2, w / 2, r, Mix(rim, kWhite, n, frames * 2));
  c.Disc(w / 2, w / 2, r / 2, core);
  return c;
}

// ---- the pipes

// A pipe piece of openings (8 up, 4 right, 2 down, 1 left) over a clear cell.
Canvas Pipe(uint8_t openings, Rgb pipe, Rgb rim) {
  Canvas c(44, 44);
  const auto arm = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
    c.Fill(x, y, w, h, rim);
    c.Fill(x + (w > h ? 0 : 2), y + (w > h ? 2 : 0), w > h ? w : w - 4, w > h ? h - 4 : h, pipe);
  };
  if (openings & 8) arm(15, 0, 14, 22);
  if (openings & 4) arm(22, 15, 22, 14);
  if (openings & 2) arm(15, 22, 14, 22);
  if (openings & 1) arm(0, 15, 22, 14);
  c.Disc(22, 22, 9, rim);
  c.Disc(22, 22, 6, pipe);
  return c;
}

Canvas WaterBoard() {
  Canvas c(560, 480);
  c.Gradient(0, 0, 560, 480, {40, 70, 120}, {20, 40, 80});
  c.Fill(52, 64, 376, 376, {30, 30, 50});
  c.TextCentred(0, 20, 560, "接水管", 24, kWhite, true);
  c.Triangle(381, 40, 32, 24, Arrow::Down, kWater);  // the water comes in
  c.Triangle(18, 393, 28, 26, Arrow::Left, kWater);  // and must go out
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t y = k == 4 ? 393 : 165 + 51 * k;
    c.Fill(459, y - 4, 49, 49, {60, 90, 140});
  }
  c.TextCentred(440, 140, 90, "排隊", 16, kWhite);
  c.TextCentred(440, 370, 90, "下一個", 16, {250, 230, 120});
  return c;
}

// ---- the ice-cream shop

constexpr Rgb kCone{214, 160, 90}, kStrawberry{236, 110, 140}, kLemon{246, 222, 90}, kChocolate{130, 80, 50};
constexpr Rgb kJamRed{200, 30, 60}, kCandyBlue{90, 170, 240};

Canvas Shop() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 300, {250, 226, 230}, {240, 200, 210});
  for (int32_t x = 0; x < 800; x += 40) c.Fill(x, 0, 20, 300, {252, 236, 240});
  c.Gradient(0, 300, 800, 300, {170, 120, 80}, {110, 70, 40});
  c.Fill(0, 296, 800, 8, {90, 50, 30});
  // A dark band for the white score and time.
  c.Fill(0, 0, 800, 44, {120, 50, 80});
  c.Text(20, 10, "冰淇淋店", 24, kWhite, true);
  return c;
}

// A station of 152 x 73 holding `left` of five servings.
Canvas Station(int32_t w, int32_t h, Rgb colour, int32_t left, bool jar) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, {200, 200, 210});
  c.Bevel(0, 0, w, h, kWhite, {90, 90, 100});
  for (int32_t k = 0; k < left; ++k) {
    if (jar)
      c.Fill(10, h - 14 - 28 * k, w - 20, 24, colour);
    else
      c.Disc(18 + 28 * k, h / 2, 12, colour);
  }
  return c;
}

Canvas ConeShape(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Triangle(0, 0, w, h, Arrow::Down, kCone);
  return c;
}

Canvas Scoop(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Disc(w / 2, h / 2, h / 2, colour);
  c.Fill(2, h / 2, w - 4, h / 2, colour);
  return c;
}

// A customer of look k: a shopper in one colour, the mood written above.
Canvas Customer(int32_t w, int32_t h, Rgb coat, const char* mood) {
  Canvas c(w, h);
  c.Disc(w / 2, 26, 20, {250, 210, 180});
  c.Fill(w / 2 - 26, 48, 52, h - 80, coat);
  c.Fill(w / 2 - 22, h - 32, 16, 32, kDark);
  c.Fill(w / 2 + 6, h - 32, 16, 32, kDark);
  c.Disc(w / 2 - 7, 24, 3, kDark);
  c.Disc(w / 2 + 7, 24, 3, kDark);
  if (mood) c.TextCentred(0, 0, w, mood, 12, kDark);
  return c;
}

// ---- the robots, the hunt and the bombs

Canvas Factory() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 330, {120, 140, 170}, {190, 200, 210});
  for (int32_t i = 0; i < 7; ++i) c.Fill(40 + 110 * i, 150 + (i * 37) % 90, 70, 200, {90, 96, 110});
  c.Gradient(0, 330, 800, 270, {110, 110, 120}, {70, 70, 80});
  for (int32_t x = 0; x < 800; x += 100) c.Fill(x, 330, 4, 270, {130, 130, 140});
  return c;
}

Canvas Cracks() {
  Canvas c(400, 280);
  const Rgb glass{230, 240, 250};
  for (int32_t k = 0; k < 8; ++k)
    for (int32_t t = 0; t < 140; ++t) {
      const int32_t x = 200 + t * ((k % 4) - 2 + (k > 3 ? 1 : 0)) / 2, y = 140 + t * ((k % 3) - 1) / 2;
      c.Put(x, y, glass);
      c.Put(x + 1, y, glass);
    }
  c.Disc(200, 140, 6, glass);
  return c;
}

Canvas Sight(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Fill(w / 2 - 1, 0, 2, h, colour);
  c.Fill(0, h / 2 - 1, w, 2, colour);
  for (int32_t a = 0; a < 360; a += 3) {
    const double r = a * 3.14159265 / 180;
    c.Put(w / 2 + int32_t(w / 3 * std::cos(r)), h / 2 + int32_t(h / 3 * std::sin(r)), colour);
  }
  return c;
}

Canvas Bomb(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Disc(w / 2, h / 2 + h / 12, std::min(w, h) / 2 - 2, {40, 40, 48});
  c.Disc(w / 3, h / 3 + h / 12, std::min(w, h) / 10 + 1, {110, 110, 130});
  c.Fill(w / 2 - 2, 0, 4, h / 6 + 1, {150, 100, 50});
  c.Disc(w / 2, 2, 3, {250, 140, 40});
  return c;
}

Canvas Cockpit() {
  Canvas c(800, 600);
  c.Fill(0, 560, 800, 40, {60, 64, 72});
  c.Fill(0, 0, 800, 14, {60, 64, 72});
  c.Fill(0, 0, 14, 600, {60, 64, 72});
  c.Fill(786, 0, 14, 600, {60, 64, 72});
  return c;
}

// ---- the sheep

constexpr Rgb kWool[] = {{245, 245, 245}, {80, 80, 90}, {240, 170, 190}};

// A sheep in the cell at (x, y), its legs by the animation step.
void PaintSheep(Canvas& c, int32_t x, int32_t y, Rgb wool, int32_t step) {
  c.Disc(x + 40, y + 26, 20, wool);
  c.Disc(x + 28, y + 24, 14, wool);
  c.Disc(x + 54, y + 24, 14, wool);
  c.Disc(x + 66, y + 20, 9, {60, 50, 50});
  c.Fill(x + 26 + step, y + 40, 5, 14, {60, 50, 50});
  c.Fill(x + 50 - step, y + 40, 5, 14, {60, 50, 50});
}

// The three kinds side by side, two animation rows.
Canvas SheepStrip() {
  Canvas c(255, 114);
  for (int32_t kind = 0; kind < 3; ++kind)
    for (int32_t row = 0; row < 2; ++row) PaintSheep(c, 85 * kind, 57 * row, kWool[kind], 3 * row);
  return c;
}

// A penned sheep's two frames side by side.
Canvas PennedSheep(Rgb wool) {
  Canvas c(170, 57);
  for (int32_t f = 0; f < 2; ++f) PaintSheep(c, 85 * f, 0, wool, 3 * f);
  return c;
}

Canvas PenRow(int32_t w, const std::vector<Rgb>& colours) {
  Canvas c(w, 147);
  c.Fill(0, 0, w, 147, {150, 120, 80});
  for (size_t k = 0; k < colours.size(); ++k) {
    const int32_t x = int32_t(k) * 148;
    c.Fill(x + 4, 4, 140, 139, Mix(colours[k], {150, 120, 80}, 1, 2));
    c.Outline(x + 4, 4, 140, 139, {90, 60, 30});
  }
  return c;
}

Canvas Surround() {
  Canvas c(800, 600);
  c.Fill(0, 0, 800, 600, {30, 40, 30});
  c.Clear(100, 100, 642, 467);
  return c;
}

// ---- the telescope

// Black, with the opening 1060 right of and 990 below its corner.
Canvas TelescopeCover() {
  Canvas c(2120, 2000);
  c.Fill(0, 0, 2120, 2000, {8, 8, 12});
  for (int32_t y = -180; y <= 180; ++y)
    for (int32_t x = -180; x <= 180; ++x)
      if (x * x + y * y <= 180 * 180) c.Clear(1060 + x, 990 + y, 1, 1);
  for (int32_t a = 0; a < 1440; ++a) {
    const double r = a * 3.14159265 / 720;
    c.Put(1060 + int32_t(184 * std::cos(r)), 990 + int32_t(184 * std::sin(r)), {70, 60, 40});
  }
  return c;
}

// A sky over a far ridge; the ridge's height rolls every `period` pixels.
testkit::JpegImage Scenery(int32_t w, int32_t h, testkit::Rgb top, testkit::Rgb bottom, int32_t period) {
  testkit::JpegImage image{w, h, testkit::JpegKind::Color, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t phase = x % (2 * period);
      const int32_t ridge = h * 3 / 5 - (phase < period ? phase : 2 * period - phase) / 2;
      for (int32_t ch = 0; ch < 3; ++ch) {
        const int32_t v = top[ch] + (bottom[ch] - top[ch]) * y / h;
        image.Samples.push_back(uint8_t(y > ridge ? v * 2 / 3 : v));
      }
    }
  return image;
}

// A heart of w x h.
Canvas HeartShape(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  const int32_t r = w / 4;
  c.Disc(r, r, r, colour);
  c.Disc(w - r - 1, r, r, colour);
  c.Triangle(0, r, w, h - r, Arrow::Down, colour);
  return c;
}

// ---- the robots' own figures: set "009sr", shapes 9501 .. 9504 (rows 1..4)

constexpr uint16_t kRobotCanvasW = 64, kRobotCanvasH = 96, kRobotW = 40, kRobotH = 64;
enum RobotInk : uint8_t { kNone = 0, kFrame, kPlate, kPlateDark, kEye, kJoint };

// A robot facing 0..7 (0 up, 2 left, 4 down, 6 right): a box body on two
// legs, its eye on the side it faces; every frame of a walk lifts a leg;
// row 80 and beyond it lies in pieces.
testkit::SpriteFrame RobotFrame(int32_t facing, int32_t step, bool wrecked) {
  const int32_t lift = step % 2 == 0 ? 0 : 3;
  const auto ink = [&](uint32_t ux, uint32_t uy) -> uint8_t {
    const int32_t x = int32_t(ux), y = int32_t(uy);
    if (wrecked) {
      if (y >= 48 && y < 60 && x >= 4 && x < 36) return (x + y) % 7 == 0 ? kJoint : kPlateDark;
      return kNone;
    }
    if (y >= 4 && y < 16 && x >= 12 && x < 28) {  // the head
      const bool eye =
          y >= 8 && y < 11 &&
          ((facing == 2 && x < 17) || (facing == 6 && x >= 23) || (facing >= 3 && facing <= 5 && x >= 15 && x < 25));
      return eye ? kEye : (x == 12 || x == 27 || y == 4) ? kFrame : kPlate;
    }
    if (y >= 16 && y < 44 && x >= 6 && x < 34) return (x == 6 || x == 33 || y == 16 || y == 43) ? kFrame : kPlateDark;
    if (y >= 44 && y < 64 - lift && x >= 10 && x < 16) return kJoint;
    if (y >= 44 && y < 64 - (3 - lift) && x >= 24 && x < 30) return kJoint;
    return kNone;
  };
  return testkit::MakeSpriteFrame(kRobotCanvasW, kRobotCanvasH, uint16_t((kRobotCanvasW - kRobotW) / 2), 0, kRobotW,
                                  kRobotH, ink);
}

testkit::SpriteShape RobotShape(int32_t look, Rgb plate) {
  testkit::SpriteShape shape;
  shape.Name = "robot_" + std::to_string(look);
  shape.LastRow = 87;
  shape.Palette = {};
  shape.Palette[kFrame] = {40, 40, 48};
  shape.Palette[kPlate] = {plate.R, plate.G, plate.B};
  shape.Palette[kPlateDark] = {uint8_t(plate.R * 2 / 3), uint8_t(plate.G * 2 / 3), uint8_t(plate.B * 2 / 3)};
  shape.Palette[kEye] = {250, 60, 40};
  shape.Palette[kJoint] = {90, 90, 100};
  for (int32_t row = 0; row <= 87; ++row) {
    const uint8_t frames = row < 8 ? 4 : 2;
    shape.RowCounts[size_t(row)] = frames;
    for (int32_t step = 0; step < frames; ++step)
      shape.Frames.push_back(RobotFrame(row % 8, step, row >= 80 && row < 88));
  }
  return shape;
}

}  // namespace

int WriteActionGamePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> skin;
  const auto add = [&skin](std::string name, Canvas c) { skin.emplace_back(std::move(name), std::move(c)); };
  int written = 0;
  const auto pic = [&](const std::string& name, const Canvas& c, bool rle = false) {
    testkit::BmpOptions options;
    if (rle) options.Layout = testkit::BmpLayout::Rle8;
    SaveFile(dataDir / "pic" / (name + ".bmp"), testkit::WriteBmp(c.Bmp(), options));
    ++written;
  };

  // The start windows.
  // The robot game's start window is the one it shares with the dodge and bird
  // games (the table games' pictures).
  add("Hunt_Exp_Form", Explanation(345, 483, "狩獵",
                                   {"動物會在草原上走動，", "衝過來就會傷到你。", "按滑鼠射擊，", "撐過時間就贏了！"}));
  add("Form_Exp_LaBoom", Explanation(388, 512, "炸彈機器人",
                                     {"機器人會丟炸彈過來，", "按炸彈可以把它打掉，", "按機器人可以打傷它。",
                                      "五十秒內打倒機器人就贏了！"}));
  add("background5", Explanation(409, 525, "趕羊",
                                 {"把羊拖進同顏色的羊圈，", "放錯會讓羊跑掉。", "每回合三十秒，", "過五關就贏了！"}));
  add("MiniGame_IceCream_Form", Explanation(388, 512, "遊戲說明",
                                            {"冰淇淋店：照客人的單子做，", "拖到客人身上交貨。",
                                             "接水管：按格子放下一個水管，", "讓水從左下角流出去。"}));
  // Shared pieces ("Heart", the countdown's "Start1".."Ready5" and "Icon_O_1"
  // are the table games' pictures).
  add("icon_heart", HeartShape(30, 25, {230, 60, 90}));
  add("sight", Sight(28, 28, {250, 60, 40}));
  // The memory game's start window: the game writes the first level's count
  // of digits (3) and the levels to clear (12) into the gaps of its lines.
  constexpr Rgb kMemoryInk{60, 40, 20};  // the other start windows' ink
  Canvas memory =
      Explanation(388, 512, "記憶數字",
                  {"每關先看一秒數字，", "數字藏到圈圈底下後，", "由小到大依序點開。", "點錯或超過十秒少一條命。"});
  memory.Text(100, 200, "第一關有", 16, kMemoryInk);
  memory.Text(200, 200, "個數字，", 16, kMemoryInk);
  memory.Text(146, 418, "過", 16, kMemoryInk);
  memory.Text(194, 418, "關就贏了！", 16, kMemoryInk);
  add("MemGame_Exp", memory);
  // The memory game: its board, the circle over each hidden digit, its hint.
  add("WQ_BG1", Solid(400, 300, {50, 80, 130}));
  add("little_circle", Ring(38, 37, 4, {240, 240, 240}));
  add("Icon_MemoryHint", Plate(154, 30, "由小到大依序點", {60, 120, 200}));
  // The ice-cream shop.
  add("IceCream_frame", Shop());
  add("Icecream_minus", Solid(14, 4, kRed));
  add("BigCross", Plate(52, 48, "X", kRed));
  add("IceCreamGame_exit", Button(103, 56, "離開", kRed));
  const struct {
    const char* Stem;
    Rgb Colour;
    bool Jar, SixthOwn;
  } stations[] = {{"MCone_", kCone, false, false},    {"MRed_", kStrawberry, false, false},
                  {"MYellow_", kLemon, false, false}, {"MBrown_", kChocolate, false, false},
                  {"MJam_", kJamRed, true, true},     {"MCandy_", kCandyBlue, false, true}};
  for (const auto& s : stations) {
    const bool tall = s.Jar;
    const int32_t w = tall ? 71 : 152, h = tall ? 167 : 73;
    for (int32_t state = 1; state <= (s.SixthOwn ? 6 : 5); ++state)
      add(s.Stem + std::to_string(state), Station(w, h, s.Colour, 6 - state, s.Jar));
  }
  add("MEmpty", Station(152, 73, kWhite, 0, false));
  add("Model_Cone", ConeShape(34, 40));
  add("Model_Red", Scoop(40, 28, kStrawberry));
  add("Model_Yellow", Scoop(40, 28, kLemon));
  add("Model_Brown", Scoop(40, 28, kChocolate));
  add("Model_Jam", Solid(30, 8, kJamRed));
  add("Model_Candy", Solid(12, 12, kCandyBlue));
  add("pattern_cone", ConeShape(20, 24));
  add("pattern_red", Scoop(24, 16, kStrawberry));
  add("pattern_yellow", Scoop(24, 16, kLemon));
  add("pattern_brown", Scoop(24, 16, kChocolate));
  add("pattern_jam", Solid(18, 5, kJamRed));
  add("pattern_candy", Solid(8, 8, kCandyBlue));
  add("NpcQuery", Ring(100, 90, 4, {120, 120, 130}));
  add("TrashCan_Idle", Plate(98, 199, "垃圾", {100, 110, 100}));
  add("TrashCan_Using", Plate(98, 199, "丟掉", {150, 110, 60}));
  for (int32_t d = 0; d < 10; ++d) add("number_" + std::to_string(d), Plate(18, 24, std::to_string(d), {200, 60, 90}));
  add("number_plus", Plate(18, 24, "+", {60, 160, 60}));
  add("number_minus", Plate(18, 24, "-", kRed));
  const struct {
    int32_t W, H;
    Rgb Coat;
  } looks[] = {{95, 146, {200, 90, 60}}, {142, 145, {80, 120, 200}}, {134, 147, {90, 160, 90}}};
  for (int32_t k = 1; k <= 3; ++k) {
    const auto& l = looks[k - 1];
    const std::string stem = "NPC" + std::to_string(k) + "_";
    add(stem + "Stand", Customer(l.W, l.H, l.Coat, nullptr));
    add(stem + "Angry", Customer(l.W, l.H, Mix(l.Coat, kRed, 1, 2), "生氣"));
    add(stem + "Happy", Customer(l.W, l.H, Mix(l.Coat, kWhite, 1, 3), "謝謝"));
    pic(stem + "Left", Customer(l.W, l.H, l.Coat, "<"));
    pic(stem + "Right", Customer(l.W, l.H, l.Coat, ">"));
  }
  // The sheep.
  add("sheep", SheepStrip());
  for (int32_t k = 0; k < 3; ++k) add("sheep" + std::to_string(k + 1), PennedSheep(kWool[k]));
  add("background1", Solid(442, 320, kGrass));
  add("background2",
      PenRow(1184, {kWool[0], kWool[1], kWool[2], {120, 120, 120}, kWool[0], kWool[1], kWool[2], {120, 120, 120}}));
  add("background3", Plate(200, 320, "", {60, 90, 60}));
  add("background4", PenRow(592, {kWool[0], kWool[1], kWool[2], {120, 120, 120}}));
  add("black", Surround());
  {
    Canvas logo(50, 40);
    logo.Disc(24, 20, 14, kWool[0]);
    logo.Disc(38, 16, 7, {60, 50, 50});
    add("sheeptimelogo", std::move(logo));
  }
  add("div", Plate(20, 30, "/", kBlue));
  // The pipes (the game reads them from the "pic\" folder).
  pic("WaterManBackGround2", WaterBoard());
  pic("WaterManBackGround", Ring(560, 480, 10, {120, 90, 50}));
  {
    Canvas ground(44, 44);
    ground.Fill(0, 0, 44, 44, kSoil);
    ground.Bevel(0, 0, 44, 44, Mix(kSoil, kWhite, 1, 3), Mix(kSoil, kDark, 1, 2));
    pic("WaterManGround", ground);
  }
  pic("WaterManChose", Ring(52, 52, 3, {250, 230, 90}));
  static constexpr uint8_t kOpenings[] = {15, 7, 11, 13, 14, 3, 9, 12, 6, 10, 5};
  for (int32_t t = 1; t <= 11; ++t) {
    pic("WaterMan" + Two(t - 1), Pipe(kOpenings[t - 1], kSteel, {80, 84, 92}));
    pic("WaterFlowMan" + Two(t - 1), Pipe(kOpenings[t - 1], kWater, {40, 70, 130}));
  }
  // The robots' screen and the bombs (from the "pic\" folder as well).
  pic("shootrobot", Factory());
  pic("shootrobot1", Solid(800, 600, {220, 30, 20}), true);
  pic("attbroke", Cracks(), true);
  pic("animAtt", Cracks(), true);
  pic("Game_mis1", Cockpit(), true);
  pic("Missile_Targ_B", Ring(244, 21, 2, kWhite));
  pic("Missile_HP", Solid(240, 21, kRed), true);
  pic("Missile_Targ", Sight(104, 96, {250, 220, 60}));
  static constexpr const char* kStagePictures[] = {"bomb1",   "bomb1_5", "bomb2",   "bomb3", "bomb3_5",
                                                   "bomb4",   "bomb5",   "bomb5_5", "bomb6", "bomb7",
                                                   "bomb7_5", "bomb8",   "bomb9"};
  static constexpr int32_t kStageSizes[] = {54, 62, 72, 88, 98, 116, 132, 152, 172, 172, 172, 172, 172};
  for (int32_t s = 0; s < 13; ++s) pic(kStagePictures[s], Bomb(kStageSizes[s], kStageSizes[s]));
  // The telescope's cover: a picture the size of many screens, mostly black.
  pic("ScopeCover", TelescopeCover(), true);
  // Tiled pictures of the "pic\" folder: the bomb game's city, also the
  // telescope's view of the demo.
  SaveFile(dataDir / "pic" / "bgp10044.jpg",
           testkit::WriteJpeg(Scenery(848, 648, {110, 150, 210}, {60, 70, 80}, 48), {.Quality = 85}));
  SaveFile(dataDir / "pic" / "ScopeSky.jpg",
           testkit::WriteJpeg(Scenery(848, 648, {10, 20, 60}, {40, 40, 90}, 24), {.Quality = 85}));
  written += 2;
  // The frame effects: the blast, the shot and the robots' thrusters.
  std::vector<testkit::ArchiveMember> frames;
  const auto frame = [&frames](const std::string& name, const Canvas& c) {
    frames.emplace_back(name + ".bmp", testkit::WriteBmp(c.Bmp()));
  };
  for (int32_t n = 1; n <= 12; ++n) {
    frame("s10082" + Two(n), BurstFrame(80, n, 12, {250, 240, 170}, {240, 110, 30}));
    frame("s10151" + Two(n), BurstFrame(60, n, 12, kWhite, {250, 220, 90}));
  }
  for (const char* prefix :
       {"s10250u", "s10250lu", "s10250l", "s10250ld", "s10250d", "s10250rd", "s10250r", "s10250ru"})
    for (int32_t n = 1; n <= 8; ++n) frame(prefix + Two(n), BurstFrame(24, n, 8, {250, 250, 200}, {120, 180, 250}));
  // The hunt's meadow layers.
  Canvas hills(900, 380);
  for (int32_t x = 0; x < 900; ++x) {
    const int32_t top = 200 + ((x * 5) % 180 < 90 ? (x * 5) % 90 : 90 - (x * 5) % 90);
    hills.Fill(x, top, 1, 380 - top, {90, 130, 80});
  }
  frame("59091", hills);
  Canvas front(900, 370);
  front.Gradient(0, 200, 900, 170, {80, 150, 60}, {50, 110, 40});
  for (int32_t i = 0; i < 90; ++i) front.Fill((i * 53) % 900, 190 + (i * 7) % 20, 3, 14, {60, 130, 50});
  frame("59093", front);
  SaveFile(dataDir / "pic" / "item2_b01.Bmg", testkit::WritePictureArchive(frames));
  ++written;
  std::vector<testkit::ArchiveMember> grids;
  grids.emplace_back("59092.jpg", testkit::WriteJpeg(Scenery(900, 752, {140, 190, 240}, {200, 220, 200}, 64)));
  grids.emplace_back("59082.jpg", testkit::WriteJpeg(Scenery(896, 704, {60, 60, 110}, {90, 80, 130}, 32)));
  SaveFile(dataDir / "pic" / "jpeg_a01.Jmg", testkit::WritePictureArchive(grids));
  ++written;
  // The sounds the games play most: the shot, the blast, the pieces and the brawl's music.
  const std::filesystem::path sound = dataDir / "sound";
  for (const auto& [name, hertz, ms] : {std::tuple{"SEB0057.wav", 900.0, 120}, std::tuple{"SEB0053.wav", 120.0, 400},
                                        std::tuple{"seb0141.wav", 660.0, 90}, std::tuple{"seb0133.wav", 200.0, 160},
                                        std::tuple{"BGM0015.wav", 294.0, 4000}}) {
    SaveFile(sound / name, Tone(hertz, ms));
    ++written;
  }
  const testkit::SpriteSetFiles robots =
      testkit::WriteSpriteSet(testkit::ShapesAtRows({{1, RobotShape(1, {160, 168, 180})},
                                                     {2, RobotShape(2, {190, 150, 90})},
                                                     {3, RobotShape(3, {220, 220, 226})},
                                                     {4, RobotShape(4, {170, 80, 60})}}));
  SaveFile(dataDir / "jma" / "009sr.jma", robots.Jma);
  SaveFile(dataDir / "jma" / "009sr.jxa", robots.Jxa);
  written += 2;
  for (const char* folder : {"default", "white"})
    for (const auto& [name, canvas] : skin) {
      SaveFile(dataDir / "menu" / "skins" / folder / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  return written;
}

std::vector<testkit::TableRow> ActionGameNpcRows() {
  // The robots stand in their own figures (set "009sr", shapes 9501 ..
  // 9504), which hold every row a robot turns, charges and falls in; the
  // animals in the map NPCs' fox cub, piglet and person.
  constexpr uint16_t kGrey = 9501, kBrown = 9502, kWhite = 9503, kRust = 9504;
  constexpr uint16_t kPerson = 1001, kFox = 1004, kPiglet = 1005;
  const auto npc = SampleNpcRow;
  return {npc(17002, kGrey, "小機器人"), npc(17003, kWhite, "鐵甲兵"),  npc(17028, kGrey, "巡邏機"),
          npc(17029, kRust, "衝鋒機"),   npc(17008, kBrown, "守衛機"),  npc(17009, kWhite, "偵察機"),
          npc(17012, kRust, "重裝機"),   npc(17013, kGrey, "炸彈機"),   npc(17114, kFox, "狐狸"),
          npc(17174, kPiglet, "小豬"),   npc(17186, kPerson, "獵人"),   npc(17036, kFox, "野狐"),
          npc(17064, kPiglet, "野兔"),   npc(17198, kPerson, "大獵人"), npc(17199, kPerson, "老獵人")};
}

}  // namespace mkdata
