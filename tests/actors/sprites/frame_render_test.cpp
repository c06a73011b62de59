// Frame rendering, pixel-exact on a small surface: placement at the anchor,
// scale and its truncation order, flips, the pointer test on stored pixels and
// the figure groups, height by set, passes and the strip effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "actors/sprites/frame_render.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_palette.h"
#include "base/fault.h"
#include "base/vehicles.h"
#include "media/raster/blits.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

using PixelMap = std::map<std::pair<int32_t, int32_t>, uint16_t>;

uint16_t FrameRenderColour(uint8_t index) { return Rgb565(testkit::DistinctSpritePalette()[index]); }

// The asymmetric frame unscaled with its top-left corner at (x, y). A mirror
// turns each stored row of 8 bytes whole, its 3 padding bytes (12) with it:
// the picture's first 3 columns show the padding and its last 2 the row's end.
PixelMap Expected(int32_t x, int32_t y, bool mirror = false, bool flip = false) {
  constexpr int32_t kStride = 8;
  constexpr uint8_t kPad = 12;
  PixelMap out;
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t c = 0; c < 5; ++c) {
      const int32_t from = mirror ? kStride - 1 - c : c;
      const uint8_t v = from >= 5 ? kPad : kAsymmetric[flip ? 2 - r : r][from];
      if (v != 0) out[{x + c, y + r}] = FrameRenderColour(v);
    }
  }
  return out;
}

// Additive blend of v over d at weight level/8 of 32, channel by channel.
uint16_t Added(uint16_t v, uint16_t d, uint8_t level) {
  uint32_t out = 0;
  for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) out |= std::min((v & m) * (level >> 3) / 32 + (d & m), m) & m;
  return static_cast<uint16_t>(out);
}

class RenderTest : public SpriteTest {
 protected:
  RenderTest() : surface(100, 200), side(100, 200) {
    world.Main = surface.Target();
    world.Side = side.Target();
    person.Kind = 3;
    person.ScreenX = 50, person.ScreenY = 60;
  }

  Trole_show& SetNamed(const std::string& name, uint8_t cacheMode = 1) {
    Trole_show*& slot = owned[name];
    if (!slot) slot = Open(name, {OneRowShape()}, cacheMode);
    return *slot;
  }
  uint8_t Render(Trole_show& set, int32_t shape = 1000, uint8_t sceneFlag = 1, uint8_t mode = 1, int32_t dx = 0,
                 int32_t dy = 0, uint32_t overlay = 0) {
    set.LoadFrameInfo(shape, 0, 0);
    return RenderFrame(set, shape, &person, sceneFlag, mode, 255, overlay, 0, dx, dy);
  }
  uint8_t Render(const std::string& name) { return Render(SetNamed(name)); }
  // The top edge of what the set draws for the person.
  int32_t DrawnTop(const std::string& name) {
    surface.Clear();
    Render(name);
    const PixelMap drawn = surface.Drawn();
    int32_t top = 1 << 30;
    for (const auto& [at, v] : drawn) top = std::min(top, at.second);
    return drawn.empty() ? -1 : top;
  }

  Surface surface, side;
  TSpritePerson person;
  std::map<std::string, Trole_show*> owned;
};

TEST_F(RenderTest, PlacesTheFrameAtItsCanvasAnchor) {
  // Canvas 20 x 40, image at (3, 10): left = 50 - (10 - 3), top = 60 - (40 - 10 - 32).
  EXPECT_EQ(Render("004"), 0);
  EXPECT_EQ(surface.Drawn(), Expected(43, 62));

  surface.Clear();
  Render(SetNamed("004"), 1000, 1, 1, 7, -20);
  EXPECT_EQ(surface.Drawn(), Expected(50, 42));

  surface.Clear();
  SetNamed("004").AnchorToCanvas = 0;  // cut-scene sets: the point is the corner
  Render(SetNamed("004"), 1000, 1, 1, 1, 2);
  EXPECT_EQ(surface.Drawn(), Expected(51, 62));
}

// The top-left corner of what a set draws for the person, relative to the
// plain anchor placement (43, 62).
TPoint Moved(const Surface& surface) {
  TPoint corner{1 << 30, 1 << 30};
  for (const auto& [at, v] : surface.Drawn()) corner = {std::min(corner.X, at.first), std::min(corner.Y, at.second)};
  return {corner.X - 43, corner.Y - 62};
}

