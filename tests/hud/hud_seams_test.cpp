// The hud's installer: a bag item dropped on the hot-key bar reaches the
// hud, installed with its other seams and taken out with them.
#include "hud/hud_seams.h"

#include <gtest/gtest.h>

#include "base/service.h"
#include "seams/hud_item_windows.h"

namespace hud {
namespace {

TEST(HudSeams, AnItemDroppedOnTheHotKeyBarReachesTheHud) {
  {
    base::ServiceSet set;
    InstallHudSeams(set);
    ASSERT_NE(base::ServiceSlot<seams::HudItemWindows>(), nullptr) << "not the seam's inert default";
    base::Service<seams::HudItemWindows>().HotKeyTakeItem(3, 10000);
  }
  EXPECT_EQ(base::ServiceSlot<seams::HudItemWindows>(), nullptr);
}

}  // namespace
}  // namespace hud
