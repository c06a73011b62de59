#pragma once
// The option window's music and effects switches (TNB_OptionForm) and the
// channel window's six channel switches (TWV_ChannelForm). Neither window
// offers a way to turn one off, so the switches keep their first values: all
// on (the earphone's setter switches one on again).
#include <array>
#include <cstdint>

namespace hud {

struct TOptionSwitches {
  uint8_t MusicOn = 1;
  uint8_t EffectsOn = 1;
  std::array<uint8_t, 6> Channels{1, 1, 1, 1, 1, 1};
  // TWV_ChannelForm.SetChannelOn: an index outside 0..5 changes nothing.
  void SetChannelOn(int32_t Index);
};

TOptionSwitches& OptionSwitches();

}  // namespace hud
