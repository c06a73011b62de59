// The world small map in the running program over the loopback demo: the
// scene's grid pictures built into it a few tiles a frame, its cache file
// written at the logout, and a map loaded again shown whole at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/service.h"
#include "navigation/navigation_seams.h"
#include "program_fixture.h"
#include "shell/exit_window.h"
#include "testkit/mkdata/sample_tables.h"

namespace {

class ProgramSmallMap : public app_tests::ProgramFixture {};

TEST_F(ProgramSmallMap, TheSceneBuildsItsSmallMapAndTheLogoutKeepsIt) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation* owner = navigation::Navigation();
  ASSERT_NE(owner, nullptr);
  navigation::TQo_SmallMap& small = owner->WorldSmallMap;
  EXPECT_TRUE(owner->WorldFrameShown) << "the debug panel's small-map box is ticked";
  EXPECT_EQ(small.MapNumber, mkdata::kFirstSceneId);
  ASSERT_FALSE(small.Regions.empty());
  EXPECT_FALSE(small.AllComplete()) << "built over frames, not at once";
  ASSERT_TRUE(RunUntil([&] { return small.AllComplete(); }, 2000));
  EXPECT_TRUE(std::any_of(small.WorldBuf.begin(), small.WorldBuf.end(), [](uint16_t p) { return p != 0; }));
  const std::vector<uint16_t> built = small.WorldBuf;

  // A load of the same map reads the cache the reset wrote: whole at once.
  owner->LoadWorldMap();
  EXPECT_TRUE(small.AllComplete());
  EXPECT_EQ(small.WorldBuf, built);

  const std::vector<uint8_t> cache = small.SaveWorldCache();
  base::Service<shell::TExitWindowHost>().ResetSession();
  EXPECT_TRUE(small.WorldBuf.empty());
  const std::optional<std::vector<uint8_t>> file =
      files_.ReadAll(navigation::TQo_SmallMap::WorldCacheName(mkdata::kFirstSceneId));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, cache);
}

}  // namespace
