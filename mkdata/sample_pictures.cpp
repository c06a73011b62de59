#include "sample_pictures.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sample_auto_battle.h"
#include "sample_auto_play.h"
#include "sample_battle_bar.h"
#include "sample_bubbles.h"
#include "sample_canvas.h"
#include "sample_character_windows.h"
#include "sample_effect_strip.h"
#include "sample_fight_windows.h"
#include "sample_hot_keys.h"
#include "sample_house_goods.h"
#include "sample_map_frame.h"
#include "sample_motions.h"
#include "sample_organisation.h"
#include "sample_output.h"
#include "sample_show.h"
#include "sample_skill_planners.h"
#include "sample_skill_trees.h"
#include "sample_tables.h"
#include "sample_walk.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600;

// A landscape over a whole canvas: sky, sun, two ranges of hills, a castle and
// the ground, in the colours of one time of day.
struct Landscape {
  Rgb SkyTop, SkyHorizon, Sun, FarHills, NearHills, GroundTop, GroundBottom, Castle;
  int32_t Horizon;  // the row where the ground starts
};

const Landscape kDawn{{24, 40, 96},  {238, 160, 104}, {255, 226, 150},
                      {96, 88, 140}, {44, 92, 60},    {82, 128, 64},
                      {46, 78, 40},  {60, 52, 84},    470};
const Landscape kSamplePicturesNight{{6, 8, 30},   {40, 48, 110}, {236, 236, 210}, {30, 34, 70}, {18, 40, 34},
                                     {34, 60, 40}, {16, 30, 22},  {22, 22, 44},    480};
const Landscape kDusk{{40, 24, 70}, {196, 96, 80}, {255, 200, 120}, {70, 50, 96}, {36, 62, 52},
                      {64, 92, 56}, {30, 48, 34},  {44, 34, 62},    470};

// A round-topped hill: its height above the base line at column x, or 0.
int32_t Bump(int32_t x, int32_t centre, int32_t halfWidth, int32_t height) {
  const int32_t d = x - centre;
  if (d <= -halfWidth || d >= halfWidth) return 0;
  return height - height * d * d / (halfWidth * halfWidth);
}

struct Hill {
  int32_t Centre, HalfWidth, Height;
};

// A range of hills standing on the base line.
void DrawHills(Canvas& canvas, const std::vector<Hill>& hills, int32_t base, Rgb colour) {
  for (int32_t x = 0; x < canvas.Width(); ++x) {
    int32_t top = 0;
    for (const Hill& h : hills) top = std::max(top, Bump(x, h.Centre, h.HalfWidth, h.Height));
    canvas.Gradient(x, base - top, 1, top + 1, Mix(colour, {255, 255, 255}, 1, 8), colour);
  }
}

// Walls and towers with battlements standing at row `base`; the walls reach
// down to `footing`, so the hills drawn over them hide the foot.
void DrawCastle(Canvas& canvas, int32_t left, int32_t base, int32_t footing, Rgb colour) {
  auto battlements = [&](int32_t x, int32_t top, int32_t w) {
    for (int32_t bx = x; bx + 4 <= x + w; bx += 8) canvas.Fill(bx, top - 5, 4, 5, colour);
  };
  canvas.Fill(left, base - 40, 120, footing - base + 40, colour);
  battlements(left, base - 40, 120);
  for (const int32_t tx : {left - 14, left + 48, left + 118}) {
    const int32_t height = tx == left + 48 ? 86 : 64;
    canvas.Fill(tx, base - height, 18, footing - base + height, colour);
    battlements(tx, base - height, 18);
  }
  canvas.Fill(left + 52, base - 72, 10, 14, Mix(colour, {255, 210, 120}, 3, 4));  // a lit window
  canvas.Fill(left + 50, base - 20, 14, 20, Mix(colour, {0, 0, 0}, 1, 2));        // the gate
}

// Stars placed by a fixed sequence, so every run draws the same sky.
void DrawStars(Canvas& canvas, int32_t count, int32_t belowRow) {
  uint32_t seed = 12345;
  for (int32_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int32_t x = int32_t(seed >> 8) % canvas.Width();
    seed = seed * 1103515245u + 12345u;
    const int32_t y = int32_t(seed >> 8) % belowRow;
    canvas.Put(x, y, i % 5 == 0 ? Rgb{255, 255, 220} : Rgb{170, 180, 220});
  }
}