TEST_F(RenderTest, BasePointFollowsPlateSeatFishingAndPartner) {
  person.DrawOffsetX = 3, person.DrawOffsetY = 4;
  Render("004");
  EXPECT_EQ(Moved(surface), (TPoint{3, 4}));

  surface.Clear();
  person.FightPlateOn = 1, person.FightPlateX = -6, person.FightPlate = 9;
  Render("004");
  EXPECT_EQ(Moved(surface), (TPoint{-6, -9}));
  surface.Clear();
  world.Presentation = true;
  Render("004");
  EXPECT_EQ(Moved(surface), (TPoint{-3, -5}));
  world.Presentation = false;
  person.FightPlateOn = 0, person.DrawOffsetX = person.DrawOffsetY = 0;

  // Fishing rod offsets in set 009, body kind 0, row 49.
  surface.Clear();
  person.Fishing = 1, person.ActionRow = 49;
  Render("009");
  EXPECT_EQ(Moved(surface), (TPoint{16, 66}));
  person.Fishing = 0, person.ActionRow = 0;

  // Seat 1 of a vehicle of kind 2 standing at frame 0.
  TSpritePerson vehicle;
  vehicle.VehicleKind = 2, vehicle.FrameNo = 0;
  person.VehicleState = 2, person.Seat = 1, person.Vehicle = &vehicle, person.BodyKind = 1, person.ActionRow = 18;
  const TPoint seat = base::GetRideOffset(1, 18, 1, 2, 50, 60);
  surface.Clear();
  Render("004");
  EXPECT_EQ(Moved(surface), (TPoint{seat.X - 50, seat.Y - 60 - 2}));
  person.VehicleState = 0, person.Vehicle = nullptr, person.ActionRow = 0;

  // Riding a partner drawn with the body sets: lifted by that set's last frame.
  TSpritePerson local, partner;
  local.Id = person.Id = 5;
  partner.Id = 12009;
  local.Partner = &partner;
  world.Local = &local;
  PutWord(world.Npc(12009), 81, 4100);
  person.RidePartner = 1;
  SetNamed("004").LoadFrameInfo(1000, 0, 0);  // canvas 40, image y 10
  surface.Clear();
  Render("004");
  EXPECT_EQ(Moved(surface), (TPoint{0, -40 + 10 + 32 + 30}));
  world.Local = nullptr;
}

// The partner's frame is looked up on the very set being drawn: the person is
// still drawn with its own frame, lifted by the partner's.
TEST_F(RenderTest, ARiderOnAPartnerFromTheDrawnSetKeepsItsOwnFrame) {
  testkit::SpriteShape mount;
  mount.Frames.push_back(testkit::MakeSpriteFrame(20, 60, 3, 4, 2, 2, [](uint32_t, uint32_t) { return 20; }));
  mount.RowCounts[0] = 1;
  Trole_show& set = *Open("001", {OneRowShape(), mount});
  TSpritePerson local, partner;
  local.Id = person.Id = 5;
  partner.Id = 12009;
  local.Partner = &partner;
  world.Local = &local;
  std::vector<uint8_t>& rec = world.Npc(12009);
  PutWord(rec, 81, 1000);  // not a body set: its shape is looked up on "001"
  PutWord(rec, 14, 1001);
  person.RidePartner = 1;
  Render(set);
  EXPECT_EQ(surface.Drawn(), Expected(50 - 7, 60 - 60 + 4 + 32 + 30 + 2));
  world.Local = nullptr;
}

TEST_F(RenderTest, MirrorsWholeStoredRowsWithTheirPaddingAndFlipsVertically) {
  person.MirrorHorizontal = 1;
  Render("004");
  EXPECT_EQ(surface.Drawn(), Expected(43, 62, true));

  surface.Clear();
  person.MirrorHorizontal = 0, person.FlipVertical = 1;
  Render("004");  // top = 60 - (40 - 32) + (40 - 10 - 3)
  EXPECT_EQ(surface.Drawn(), Expected(43, 79, false, true));

  surface.Clear();
  person.MirrorHorizontal = 1;
  Render("004");
  EXPECT_EQ(surface.Drawn(), Expected(43, 79, true, true));
  const uint8_t* scratch = SetNamed("004").WorkStream.data();
  Render("004");
  EXPECT_EQ(SetNamed("004").WorkStream.data(), scratch);  // the scratch buffer is reused
}

TEST_F(RenderTest, ScalesWithTruncationAfterEveryFactor) {
  TSpritePerson local;
  local.MoveOn = 0;
  world.Local = &local;
  Render("004");  // 5/10: 2 x 1 pixels at (50 - 7 x 5 / 10, 60 + 2 x 5 / 10)
  EXPECT_EQ(surface.Drawn(), (PixelMap{{{47, 61}, FrameRenderColour(1)}}));

  surface.Clear();
  person.Terrain = 2;  // keeps 10/10
  Render("004");
  EXPECT_EQ(surface.Drawn(), Expected(43, 62));

  // 13/10 then 13/10: a height of 3 x 13 / 10 x 13 / 10 = 3, never 3 x 169 / 100 = 5.
  surface.Clear();
  world.Local = nullptr;
  world.Busy = true;
  person.DrawScale = 13, person.DrawScaleY = 13;
  Render("004");
  const PixelMap drawn = surface.Drawn();
  int32_t rows = 0, right = 0;
  for (int32_t y = 0; y < 200; ++y)
    rows += std::any_of(drawn.begin(), drawn.end(), [&](auto& e) { return e.first.second == y; });
  for (const auto& [at, v] : drawn) right = std::max(right, at.first);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(right, 50 - 7 * 13 / 10 + 5 * 13 / 10 - 1);
}

