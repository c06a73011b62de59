// The switches of the never-shown option and channel windows as the other
// folders read them through the hud's seam.
#include <gtest/gtest.h>

#include "base/service.h"
#include "hud/hud_seams.h"
#include "hud/system/option_switches.h"
#include "seams/hud.h"

namespace hud {
namespace {

TEST(OptionSwitches, EverythingStaysOnAndTheChannelSetterIgnoresIndexesOutOfRange) {
  base::ServiceSet set;
  InstallHudSeams(set);
  seams::Hud& hud = base::Service<seams::Hud>();
  EXPECT_TRUE(hud.OptionSoundOn());
  EXPECT_TRUE(hud.OptionMusicOn());
  for (int channel : {4, 4, -1, 6, 1000}) hud.SwitchChannelOn(channel);  // the earphone, again and again
  for (uint8_t on : OptionSwitches().Channels) EXPECT_EQ(on, 1);
  OptionSwitches().Channels[2] = 0;
  hud.SwitchChannelOn(2);
  EXPECT_EQ(OptionSwitches().Channels[2], 1);
}

}  // namespace
}  // namespace hud
