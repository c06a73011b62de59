/*
 * Produces the sample pictures, sounds and table rows for the board, dice, lottery, quiz and
 * dodging games. The drawing helpers each return a Canvas; the picture writer collects them by
 * name, saves every one under both skins, then packs the large backgrounds as JPEGs into a single
 * archive and adds the tones. The remaining public functions touch no files: they build the rows
 * for the games' characters and scenes and stand the keepers in a scene the caller owns. The
 * keepers' ids appear both in the rows and in the placement, and the two must agree.
 */
#include "sample_table_games.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_keepers.h"
#include "sample_minigames.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {
namespace {

// Highlights and shadows are mixed from the base colours toward kSampleTableGamesWhite and kDark,
// so changing either of these two shifts many pictures at once.
constexpr Rgb kSampleTableGamesWhite{255, 255, 255}, kSampleTableGamesInk{40, 30, 20}, kDark{24, 20, 16};
constexpr Rgb kFelt{30, 110, 60}, kFeltDark{20, 70, 40}, kWood{140, 90, 45}, kWoodDark{80, 50, 24};
constexpr Rgb kRed{190, 50, 40}, kBlue{50, 80, 170}, kSampleTableGamesGold{230, 190, 60}, kGrey{130, 130, 130};
constexpr Rgb kSampleTableGamesPaper{240, 226, 190}, kBoardWood{214, 170, 100};

// Normal, hover and pressed looks stacked.
Canvas TableButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // Row r starts at y r * h, so an 80 x 28 button gives an 80 x 84 picture. Unlike the face
  // colour, the bevel keeps its light and dark sides in all three rows.
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, kSampleTableGamesWhite, 1, 4)
                     : row == 2 ? Mix(colour, kDark, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, kDark, 1, 3));
    c.Bevel(0, row * h, w, h, Mix(face, kSampleTableGamesWhite, 1, 2), kDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleTableGamesWhite);
  }
  return c;
}

// A button whose second look is greyed (the board's disabled actions).
Canvas ActionButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // TableButton supplies the canvas size and the pressed row; the first two rows are painted over
  // below. The pressed row therefore keeps its 12-pixel caption while the other two carry 24-pixel
  // ones.
  Canvas c = TableButton(w, h, caption, colour);
  // The gradient has to cover the whole second row before the new caption goes on, or the smaller
  // hover caption would show through. No bevel is redrawn, so the greyed look is flat.
  c.Gradient(0, h, w, h, kGrey, Mix(kGrey, kDark, 1, 3));
  c.TextCentred(0, h + (h - 24) / 2, w, caption, 24, Mix(kGrey, kSampleTableGamesWhite, 1, 2));
  // The same repainting for the normal row, this time with a new bevel. At h = 90 the caption
  // starts at y 33 here and at y 123 in the greyed row.
  c.Gradient(0, 0, w, h, colour, Mix(colour, kDark, 1, 3));
  c.Bevel(0, 0, w, h, Mix(colour, kSampleTableGamesWhite, 1, 2), kDark);
  c.TextCentred(0, (h - 24) / 2, w, caption, 24, kSampleTableGamesWhite, true);
  return c;
}

Canvas SampleTableGamesPanel(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, colour, Mix(colour, kDark, 1, 2));
  c.Bevel(0, 0, w, h, Mix(colour, kSampleTableGamesWhite, 1, 2), kDark);
  return c;
}

// A frame only: the window it skins leaves what the game drew underneath.
Canvas SampleTableGamesFrame(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  // Four nested one-pixel outlines, each a quarter step darker than the one outside it; the
  // innermost is three quarters of the way to kDark. Nothing inside them is painted.
  for (int32_t k = 0; k < 4; ++k) c.Outline(k, k, w - 2 * k, h - 2 * k, Mix(colour, kDark, k, 4));
  return c;
}

// The text is centred by its own size, so a 24-pixel word on an 80-pixel plate starts at y 28.
Canvas SampleTableGamesWord(int32_t w, int32_t h, const char* text, Rgb colour, int32_t size = 16) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Bevel(0, 0, w, h, Mix(colour, kSampleTableGamesWhite, 1, 2), kDark);
  c.TextCentred(0, (h - size) / 2, w, text, size, kSampleTableGamesWhite, true);
  return c;
}