// Each product is truncated on its own, the unit scale gives the value back
// whole, and a product past 64 bits is a range fault at any scale.
TEST(SpriteScaleTest, ProductsTruncateStepByStepAndOverflowFaults) {
  struct Case {
    TSpriteScale scale;
    int64_t v, x, xy;
  };
  const Case cases[] = {
      {{10, 10, 10, 10}, 37, 37, 37},   {{10, 10, 10, 10}, -37, -37, -37},
      {{13, 10, 13, 10}, 3, 3, 3},       // 39 / 10 = 3, then 39 / 10 = 3
      {{13, 10, 13, 10}, 7, 9, 11},      // 91 / 10 = 9, then 117 / 10 = 11
      {{15, 10, 10, 10}, -7, -10, -10},  // toward zero
      {{10, 10, 13, 10}, 7, 7, 9},       // unit across, stretched down
      {{10, 10, 5, 10}, -7, -7, -3},    {{100, 100, 10, 10}, 41, 41, 41},
      {{20, 100, 10, 10}, 41, 8, 8},    {{0, 10, 10, 10}, 41, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.scale.X(c.v), c.x) << c.scale.Snum << "/" << c.scale.Sden << " of " << c.v;
    EXPECT_EQ(c.scale.XY(c.v), c.xy) << c.scale.Vnum << "/" << c.scale.Vden << " of " << c.v;
  }
  const int64_t huge = std::numeric_limits<int64_t>::max() / 5;
  EXPECT_THROW(TSpriteScale({10, 10, 10, 10}).X(huge), RangeFault);
  EXPECT_THROW(TSpriteScale({13, 10, 10, 10}).X(huge), RangeFault);
  EXPECT_THROW(TSpriteScale({1, 1, 10, 10}).XY(huge), RangeFault);
}

TEST_F(RenderTest, ScaleRulesInTheirOrder) {
  struct Case {
    const char* what;
    uint8_t kind, drawMode, layout;  // layout 255: no NPC record
    bool fight, busy, listed, swimming;
    int32_t scale, scaleY;
    TSpriteScale expected;
  };
  const Case cases[] = {
      {"plain", 3, 0, 255, false, false, false, false, 10, 10, {10, 10, 10, 10}},
      {"busy takes the person's scale", 3, 0, 255, false, true, false, false, 12, 14, {12, 10, 14, 10}},
      {"player mode 2", 1, 2, 255, false, false, false, false, 10, 12, {50, 100, 12, 10}},
      {"player mode 6 keeps", 1, 6, 255, false, false, false, false, 10, 12, {10, 10, 10, 10}},
      {"npc mode 6", 3, 6, 0, false, false, false, false, 10, 12, {30, 100, 12, 10}},
      {"npc mode 4 keeps", 3, 4, 0, false, false, false, false, 10, 12, {10, 10, 10, 10}},
      {"npc layout 1", 3, 3, 1, false, false, false, false, 10, 12, {20, 10, 12, 10}},
      {"listed outside a fight", 3, 0, 255, false, false, true, false, 10, 10, {100, 100, 10, 10}},
      {"listed fight tenths", 1, 1, 255, true, false, true, false, 10, 10, {150, 100, 10, 10}},
      {"listed fight hundredths stay", 1, 2, 255, true, false, true, false, 10, 10, {50, 100, 10, 10}},
      {"listed swimming", 3, 0, 255, false, false, true, true, 90, 11, {90, 100, 11, 10}},
  };
  for (const Case& c : cases) {
    TSpritePerson local;
    local.FightState = c.fight, local.Swimming = c.swimming;
    world.Local = &local;
    world.Busy = c.busy, world.Listed = c.listed;
    world.Npcs.clear();
    if (c.layout != 255) world.Npc(77)[56] = c.layout;
    TSpritePerson p;
    p.Id = 77, p.Kind = c.kind, p.DrawMode = c.drawMode, p.DrawScale = c.scale, p.DrawScaleY = c.scaleY;
    const TSpriteScale s = SpriteScaleFor(p, 1);
    EXPECT_EQ(std::tie(s.Snum, s.Sden, s.Vnum, s.Vden),
              std::tie(c.expected.Snum, c.expected.Sden, c.expected.Vnum, c.expected.Vden))
        << c.what;
    world.Local = nullptr;
  }
  world.Busy = world.Listed = false;
  TSpritePerson window;
  window.Kind = 1, window.DrawMode = 1, window.ShadowOn = 1;
  const TSpriteScale s = SpriteScaleFor(window, 0);
  EXPECT_EQ(s.Snum, 10);
  EXPECT_EQ(window.DrawMode, 0);
  EXPECT_EQ(window.ShadowOn, 0);
}

