#include "sample_sprites.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sample_cabins.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/sprite_writer.h"

namespace mkdata {

namespace {

// Palette entries of the figures; 0 is transparent. A look recolours whole
// bands of sixteen entries, each by three digits of its pattern: hair, skin
// and eyes stand in the bands the colour page and the dye items change, the
// coat in the fourth colour part's, so that a changed digit shows; the rim,
// legs and shoes lie below the bands and keep their colours.
enum SampleSpritesInk : uint8_t {
  kSampleSpritesClear = 0,
  kSampleSpritesRim = 1,
  kLegs = 6,
  kShoes = 7,
  kHair = kHairBand,
  kSkin = kSkinBand,
  kCloth = kCoatBand,
  kClothDark = kCoatBand + 1,
  kEyes = kEyesBand
};

// The picture inside a 64 x 138 canvas, its feet on the figure's point 32
// pixels above the canvas bottom: a name plate 106 pixels above the point less
// the picture's top is then the figure's own height.
constexpr int32_t kImageW = 40, kImageH = 64;
constexpr uint16_t kSampleSpritesCanvasW = 64, kSampleSpritesCanvasH = 138;
constexpr uint16_t kFigureTop = kSampleSpritesCanvasH - 32 - kImageH;
constexpr uint8_t kWalkFrames = 4, kStandFrames = 2, kStandRow = 8, kLastStandRow = 15;
// The fight's poses (hit, dodge, falls, the strikes of the skills) take rows
// up to 87 and frames up to 5 of them, so every row past the walk and the
// stand holds six frames.
constexpr uint8_t kPoseFrames = 6, kLastRow = 87;
// Rows whose figure leans back: a fight row's hit and dodge poses, and the
// rows the hit pose turns into on a figure of its own.
bool Recoils(int32_t row) { return (row >= 30 && row <= 33) || (row >= 40 && row <= 47); }

struct Look {
  testkit::SpriteRgb Hair, Cloth, Legs;
  bool Robe;  // a long garment instead of tunic and trousers
  bool LongHair;
};

// A whole figure, or one equipment layer drawn over a body.
enum class Layer : uint8_t { Whole, Hair, Coat };

struct SetPlan {
  const char* Name;
  std::vector<Look> Shapes;
  Layer Part = Layer::Whole;
  std::vector<Look> Creatures = {};  // small four-legged figures, numbered after the shapes
  bool SecondPlate = false;          // NPC figures: their plates stand higher on the fight field
};

// Facing 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right,
// 7 up-right: where the eyes sit, and whether the face shows at all.
constexpr std::array<int32_t, 8> kEyeShift{0, -4, -6, -3, 0, 3, 6, 4};
bool FaceShows(int32_t facing) { return facing >= 2 && facing <= 6; }

class Picture {
 public:
  Picture() : pixels_(size_t(kImageW) * kImageH, kSampleSpritesClear) {}
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t ink) {
    for (int32_t row = std::max(y, 0); row < std::min(y + h, kImageH); ++row) {
      for (int32_t col = std::max(x, 0); col < std::min(x + w, kImageW); ++col) {
        pixels_[size_t(row * kImageW + col)] = ink;
      }
    }
  }
  void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t ink) {
    for (int32_t dy = -r; dy <= r; ++dy) {
      for (int32_t dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy <= r * r) Fill(cx + dx, cy + dy, 1, 1, ink);
      }
    }
  }
  // A dark rim around every drawn pixel, so the figure reads on any ground.
  void Rim() {
    std::vector<uint8_t> out = pixels_;
    for (int32_t y = 0; y < kImageH; ++y) {
      for (int32_t x = 0; x < kImageW; ++x) {
        if (At(x, y) != kSampleSpritesClear) continue;
        if (At(x - 1, y) > kSampleSpritesRim || At(x + 1, y) > kSampleSpritesRim || At(x, y - 1) > kSampleSpritesRim ||
            At(x, y + 1) > kSampleSpritesRim) {
          out[size_t(y * kImageW + x)] = kSampleSpritesRim;
        }
      }
    }
    pixels_ = std::move(out);
  }
  void Keep(const std::vector<uint8_t>& inks) {
    for (uint8_t& px : pixels_) {
      if (std::find(inks.begin(), inks.end(), px) == inks.end()) px = kSampleSpritesClear;
    }
  }
  uint8_t At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= kImageW || y >= kImageH) return kSampleSpritesClear;
    return pixels_[size_t(y * kImageW + x)];
  }
  // Moves the rows above `belowY` sideways, more the higher they are, as a
  // body bending back from the hips.
  void Lean(int32_t belowY, int32_t most) {
    std::vector<uint8_t> out = pixels_;
    for (int32_t y = 0; y < belowY; ++y) {
      const int32_t dx = most * (belowY - y) / belowY;
      for (int32_t x = 0; x < kImageW; ++x) out[size_t(y * kImageW + x)] = At(x - dx, y);
    }
    pixels_ = std::move(out);
  }

 private:
  std::vector<uint8_t> pixels_;
};

