// The palette stage: shifts and their limits, skill tints, the colour table,
// dye patterns from the look and from items, the blue band and the hidden entries.
#include <gtest/gtest.h>

#include "actors/sprites/sprite_palette.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Checks how palettes are shifted, tinted, dyed and turned into 16-bit colour tables. The first
// tests call the palette functions on uniform palettes built here, with entries stored as blue,
// green, red and a fourth byte. The Recolour tests open a real set, look up a frame, and let
// RecolourPalette read the palette from the shape's block and leave its result in the set. A run
// starts again from the block, so two runs in one test do not add up. The person is shared between
// runs, and a run can change its look pattern.
TJmaPalette Uniform(uint8_t r, uint8_t g, uint8_t b) {
  TJmaPalette p{};
  for (int i = 0; i < 256; ++i) p[4 * i] = b, p[4 * i + 1] = g, p[4 * i + 2] = r;
  return p;
}
testkit::SpriteRgb Entry(const TJmaPalette& p, int i) { return {p[4 * i + 2], p[4 * i + 1], p[4 * i]}; }
bool Same(testkit::SpriteRgb a, testkit::SpriteRgb b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

TEST(SpritePalette, ShiftsAreLimitedToFiveTo250EvenWithoutAShift) {
  struct Case {
    uint8_t value;
    int32_t shift;
    uint8_t expected;
  };
  // The sum is clamped after the shift: 240 + 125 = 365 gives 250, and 50 - 100 = -50 gives 5. A
  // shift of 0 still moves 255 to 250 and 0 to 5.
  const Case cases[] = {{255, 0, 250}, {0, 0, 5}, {100, 25, 125}, {240, 125, 250}, {50, -100, 5}, {128, 0, 128}};
  for (const Case& c : cases) {
    TJmaPalette p = Uniform(c.value, c.value, c.value);
    ShiftPalette(p, 16, 17, c.shift, 0, 0);
    EXPECT_EQ(Entry(p, 16).R, c.expected) << int(c.value) << " " << c.shift;
    EXPECT_EQ(Entry(p, 17).R, c.expected);
    EXPECT_EQ(Entry(p, 15).R, c.value);  // outside the range: untouched
    EXPECT_EQ(Entry(p, 18).R, c.value);
  }
}

TEST(SpritePalette, SkillTintsShiftEntries16To223) {
  struct Case {
    uint8_t tint;
    int32_t r, g, b;
  };
  // The starting value 120 keeps these sums between 20 and 245, inside the limits, so the plain
  // shifts can be compared.
  const Case cases[] = {{1, 125, -25, -25}, {2, -75, 50, -75}, {3, -100, 0, 75}, {4, 50, 50, -100},
                        {5, -25, -25, 75},  {6, -100, 25, 50}, {7, 75, 75, 75},  {8, -100, -100, -100}};
  for (const Case& c : cases) {
    TJmaPalette p = Uniform(120, 120, 120);
    ApplyTint(p, c.tint);
    EXPECT_TRUE(Same(Entry(p, 16), {uint8_t(120 + c.r), uint8_t(120 + c.g), uint8_t(120 + c.b)})) << int(c.tint);
    EXPECT_TRUE(Same(Entry(p, 223), Entry(p, 16)));
    EXPECT_TRUE(Same(Entry(p, 224), {120, 120, 120}));
    EXPECT_TRUE(Same(Entry(p, 15), {120, 120, 120}));
  }
  for (uint8_t none : {0, 9, 255}) {
    TJmaPalette p = Uniform(255, 0, 3);
    ApplyTint(p, none);
    EXPECT_TRUE(Same(Entry(p, 100), {255, 0, 3})) << int(none);  // not even limited
  }
  // Tint 8 takes 100 from each channel: 60 falls below the limit and becomes 5, while 200 and 120
  // become 100 and 20.
  TJmaPalette dark = Uniform(60, 200, 120);
  ApplyTint(dark, 8);
  EXPECT_TRUE(Same(Entry(dark, 100), {5, 100, 20}));
}

TEST(SpritePalette, ColourTableKeepsTransparentColoursAndAVisibleBlack) {
  struct Case {
    testkit::SpriteRgb colour;
    bool is555;
    uint16_t expected;
  };
  // Zero is what the transparent colours turn into, so black gets 0x0020, the lowest green bit in
  // both formats. Pure green has to match exactly: 252 is an ordinary colour and gives 0x07E0. In
  // 565, {5, 5, 250} gives 0, 1 and 31, which is 0x003F.
  const Case cases[] = {
      {{248, 0, 0}, false, 0xF800}, {{248, 0, 0}, true, 0x7C00},     {{0, 0, 0}, false, 0x0020},
      {{0, 0, 0}, true, 0x0020},    {{0, 255, 0}, false, 0},         {{0, 0, 255}, true, 0},
      {{5, 5, 250}, false, 0x003F}, {{255, 255, 255}, true, 0x7FFF}, {{0, 252, 0}, false, 0x07E0},
  };
  for (const Case& c : cases) {
    TJmaPalette p = Uniform(c.colour.R, c.colour.G, c.colour.B);
    TColourTable table;
    PaletteToTable(p, table, c.is555);
    // Entry 0 becomes 0 whatever colour the palette holds there.
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[7], c.expected) << int(c.colour.R) << "," << int(c.colour.G) << "," << int(c.colour.B);
  }
}