TEST_F(RenderTest, PointerHitsReadTheStoredPixelBeforeMirroring) {
  // Picture at (43, 62); strictly inside 43 < x < 48, 62 < y < 65.
  struct Case {
    int32_t x, y;
    bool mirror;
    int32_t dy;
    uint8_t hit;
  };
  const Case cases[] = {
      {46, 63, false, 0, 1}, {44, 63, false, 0, 0}, {43, 64, false, 0, 0},
      {44, 64, false, 0, 1}, {48, 64, false, 0, 0}, {45, 62, false, 0, 0},
      {46, 63, true, 0, 1},  {44, 63, true, 0, 0},  {46, 63, false, -20, 1},
  };
  for (const Case& c : cases) {
    person.MirrorHorizontal = c.mirror;
    world.Pointer = {c.x, c.y};
    Trole_show& set = SetNamed("004");
    EXPECT_EQ(Render(set, 1000, 1, 1, 0, c.dy), c.hit) << c.x << "," << c.y << " mirror " << c.mirror;
    EXPECT_EQ(set.LayerHit, c.hit);
  }
  person.SideWindow = 1;  // the side window's pointer
  world.Pointer = {-1, -1};
  world.SidePointerAt = {46, 63};
  EXPECT_EQ(Render("004"), 1);
}

TEST_F(RenderTest, LayersOfAGroupReportTheBodysHit) {
  Trole_show& body = SetNamed("004");
  Trole_show& weapon = SetNamed("004w");
  Trole_show& other = SetNamed("009");
  world.Pointer = {46, 63};
  ASSERT_EQ(Render(body), 1);
  EXPECT_EQ(weapon.FigureHit, 1);
  // The weapon layer is drawn 68 lower: transparent under the pointer.
  EXPECT_EQ(Render(weapon), 0);
  EXPECT_EQ(weapon.LayerHit, 0);
  EXPECT_EQ(weapon.FigureHit, 1);
  world.Pointer = {44, 63};  // a hole of every frame at this place
  EXPECT_EQ(Render(other), 0);
  EXPECT_EQ(other.FigureHit, 0);  // no leader
  EXPECT_EQ(Render(body), 0);
  EXPECT_EQ(body.FigureHit, 0);
  world.Pointer = {0, 0};
  Render(body);
  Render(weapon);
  EXPECT_EQ(weapon.FigureHit, 0);

  // An NPC of body 3 hit in 001 marks 004w too.
  Trole_show& npc = SetNamed("001");
  world.Npc(12001)[35] = 3;
  person.Id = 12001;
  world.Pointer = {46, 63};
  weapon.FigureHit = 0;
  EXPECT_EQ(Render(npc), 1);
  EXPECT_EQ(weapon.FigureHit, 1);
}

TEST_F(RenderTest, Shape9058NeverHitsAtDataLevelsTwoAndThree) {
  auto set = Open("009", std::vector<testkit::SpriteShape>(59, OneRowShape()));
  set->ShapeIdBase = 9000;
  world.Pointer = {46, 63};
  const std::tuple<uint8_t, int32_t, uint8_t> cases[] = {{3, 9058, 0}, {2, 9058, 0}, {1, 9058, 1}, {3, 9057, 1}};
  for (auto [level, shape, hit] : cases) {
    world.Level = level;
    set->LoadFrameInfo(shape, 0, 0);
    person.ScreenY = shape == 9058 ? 60 - 68 : 60;  // 9058 is lifted 68
    EXPECT_EQ(RenderFrame(*set, shape, &person, 1, 1, 255, 0, 0, 0, 0), hit) << int(level) << " " << shape;
    EXPECT_EQ(set->FigureHit, hit);
  }
}

TEST_F(RenderTest, HeightAdjustmentsBySet) {
  const int32_t body = DrawnTop("004");
  ASSERT_EQ(body, 62);
  const std::pair<uint8_t, int32_t> weapon[] = {{0, 68}, {1, 100}, {2, 36}, {7, 54}};
  for (auto [mode, lift] : weapon) {
    person.DrawMode = mode;
    EXPECT_EQ(DrawnTop("004w") - DrawnTop("004"), lift) << int(mode);
  }
  person.DrawMode = 0;
  person.Id = 12001;
  world.Npc(12001)[93] = 1;
  world.Npc(12001)[56] = 1;  // layout 1 also doubles the scale: compare with the same figure
  const int32_t raisedLayout1 = DrawnTop("001");
  world.Npc(12001)[93] = 0;
  EXPECT_EQ(raisedLayout1 - DrawnTop("001"), 100);
  world.Npc(12001)[93] = 1;
  world.Npc(12001)[56] = 0;
  person.DrawMode = 2;
  const int32_t raised = DrawnTop("001");
  world.Npc(12001)[93] = 0;
  EXPECT_EQ(raised - DrawnTop("001"), 36);
  person.DrawMode = 0;
  world.Npcs.clear();
  const std::pair<uint8_t, int32_t> vehicles[] = {{6, 0}, {7, 68}, {18, 68}, {0, 0}};
  for (auto [kind, lift] : vehicles) {
    person.VehicleKind = kind;
    EXPECT_EQ(DrawnTop("006") - body, lift) << int(kind);
  }
  person.VehicleKind = 19;
  EXPECT_EQ(DrawnTop("006"), -1);
}

