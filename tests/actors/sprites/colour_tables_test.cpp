// The recoloured colour tables a set keeps: a warm set draws every change of
// look, tint, band, highlight, item dye, palette row and display layout
// exactly as a set that never drew before, and the table store hands back the
// right table after it has grown and replaced entries.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>

#include "actors/sprites/colour_tables.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/sprite_palette.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Every palette index once: 16 x 16 pixels, index 16 y + x (0 a hole).
testkit::SpriteShape AllIndexShape(bool otherPalette) {
  testkit::SpriteShape s;
  s.Frames.push_back(
      testkit::MakeSpriteFrame(20, 40, 2, 10, 16, 16, [](uint32_t x, uint32_t y) { return 16 * y + x; }));
  s.RowCounts[0] = 1;
  if (otherPalette) {
    for (int i = 0; i < 256; ++i) s.Palette[i] = {uint8_t(255 - i), uint8_t(i / 2 + 1), uint8_t(i ^ 0x5A)};
  }
  return s;
}

class ColourTablesTest : public SpriteTest {
 protected:
  ColourTablesTest() : surface(100, 200) {
    world.Main = surface.Target();
    warm = Open("004", {AllIndexShape(false), AllIndexShape(true)});
    person.Kind = 3, person.Id = 12001;
    person.ScreenX = 50, person.ScreenY = 60;
  }
  std::map<std::pair<int32_t, int32_t>, uint16_t> Drawn(Trole_show& set, int32_t shape) {
    surface.Clear();
    set.LoadFrameInfo(shape, 0, 0);
    RenderFrame(set, shape, &person, 1, 1, 255, 0, blueBand, 0, 0);
    return surface.Drawn();
  }

  Surface surface;
  Trole_show* warm;
  TSpritePerson person;
  uint8_t blueBand = 0;
};

TEST_F(ColourTablesTest, AWarmSetDrawsEveryChangeAsAFreshSet) {
  std::vector<uint8_t>& coat = world.Item(32002);
  struct Step {
    const char* what;
    int32_t shape;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first look", 1000, [] {}},
      {"look pattern", 1000, [&] { person.LookPattern.fill(2), person.LookPattern[7] = 8; }},
      {"skill tint", 1000, [&] { person.SkillTint = 3; }},
      {"blue band", 1000, [&] { blueBand = 1; }},
      {"other palette row", 1001, [] {}},
      {"first row again", 1000, [] {}},
      {"item dye", 1000,
       [&] {
         world.Npc(12001)[35] = 3;
         PutWord(coat, 26, 1000);
         coat[46] = 4;
         PutLong(coat, 44 + 16 * 2 + 12, 123456789);
         person.MainEquip[2].ItemId = 32002;
       }},
      {"item dye code", 1000, [&] { PutLong(coat, 44 + 16 * 2 + 12, 987654321); }},
      {"RGB555 display", 1000, [&] { world.Is555 = true; }},
      {"flagged figure", 1000, [&] { person.FigureFlag = 1; }},
      {"back to the first look", 1000,
       [&] {
         person.FigureFlag = 0, person.SkillTint = 0, person.MainEquip[2].ItemId = 0;
         person.LookPattern.fill(0);
         blueBand = 0, world.Is555 = false;
       }},
  };
  std::map<std::pair<int32_t, int32_t>, uint16_t> before;
  for (const Step& step : steps) {
    step.change();
    const auto drawn = Drawn(*warm, step.shape);
    Trole_show fresh(roots.Files(), "004", 1);
    EXPECT_EQ(drawn, Drawn(fresh, step.shape)) << step.what;
    EXPECT_FALSE(drawn.empty()) << step.what;
    if (std::string_view(step.what) != "first look") {
      EXPECT_NE(drawn, before) << step.what;
    }
    before = drawn;
  }
}

TEST_F(ColourTablesTest, AnUnchangedLookIsRecolouredOnce) {
  person.LookPattern.fill(6);
  const auto first = Drawn(*warm, 1000);
  const uint64_t made = warm->ColourTables().Made();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Drawn(*warm, 1000), first);
  EXPECT_EQ(warm->ColourTables().Made(), made);
  person.LookPattern[0] = 5;
  Drawn(*warm, 1000);
  EXPECT_EQ(warm->ColourTables().Made(), made + 1);
}

