// The start-up set table, the content level from the size of "jma\001.jma"
// and the loading of all sets with their first shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "actors/sprites/startup_sprite_sets.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Checks the start-up sprite set table, the rule that clears first shapes by content level, the
// level taken from a file's size, the loading of the sets and the answers kept by TSetAnswers. The
// table tests read kStartupSpriteSets alone and find rows by name; an unknown name records a
// failure and falls back to the first row, so the test still runs on. The SpriteTest cases write
// files below roots and load from there. The last test drives TSetAnswers by itself with made-up
// pointers.
const TStartupSpriteSet& StartupSpriteSetsEntry(std::string_view name) {
  for (const TStartupSpriteSet& e : kStartupSpriteSets) {
    if (e.Name == name) return e;
  }
  ADD_FAILURE() << name;
  return kStartupSpriteSets[0];
}

TEST(StartupSpriteSets, TableFacts) {
  std::set<std::string_view> names;
  int whole = 0;
  uint8_t group = 0;
  for (const TStartupSpriteSet& e : kStartupSpriteSets) {
    names.insert(e.Name);
    whole += e.WholeFile;
    // A row stays in the group of the row before it or opens the next one, so groups never go back
    // or skip a number. The start value 0 lets the first row be in group 0 or 1.
    EXPECT_TRUE(e.Group == group || e.Group == group + 1) << e.Name;
    group = e.Group;
    EXPECT_TRUE(IsPlainSetName(e.Name)) << e.Name;
  }
  // The std::set drops duplicates, so equal sizes mean that no name occurs twice. Lookup by name
  // relies on this, as it returns the first match.
  EXPECT_EQ(names.size(), kStartupSpriteSets.size());
  EXPECT_EQ(group, 33);
  // Together with the five names below, this count means that no other row is loaded as a whole
  // file.
  EXPECT_EQ(whole, 5);
  for (const char* name : {"001_1", "001_01", "001_a01", "001_b01", "002_a01"})
    EXPECT_TRUE(StartupSpriteSetsEntry(name).WholeFile);
  EXPECT_EQ(StartupSpriteSetsEntry("003w").FirstShape, 3001);
  EXPECT_EQ(StartupSpriteSetsEntry("004CG").FirstShape, 4701);
  EXPECT_EQ(StartupSpriteSetsEntry("009pb").FirstShape, 9450);
}

TEST(StartupSpriteSets, FirstShapesClearedByContentLevel) {
  struct Case {
    const char* name;
    int32_t level1, level2, level3;
  };
  // Three patterns occur: zero at each level, a number kept only at level 1 (001_01 gives 1351, 0,
  // 0) and a number kept at all three (001_a01 gives 1733 each time).
  const Case cases[] = {{"001_1", 0, 0, 0},
                        {"004c_1", 0, 0, 0},
                        {"008_1", 0, 0, 0},
                        {"001_01", 1351, 0, 0},
                        {"004f_01", 4624, 0, 0},
                        {"009_01", 9016, 0, 0},
                        {"001_a01", 1733, 1733, 1733},
                        {"001_b01", 0, 0, 0},
                        {"005w_01", 5699, 5699, 5699}};
  for (const Case& c : cases) {
    EXPECT_EQ(StartupFirstShape(StartupSpriteSetsEntry(c.name), 1), c.level1) << c.name;
    EXPECT_EQ(StartupFirstShape(StartupSpriteSetsEntry(c.name), 2), c.level2) << c.name;
    EXPECT_EQ(StartupFirstShape(StartupSpriteSetsEntry(c.name), 3), c.level3) << c.name;
  }
}

TEST(StartupSpriteSets, ContentLevelFromTheFileSize) {
  struct Case {
    std::optional<uint64_t> size;
    uint8_t level, flag1, flag2, flag3;
  };
  // The lower end of each range belongs to it: 139999999 is still level 1, 140000000 is level 2. A
  // missing or small file gets level 3 like a big one, and only Flag3 tells them apart.
  const Case cases[] = {{std::nullopt, 3, 0, 0, 0}, {109999999, 3, 0, 0, 0}, {110000000, 1, 1, 0, 0},
                        {139999999, 1, 1, 0, 0},    {140000000, 2, 0, 1, 0}, {164999999, 2, 0, 1, 0},
                        {165000000, 3, 0, 0, 1},    {0, 3, 0, 0, 0}};
  for (const Case& c : cases) {
    const TContentLevel l = ContentLevelOfSize(c.size);
    // All four fields are compared at once. On a failure the printed size is 0 both for a missing
    // size and for an empty file.
    EXPECT_EQ(std::tie(l.Level, l.Flag1, l.Flag2, l.Flag3), std::tie(c.level, c.flag1, c.flag2, c.flag3))
        << (c.size ? *c.size : 0);
  }
}