TEST_F(RenderTest, HighlightAndOverlayPasses) {
  world.Pointer = {46, 63};
  Render("004");
  PixelMap lit = Expected(43, 62);
  for (auto& [at, v] : lit) v = Added(v, v, 140);
  EXPECT_EQ(surface.Drawn(), lit);

  surface.Clear();
  person.SlotCode = -2;  // never highlighted
  Render("004");
  EXPECT_EQ(surface.Drawn(), Expected(43, 62));

  // The overlay tints the figure towards its colour at weight alpha / 8 of 32.
  surface.Clear();
  world.Pointer = {0, 0};
  Render(SetNamed("004"), 1000, 1, 1, 0, 0, media::MakeARGB(0x80, 0, 0, 0));
  PixelMap tinted = Expected(43, 62);
  for (auto& [at, v] : tinted) {
    uint32_t out = 0;
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) out |= ((v & m) * 15 / 32) & m;
    v = static_cast<uint16_t>(out);
  }
  EXPECT_EQ(surface.Drawn(), tinted);
}

TEST_F(RenderTest, InAFightThePointedFigureShowsEntry255InsteadOfTheHighlightPass) {
  testkit::SpriteShape shape = OneRowShape();
  shape.Frames[0].Pixels[3] = 255;  // row 0, column 3
  auto set = Open("004c", {shape});
  TSpritePerson local;
  local.FightState = 1;
  world.Local = &local;
  world.Pointer = {46, 63};
  ASSERT_EQ(Render(*set), 1);
  PixelMap expected = Expected(43, 62);
  expected[{46, 62}] = 0xFFE1;  // (255, 255, 10)
  EXPECT_EQ(surface.Drawn(), expected);
  EXPECT_TRUE(world.Hovered.empty());

  surface.Clear();
  world.Pointer = {0, 0};  // not pointed: entry 255 stays transparent
  Render(*set);
  expected.erase({46, 62});
  EXPECT_EQ(surface.Drawn(), expected);
}

TEST_F(RenderTest, SideWindowFiguresDrawIntoTheSideSurfaceOnly) {
  person.SideWindow = 1;
  Render(SetNamed("004"), 1000, 0);
  EXPECT_TRUE(surface.Drawn().empty());
  EXPECT_EQ(side.Drawn(), Expected(43, 62));
  side.Clear();
  Render(SetNamed("004"), 1000, 1);  // a scene figure with the flag: no main pass anywhere
  EXPECT_TRUE(surface.Drawn().empty());
  EXPECT_TRUE(side.Drawn().empty());
}

TEST_F(RenderTest, StripEffectDrawsHalvesApart) {
  person.DisplayByte5 = 1;
  person.StripCount = 1, person.StripDirection = 96, person.StripOffset = 5;
  Render("004");
  // Strip 1: source columns 0..1 over destination 43..45 (2 + 1 wide), 5 lower;
  // strip 2: source columns 2..3 over 45..47, 5 higher.
  PixelMap expected;
  const int32_t cols[2][3] = {{0, 0, 1}, {2, 2, 3}};
  for (int strip = 0; strip < 2; ++strip) {
    for (int32_t r = 0; r < 3; ++r) {
      for (int32_t i = 0; i < 3; ++i) {
        const uint8_t v = kAsymmetric[r][cols[strip][i]];
        const std::pair<int32_t, int32_t> at{43 + 2 * strip + i, 62 + r + (strip == 0 ? 5 : -5)};
        if (v != 0) expected[at] = FrameRenderColour(v);
      }
    }
  }
  EXPECT_EQ(surface.Drawn(), expected);

  surface.Clear();
  person.StripStyle = 1;  // rows stay; strip 1 moves left by 5 x 1 / 1, strip 2 right
  Render("004");
  EXPECT_EQ(surface.At(43 - 5, 62), FrameRenderColour(1));
  EXPECT_EQ(surface.At(45 + 5 + 2, 62), FrameRenderColour(3));

  surface.Clear();
  person.StripCount = 0;  // no strips and no main pass
  Render("004");
  EXPECT_TRUE(surface.Drawn().empty());
}

TEST_F(RenderTest, KindTwentyThreeIsOnlyPointedAt) {
  person.NpcKind = 23;
  const std::pair<TPoint, uint8_t> cases[] = {{{50, 60}, 1}, {{59, 51}, 1}, {{60, 60}, 0}, {{40, 60}, 0}};
  for (auto [ptr, hit] : cases) {
    world.Pointer = ptr;
    EXPECT_EQ(Render("004"), hit) << ptr.X << "," << ptr.Y;
  }
  EXPECT_TRUE(surface.Drawn().empty());
}

TEST_F(RenderTest, WithoutAPersonOrBelowShape1000NothingIsDrawn) {
  Trole_show& set = SetNamed("004");
  set.LoadFrameInfo(1000, 0, 0);
  EXPECT_EQ(RenderFrame(set, 1000, nullptr, 1, 1, 255, 0, 0, 0, 0), 0);
  EXPECT_EQ(RenderFrame(set, 999, &person, 1, 1, 255, 0, 0, 0, 0), 0);
  testkit::SpriteShape absent = OneRowShape();
  absent.Frames[0].Present = false;
  auto empty = Open("004e", {absent});
  world.Pointer = {46, 63};
  EXPECT_EQ(Render(*empty), 0);
  EXPECT_TRUE(surface.Drawn().empty());
}