TEST(SpritePalette, SmallRulesByShapeAndSet) {
  // 1160 and 1188 are hidden although their neighbours are shown, so the shown ids do not form
  // plain ranges.
  for (int32_t shown : {1159, 1161, 1164, 1185, 1187, 1189}) EXPECT_FALSE(HidesEntry254(shown)) << shown;
  for (int32_t hidden : {1158, 1160, 1165, 1184, 1188, 1190, 4000}) EXPECT_TRUE(HidesEntry254(hidden)) << hidden;
  for (const char* name : {"004f", "005f", "004CG", "005CG", "004Sh", "005Sh"}) EXPECT_TRUE(IsPortraitSet(name));
  for (const char* name : {"004", "004f_01", "004cg"}) EXPECT_FALSE(IsPortraitSet(name)) << name;
  TSpritePerson p;
  p.LookPattern.fill(7);
  // Shape 4001 takes the person's look; the two ids below get fours, which mean no shift, whatever
  // the look holds.
  EXPECT_EQ(DyePattern(4001, p)[0], 7);
  EXPECT_EQ(DyePattern(6027, p)[0], 4);
  EXPECT_EQ(DyePattern(9000, p)[44], 4);
}

// Recolouring on the palette of a real shape block.
class Recolour : public SpriteTest {
 protected:
  void SetUp() override { Make("004"); }
  void Make(const std::string& name) {
    testkit::SpriteShape shape = OneRowShape();
    // Red 255 and green 0 lie outside the limits 5 and 250, so an entry that was merely clamped
    // reads {250, 5, 128} and can be told from an untouched one.
    for (int i = 0; i < 256; ++i) shape.Palette[i] = {255, 0, 128};
    shape.Palette[254] = {10, 20, 30};
    set = Open(name, {shape});
    set->LoadFrameInfo(1000, 0, 0);
    ASSERT_TRUE(set->Current().Valid);
  }
  // The palette comes from row 0 whatever shapeId says; the id just selects the rules, such as
  // whether entry 254 is hidden.
  void Run(int32_t shapeId = 1000, uint8_t blueBand = 0) {
    ASSERT_TRUE(RecolourPalette(*set, set->BlockOfRow(0), shapeId, person, blueBand));
  }
  testkit::SpriteRgb At(int i) const { return Entry(set->Palette, i); }

  Trole_show* set = nullptr;
  TSpritePerson person;
};