// The radius stays one below half the canvas so the disc does not touch the border. For d = 24
// that is a disc of radius 11 around (12, 12) with a highlight of radius 4 around (8, 8).
Canvas Stone(int32_t d, Rgb colour) {
  Canvas c(d, d);
  c.Disc(d / 2, d / 2, d / 2 - 1, colour);
  c.Disc(d / 3, d / 3, d / 6, Mix(colour, kSampleTableGamesWhite, 1, 2));
  return c;
}

// The paper runs from y 44 to h - 56, leaving a strip of wood at the bottom. Each entry of lines
// advances y by a fixed 26 pixels whatever its length, so the caller has to break the text to fit
// the width.
Canvas TableExplanation(int32_t w, int32_t h, const char* title, const std::vector<const char*>& lines) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kWood);
  c.Bevel(0, 0, w, h, Mix(kWood, kSampleTableGamesWhite, 1, 2), kWoodDark);
  c.Gradient(12, 44, w - 24, h - 100, kSampleTableGamesPaper, Mix(kSampleTableGamesPaper, kWood, 1, 3));
  c.TextCentred(0, 14, w, title, 24, kSampleTableGamesWhite, true);
  int32_t y = 70;
  for (const char* line : lines) {
    c.Text(30, y, line, 16, kSampleTableGamesInk);
    y += 26;
  }
  return c;
}

// The gomoku hall: sixteen tables on a wooden floor, each between its two
// seats with its join button at its head, and under it the plate on which
// the hall writes its players' names or that it is empty.
Canvas Hall() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, Mix(kWood, kSampleTableGamesWhite, 1, 3), kWood);
  for (int32_t x = 0; x < 800; x += 40) c.Fill(x, 0, 1, 600, Mix(kWood, kDark, 1, 4));
  for (int32_t n = 0; n < 16; ++n) {
    // Tables fill row by row, four to a row, 173 pixels apart across and 137 down. Table n = 6 is
    // in column 2 of row 1: left 346, top 137, centre (463, 221), labelled 7. The plate of the
    // last one, n = 15, ends at (707, 563), still inside the 800 x 600 picture.
    const int32_t left = (n % 4) * 173, top = (n / 4) * 137;
    const int32_t cx = left + 117, cy = top + 84;
    // The darker disc is three pixels larger in radius and is drawn first, so it remains visible
    // as the table's rim.
    c.Disc(cx, cy, 28, kWoodDark);
    c.Disc(cx, cy, 25, kBoardWood);
    c.TextCentred(cx - 20, cy - 11, 40, std::to_string(n + 1), 12, kSampleTableGamesInk);
    c.Gradient(left + 48, top + 114, 140, 38, Mix(kWoodDark, kDark, 1, 2), kDark);
    c.Bevel(left + 48, top + 114, 140, 38, kWood, kDark);
  }
  return c;
}

// The board: 16 x 16 points 24 apart from (135, 122) on a wooden board wide
// enough for the result written across it, and the side panel right: the
// opponent above, the player below.
Canvas GobangBoard() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, Mix(kWood, kDark, 1, 3), kWoodDark);
  c.Fill(63, 66, 482, 472, kBoardWood);
  c.Bevel(63, 66, 482, 472, Mix(kBoardWood, kSampleTableGamesWhite, 1, 2), kWoodDark);
  // A line is 361 long because 15 gaps of 24 make 360 and the last point needs its own pixel. The
  // lines thus end exactly on the far corner at (495, 482).
  for (int32_t k = 0; k < 16; ++k) {
    c.Fill(135 + 24 * k, 122, 1, 361, kSampleTableGamesInk);
    c.Fill(135, 122 + 24 * k, 361, 1, kSampleTableGamesInk);
  }
  // The side panel begins three pixels right of the board, whose edge is at x 545.
  c.Fill(548, 60, 240, 480, Mix(kWoodDark, kDark, 1, 2));
  c.Text(700, 66, "對手", 16, kSampleTableGamesGold);
  c.Text(700, 346, "自己", 16, kSampleTableGamesGold);
  return c;
}