TEST_F(RenderTest, ABadFrameDrawsNothingAndLogsOnce) {
  testkit::LogCapture log;
  testkit::SpriteShape shape = OneRowShape();
  shape.Frames[0].DataOffset = 5000;  // pixels past the block
  for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
    auto set = Open(mode ? "004s" : "004a", {shape}, mode);
    const std::size_t before = log.Lines().size();
    EXPECT_EQ(Render(*set), 0);
    EXPECT_EQ(Render(*set), 0);
    EXPECT_TRUE(surface.Drawn().empty());
    EXPECT_EQ(log.Lines().size(), before + 1);
  }
}

}  // namespace
}  // namespace actors::test

namespace actors::test {
namespace {

// Blended (mode 2) v over d at weight level/8 of 32, channel by channel.
uint16_t Blended(uint16_t v, uint16_t d, uint8_t level) {
  const uint32_t a = level >> 3, inv = 31 - a;
  uint32_t out = 0;
  for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) out |= std::min((d & m) * inv / 32 + (v & m) * a / 32, m) & m;
  return static_cast<uint16_t>(out);
}

// A fighter of the fight field as the renderer sees it.
struct FighterPerson : TSpritePerson {
  FighterPerson() { MarkFighter(); }
  uint8_t SilhouetteByte() const override { return Silhouette; }
  uint8_t GuardByte1() const override { return Guard1; }
  uint8_t GuardByte2() const override { return Guard2; }
  uint8_t Silhouette = 0, Guard1 = 0, Guard2 = 0;
};

class FighterRender : public RenderTest {
 protected:
  FighterRender() {
    fighter.Kind = 3;
    fighter.ScreenX = 50, fighter.ScreenY = 60;
    local.FightState = 1;
    world.Local = &local;
  }
  uint8_t Draw(TSpritePerson& who, const std::string& name = "004", uint8_t sceneFlag = 1) {
    surface.Clear();
    Trole_show& set = SetNamed(name);
    set.LoadFrameInfo(1000, 0, 0);
    return RenderFrame(set, 1000, &who, sceneFlag, 1, 255, 0, 0, 0, 0);
  }
  int32_t TopOf(TSpritePerson& who, const std::string& name) {
    Draw(who, name);
    int32_t top = 1 << 30;
    for (const auto& [at, v] : surface.Drawn()) top = std::min(top, at.second);
    return surface.Drawn().empty() ? -1 : top;
  }

  FighterPerson fighter;
  TSpritePerson local;
};

// Each colour of the frame at (43, 62), as the pass order leaves it.
enum class Look { Plain, Silhouette, Lit, BlendLit, BareBlend, WindowMark };
PixelMap Seen(Look look) {
  PixelMap out = Expected(43, 62);
  for (auto& [at, v] : out) {
    const uint16_t bg = Surface::kBackground;
    switch (look) {
      case Look::Plain:
        break;
      case Look::Silhouette:
        v = Added(v, bg, 100);
        break;
      case Look::Lit:
        v = Added(v, v, 140);
        break;
      case Look::BlendLit:
        v = Blended(v, v, 170);
        break;
      case Look::BareBlend:
        v = Blended(v, bg, 170);
        break;
      case Look::WindowMark:
        v = Added(v, bg, 140);
        break;
    }
  }
  return out;
}

TEST_F(FighterRender, SilhouettesAndHighlightsOfFighters) {
  struct Case {
    const char* what;
    uint8_t b1, b2, b3, b4, silhouette, guard1;
    bool pointed, awaits;
    int32_t slotCode;
    Look look;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, 0, false, false, 0, Look::Plain},
      {"pointed while no command is awaited", 0, 0, 0, 0, 0, 0, true, false, 0, Look::Plain},
      {"byte 3 with no guard", 0, 0, 1, 0, 0, 0, false, false, 0, Look::Silhouette},
      {"byte 3 while guarded", 0, 0, 1, 0, 0, 1, false, false, 0, Look::Plain},
      {"silhouette byte, pointed: no highlight", 0, 0, 0, 0, 1, 0, true, true, 0, Look::Silhouette},
      {"byte 1 lights it unpointed", 1, 0, 0, 0, 0, 0, false, false, 0, Look::Lit},
      {"byte 2 unpointed", 0, 1, 0, 0, 0, 0, false, false, 0, Look::Plain},
      {"byte 2 pointed", 0, 1, 0, 0, 0, 0, true, false, 0, Look::Lit},
      {"byte 2 pointed, slot -2", 0, 1, 0, 0, 0, 0, true, false, -2, Look::Plain},
      {"command awaited, pointed", 0, 0, 0, 0, 0, 0, true, true, 0, Look::Lit},
      {"command awaited, unpointed", 0, 0, 0, 0, 0, 0, false, true, 0, Look::Plain},
      {"byte 4 with byte 1: no main pass, blended light", 1, 0, 0, 1, 0, 0, false, false, 0, Look::BareBlend},
      {"byte 4 with byte 2, pointed", 0, 1, 0, 1, 0, 0, true, false, 0, Look::BlendLit},
  };
  for (const Case& c : cases) {
    fighter.DisplayByte1 = c.b1, fighter.DisplayByte2 = c.b2, fighter.DisplayByte3 = c.b3, fighter.DisplayByte4 = c.b4;
    fighter.Silhouette = c.silhouette, fighter.Guard1 = c.guard1;
    fighter.SlotCode = c.slotCode;
    world.Pointer = c.pointed ? TPoint{46, 63} : TPoint{0, 0};
    world.AwaitsCommand = c.awaits;
    Draw(fighter);
    EXPECT_EQ(surface.Drawn(), Seen(c.look)) << c.what;
  }
}