void DrawLandscape(Canvas& c, const Landscape& look) {
  c.Gradient(0, 0, c.Width(), look.Horizon, look.SkyTop, look.SkyHorizon);
  c.Disc(c.Width() * 7 / 10, look.Horizon - 130, 38, look.Sun);
  const int32_t base = look.Horizon;
  DrawCastle(c, 600, base - 136, base, look.Castle);
  DrawHills(c, {{90, 220, 120}, {360, 260, 90}, {640, 240, 150}}, base, look.FarHills);
  DrawHills(c, {{-40, 260, 60}, {300, 200, 44}, {560, 220, 56}, {860, 240, 70}}, base + 20, look.NearHills);
  c.Gradient(0, base + 20, c.Width(), c.Height() - base - 20, look.GroundTop, look.GroundBottom);
  // A road winding towards the castle.
  for (int32_t y = base + 20; y < c.Height(); ++y) {
    const int32_t depth = y - base - 20;
    const int32_t width = 6 + depth / 2;
    const int32_t centre = 420 + depth / 3 - depth * depth / 900;
    c.Fill(centre - width / 2, y, width, 1, Mix(look.GroundTop, {230, 200, 150}, 1, 2));
  }
}

// The login screen's background scene.
// The login background is drawn as a grid of whole 64-pixel tiles, and a
// strip narrower than a tile is left out: the picture covers the screen with
// whole tiles.
constexpr int32_t kLoginTile = 64;
constexpr int32_t kLoginW = (kScreenW + kLoginTile - 1) / kLoginTile * kLoginTile;
constexpr int32_t kLoginH = (kScreenH + kLoginTile - 1) / kLoginTile * kLoginTile;

Canvas LoginBackground() {
  Canvas c(kLoginW, kLoginH);
  DrawLandscape(c, kDawn);
  return c;
}

Canvas StartupPicture() {
  Canvas c(kScreenW, kScreenH);
  DrawLandscape(c, kSamplePicturesNight);
  DrawStars(c, 220, 360);
  c.Gradient(150, 200, 500, 120, {30, 36, 90}, {14, 18, 50});
  c.Bevel(150, 200, 500, 120, {200, 170, 90}, {110, 90, 40});
  c.TextCentred(150, 224, 500, "線上角色扮演遊戲", 24, {255, 226, 140}, true);
  c.TextCentred(150, 268, 500, "範例資料．正在啟動", 16, {220, 226, 255}, true);
  return c;
}

Canvas LoadingBackdrop() {
  Canvas c(kScreenW, kScreenH);
  DrawLandscape(c, kDusk);
  c.Gradient(0, 540, kScreenW, 60, {20, 16, 30}, {8, 8, 14});
  c.Fill(0, 540, kScreenW, 1, {200, 170, 90});
  c.Text(24, 566, "正在準備遊戲畫面，請稍候", 16, {236, 226, 200}, true);
  return c;
}

// Four frames stacked top to bottom: the caption and a run of four dots, one
// more of them lit in each frame.
Canvas LoadingStrip() {
  constexpr int32_t kW = 120, kFrameH = 24;
  Canvas c(kW, kFrameH * 4);
  for (int32_t frame = 0; frame < 4; ++frame) {
    const int32_t top = frame * kFrameH;
    c.Text(2, top + 4, "載入中", 16, {255, 230, 150}, true);
    for (int32_t dot = 0; dot < 4; ++dot) {
      const bool lit = dot <= frame;
      c.Disc(60 + dot * 14, top + 12, 4, lit ? Rgb{255, 210, 90} : Rgb{90, 80, 60});
    }
  }
  return c;
}

constexpr int32_t kBarW = 240, kBarH = 12;

Canvas BarBack() {
  Canvas c(kBarW, kBarH);
  c.Fill(0, 0, kBarW, kBarH, {28, 24, 36});
  c.Bevel(0, 0, kBarW, kBarH, {70, 60, 50}, {150, 130, 80});
  return c;
}

Canvas BarFront() {
  Canvas c(kBarW, kBarH);
  c.Gradient(1, 1, kBarW - 2, kBarH - 2, {255, 236, 150}, {200, 120, 30});
  c.Outline(0, 0, kBarW, kBarH, {150, 130, 80});
  return c;
}