// The pieces: a column per kind, colour 1 red in the top row and colour 2
// black below; the face-down piece after the seven kinds.
Canvas Pieces() {
  constexpr const char* kKinds[2][7] = {{"帥", "仕", "相", "車", "馬", "炮", "兵"},
                                        {"將", "士", "象", "車", "馬", "包", "卒"}};
  Canvas c(62 * 8, 62 * 2);
  for (int32_t row = 0; row < 2; ++row) {
    // Column 7 is the face-down piece. kKinds has only seven entries per row, so the check before
    // the caption also keeps the index inside the array. Piece k = 3 in the lower row is centred
    // at (217, 93).
    for (int32_t k = 0; k < 8; ++k) {
      const int32_t cx = 62 * k + 31, cy = 62 * row + 31;
      c.Disc(cx, cy, 28, k == 7 ? kWoodDark : kSampleTableGamesPaper);
      c.Disc(cx, cy, 24, k == 7 ? kWood : Mix(kSampleTableGamesPaper, kBoardWood, 1, 2));
      if (k < 7) c.TextCentred(cx - 24, cy - 12, 48, kKinds[row][k], 24, row == 0 ? kRed : kDark);
    }
  }
  return c;
}

// The six faces of a die, one below the other, 40 x 40 each.
// The die's roll: twenty rows, the first four a die tumbling (its faces
// turned further each row), the rest its last turn.
Canvas RollingDie() {
  Canvas c(40, 800);
  for (int32_t row = 0; row < 20; ++row) {
    // The turn goes 0, 4, 8, 12 and then stays at 12, so rows 3 to 19 are alike. The box starts 32
    // wide and 20 high and ends 20 wide and 32 high. Its foot stays at top + 36 throughout,
    // because what the height gains the upper edge gives up.
    const int32_t top = 40 * row, turn = std::min(row, 3) * 4;
    c.Fill(4 + turn / 2, top + 4 + (12 - turn), 32 - turn, 32 - (12 - turn), kSampleTableGamesWhite);
    c.Bevel(4 + turn / 2, top + 4 + (12 - turn), 32 - turn, 32 - (12 - turn), kSampleTableGamesWhite, kGrey);
    c.Disc(20, top + 24, 4, kRed);
  }
  return c;
}

Canvas DieFaces() {
  Canvas c(40, 240);
  // Indexed by the face's number, hence the empty entry 0. Each entry lists its pips as offsets
  // within the 40 x 40 cell, and only the first face of them are read. Face 4 starts at y 120, so
  // its second pip lands at (30, 130).
  constexpr int32_t kPips[7][6][2] = {{},
                                      {{20, 20}},
                                      {{10, 10}, {30, 30}},
                                      {{10, 10}, {20, 20}, {30, 30}},
                                      {{10, 10}, {30, 10}, {10, 30}, {30, 30}},
                                      {{10, 10}, {30, 10}, {20, 20}, {10, 30}, {30, 30}},
                                      {{10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 30}, {30, 30}}};
  for (int32_t face = 1; face <= 6; ++face) {
    const int32_t top = 40 * (face - 1);
    c.Fill(2, top + 2, 36, 36, kSampleTableGamesWhite);
    c.Bevel(2, top + 2, 36, 36, kSampleTableGamesWhite, kGrey);
    for (int32_t p = 0; p < face; ++p)
      c.Disc(kPips[face][p][0], top + kPips[face][p][1], 4, face == 1 || face == 4 ? kRed : kDark);
  }
  return c;
}

// The burst grows and its outer colour moves from rim to core as frame runs from 0 to frames - 1.
Canvas Burst(int32_t w, int32_t frame, int32_t frames, Rgb core, Rgb rim) {
  Canvas c(w, w);
  // The multiplication must come before the division, or integer division would give 0 until the
  // last frame. For w = 50 and 12 frames the radius goes from 5 to 23, two pixels short of the
  // canvas's half width.
  const int32_t r = 4 + (w / 2 - 6) * (frame + 1) / frames;
  c.Disc(w / 2, w / 2, r, Mix(rim, core, frame, frames));
  c.Disc(w / 2, w / 2, r / 2, core);
  return c;
}

// Points downward: the red head is at the bottom and covers the end of the body, and the fins are
// drawn last over its top.
Canvas Missile() {
  Canvas c(52, 52);
  c.Fill(20, 4, 12, 34, kGrey);
  c.Disc(26, 38, 10, kRed);
  c.Triangle(14, 0, 24, 10, Arrow::Down, Mix(kGrey, kSampleTableGamesWhite, 1, 2));
  return c;
}

// The lobes reach from x 1 to x 29 together, the same span as the triangle below them, so the
// outline has no step at the sides.
Canvas SampleTableGamesHeart() {
  Canvas c(30, 28);
  c.Disc(9, 9, 8, kRed);
  c.Disc(21, 9, 8, kRed);
  c.Triangle(1, 12, 28, 15, Arrow::Down, kRed);
  return c;
}