TEST_F(FighterRender, AWindowFigureWithByte4IsMarkedWhileTheRoleWindowShows) {
  person.DisplayByte4 = 1;
  // In a fight, shown in a window with the role window up: no main pass, the
  // person's highlight counts it as pointed, and it reports no hit.
  world.RoleWindow = true;
  EXPECT_EQ(Draw(person, "004", 0), 0);
  EXPECT_EQ(surface.Drawn(), Seen(Look::WindowMark));
  // The same figure in the scene is not a window figure.
  Draw(person, "004", 1);
  EXPECT_EQ(surface.Drawn(), Seen(Look::Plain));
  world.RoleWindow = false;
  Draw(person, "004", 0);
  EXPECT_EQ(surface.Drawn(), Seen(Look::Plain));
  // A fighter so marked gets the silhouette instead.
  world.RoleWindow = true;
  fighter.DisplayByte4 = 1;
  Draw(fighter, "004", 0);
  EXPECT_EQ(surface.Drawn(), Seen(Look::Silhouette));
}

TEST_F(FighterRender, HeightsOfTheRaisedSetAndTheLayoutOneLift) {
  world.Local = nullptr;  // outside the fight's own scale rules
  const int32_t body = TopOf(fighter, "004");
  ASSERT_EQ(body, 62);
  constexpr int32_t kRobotItem = 23001, kRobot = 7;
  world.Item(kRobotItem)[22] = kRobot;
  world.RobotWithByte43Zero = kRobot;
  struct Case {
    const char* what;
    uint8_t kind, npcKind, raise, layout;
    bool robot, isFighter;
    int32_t lift;
  };
  const Case cases[] = {
      {"player", 1, 0, 0, 0, false, true, 68},
      {"player in robot form", 1, 0, 0, 0, true, true, 0},
      {"partner of NPC kind 2 in robot form", 4, 2, 0, 0, true, true, 0},
      {"partner of NPC kind 3 keeps its lift", 4, 3, 0, 0, true, true, 68},
      {"kind-11 NPC without raise", 3, 11, 0, 0, false, false, 0},
      {"kind-11 NPC raised", 3, 11, 1, 0, false, false, 68},
      {"fighter of layout 1, raised", 3, 5, 1, 1, false, true, 68 + 64},
      {"the same outside the fight field", 3, 5, 1, 1, false, false, 68},
      {"player fighter of layout 1, raised", 1, 5, 1, 1, false, true, 68},
  };
  for (const Case& c : cases) {
    FighterPerson f;
    TSpritePerson plain;
    TSpritePerson& who = c.isFighter ? static_cast<TSpritePerson&>(f) : plain;
    who.Kind = c.kind, who.Id = 12001;
    who.ScreenX = 50, who.ScreenY = 60;
    world.Npcs.clear();
    std::vector<uint8_t>& rec = world.Npc(12001);
    rec[11] = c.npcKind, rec[93] = c.raise, rec[56] = c.layout;
    who.ExtraEquip[12].ItemId = c.robot ? kRobotItem : 0;
    // Layout 1 doubles a non-player's scale: measure against its own set 004.
    EXPECT_EQ(TopOf(who, "002") - TopOf(who, "004"), c.lift) << c.what;
  }
}