// A small map: meadow, a river, two roads and the frame; each number its own
// season of colours.
Canvas MiniMap(int32_t n) {
  constexpr int32_t kSide = 128;
  static constexpr std::array<Rgb, 4> kFields{{{96, 150, 72}, {150, 160, 80}, {180, 120, 60}, {210, 220, 230}}};
  Canvas c(kSide, kSide);
  const Rgb field = kFields[size_t(n - 1) % kFields.size()];
  c.Gradient(0, 0, kSide, kSide, Mix(field, {255, 255, 255}, 1, 5), field);
  for (int32_t y = 0; y < kSide; ++y) c.Fill(20 + y / 3 + (y / 16) % 2 * 3, y, 9, 1, {60, 110, 190});
  c.Fill(0, 70, kSide, 5, {190, 170, 120});
  c.Fill(90, 0, 5, kSide, {190, 170, 120});
  c.Fill(96, 60, 18, 12, {150, 80, 60});
  c.Bevel(0, 0, kSide, kSide, {230, 210, 150}, {100, 80, 40});
  return c;
}

// The inn rest overlay's sleeping mark: five rows of 58 x 71, the "Z"s rising.
Canvas SleepMark() {
  Canvas c(58, 71 * 5);
  for (int32_t phase = 0; phase < 5; ++phase) {
    for (int32_t z = 0; z < 3; ++z) {
      const int32_t size = 12 + 6 * z, y = 71 * phase + 50 - 16 * z - 3 * phase;
      c.Text(6 + 14 * z, std::max(71 * phase, y), "Z", size, {200, 220, 255}, true);
    }
  }
  return c;
}

Canvas GaugeFrame(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, Rgb{20, 20, 28});
  c.Bevel(0, 0, w, h, Rgb{70, 70, 90}, Rgb{150, 150, 170});
  return c;
}

Canvas GaugeBar(int32_t w, int32_t h, Rgb from, Rgb to) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, from, to);
  return c;
}

// A rank badge: a shield with one stripe per rank step.
Canvas RankBadge(int32_t rank) {
  Canvas c(16, 16);
  const Rgb field = rank >= 7 ? Rgb{200, 170, 60} : Rgb{80, 110, 170};
  c.Fill(1, 1, 14, 10, field);
  c.Triangle(1, 11, 14, 4, Arrow::Down, field);
  for (int32_t k = 0; k < std::min(rank, 4); ++k) c.Fill(3, 2 + 2 * k, 10, 1, Rgb{250, 250, 240});
  return c;
}

// The walk arrow's frame n of 4 (64 x 64): a downward arrow that sinks and
// shrinks onto the clicked spot at the centre.
Canvas WalkArrow(int32_t n) {
  Canvas c(64, 64);
  const Rgb body{250, 210, 60}, edge{170, 110, 20};
  const int32_t w = 28 - 4 * n, top = 6 + 5 * n, x = 32 - w / 2;
  c.Fill(x + w / 3, top, w / 3 + 1, 12, body);
  c.Triangle(x - 1, top + 11, w + 3, 10, Arrow::Down, edge);
  c.Triangle(x, top + 12, w + 1, 8, Arrow::Down, body);
  c.Disc(32, 50, 2 + n, edge);
  return c;
}

// The target mark over a person a duel may choose.
Canvas DiamondMark() {
  Canvas c(16, 16);
  const Rgb fill{240, 80, 90};
  c.Triangle(2, 0, 12, 8, Arrow::Up, fill);
  c.Triangle(2, 8, 12, 8, Arrow::Down, fill);
  return c;
}

// The fight's round counter: the head plate, the white digits and the end cap.
Canvas RoundHead() {
  Canvas c(64, 28);
  c.Fill(0, 0, 64, 28, Rgb{40, 30, 60});
  c.Bevel(0, 0, 64, 28, Rgb{90, 70, 130}, Rgb{200, 180, 240});
  c.TextCentred(0, 6, 64, "ROUND", 12, Rgb{250, 230, 160});
  return c;
}

// The turn banners that slide across the fight view, and the corner notice
// of a lost conditions fight.
Canvas SideBanner(const char* text, Rgb back, Rgb edge) {
  Canvas c(240, 40);
  c.Fill(0, 0, 240, 40, back);
  c.Bevel(0, 0, 240, 40, edge, Rgb{250, 250, 250});
  c.TextCentred(0, 12, 240, text, 16, Rgb{255, 255, 255});
  return c;
}