// The person facing `facing`, at step `step` of a walk (the legs swing) or
// of standing (a breath moves the body by a pixel).
Picture Paint(const Look& look, int32_t facing, int32_t step, bool walking) {
  Picture p;
  const int32_t bob = walking ? (step % 2) : step;
  const int32_t swing = walking ? (step == 1 ? 3 : step == 3 ? -3 : 0) : 0;
  // Legs and shoes (under a robe only the shoes show).
  if (look.Robe) {
    p.Fill(13, 58, 6, 4, kShoes);
    p.Fill(21, 58, 6, 4, kShoes);
    p.Fill(11, 24 + bob, 18, 35 - bob, kCloth);
    p.Fill(11, 50, 18, 2, kClothDark);
  } else {
    p.Fill(14, 44, 5, 14 + swing / 2, kLegs);
    p.Fill(21, 44, 5, 14 - swing / 2, kLegs);
    p.Fill(13, 58 + swing / 2, 7, 4, kShoes);
    p.Fill(20, 58 - swing / 2, 7, 4, kShoes);
    p.Fill(12, 24 + bob, 16, 21 - bob, kCloth);
    p.Fill(12, 40, 16, 3, kClothDark);  // the belt
  }
  // Arms swing against the legs.
  p.Fill(7, 26 + bob - swing / 2, 5, 16, kClothDark);
  p.Fill(28, 26 + bob + swing / 2, 5, 16, kClothDark);
  p.Fill(7, 42 + bob - swing / 2, 5, 4, kSkin);
  p.Fill(28, 42 + bob + swing / 2, 5, 4, kSkin);
  // Head and hair; from behind the hair covers it.
  const int32_t headY = 14 + bob;
  p.Disc(20, headY, 9, kSkin);
  p.Fill(11, headY - 9, 19, 6, kHair);
  if (look.LongHair) p.Fill(11, headY - 4, 19, 16, kHair);
  if (!FaceShows(facing)) {
    p.Disc(20, headY, 9, kHair);
  } else {
    const int32_t shift = kEyeShift[size_t(facing)];
    if (look.LongHair) p.Fill(14 + shift / 2, headY - 3, 13, 12, kSkin);
    if (facing != 6) p.Fill(16 + shift, headY, 2, 3, kEyes);
    if (facing != 2) p.Fill(23 + shift, headY, 2, 3, kEyes);
  }
  return p;
}

// An equipment layer keeps only the inks of its part.
std::vector<uint8_t> LayerInks(Layer layer) {
  switch (layer) {
    case Layer::Hair:
      return {kHair};
    case Layer::Coat:
      return {kCloth, kClothDark};
    default:
      return {};
  }
}

// A figure's picture centred on the canvas, `drop` rows taller for the sets
// drawn lower than a person.
testkit::SpriteFrame FigureFrame(const Picture& p, int32_t drop = 0) {
  return testkit::MakeSpriteFrame(kSampleSpritesCanvasW, uint16_t(kSampleSpritesCanvasH + drop),
                                  uint16_t((kSampleSpritesCanvasW - kImageW) / 2), kFigureTop, kImageW, kImageH,
                                  [&](uint32_t x, uint32_t y) { return p.At(int32_t(x), int32_t(y)); });
}

