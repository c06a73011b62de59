// The dungeon-kind register: instance scenes 63001 + 10 (n - 1) .. + 9 of
// kind n, at most 19 kinds.
#include "missions/dup_mis_manage.h"

#include <gtest/gtest.h>

namespace missions {
namespace {

// Builds a fresh register for each check by adding kinds in ascending order, kind n with template
// scene 20000 + n and scene index n + 4, then compares lookups and stored fields. Both values
// follow from n, so an expected 20019 or 23 can be traced back to kind 19.
TDupMisManage WithKinds(int kinds) {
  TDupMisManage manage;
  for (int n = 1; n <= kinds; ++n) manage.AddDungeon(static_cast<uint16_t>(20000 + n), static_cast<uint32_t>(n + 4));
  return manage;
}

TEST(DupMisManage, InstanceScenesOfTheRegisteredKinds) {
  struct Case {
    int kinds;
    uint16_t scene;
    uint16_t dungeonId;  // 0: not a dungeon scene
  };
  // 63011 belongs to nothing until a second kind is added. With 19 kinds the last scene is 63000 +
  // 190, so 63191 stays unknown even after a twentieth add.
  const Case cases[] = {
      {0, 63001, 0},      {1, 63000, 0},  {1, 63001, 20001}, {1, 63010, 20001},  {1, 63011, 0}, {2, 63011, 20002},
      {19, 63190, 20019}, {19, 63191, 0}, {20, 63191, 0},    {20, 63190, 20019}, {19, 0, 0},    {19, 65535, 0},
  };
  for (const Case& c : cases) {
    const TDupMisManage manage = WithKinds(c.kinds);
    SCOPED_TRACE(std::to_string(c.kinds) + " kinds, scene " + std::to_string(c.scene));
    EXPECT_EQ(manage.IsDungeonScene(c.scene), c.dungeonId != 0);
    EXPECT_EQ(manage.DungeonIdOfScene(c.scene), c.dungeonId);
  }
}

TEST(DupMisManage, ATwentiethKindIsDropped) {
  const TDupMisManage manage = WithKinds(20);
  EXPECT_EQ(manage.KindCount, 19);
  EXPECT_EQ(manage.SceneSpan, 190);
  EXPECT_EQ(manage.Kinds[20].TemplateScene, 0);
  const TDupKind& last = manage.Kinds[19];
  EXPECT_EQ(last.TemplateScene, 20019);
  EXPECT_EQ(last.SceneIndex, 23u);
  EXPECT_EQ(last.InstanceScenes.front(), 63181);
  EXPECT_EQ(last.InstanceScenes.back(), 63190);
  EXPECT_EQ(last.Listed, 0);
}

}  // namespace
}  // namespace missions