Canvas MissionFail() {
  Canvas c(160, 40);
  c.Fill(0, 0, 160, 40, Rgb{90, 20, 20});
  c.Bevel(0, 0, 160, 40, Rgb{160, 40, 40}, Rgb{250, 200, 200});
  c.TextCentred(0, 12, 160, "MISSION FAILED", 12, Rgb{255, 230, 230});
  return c;
}

Canvas RoundEnd() {
  Canvas c(10, 28);
  c.Fill(0, 0, 10, 28, Rgb{40, 30, 60});
  c.Bevel(0, 0, 10, 28, Rgb{90, 70, 130}, Rgb{200, 180, 240});
  return c;
}

Canvas WhiteDigits() {
  Canvas c(18, 10 * 20);
  for (int32_t d = 0; d < 10; ++d)
    c.TextCentred(0, 20 * d + 2, 18, std::string(1, char('0' + d)), 16, Rgb{255, 255, 255});
  return c;
}

// A fight's floating digits: 0..9 one below the other in one colour, at a
// size the sample fonts have.
Canvas FloatingDigits(Rgb ink) {
  Canvas c(18, 10 * 20);
  for (int32_t d = 0; d < 10; ++d) c.TextCentred(0, 20 * d + 2, 18, std::string(1, char('0' + d)), 16, ink);
  return c;
}

// The same, each digit filling its cell: the style the games' count-ins
// scale up to 26 x 35 pixels.
Canvas FullCellDigits(Rgb ink) {
  constexpr int32_t kCellW = 18, kCellH = 20, kGlyphW = 14, kGlyphH = 24;
  Canvas c(kCellW, 10 * kCellH);
  for (int32_t d = 0; d < 10; ++d) {
    Canvas glyph(kGlyphW, kGlyphH);
    glyph.TextCentred(0, 0, kGlyphW, std::string(1, char('0' + d)), 24, ink, true);
    c.Paste(glyph.Scaled(kCellW, kCellH), 0, d * kCellH);
  }
  return c;
}

// The command countdown's large digits: ten cells one below the other.
Canvas CountdownDigits() {
  Canvas c(16, 10 * 32);
  for (int32_t d = 0; d < 10; ++d) c.TextCentred(0, 32 * d + 3, 16, std::string(1, char('0' + d)), 24, {250, 170, 40});
  return c;
}

// The colon between the end countdown's minutes and seconds.
Canvas CountdownColon() {
  Canvas c(32, 32);
  c.Disc(16, 11, 3, Rgb{250, 170, 40});
  c.Disc(16, 22, 3, Rgb{250, 170, 40});
  return c;
}

// The party sign over a member: a small pennant.
Canvas TeamSign() {
  Canvas c(20, 20);
  c.Fill(3, 2, 2, 16, Rgb{120, 90, 60});
  c.Triangle(5, 2, 12, 9, Arrow::Right, Rgb{80, 190, 110});
  return c;
}

// The leader's sign: six frames of a crown, one below the other, its jewel
// glowing up and down.
Canvas LeaderSign() {
  Canvas c(20, 120);
  for (int32_t f = 0; f < 6; ++f) {
    const int32_t y = 20 * f;
    const Rgb gold{240, 200, 60};
    c.Fill(3, y + 10, 14, 6, gold);
    for (int32_t k = 0; k < 3; ++k) c.Triangle(3 + 5 * k, y + 4, 4, 6, Arrow::Up, gold);
    const int32_t glow = 120 + 25 * (f < 3 ? f : 5 - f);
    c.Disc(10, y + 13, 2, Rgb{static_cast<uint8_t>(glow + 60), 40, static_cast<uint8_t>(glow)});
  }
  return c;
}

// The wait sign: three frames of 32 x 32, one below the other, a dot more each.
Canvas WaitSign() {
  Canvas c(32, 96);
  for (int32_t f = 0; f < 3; ++f) {
    c.Disc(16, 32 * f + 16, 13, Rgb{240, 240, 230});
    for (int32_t k = 0; k <= f; ++k) c.Disc(8 + 8 * k, 32 * f + 16, 2, Rgb{60, 60, 80});
  }
  return c;
}