Canvas SampleTableGamesSky(int32_t w, int32_t h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  // The remainders scatter ten pale discs without random numbers, so each run yields the same
  // picture. Heights stay in a band of h / 3 below y 60: at 896 x 704 disc 6 lands at (142, 192).
  for (int32_t i = 0; i < 10; ++i)
    c.Disc((i * 173) % w, 60 + (i * 61) % (h / 3), 16, Mix(top, kSampleTableGamesWhite, 2, 3));
  return c;
}

Canvas SampleTableGamesMark(const char* text, Rgb colour) {
  Canvas c(60, 60);
  c.Disc(30, 30, 28, colour);
  c.TextCentred(0, 18, 60, text, 24, kSampleTableGamesWhite, true);
  return c;
}

}  // namespace

// Anything to be saved under the skins must be added to pictures before the skin loop further
// down; the backgrounds and sounds take separate paths after it.
int WriteTableGamePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  // Gomoku.
  add("MiniGame_Gobang_Form",
      TableExplanation(409, 525, "五子棋",
                       {"在大廳選一張桌子坐下，", "開桌時可以押上金錢。", "兩人都坐好就開始對弈，",
                        "先連成五子的一方獲勝！", "每一步有十秒可以思考。"}));
  add("Gobang_W", Stone(24, {240, 240, 240}));
  add("Gobang_B", Stone(24, {30, 30, 36}));
  add("Gobang_W2", Stone(44, {240, 240, 240}));
  add("Gobang_B2", Stone(44, {30, 30, 36}));
  add("Gobang_S", SampleTableGamesWord(60, 20, "對弈中", kRed, 12));
  // Beside the figure whose move it is.
  Canvas turn(20, 44);
  // Composed by hand because the two characters stand one above the other, at y 3 and 16, with the
  // arrow below them from y 31. The canvas is moved into the list afterwards and must not be used
  // again.
  turn.Fill(0, 0, 20, 44, kSampleTableGamesGold);
  turn.Bevel(0, 0, 20, 44, Mix(kSampleTableGamesGold, kSampleTableGamesWhite, 1, 2), kDark);
  turn.TextCentred(0, 3, 20, "輪", 12, kSampleTableGamesInk);
  turn.TextCentred(0, 16, 20, "到", 12, kSampleTableGamesInk);
  turn.Triangle(4, 31, 12, 10, Arrow::Right, kRed);
  add("Gobang_N", std::move(turn));
  add("btn_Gobang_Exit", TableButton(80, 28, "離開", kRed));
  add("btn_Gobang_T", TableButton(48, 20, "加入", kBlue));
  Canvas ante = SampleTableGamesPanel(283, 173, kWood);
  // The paper is laid on the finished panel with 12 pixels of wood left and right, since 283 - 24
  // = 259. The 47 rows under it stay plain.
  ante.Gradient(12, 30, 259, 96, kSampleTableGamesPaper, Mix(kSampleTableGamesPaper, kWood, 1, 3));
  ante.TextCentred(0, 6, 283, "押注", 16, kSampleTableGamesWhite, true);
  add("Form_Ante", std::move(ante));
  const char* amounts[] = {"0", "1000", "5000", "10000", "100000"};
  // The digit in the name is the position in amounts, so btn_Gobang_A3 carries 10000. Reordering
  // the amounts would put captions on the wrong buttons.
  for (int code = 0; code < 5; ++code)
    add("btn_Gobang_A" + std::to_string(code), TableButton(56, 20, amounts[code], kBlue));
  add("Icon_TimerBar", SampleTableGamesWord(172, 36, "", {60, 60, 80}));
  add("Icon_SecondBar_1", SampleTableGamesWord(14, 12, "", {240, 200, 60}));
  // The contests.
  add("Form_Conundrum_select", SampleTableGamesFrame(310, 34, kSampleTableGamesGold));
  add("Icon_O_1", SampleTableGamesMark("O", {40, 160, 60}));
  add("Icon_X_1", SampleTableGamesMark("X", kRed));
  add("Icon_Miss", SampleTableGamesMark("?", kGrey));
  // Icon_Currect_1 and Icon_Miss_1 are the arcade's card marks.
  add("Icon_GotIt_1", SampleTableGamesWord(220, 80, "恭喜上榜", kSampleTableGamesGold, 24));
  add("Icon_Lost_1", SampleTableGamesWord(220, 80, "再接再厲", kGrey, 24));
  add("WaterMelonGame_Top", SampleTableGamesWord(800, 36, "全民大風吹", {60, 140, 70}, 24));
  // Dodge and birds.
  add("Robotgame_Exp_Form",
      TableExplanation(388, 512, "小遊戲", {"按下開始，遊戲開始。", "移動滑鼠帶著人物走，", "時間內達成目標就贏了！"}));
  add("bomb1", Missile());
  add("Heart", SampleTableGamesHeart());
  // The Start pictures show their number; the five Ready pictures differ in name only.
  for (int32_t v = 1; v <= 5; ++v) {
    add("Start" + std::to_string(v), SampleTableGamesWord(200, 80, std::to_string(v).c_str(), kRed, 24));
    add("Ready" + std::to_string(v), SampleTableGamesWord(200, 80, "Ready", kBlue, 24));
  }
  add("PKlist", SampleTableGamesPanel(400, 500, kWood));
  // "shootrobot", the birds' background, is the robot game's (pic folder).
  add("WaterManBackGround", SampleTableGamesFrame(760, 560, kWood));
  // The explosions are the fight's kill flash (S10130) and the lucky
  // game's spark (S10082) with their missing first and last frames; the
  // launch is the bird game's own.
  for (int32_t f = 0; f < 12; ++f) {
    // Two digits with a leading zero and the terminator, so frame 7 becomes s1015107. The buffer
    // has room for frame numbers up to 99.
    char number[3] = {char('0' + f / 10), char('0' + f % 10), 0};
    add(std::string("s10151") + number, Burst(50, f, 12, kSampleTableGamesWhite, {120, 200, 250}));
    if (f == 0 || f == 11)
      add(std::string("S10082") + number, Burst(60, f, 12, kSampleTableGamesWhite, {250, 120, 40}));
  }
  // The table games.
  add("btn_quit", TableButton(70, 25, "離開", kRed));
  add("icon_HELP", SampleTableGamesMark("?", kBlue));
  // The first three grow paler, with one, two and three fifths of white, and the fourth is pure
  // gold.
  for (int32_t i = 1; i <= 4; ++i)
    add("icon_price" + std::to_string(i),
        Stone(20, i == 4 ? kSampleTableGamesGold : Mix(kSampleTableGamesGold, kSampleTableGamesWhite, i, 5)));
  add("BiDaXiao_Da", TableButton(248, 188, "大", kRed));
  add("BiDaXiao_Xiao", TableButton(250, 188, "小", kBlue));
  add("Btn_TDice1", TableButton(42, 36, "擲", kRed));
  add("L10252", DieFaces());
  add("L10251", RollingDie());
  add("Lottosball", Stone(28, kRed));
  const std::pair<const char*, const char*> lotto[] = {{"Btn_Makebet", "下注"},
                                                       {"Btn_Sel", "選號"},
                                                       {"Btn_ClearN", "清除"},
                                                       {"Btn_LHelp", "說明"},
                                                       {"Btn_Lexit", "離開"}};
  for (const auto& [name, caption] : lotto) add(name, TableButton(90, 30, caption, kBlue));
  add("ZMC_Piece", Pieces());
  add("ZMC_Status", SampleTableGamesWord(120, 30, "自摸棋", kRed));
  constexpr const char* kCategories[] = {"清一色", "五兵", "海底", "天胡", "自摸", "胡牌", "放槍"};
  for (int32_t n = 1; n <= 7; ++n)
    add("ZMC_Bingo" + std::to_string(n), SampleTableGamesWord(80, 24, kCategories[n - 1], kRed));
  for (int32_t n = 1; n <= 6; ++n)
    add("ZMC_Eff" + std::to_string(n), SampleTableGamesMark(std::to_string(n).c_str(), kSampleTableGamesGold));
  add("ZMC_Btn1", ActionButton(72, 90, "吃", kRed));
  add("ZMC_Btn2", ActionButton(68, 90, "胡", kRed));
  add("ZMC_Btn3", ActionButton(72, 90, "摸", kBlue));
  add("ZMC_Btn4", ActionButton(78, 90, "不胡", kBlue));
  add("panel21", SampleTableGamesPanel(50, 50, {60, 50, 90}));
  add("btn_WantQuit", TableButton(70, 25, "離開", kRed));
  add("btn_WantConti", TableButton(70, 25, "繼續", kBlue));
  add("btn_GetBill", TableButton(70, 25, "結算", kBlue));
  add("btn_QuitGame", TableButton(70, 25, "離開", kRed));
  int written = 0;
  // Both skins receive identical pictures under the same names, and each saved copy counts toward
  // the result.
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  // The large backgrounds are tiled JPEG pictures.
  std::vector<testkit::ArchiveMember> grids;
  Canvas felt(800, 600);
  felt.Gradient(0, 0, 800, 600, kFelt, kFeltDark);
  felt.Disc(400, 290, 70, Mix(kFelt, kSampleTableGamesWhite, 1, 5));
  Canvas quiz = SampleTableGamesSky(896, 704, {40, 50, 110}, {90, 80, 150});
  // Four lighter bars, 68 pixels apart, at y 212, 280, 348 and 416.
  for (int32_t i = 1; i <= 4; ++i)
    quiz.Fill(270, 144 + 68 * i, 320, 30, Mix({40, 50, 110}, kSampleTableGamesWhite, 1, 4));
  // A braced list needs one common element type, which is why each name is spelled out as a
  // std::string. Its elements are const, so the canvases are only read here, and the list lives
  // until the loop ends.
  for (auto& [name, canvas] :
       {std::pair{std::string("GameHall"), Hall()}, std::pair{std::string("Gobang_BG2"), GobangBoard()},
        std::pair{std::string("ZMChess"), std::move(felt)},
        std::pair{std::string("bgp10044"), SampleTableGamesSky(836, 640, {70, 90, 150}, {170, 180, 200})},
        std::pair{std::string("Form_Conundrum_1"), std::move(quiz)}})
    grids.emplace_back(name + ".jpg", testkit::WriteJpeg(canvas.Jpeg()));
  SaveFile(dataDir / "pic" / "jump_a01.Jmg", testkit::WritePictureArchive(grids));
  const std::filesystem::path sound = dataDir / "sound";
  // Wav1609.wav is the arcade's.
  const std::pair<const char*, double> tones[] = {
      {"Wav0150.wav", 1560.0}, {"SEB0010.wav", 700.0}, {"SEB0221.wav", 180.0},  {"SEB0156.wav", 260.0},
      {"wav1301.wav", 1040.0}, {"wav9910.wav", 880.0}, {"wav0153.wav", 1320.0}, {"wav1606.wav", 200.0}};
  for (const auto& [name, hertz] : tones) SaveFile(sound / name, Tone(hertz, 150));
  SaveFile(sound / "BGM0036.wav", Tone(262.0, 4000));
  // Besides the skin pictures this counts the archive as one file, the eight short tones and the
  // longer BGM0036.wav, so the result is written + 10.
  return written + 1 + static_cast<int>(std::size(tones)) + 1;
}