TEST_F(Recolour, AnEmptyLookIsFilledWithFoursAndStillLimitsTheBands) {
  person.Kind = 3;
  Run(4000);
  // The fill is written into the person's own look, not into a copy.
  for (TLookPattern::value_type b : person.LookPattern) EXPECT_EQ(b, 4);
  EXPECT_TRUE(Same(At(16), {250, 5, 128}));
  EXPECT_TRUE(Same(At(223), {250, 5, 128}));
  for (int untouched : {0, 15, 224, 239, 253}) EXPECT_TRUE(Same(At(untouched), {255, 0, 128})) << untouched;
  EXPECT_TRUE(Same(At(255), {0, 255, 0}));
  EXPECT_TRUE(Same(At(254), {0, 255, 0}));
  // The second run brings back the block's colour in entry 254, which the run before had
  // overwritten with green.
  Run(1159);
  EXPECT_TRUE(Same(At(254), {10, 20, 30}));
}

TEST_F(Recolour, PatternTriplesShiftTheirBandsByDigitMinusFourTimes25) {
  person.Kind = 3;
  person.LookPattern.fill(4);
  // Band b covers entries 16b to 16b + 15, and band 2 reads bytes 3 to 5. Digits 5, 9, 0 mean +25,
  // +125, -100: 255 + 25 is clamped to 250, 0 + 125 is 125, and 128 - 100 is 28.
  person.LookPattern[3] = 5, person.LookPattern[4] = 9, person.LookPattern[5] = 0;  // band 2: entries 32..47
  person.LookPattern[36] = 9;                                                       // never applied
  person.LookPattern[39] = 0;                                                       // band 13: entries 208..223
  Run();
  EXPECT_TRUE(Same(At(31), {250, 5, 128}));
  EXPECT_TRUE(Same(At(32), {250, 125, 28}));
  EXPECT_TRUE(Same(At(47), {250, 125, 28}));
  EXPECT_TRUE(Same(At(192), {250, 5, 128}));
  EXPECT_TRUE(Same(At(208), {155, 5, 128}));
  EXPECT_TRUE(Same(At(224), {255, 0, 128}));
}

TEST_F(Recolour, PlayersOfBodyKindZeroAreNeverDyedButStillLoseEntry255) {
  person.Kind = 2, person.BodyKind = 0;
  person.SkillTint = 0;
  Run(1000, 1);
  EXPECT_TRUE(Same(At(100), {255, 0, 128}));
  EXPECT_TRUE(Same(At(230), {255, 0, 128}));
  EXPECT_TRUE(Same(At(255), {0, 255, 0}));
  // The look is still zero: leaving this figure undyed also skips the fill with fours.
  for (uint8_t b : person.LookPattern) EXPECT_EQ(b, 0);
}

TEST_F(Recolour, BlueBandShiftsEntries224To239) {
  person.Kind = 3;
  Run(1000, 1);
  // Red falls by 100 and blue rises by 100; green, already 0, ends at the lower limit.
  EXPECT_TRUE(Same(At(224), {155, 5, 228}));
  EXPECT_TRUE(Same(At(239), {155, 5, 228}));
  EXPECT_TRUE(Same(At(240), {255, 0, 128}));
}

TEST_F(Recolour, FlaggedFiguresShowOnlyTheEntriesOutsideTheFigureUnlessTinted) {
  person.Kind = 3;
  person.FigureFlag = 1;
  person.SkillTint = 8;
  Run();
  // The figure's entries are first set to pure green {0, 255, 0}, then tint 8 takes 100 from each
  // channel and clamps. Tints stop at 223, so 224 to 239 stay pure green, which the colour table
  // turns into 0.
  for (int i : {16, 100, 223}) EXPECT_TRUE(Same(At(i), {5, 155, 5})) << i;  // the tint shows the silhouette
  EXPECT_TRUE(Same(At(239), {0, 255, 0}));
  EXPECT_TRUE(Same(At(15), {255, 0, 128}));
  EXPECT_TRUE(Same(At(240), {255, 0, 128}));
  // This has to follow the recolouring, which sets entry 255 to green.
  SetHighlightEntry(set->Palette);
  EXPECT_TRUE(Same(At(255), {255, 255, 10}));
}