// Item icons by picture number: a red potion, a brown armour of 2 x 2 cells,
// a green herb, and "1000", the icon of an item whose own is missing.
Canvas PotionIcon() {
  Canvas c(32, 32);
  c.Fill(13, 4, 6, 6, {200, 200, 210});
  c.Disc(16, 20, 10, {220, 40, 50});
  c.Disc(13, 17, 3, {255, 170, 170});
  return c;
}

Canvas ArmourIcon() {
  Canvas c(64, 64);
  c.Fill(12, 8, 40, 50, {150, 95, 45});
  c.Fill(2, 8, 12, 22, {130, 80, 40});
  c.Fill(50, 8, 12, 22, {130, 80, 40});
  c.Bevel(12, 8, 40, 50, {200, 150, 90}, {90, 55, 25});
  return c;
}

// The maid's season dress: one bag cell, as its table row says.
Canvas DressIcon() {
  Canvas c(32, 32);
  c.Fill(11, 4, 10, 10, {240, 240, 250});
  c.Fill(7, 12, 18, 16, {70, 70, 90});
  c.Fill(11, 14, 10, 12, {240, 240, 250});
  return c;
}

Canvas HerbIcon() {
  Canvas c(32, 32);
  c.Fill(15, 12, 2, 18, {60, 120, 40});
  c.Disc(11, 11, 6, {80, 190, 70});
  c.Disc(21, 9, 6, {100, 210, 80});
  return c;
}

Canvas UnknownIcon() {
  Canvas c(32, 32);
  c.Fill(2, 2, 28, 28, {120, 120, 130});
  c.Bevel(2, 2, 28, 28, {190, 190, 200}, {60, 60, 70});
  c.Fill(14, 8, 4, 10, {240, 240, 240});
  c.Fill(14, 21, 4, 4, {240, 240, 240});
  return c;
}

// The triple strike's buff icon: three slashes on a dark square, 26 x 26.
Canvas TripleStrikeIcon() {
  Canvas c(26, 26);
  c.Fill(1, 1, 24, 24, {60, 40, 90});
  c.Bevel(1, 1, 24, 24, {150, 120, 200}, {30, 20, 50});
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t i = 0; i < 14; ++i) c.Put(6 + k * 5 + i / 3, 5 + i, {250, 230, 120});
  return c;
}

// The role's fight portrait: a face in a frame.
Canvas RolePortrait() {
  Canvas c(60, 60);
  c.Fill(0, 0, 60, 60, {70, 90, 120});
  c.Disc(30, 34, 18, {240, 200, 160});
  c.Fill(12, 12, 36, 10, {40, 30, 20});
  c.Disc(23, 34, 2, {30, 30, 40});
  c.Disc(37, 34, 2, {30, 30, 40});
  c.Fill(25, 44, 10, 2, {170, 80, 70});
  c.Bevel(0, 0, 60, 60, {170, 190, 220}, {30, 40, 60});
  return c;
}

// Gold on the ground: more coins for larger amounts ("GdMoney1".."5").
Canvas GoldPile(int32_t size) {
  Canvas c(32, 32);
  for (int32_t k = 0; k < size; ++k) c.Disc(8 + (k % 3) * 8, 24 - (k / 3) * 7, 5, {240, 200, 40});
  return c;
}

// The sparkle over items on the ground: 11 frames of 32 x 32, one below the other.
Canvas BlinkStrip() {
  Canvas c(32, 32 * 11);
  for (int32_t f = 0; f < 11; ++f) {
    const int32_t r = f < 6 ? f : 10 - f;
    c.Fill(16 - r, 32 * f + 16, 2 * r + 1, 1, {255, 255, 220});
    c.Fill(16, 32 * f + 16 - r, 1, 2 * r + 1, {255, 255, 220});
  }
  return c;
}

// An angle mark: 4 frames of 16 x 12, a downward wedge that bobs.
Canvas AngleStrip(Rgb colour) {
  Canvas c(16, 12 * 4);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t bob = f < 2 ? f : 3 - f;
    for (int32_t r = 0; r < 8; ++r) c.Fill(r, 12 * f + 2 + bob + r, 16 - 2 * r, 1, colour);
  }
  return c;
}