std::vector<testkit::TableRow> TableGameNpcRows() {
  constexpr uint16_t kCreature = 1004, kPerson = 1002;
  // A short local name for the row builder; the bird gets kCreature and the four keepers kPerson.
  const auto npc = SampleNpcRow;
  return {npc(kShootBirdNpc, kCreature, "飛鳥"), npc(kDiceDealerId, kPerson, "骰寶莊家"),
          npc(kThreeDiceDealerId, kPerson, "十八仔莊家"), npc(kLottoSellerId, kPerson, "彩券商"),
          npc(kLottoHostId, kPerson, "開獎員")};
}

// Places the four keepers only; the bird from TableGameNpcRows gets a row but no place here. The
// ids have to match those rows, and the four tuples must have the same member types for the list
// to compile.
void AddTableGameCorner(testkit::EveMember& scene) {
  for (const auto& [index, id, at] : {std::tuple{kDiceDealerIndex, kDiceDealerId, kDiceDealerAt},
                                      std::tuple{kThreeDiceDealerIndex, kThreeDiceDealerId, kThreeDiceDealerAt},
                                      std::tuple{kLottoSellerIndex, kLottoSellerId, kLottoSellerAt},
                                      std::tuple{kLottoHostIndex, kLottoHostId, kLottoHostAt}})
    AddStandingKeeper(scene, index, id, at);
}

std::vector<testkit::TableRow> TableGameSceneRows() {
  std::vector<testkit::TableRow> rows;
  for (const auto& [scene, name] : {std::pair{kQuizSceneId, "機智問答會場"}, std::pair{kMelonSceneId, "大風吹會場"}}) {
    // The row starts with just its id; the name is added as Big5 text, and the finished row is
    // then moved into the result.
    testkit::TableRow row(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, scene}});
    row.Text(gamedb::SceneOffset::Name, base::Big5Text(name));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace mkdata