TEST_F(SpriteTest, ContentLevelReadsTheSizeOfASparseFile) {
  EXPECT_EQ(CheckContentLevel(roots.Files()).Level, 3);
  // resize_file needs an existing file, so an empty one is written first and then stretched to the
  // smallest size of level 2.
  roots.Write("jma\\001.jma", std::vector<uint8_t>{});
  const std::filesystem::path file = *roots.Files().Resolve("jma\\001.jma");
  std::filesystem::resize_file(file, 140000000);  // sparse: no disk is used
  const TContentLevel level = CheckContentLevel(roots.Files());
  EXPECT_EQ(level.Level, 2);
  EXPECT_EQ(level.Flag2, 1);
}

TEST_F(SpriteTest, LoadsEverySetInOrderWithProgressPerGroup) {
  const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({OneRowShape()});
  roots.Write("jma\\004c.jma", files.Jma);
  roots.Write("jma\\004c.jxa", files.Jxa);
  TStartupSprites sprites;
  int progress = 0;
  sprites.Load(roots.Files(), 1, [&] { ++progress; });
  // The callback runs once per group, not once per set: 33 calls for 82 sets.
  EXPECT_EQ(progress, 33);
  EXPECT_EQ(sprites.Count(), 82u);
  Trole_show* set = sprites.SetNamed("004c");
  ASSERT_NE(set, nullptr);
  EXPECT_FALSE(set->IsEmpty());
  EXPECT_TRUE(set->InCacheMode());
  EXPECT_EQ(set->ShapeIdBase, 4200);
  ASSERT_NE(sprites.SetNamed("001_01"), nullptr);
  EXPECT_EQ(sprites.SetNamed("001_01")->ShapeIdBase, 1351);  // kept at level 1
  // 001_01 is one of the five whole-file rows and 004c is not, and their cache modes differ
  // accordingly.
  EXPECT_FALSE(sprites.SetNamed("001_01")->InCacheMode());
  EXPECT_TRUE(sprites.SetNamed("009sr")->IsEmpty());  // missing files: an empty set
  EXPECT_EQ(sprites.SetNamed("nope"), nullptr);
  for (const TStartupSpriteSet& e : kStartupSpriteSets) {
    ASSERT_NE(sprites.SetNamed(e.Name), nullptr) << e.Name;
    EXPECT_EQ(sprites.SetNamed(e.Name)->Name(), e.Name);
  }
  sprites.Free();
  EXPECT_EQ(sprites.SetNamed("004c"), nullptr);
  // An answer given while the sets were coming is not kept past the load.
  sprites.Load(roots.Files(), 1, [&] { sprites.SetNamed("004c"); });
  // The callback above may have asked for 004c before it was loaded and got null. If that answer
  // were kept, this lookup would still give null.
  ASSERT_NE(sprites.SetNamed("004c"), nullptr);
  sprites.Free();
  EXPECT_EQ(sprites.RoleShowSet("004c"), nullptr);
  // The progress callback may be left out.
  sprites.Load(roots.Files(), 1);
  ASSERT_NE(sprites.SetNamed("004c"), nullptr) << "found again after a second load";
  EXPECT_FALSE(sprites.SetNamed("004c")->IsEmpty());
  ASSERT_NE(sprites.RoleShowSet("004c"), nullptr);
  EXPECT_EQ(sprites.RoleShowSet("004c")->Name(), "004c");
}

// Each name and shape is answered once per generation; names too long to be
// kept are answered every time.
TEST(SetAnswers, KeepAnAnswerPerNameAndShapeUntilTheGenerationChanges) {
  TSetAnswers answers;
  int asked = 0;
  // These addresses are only compared and never followed, so no object has to exist behind them.
  Trole_show* const a = reinterpret_cast<Trole_show*>(uintptr_t{0x1000});
  Trole_show* const b = reinterpret_cast<Trole_show*>(uintptr_t{0x2000});
  const auto find = [&](std::string_view name, int32_t shape, uint32_t generation, Trole_show* answer) {
    return answers.Find(name, shape, generation, [&] {
      // Runs only when Find has no kept answer, so the counter tells a kept answer from a fresh
      // one.
      ++asked;
      return answer;
    });
  };
  EXPECT_EQ(find("004w", 4001, 1, a), a);
  EXPECT_EQ(find("004w", 4001, 1, b), a);  // kept
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(find("004w", 4002, 1, b), b);  // another shape
  EXPECT_EQ(find("005w", 4001, 1, nullptr), nullptr);
  EXPECT_EQ(find("005w", 4001, 1, a), nullptr);  // no set is an answer too
  EXPECT_EQ(find("004", 4001, 1, b), b);         // a prefix is another name
  // Four different pairs of name and shape were asked in generation 1; the two repeated calls
  // added nothing.
  EXPECT_EQ(asked, 4);
  // In generation 1 this same name and shape gave a, so getting b shows that the old answer was
  // dropped.
  EXPECT_EQ(find("004w", 4001, 2, b), b);  // a new generation asks again
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(find("004w1_a01", 0, 2, a), a);
  EXPECT_EQ(find("004w1_a01", 0, 2, b), b);  // too long to keep
  EXPECT_EQ(asked, 7);
}

}  // namespace
}  // namespace actors::test