// A command mark over a fighter: 4 frames of 16 x 16, a disc that pulses.
Canvas MarkStrip(Rgb colour) {
  Canvas c(16, 16 * 4);
  for (int32_t f = 0; f < 4; ++f) c.Disc(8, 16 * f + 8, 3 + (f < 2 ? f : 3 - f) * 2, colour);
  return c;
}

// The flag over a fighter or a structure the fight's win conditions name:
// 2 frames of 24 x 28, a pennant that waves.
Canvas WinTargetFlag() {
  Canvas c(24, 28 * 2);
  for (int32_t f = 0; f < 2; ++f) {
    c.Fill(3, 28 * f + 2, 2, 24, {200, 200, 200});
    c.Triangle(5, 28 * f + 3 + f * 2, 16, 12, Arrow::Right, {240, 60, 50});
  }
  return c;
}

// The attack hint over a monster the player may click: 3 frames of 32 x 24,
// an arrow pointing down that bobs.
Canvas AttackHintStrip() {
  Canvas c(32, 24 * 3);
  for (int32_t f = 0; f < 3; ++f) c.Triangle(6, 24 * f + 4 + f * 2, 20, 14, Arrow::Down, {250, 200, 60});
  return c;
}

// The pictures the role slots draw with (level, gauges, rank) in the general
// picture archive, and the name list that registers them.
struct ArchivePicture {
  std::string Name;
  Canvas Picture;
};

std::vector<ArchivePicture> GeneralPictures() {
  std::vector<ArchivePicture> out;
  out.push_back({"Num_MainInfo", MainInfoStrip({250, 240, 200})});
  // The role window's bars: 78 wide, so its numbers at 81 past the frame's
  // left edge stand clear of them.
  out.push_back({"Main_Empty", GaugeFrame(78, 7)});
  out.push_back({"Main_Hp", GaugeBar(76, 5, {250, 80, 70}, {150, 20, 20})});
  out.push_back({"Main_Sp", GaugeBar(76, 5, {90, 150, 250}, {20, 50, 160})});
  // Narrow enough that "100%" after it stays inside the role panel.
  out.push_back({"Login_Exp", GaugeFrame(52, 10)});
  out.push_back({"Panel38", GaugeBar(48, 6, {240, 220, 90}, {170, 130, 20})});
  static constexpr const char* kRanks[] = {"Icon_Army_rookie", "Icon_Army_Private", "Icon_Army_PFC",
                                           "Icon_Army_Corp",   "Icon_Army_Sgt",     "Icon_Army_1stSgt",
                                           "Icon_Army_2ndLt",  "Icon_Army_1stLt",   "Icon_Army_Capt"};
  for (int32_t r = 0; r < 9; ++r) out.push_back({kRanks[r], RankBadge(r + 1)});
  for (int32_t n = 1; n <= 4; ++n) out.push_back({"Arrow" + std::to_string(n), WalkArrow(n)});
  out.push_back({"Diamond", DiamondMark()});
  out.push_back({"Icon_RoundHead", RoundHead()});
  out.push_back({"Icon_RoundEnd", RoundEnd()});
  out.push_back({"MySide", SideBanner("YOUR TURN", {30, 60, 150}, {60, 110, 220})});
  out.push_back({"EnemySide", SideBanner("ENEMY TURN", {150, 40, 30}, {220, 90, 60})});
  out.push_back({"MissionFail", MissionFail()});
  out.push_back({"Num_white4_1", WhiteDigits()});
  out.push_back({"Num_YellowRed10_2", FullCellDigits({250, 200, 60})});
  out.push_back({"Num_Blue10_1", FloatingDigits({110, 170, 250})});
  out.push_back({"Num_YellowRed10_4", CountdownDigits()});
  out.push_back({"Num_Colon_4", CountdownColon()});
  out.push_back({"Sign_Team", TeamSign()});
  out.push_back({"Sign_Leader", LeaderSign()});
  out.push_back({"Waiteven", WaitSign()});
  out.push_back({"Mark_Hurry", MarkStrip({250, 120, 40})});
  out.push_back({"Mark_Done", MarkStrip({80, 200, 90})});
  out.push_back({"Mark_OwnSide", MarkStrip({70, 130, 240})});
  out.push_back({"Mark_OtherSide", MarkStrip({230, 60, 60})});
  out.push_back({"Mark_Retreat", MarkStrip({200, 200, 200})});
  out.push_back({std::to_string(kDemoPotionPicture), PotionIcon()});
  out.push_back({std::to_string(kDemoArmourPicture), ArmourIcon()});
  out.push_back({std::to_string(kDemoHerbPicture), HerbIcon()});
  out.push_back({std::to_string(kMaidSeasonDressPicture), DressIcon()});
  out.push_back({"1000", UnknownIcon()});
  out.push_back({"Icon_sk" + std::to_string(kTripleStrikeIcon) + "s", TripleStrikeIcon()});
  out.push_back({"sf1001", RolePortrait()});
  for (int32_t n = 1; n <= 5; ++n) out.push_back({"GdMoney" + std::to_string(n), GoldPile(n + n / 2)});
  out.push_back({"blink", BlinkStrip()});
  // The angle marks over fighters, centred by the width of "E119".
  out.push_back({"Icon_Angle_B", AngleStrip({70, 140, 250})});
  out.push_back({"Icon_Angle_R", AngleStrip({240, 70, 60})});
  out.push_back({"Icon_Angle_G", AngleStrip({80, 210, 90})});
  out.push_back({"Icon_Angle_Y", AngleStrip({250, 220, 70})});
  out.push_back({"E119", MarkStrip({255, 255, 255})});
  out.push_back({"Btn_View_3", AttackHintStrip()});
  return out;
}