// Many more looks than the store holds, asked for twice in different orders,
// the second time with the way of an early probe: each answer is the table
// recoloured directly.
TEST(ColourTables, GrowsAndReplacesWithoutMixingLooksUp) {
  const testkit::SpritePalette rgb = testkit::DistinctSpritePalette();
  TJmaPalette source{};
  for (int i = 0; i < 256; ++i) source[4 * i] = rgb[i].B, source[4 * i + 1] = rgb[i].G, source[4 * i + 2] = rgb[i].R;
  auto key = [](int i) {
    TColourKey k;
    k.ShapeRow = i % 7;
    k.Dye.Steps = TPaletteDye::kBands | (i % 3 == 0 ? TPaletteDye::kHighlight : 0);
    k.Dye.Tint = static_cast<uint8_t>(i % 9);
    for (int b = 0, n = i; b < kLookPatternSize; ++b, n /= 10) k.Dye.Pattern[b] = static_cast<uint8_t>(n % 10);
    k.Is555 = i % 2 == 1;
    return k;
  };
  auto direct = [&](const TColourKey& k) {
    TJmaPalette p = source;
    p[4 * 20 + 2] = static_cast<uint8_t>(k.ShapeRow * 30);  // each row its own palette
    DyePalette(p, k.Dye);
    TColourTable t;
    PaletteToTable(p, t, k.Is555);
    return t;
  };
  TColourTables tables;
  constexpr int kLooks = 3000;
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 0; n < kLooks; ++n) {
      const int i = pass == 0 ? n : (n * 1237) % kLooks;
      const TColourKey k = key(i);
      TJmaPalette p = source;
      p[4 * 20 + 2] = static_cast<uint8_t>(k.ShapeRow * 30);
      if (pass == 0) {
        ASSERT_EQ(tables.Find(k, p), direct(k)) << "look " << i;
      } else {
        // The way an early probe found is only a guess: another look's way
        // (as after a highlight changes the key) must not answer for this one.
        const uint64_t probed = TColourTables::Hash(n % 2 == 0 ? k : key(i + 1));
        ASSERT_EQ(tables.Find(k, TColourTables::Hash(k), p, tables.PrefetchMatch(probed)), direct(k)) << "look " << i;
      }
    }
  }
  EXPECT_LE(tables.Capacity(), TColourTables::kWays * TColourTables::kMaxBuckets);
  EXPECT_GT(tables.Made(), uint64_t{kLooks});  // replaced looks were made again
}

// A crowd of looks at half the bound: once each is made, drawing them all
// again in any order recolours nothing.
TEST(ColourTables, ACrowdUnderTheBoundIsRecolouredOnce) {
  const TJmaPalette source{};
  constexpr int kLooks = static_cast<int>(TColourTables::kWays * TColourTables::kMaxBuckets / 2);
  auto key = [](int i) {
    TColourKey k;
    k.ShapeRow = i / 18;
    k.Dye.Steps = TPaletteDye::kBands | (i % 2 == 1 ? TPaletteDye::kBlueBand : 0);
    k.Dye.Tint = static_cast<uint8_t>(i % 9);
    k.Dye.Pattern.fill(static_cast<uint8_t>(i % 9));
    return k;
  };
  TColourTables tables;
  for (int i = 0; i < kLooks; ++i) tables.Find(key(i), source);
  const uint64_t made = tables.Made();
  EXPECT_EQ(made, uint64_t{kLooks});
  for (int n = 0; n < kLooks; ++n) tables.Find(key((n * 1237) % kLooks), source);
  EXPECT_EQ(tables.Made(), made);
}

// Looks whose hashes share their low bits share their first bucket at every
// table size: more of them than a bucket holds must also be found again
// where they overflowed to, through the growths between.
TEST(ColourTables, LooksBeyondAFullFirstBucketAreFoundAgain) {
  const TJmaPalette source{};
  const uint64_t lowBits = TColourTables::kMaxBuckets - 1;
  std::vector<TColourKey> crowd;
  uint64_t firstBits = 0;
  for (uint32_t n = 0; crowd.size() < 2 * TColourTables::kWays + 8; ++n) {
    TColourKey k;
    k.ShapeRow = static_cast<int32_t>(n);
    k.Dye.Steps = TPaletteDye::kBands;
    k.Dye.Pattern.fill(static_cast<uint8_t>(n % 9));
    const uint64_t bits = TColourTables::Hash(k) & lowBits;
    if (crowd.empty()) firstBits = bits;
    if (bits == firstBits) crowd.push_back(k);
  }
  TColourTables tables;
  for (const TColourKey& k : crowd) tables.Find(k, source);
  const uint64_t made = tables.Made();
  ASSERT_EQ(made, crowd.size());
  for (std::size_t i = crowd.size(); i-- > 0;) {
    const TColourKey& k = crowd[i];
    const uint64_t hash = TColourTables::Hash(k);
    TJmaPalette dyed = source;
    DyePalette(dyed, k.Dye);
    TColourTable direct;
    PaletteToTable(dyed, direct, k.Is555);
    EXPECT_EQ(tables.Find(k, source), direct) << "look " << i;
    EXPECT_EQ(tables.Find(k, hash, source, tables.PrefetchMatch(hash)), direct) << "look " << i << " probed";
  }
  EXPECT_EQ(tables.Made(), made);
}

// The bytes between a key and its hash hold whatever their storage held
// before: copies of one look that differ only there are the same look, asked
// for with or without a probed way.
TEST(ColourTables, KeyPaddingIsNotPartOfTheLook) {
  const TJmaPalette source{};
  TColourKey look;
  look.ShapeRow = 3;
  look.Dye.Steps = TPaletteDye::kBands;
  look.Dye.Pattern.fill(2);
  look.Is555 = true;
  TColourTables tables;
  const TColourTable* first = nullptr;
  for (const unsigned char fill : {0x00, 0xAB, 0xFF}) {
    alignas(THashedColourKey) unsigned char storage[sizeof(THashedColourKey)];
    std::memset(storage, fill, sizeof storage);
    auto* key = new (storage) THashedColourKey;
    key->Key = look;
    key->Hash = TColourTables::Hash(look);
    const TColourTable& probed = tables.Find(*key, source, tables.PrefetchMatch(key->Hash));
    const TColourTable& searched = tables.Find(*key, source);
    if (!first) first = &probed;
    EXPECT_EQ(&probed, first) << int(fill);
    EXPECT_EQ(&searched, first) << int(fill);
  }
  EXPECT_EQ(tables.Made(), 1u);
}

}  // namespace
}  // namespace actors::test