testkit::SpriteFrame Figure(const Look& look, int32_t facing, int32_t step, bool walking, Layer layer,
                            int32_t lean = 0) {
  Picture p = Paint(look, facing, step, walking);
  if (lean != 0) p.Lean(44, lean);
  if (layer != Layer::Whole) p.Keep(LayerInks(layer));
  p.Rim();
  return FigureFrame(p);
}

testkit::SpritePalette Palette(const Look& look) {
  testkit::SpritePalette palette{};
  // The rest of the table is a grey ramp that nothing draws with.
  for (size_t i = 1; i < palette.size(); ++i) palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
  auto dim = [](testkit::SpriteRgb c) {
    return testkit::SpriteRgb{uint8_t(c.R * 2 / 3), uint8_t(c.G * 2 / 3), uint8_t(c.B * 2 / 3)};
  };
  palette[kSampleSpritesRim] = {28, 22, 20};
  palette[kSkin] = {236, 196, 160};
  palette[kHair] = look.Hair;
  palette[kCloth] = look.Cloth;
  palette[kClothDark] = dim(look.Cloth);
  palette[kLegs] = look.Legs;
  palette[kShoes] = {96, 60, 40};
  palette[kEyes] = {40, 30, 36};
  return palette;
}

// Frames of a row: walking rows, then standing rows, then poses.
uint8_t RowFrames(int32_t row) {
  return row < kStandRow ? kWalkFrames : row <= kLastStandRow ? kStandFrames : kPoseFrames;
}

testkit::SpriteShape Shape(const std::string& name, const Look& look, Layer layer) {
  testkit::SpriteShape shape;
  shape.Name = name;
  shape.LastRow = kLastRow;
  shape.Palette = Palette(look);
  for (int32_t row = 0; row <= kLastRow; ++row) {
    const bool walking = row < kStandRow;
    const uint8_t frames = RowFrames(row);
    // Facings 1..3 look left, 5..7 right: a recoil leans away from the face.
    const int32_t facing = row % 8;
    const int32_t lean = Recoils(row) ? (facing >= 5 ? -4 : facing >= 1 && facing <= 3 ? 4 : 0) : 0;
    shape.RowCounts[size_t(row)] = frames;
    for (int32_t step = 0; step < frames; ++step)
      shape.Frames.push_back(Figure(look, facing, step % kStandFrames, walking, layer, lean));
  }
  return shape;
}

// A partner creature. Like a person it stands on its point, centred over
// it: its ground shadow lies there and its name rests on its head. A partner
// panel puts the point just above its own top, so there the creature shows
// above its row.
constexpr int32_t kCreatureW = 24, kCreatureH = 26;
constexpr uint16_t kCreatureX = (kSampleSpritesCanvasW - kCreatureW) / 2;
constexpr uint16_t kCreatureTop = kSampleSpritesCanvasH - 32 - kCreatureH;

class Grid {
 public:
  Grid() : pixels_(size_t(kCreatureW) * kCreatureH, kSampleSpritesClear) {}
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t ink) {
    for (int32_t row = std::max(y, 0); row < std::min(y + h, kCreatureH); ++row)
      for (int32_t col = std::max(x, 0); col < std::min(x + w, kCreatureW); ++col)
        pixels_[size_t(row * kCreatureW + col)] = ink;
  }
  void Oval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t ink) {
    for (int32_t dy = -ry; dy <= ry; ++dy)
      for (int32_t dx = -rx; dx <= rx; ++dx)
        if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Fill(cx + dx, cy + dy, 1, 1, ink);
  }
  uint8_t At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= kCreatureW || y >= kCreatureH) return kSampleSpritesClear;
    return pixels_[size_t(y * kCreatureW + x)];
  }
  void Rim() {
    std::vector<uint8_t> out = pixels_;
    for (int32_t y = 0; y < kCreatureH; ++y)
      for (int32_t x = 0; x < kCreatureW; ++x)
        if (At(x, y) == kSampleSpritesClear && (At(x - 1, y) > kSampleSpritesRim || At(x + 1, y) > kSampleSpritesRim ||
                                                At(x, y - 1) > kSampleSpritesRim || At(x, y + 1) > kSampleSpritesRim))
          out[size_t(y * kCreatureW + x)] = kSampleSpritesRim;
    pixels_ = std::move(out);
  }
  void Mirror() {
    for (int32_t y = 0; y < kCreatureH; ++y)
      std::reverse(pixels_.begin() + y * kCreatureW, pixels_.begin() + (y + 1) * kCreatureW);
  }

 private:
  std::vector<uint8_t> pixels_;
};