// A figure's draw takes a render of its own for a figure with none of the
// rare looks: each look, on and off, through the draw, shows what the general
// render shows for it, and each look shows.
TEST_F(FighterRender, EveryRareLookDrawsAsTheGeneralRenderDrawsIt) {
  local.FightState = 0, local.Id = 5;
  TSpritePerson partner;
  partner.Id = 12009;
  local.Partner = &partner;
  PutWord(world.Npc(12009), 81, 4100);
  world.RoleWindow = true;
  testkit::SpriteShape fishingRows;
  fishingRows.Frames.push_back(AsymmetricFrame());
  fishingRows.RowCounts[49] = 1;
  fishingRows.LastRow = 49;
  owned["009"] = Open("009", {fishingRows});
  testkit::SpriteShape withEntry255 = OneRowShape();
  withEntry255.Frames[0].Pixels[3] = 255;  // shown by a highlight only
  owned["004c"] = Open("004c", {withEntry255});
  enum Who { Person, Fighter, FighterWhenOn };
  struct Case {
    const char* what;
    std::function<void(TSpritePerson&)> on;
    Who who = Person;
    bool pointed = false, window = false;
    const char* set = "004";
    uint8_t row = 0;
    bool shows = true;
    bool drawn = true;  // false: the look refuses the frame
  };
  const Case cases[] = {
      {.what = "fight plate", .on = [](TSpritePerson& p) { p.FightPlateOn = 1, p.FightPlateX = -6, p.FightPlate = 9; }},
      {.what = "riding a partner", .on = [](TSpritePerson& p) { p.RidePartner = 1; }},
      {.what = "fishing", .on = [](TSpritePerson& p) { p.Fishing = 1; }, .set = "009", .row = 49},
      {.what = "figure flag", .on = [](TSpritePerson& p) { p.FigureFlag = 1; }, .set = "004c"},
      {.what = "vertical flip", .on = [](TSpritePerson& p) { p.FlipVertical = 1; }},
      {.what = "mirror", .on = [](TSpritePerson& p) { p.MirrorHorizontal = 1; }},
      {.what = "side window", .on = [](TSpritePerson& p) { p.SideWindow = 1; }, .window = true},
      {.what = "byte 1", .on = [](TSpritePerson& p) { p.DisplayByte1 = 1; }, .who = Fighter},
      {.what = "byte 2", .on = [](TSpritePerson& p) { p.DisplayByte2 = 1; }, .who = Fighter, .pointed = true},
      {.what = "byte 3", .on = [](TSpritePerson& p) { p.DisplayByte3 = 1; }, .who = Fighter},
      {.what = "byte 4", .on = [](TSpritePerson& p) { p.DisplayByte4 = 1; }, .window = true},
      {.what = "strips",
       .on = [](TSpritePerson& p) { p.DisplayByte5 = 1, p.StripCount = 1, p.StripDirection = 96, p.StripOffset = 5; }},
      {.what = "strip bytes without byte 5",
       .on = [](TSpritePerson& p) { p.StripCount = 1, p.StripDirection = 96, p.StripStyle = 1; },
       .shows = false},
      // A pointed person is lit, a pointed fighter only when a byte or the fight asks.
      {.what = "a fighter", .on = [](TSpritePerson&) {}, .who = FighterWhenOn, .pointed = true},
      {.what = "plate lift", .on = [](TSpritePerson& p) { p.PlateLift = 7; }},
      {.what = "after-images let through",
       .on = [](TSpritePerson& p) { p.AfterImageMode = 4, p.AfterImageStep = 20; },
       .shows = false},
      {.what = "an after-image's own pass",
       .on = [](TSpritePerson& p) { p.AfterImageMode = 6, p.AfterImagePass = 1; },
       .shows = false},
      {.what = "after-images refused", .on = [](TSpritePerson& p) { p.AfterImageMode = 6; }, .drawn = false},
  };
  for (const Case& c : cases) {
    world.Pointer = c.pointed ? TPoint{46, 63} : TPoint{0, 0};
    const uint8_t sceneFlag = c.window ? 0 : 1;
    Trole_show& set = SetNamed(c.set);
    std::pair<PixelMap, PixelMap> off;
    for (bool on : {false, true}) {
      FighterPerson fighter;
      TSpritePerson person;
      TSpritePerson& who = c.who == Fighter || (c.who == FighterWhenOn && on) ? fighter : person;
      who.Kind = 3, who.Id = 5, who.ScreenX = 50, who.ScreenY = 60, who.ActionRow = c.row;
      if (on) c.on(who);
      uint8_t count = 0, counter = 0;
      surface.Clear(), side.Clear();
      const uint8_t hit = actors::Draw(set, 1000, c.row, count, counter, who, sceneFlag, 0, 1, 255, 0, 0, 0, 0);
      const std::pair<PixelMap, PixelMap> seen{surface.Drawn(), side.Drawn()};
      if (on && !c.drawn) {
        EXPECT_EQ(hit, 0) << c.what;
        EXPECT_TRUE(seen.first.empty() && seen.second.empty()) << c.what;
        continue;
      }
      surface.Clear(), side.Clear();
      set.LoadFrameInfo(1000, 0, c.row);
      // The draw lifts the frame by the plate lift before it renders.
      EXPECT_EQ(hit, RenderFrame(set, 1000, &who, sceneFlag, 1, 255, 0, 0, 0, -who.PlateLift))
          << c.what << " on " << on;
      EXPECT_EQ(seen, std::make_pair(surface.Drawn(), side.Drawn())) << c.what << " on " << on;
      EXPECT_FALSE(seen.first.empty() && seen.second.empty()) << c.what << " on " << on;
      if (on) {
        EXPECT_EQ(seen != off, c.shows) << c.what;
      } else {
        off = seen;
      }
    }
  }
}

}  // namespace
}  // namespace actors::test
