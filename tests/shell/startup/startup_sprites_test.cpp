#include "shell/startup/startup_sprites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "testkit/test_roots.h"

namespace shell {
namespace {

// "jma\001.jma" of the size, sparse so that no disk is used; none without a size.
void DataOfSize(testkit::TempRoots& roots, std::optional<uint64_t> size) {
  if (!size) return;
  roots.Write("jma\\001.jma", std::vector<uint8_t>{});
  std::filesystem::resize_file(*roots.Files().Resolve("jma\\001.jma"), *size);
}

TEST(StartupSprites, ContentLevelFollowsTheSizeOfTheFirstAnimationFile) {
  struct Case {
    std::optional<uint64_t> size;  // nullopt: no file
    uint8_t level, flag1, flag2, flag3;
  };
  const Case cases[] = {
      {std::nullopt, 3, 0, 0, 0}, {0, 3, 0, 0, 0},         {109999999, 3, 0, 0, 0},
      {110000000, 1, 1, 0, 0},    {139999999, 1, 1, 0, 0}, {140000000, 2, 0, 1, 0},
      {164999999, 2, 0, 1, 0},    {165000000, 3, 0, 0, 1}, {400000000, 3, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size ? std::to_string(*c.size) : "none");
    testkit::TempRoots roots;
    DataOfSize(roots, c.size);
    TContentState content;
    EXPECT_EQ(content.ContentLevel, 0);  // before the probe
    CheckContentLevel(roots.Files(), content);
    EXPECT_EQ(content.ContentLevel, c.level);
    EXPECT_EQ(content.ContentFlag1, c.flag1);
    EXPECT_EQ(content.ContentFlag2, c.flag2);
    EXPECT_EQ(content.ContentFlag3, c.flag3);
  }
}

TEST(StartupSprites, LoadingDrawsPerGroupAndTheContentLevelClearsFirstShapes) {
  struct Case {
    std::optional<uint64_t> size;
    int32_t first01;  // the first shape of the "_01" variants, kept at level 1 only
  };
  const Case cases[] = {{110000000, 1351}, {140000000, 0}, {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first01);
    testkit::TempRoots roots;
    DataOfSize(roots, c.size);
    TContentState content;
    CheckContentLevel(roots.Files(), content);
    actors::TStartupSprites sprites;
    int drawings = 0;
    LoadStartSprites(sprites, roots.Files(), content, [&] { ++drawings; });
    EXPECT_EQ(drawings, 33);
    ASSERT_EQ(sprites.Count(), 82u);
    EXPECT_EQ(sprites.SetNamed("001_1")->ShapeIdBase, 0);  // cleared at every level
    EXPECT_EQ(sprites.SetNamed("008_1")->ShapeIdBase, 0);
    EXPECT_EQ(sprites.SetNamed("001_01")->ShapeIdBase, c.first01);
    EXPECT_EQ(sprites.SetNamed("001_b01")->ShapeIdBase, 0);
    EXPECT_EQ(sprites.SetNamed("003w")->ShapeIdBase, 3001);
    EXPECT_EQ(sprites.SetNamed("009pb")->ShapeIdBase, 9450);
    // missing files make empty sets and the loading goes on
    EXPECT_TRUE(sprites.SetNamed("009pb")->IsEmpty());
    FreeStartSprites(sprites);
    EXPECT_EQ(sprites.Count(), 0u);
    FreeStartSprites(sprites);  // nothing left to free
  }
}

}  // namespace
}  // namespace shell