// Fur is the cloth ink, legs and belly its dark shade, ears and tail the hair.
Grid PaintCreature(int32_t facing, int32_t step, bool walking) {
  Grid g;
  const int32_t bob = walking ? 0 : step;
  const int32_t swing = walking ? (step == 1 ? 2 : step == 3 ? -2 : 0) : 0;
  if (facing == 0 || facing == 4) {
    g.Fill(7, 20, 3, 5 + swing / 2, kClothDark);
    g.Fill(14, 20, 3, 5 - swing / 2, kClothDark);
    g.Oval(12, 16 + bob, 7, 6, kCloth);
    g.Fill(6, 3 + bob, 3, 4, kHair);
    g.Fill(15, 3 + bob, 3, 4, kHair);
    g.Oval(12, 10 + bob, 6, 5, kCloth);
    if (facing == 4) {
      g.Fill(9, 9 + bob, 2, 2, kEyes);
      g.Fill(13, 9 + bob, 2, 2, kEyes);
      g.Fill(11, 12 + bob, 2, 1, kSkin);
    } else {
      g.Fill(11, 17 + bob, 2, 6, kHair);  // the tail from behind
    }
    return g;
  }
  // Seen from the side, the head to the left; right-hand facings mirror it.
  g.Fill(5, 20, 2, 5 + swing / 2, kClothDark);
  g.Fill(9, 20, 2, 5 - swing / 2, kClothDark);
  g.Fill(14, 20, 2, 5 - swing / 2, kClothDark);
  g.Fill(18, 20, 2, 5 + swing / 2, kClothDark);
  g.Fill(19, 9 + bob, 3, 6, kHair);
  g.Oval(12, 16 + bob, 9, 5, kCloth);
  g.Fill(6, 19 + bob, 12, 2, kClothDark);
  g.Fill(3, 3 + bob, 3, 4, kHair);
  g.Fill(8, 3 + bob, 3, 4, kHair);
  g.Oval(6, 10 + bob, 5, 5, kCloth);
  g.Fill(1, 11 + bob, 2, 2, kSkin);
  g.Fill(4, 9 + bob, 2, 2, kEyes);
  if (facing >= 5) g.Mirror();
  return g;
}

testkit::SpriteShape CreatureShape(const std::string& name, const Look& look) {
  testkit::SpriteShape shape;
  shape.Name = name;
  shape.LastRow = kLastRow;
  shape.Palette = Palette(look);
  for (int32_t row = 0; row <= kLastRow; ++row) {
    const bool walking = row < kStandRow;
    const uint8_t frames = RowFrames(row);
    shape.RowCounts[size_t(row)] = frames;
    for (int32_t step = 0; step < frames; ++step) {
      Grid g = PaintCreature(row % 8, walking ? step : step % kStandFrames, walking);
      g.Rim();
      shape.Frames.push_back(
          testkit::MakeSpriteFrame(kSampleSpritesCanvasW, kSampleSpritesCanvasH, kCreatureX, kCreatureTop, kCreatureW,
                                   kCreatureH, [&](uint32_t x, uint32_t y) { return g.At(int32_t(x), int32_t(y)); }));
    }
  }
  return shape;
}

// Looks of the layer sets: only the inks of the layer's part count.
constexpr Look kDarkHair{{36, 28, 24}, {}, {}, false, false};
constexpr Look kAuburnHair{{150, 70, 40}, {}, {}, false, true};
constexpr Look kCoat{{}, {180, 140, 60}, {}, false, false};
constexpr Look kRedCoat{{}, {190, 40, 40}, {}, false, false};
constexpr Look kUnused{{}, {}, {}, false, false};