int WriteGeneralArchive(const std::filesystem::path& pic) {
  SaveText(pic / "item2.bls", testkit::WriteNameList({}));
  return 1;
}

}  // namespace

// A description page: a title band, three rows of unit marks and arrows.
Canvas StrategyDescription() {
  Canvas c(540, 480);
  c.Gradient(0, 0, 540, 480, {236, 226, 196}, {206, 190, 150});
  c.Outline(0, 0, 540, 480, {120, 90, 50});
  c.TextCentred(0, 14, 540, "合縱連橫", 24, {90, 50, 20});
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t y = 90 + 120 * row;
    c.Disc(110, y + 40, 30, {180, 60, 50});
    c.Triangle(200, y + 25, 120, 30, Arrow::Right, {90, 70, 40});
    c.Disc(420, y + 40, 30, {50, 90, 170});
  }
  return c;
}

std::vector<testkit::ArchiveMember> SampleGeneralPictures() {
  std::vector<testkit::ArchiveMember> members;
  for (const ArchivePicture& p : GeneralPictures())
    members.emplace_back(p.Name + ".bmp", testkit::WriteBmp(p.Picture.Bmp()));
  for (testkit::ArchiveMember& m : FightWindowPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : BattleBarPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : ShowPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : CharacterWindowPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : SkillTreePictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : WalkPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : SkillPlannerPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : BubblePictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : AutoBattlePictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : AutoPlayPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : EffectStripPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : HotKeyPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : OrganisationPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : MapFramePictures()) members.push_back(std::move(m));
  // The strategy window registers its description from the folder file and
  // takes the pixels from the archives when it first draws it.
  members.emplace_back("BattleDesc_1.bmp", testkit::WriteBmp(StrategyDescription().Bmp()));
  return members;
}

int WriteSamplePictures(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  int written = 0;
  auto bmp = [&](const std::string& name, const Canvas& canvas) {
    SaveFile(pic / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
    ++written;
  };
  bmp("startup", StartupPicture());
  bmp("Anim_load0", LoadingBackdrop());
  bmp("LoadingPic", LoadingStrip());
  bmp("LoadingBarB", BarBack());
  bmp("LoadingBarF", BarFront());
  for (int32_t n = 1; n <= 4; ++n) bmp("MiniMap_" + std::to_string(n), MiniMap(n));
  bmp("SleepZ", SleepMark());
  // The fight's flag over what its win conditions name, a file of the folder.
  bmp("Win_Target", WinTargetFlag());
  // The strategy window's description of mark 1.
  bmp("BattleDesc_1", StrategyDescription());
  for (const testkit::ArchiveMember& m : LooseMapFramePictures()) {
    SaveFile(pic / m.Name, m.Data);
    ++written;
  }
  // The login background is a JPEG picture of the folder.
  SaveFile(pic / "LogPic1.jpg", testkit::WriteJpeg(LoginBackground().Jpeg(), {90, false, false}));
  return written + 1 + WriteGeneralArchive(pic);
}

}  // namespace mkdata