TEST_F(Recolour, PortraitSetsDyeThreeBandsOnly) {
  Make("004f");
  person.Kind = 3;
  person.LookPattern.fill(4);
  // Digit 3 means -25, so red goes from 255 to 230 in bands 2, 3 and 13.
  person.LookPattern[3] = 3, person.LookPattern[6] = 3, person.LookPattern[39] = 3, person.LookPattern[0] = 9;
  Run(4601, 1);
  EXPECT_TRUE(Same(At(16), {255, 0, 128}));  // band 1 and its pattern bytes are left alone
  EXPECT_TRUE(Same(At(32), {230, 5, 128}));
  EXPECT_TRUE(Same(At(48), {230, 5, 128}));
  EXPECT_TRUE(Same(At(64), {255, 0, 128}));
  EXPECT_TRUE(Same(At(208), {230, 5, 128}));
  EXPECT_TRUE(Same(At(224), {255, 0, 128}));  // no blue band
}

TEST_F(Recolour, ItemDyeCodesReplaceTheLookForTheItemsFigure) {
  // A player's hand item of type 28 dyes part 6 (bytes 33..35, band 12) from its code.
  std::vector<uint8_t>& hand = world.Item(31001);
  PutWord(hand, 26, 1000);  // body kind 3 figure
  hand[408] = 28;
  // Digits 9, 5, 7 shift by +125, +25 and +75, giving 250 after the clamp, 25 and 203.
  PutLong(hand, 92 + 12, 957);
  person.Kind = 1, person.BodyKind = 3;
  person.MainEquip[6].ItemId = 31001;
  person.LookPattern.fill(9);
  Run();
  EXPECT_TRUE(Same(At(16), {250, 5, 128}));              // the look's 9s are gone
  EXPECT_TRUE(Same(At(192), {250, 25, 203}));            // 9, 5, 7 on band 12
  for (uint8_t b : person.LookPattern) EXPECT_EQ(b, 9);  // the person's look stays

  // Another shape id: the look pattern dyes.
  Run(1001);
  // No item figure matches 1001, so the nines apply: 128 + 125 = 253 is clamped to 250.
  EXPECT_TRUE(Same(At(16), {250, 125, 250}));

  // An NPC of body 4 wearing an item of another type: the codes of types 1..4 into the item kind's part (4).
  world.Npc(12001)[35] = 4;
  std::vector<uint8_t>& coat = world.Item(32002);
  PutWord(coat, 28, 1000);
  coat[46] = 4;
  // The code for type t lies at 44 + 16 * (t - 1) + 16. The first six digits, 1 to 6, fill bands
  // 10 and 11.
  PutLong(coat, 44 + 16 * 2 + 16, 123456789);  // type 3: bytes 27..32
  // A short code counts as if padded with zeros: 5 is read as 0, 0, 5, so band 12 shifts by -100,
  // -100 and +25.
  PutLong(coat, 44 + 16 * 3 + 16, 5);          // type 4: bytes 33..35
  PutLong(coat, 44 + 16 * 0 + 16, 999999999);  // type 1 writes nothing of part 4
  // A fresh person drops the hand item and the nines of the first half.
  person = TSpritePerson{};
  person.Kind = 3, person.Id = 12001;
  person.MainEquip[2].ItemId = 32002;
  Run();
  EXPECT_TRUE(Same(At(16 * 9), {250, 5, 128}));    // band 9: fours
  EXPECT_TRUE(Same(At(16 * 10), {180, 5, 103}));   // 1, 2, 3
  EXPECT_TRUE(Same(At(16 * 11), {250, 25, 178}));  // 4, 5, 6
  EXPECT_TRUE(Same(At(16 * 12), {155, 5, 153}));   // 0, 0, 5
}

}  // namespace
}  // namespace actors::test