// Colours pure green and pure blue draw transparent, so no look uses them.
const std::vector<SetPlan>& Plans() {
  static const std::vector<SetPlan> plans{
      // Map NPCs, shape 1000 + look.
      {"001",
       {{{90, 60, 40}, {150, 60, 50}, {80, 70, 60}, true, false},
        {{200, 200, 210}, {70, 90, 150}, {60, 60, 70}, true, false},
        {{40, 30, 30}, {90, 130, 70}, {90, 80, 60}, false, false},
        {{160, 90, 40}, {200, 160, 70}, {110, 90, 70}, false, true}},
       Layer::Whole,
       // The partners' creatures, shapes 1004 (a fox cub) and 1005 (a piglet).
       {{{120, 60, 30}, {220, 140, 60}, {}, false, false}, {{90, 60, 50}, {150, 110, 90}, {}, false, false}},
       true},
      // The two player body kinds, shapes 4000 + look and 5000 + look.
      {"004",
       {{{60, 40, 30}, {60, 100, 170}, {70, 60, 50}, false, false},
        {{30, 30, 36}, {170, 60, 50}, {60, 60, 70}, false, false},
        {{150, 110, 60}, {80, 140, 90}, {90, 70, 50}, false, false},
        {{200, 190, 170}, {120, 90, 150}, {50, 50, 60}, false, false}}},
      {"005",
       {{{70, 40, 30}, {210, 110, 140}, {120, 80, 100}, true, true},
        {{30, 26, 30}, {90, 150, 190}, {70, 90, 120}, false, true},
        {{180, 120, 60}, {230, 190, 90}, {140, 110, 70}, true, true},
        {{120, 60, 50}, {110, 170, 110}, {80, 100, 70}, false, true}}},
      // Hair (shape 4100 + second look) and the demo coats' layers, 4201 /
      // 5201 and the red one 4202 / 5202 (shape 0 of the coat sets is unused).
      {"004h", {kDarkHair, kAuburnHair}, Layer::Hair},
      {"005h", {kDarkHair, kAuburnHair}, Layer::Hair},
      {"004c", {kUnused, kCoat, kRedCoat}, Layer::Coat},
      {"005c", {kUnused, kCoat, kRedCoat}, Layer::Coat},
      // NPCs addressed by their table shape, such as 8001.
      {"008",
       {{{50, 50, 60}, {120, 120, 130}, {70, 70, 80}, false, false},
        {{110, 70, 40}, {170, 120, 60}, {90, 70, 50}, true, false},
        {{220, 220, 220}, {230, 230, 240}, {200, 200, 210}, true, true},
        {{60, 40, 30}, {140, 40, 40}, {60, 40, 40}, false, false}},
       Layer::Whole,
       {},
       true},
  };
  return plans;
}

// The move ghost, shape 9059 of set "009" (row 59): a pale figure in the
// standing rows 8..15. The ghost is drawn 60 pixels below its cell, so its
// canvas is 60 pixels taller and the figure stands where a fighter would.
constexpr int32_t kGhostDrop = 60, kGhostShapeRow = 59;

testkit::SpriteShape GhostShape() {
  testkit::SpriteShape shape;
  shape.Name = "move_ghost";
  shape.LastRow = kLastStandRow;
  const Look look{{200, 220, 250}, {170, 200, 240}, {150, 180, 230}, false, false};
  shape.Palette = Palette(look);
  shape.Palette[kSampleSpritesRim] = {70, 100, 160};
  shape.Palette[kSkin] = {215, 230, 250};
  shape.Palette[kShoes] = {120, 150, 210};
  shape.Palette[kEyes] = {90, 120, 180};
  for (int32_t row = kStandRow; row <= kLastStandRow; ++row) {
    shape.RowCounts[size_t(row)] = 1;
    Picture p = Paint(look, row % 8, 0, false);
    p.Rim();
    shape.Frames.push_back(FigureFrame(p, kGhostDrop));
  }
  return shape;
}

// The fight marker 9000 of set "009", also the strategic map's under-attack
// mark: a burst in row 0 that grows and shrinks over two frames.
testkit::SpriteShape FightMarkerShape() {
  testkit::SpriteShape shape;
  shape.Name = "fight_marker";
  shape.LastRow = 0;
  shape.RowCounts[0] = 2;
  shape.Palette[1] = {250, 60, 30};
  shape.Palette[2] = {255, 220, 60};
  constexpr int32_t kSide = 24;
  for (int32_t reach : {8, 11})
    shape.Frames.push_back(testkit::MakeSpriteFrame(kSide, kSide, 0, 0, kSide, kSide, [reach](uint32_t x, uint32_t y) {
      const int32_t d = std::abs(int32_t(x) - kSide / 2) + std::abs(int32_t(y) - kSide / 2);
      return d <= reach / 2 ? 2 : d <= reach ? 1 : 0;
    }));
  return shape;
}

// The house maid as her window figure: shape 9011 of set "009" in her
// winter dress, 9054 (summer) and 9053 (rabbit) of "009_b01"; row 0 with
// two frames, as the portrait blinks.
testkit::SpriteShape MaidShape(const Look& look) {
  testkit::SpriteShape shape;
  shape.Name = "maid";
  shape.Palette = Palette(look);
  shape.RowCounts[0] = 2;
  for (int32_t step = 0; step < 2; ++step) {
    Picture p = Paint(look, 4, 0, false);
    p.Rim();
    shape.Frames.push_back(testkit::MakeSpriteFrame(
        kSampleSpritesCanvasW, kSampleSpritesCanvasH, uint16_t((kSampleSpritesCanvasW - kImageW) / 2), kFigureTop,
        kImageW, kImageH, [&](uint32_t x, uint32_t y) { return p.At(int32_t(x), int32_t(y)); }));
  }
  return shape;
}

// A blade held upright at the figure's right: the weapon layer of armed NPCs
// (set "004w"), over every row of a figure. The weapon sets are drawn 68
// pixels lower than the figure, so the canvas is that much taller.
constexpr int32_t kWeaponDrop = 68;

testkit::SpriteShape BladeShape() {
  testkit::SpriteShape shape;
  shape.Name = "blade";
  shape.LastRow = kLastRow;
  shape.Palette = Palette({{110, 70, 30}, {215, 220, 235}, {}, false, false});
  for (int32_t row = 0; row <= kLastRow; ++row) {
    const uint8_t frames = RowFrames(row);
    shape.RowCounts[size_t(row)] = frames;
    for (int32_t step = 0; step < frames; ++step) {
      Picture p;
      const int32_t lift = step % 2;
      p.Fill(33, 14 - lift, 3, 24, kCloth);  // the blade
      p.Fill(30, 38 - lift, 9, 2, kHair);    // the guard
      p.Fill(33, 40 - lift, 3, 5, kHair);    // the grip
      p.Rim();
      shape.Frames.push_back(FigureFrame(p, kWeaponDrop));
    }
  }
  return shape;
}

// The demo's car under its rider (set "006", figure 6010) and its front
// layer over him (6011): a red body on two wheels, and a hood and windscreen
// before his legs. Every row holds it, so it stands in any facing and pose.
// Vehicles of its kind are drawn as the weapon sets are, 68 pixels lower, on
// a canvas that much taller.
testkit::SpriteShape CarShape(bool front) {
  testkit::SpriteShape shape;
  shape.Name = front ? "car_front" : "car";
  shape.LastRow = kLastRow;
  shape.Palette = Palette({{40, 40, 48}, {200, 40, 40}, {60, 60, 60}, false, false});
  for (int32_t row = 0; row <= kLastRow; ++row) {
    const uint8_t frames = RowFrames(row);
    shape.RowCounts[size_t(row)] = frames;
    for (int32_t step = 0; step < frames; ++step) {
      Picture p;
      const int32_t bump = row < kStandRow ? step % 2 : 0;
      if (front) {
        p.Fill(6, 50 - bump, 28, 6, kCloth);  // the hood
        p.Fill(10, 44 - bump, 20, 6, kSkin);  // the windscreen
      } else {
        p.Fill(2, 46 - bump, 36, 12, kCloth);     // the body
        p.Fill(2, 56 - bump, 36, 2, kClothDark);  // the sill
        p.Disc(9, 59, 4, kLegs);                  // the wheels
        p.Disc(31, 59, 4, kLegs);
      }
      p.Rim();
      shape.Frames.push_back(FigureFrame(p, kWeaponDrop));
    }
  }
  return shape;
}

// The sets films draw besides the ones above, each shape at its row: the
// stone statue 8300 ("008sw", from 8300), the festival costume 6027 and the
// demo's car ("006", from 6000) and the sets of film pictures: "Actor" with shape 8001. (The
// simple figures join the portrait sets "004f" and "005f".)
void WriteFilmSprites(const std::filesystem::path& folder, int& written) {
  const Look statue{{150, 150, 140}, {125, 125, 120}, {100, 100, 96}, true, false};
  const Look costume{{30, 20, 20}, {230, 60, 40}, {240, 200, 60}, true, false};
  const Look actor{{60, 40, 30}, {60, 170, 160}, {40, 90, 90}, false, true};
  const auto save = [&](const char* name, const std::map<int, testkit::SpriteShape>& rows) {
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows(rows));
    SaveFile(folder / (std::string(name) + ".jma"), files.Jma);
    SaveFile(folder / (std::string(name) + ".jxa"), files.Jxa);
    written += 2;
  };
  save("008sw", {{0, Shape("statue", statue, Layer::Whole)}});
  save("004w", {{1, BladeShape()}});
  save("006", {{kDemoCarFigure - 6000, CarShape(false)},
               {kDemoCarFigure + 1 - 6000, CarShape(true)},
               {27, Shape("costume", costume, Layer::Whole)}});
  save("Actor", {{1, Shape("actor", actor, Layer::Whole)}});
}

}  // namespace

testkit::SpriteShape SimpleFigureShape(int look) {
  static const Look kLooks[2] = {{{40, 40, 48}, {150, 160, 175}, {90, 95, 110}, false, false},
                                 {{150, 70, 40}, {175, 150, 160}, {110, 90, 100}, true, true}};
  return Shape("simple_" + std::to_string(look), kLooks[look == 0 ? 0 : 1], Layer::Whole);
}

int WriteSampleSprites(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "jma";
  int written = 0;
  for (const SetPlan& plan : Plans()) {
    std::vector<testkit::SpriteShape> shapes;
    for (size_t i = 0; i < plan.Shapes.size(); ++i) {
      shapes.push_back(Shape(std::string(plan.Name) + "_" + std::to_string(i), plan.Shapes[i], plan.Part));
    }
    for (const Look& look : plan.Creatures)
      shapes.push_back(CreatureShape(std::string(plan.Name) + "_" + std::to_string(shapes.size()), look));
    for (testkit::SpriteShape& shape : shapes)
      for (testkit::SpriteFrame& frame : shape.Frames) frame.SecondPlate = plan.SecondPlate;
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
    SaveFile(folder / (std::string(plan.Name) + ".jma"), files.Jma);
    SaveFile(folder / (std::string(plan.Name) + ".jxa"), files.Jxa);
    written += 2;
  }
  // Set "009" holds the fight marker, the move ghost, the maid's winter figure
  // and the cabins' figures.
  const Look winter{{40, 30, 30}, {50, 40, 80}, {240, 240, 240}, true, true};
  std::map<int, testkit::SpriteShape> ninth = CabinSpriteRows();
  ninth.emplace(11, MaidShape(winter));
  ninth.emplace(kGhostShapeRow, GhostShape());
  ninth.emplace(0, FightMarkerShape());
  const testkit::SpriteSetFiles ghost = testkit::WriteSpriteSet(testkit::ShapesAtRows(ninth));
  SaveFile(folder / "009.jma", ghost.Jma);
  SaveFile(folder / "009.jxa", ghost.Jxa);
  const Look summer{{150, 100, 50}, {110, 180, 230}, {240, 240, 240}, true, true};
  const Look rabbit{{230, 230, 230}, {240, 150, 190}, {250, 250, 250}, true, true};
  const testkit::SpriteSetFiles maids =
      testkit::WriteSpriteSet(testkit::ShapesAtRows({{53, MaidShape(rabbit)}, {54, MaidShape(summer)}}));
  SaveFile(folder / "009_b01.jma", maids.Jma);
  SaveFile(folder / "009_b01.jxa", maids.Jxa);
  written += 4;
  WriteFilmSprites(folder, written);
  return written;
}

}  // namespace mkdata
