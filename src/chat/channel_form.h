#pragma once
// The window of the five chat channel switches the server keeps (light,
// whisper, team, organisation, all-area). The player's changes wait in the
// pending switches until OK, which sends them as one byte of bits; the input
// bars read the current switches at every send.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace chat {

class TVX_channelForm : public widgets::TQo_Form {
 public:
  // Switch indexes 1..5; bit i - 1 of the channel byte.
  static constexpr int kLight = 1, kWhisper = 2, kTeam = 3, kOrganisation = 4, kAllArea = 5;

  TVX_channelForm();
  ~TVX_channelForm() override;

  void Show() override;
  // Drops the pending switches.
  void Hide() override;
  void ToggleShown();
  void FlipSwitch(int32_t Index);
  void Confirm();
  // From the server's switch byte (bits 5..7 ignored).
  void SetChannelBits(uint8_t Bits);  // also known as SetChannels
  bool SwitchOn(int Index) const { return Index >= 1 && Index <= 5 && Current[static_cast<size_t>(Index)] != 0; }

  std::array<uint8_t, 6> Current{0, 1, 1, 1, 1, 1};
  std::array<uint8_t, 6> Pending{0, 1, 1, 1, 1, 1};
  std::string ChannelText;
  std::array<widgets::TQo_FixedButton*, 6> Switches{};
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  // Where the confirmed byte goes (the program queues 33/3).
  std::function<void(uint8_t Bits)> SendBits;

 private:
  void ShowSwitch(int Index);
};

// The program's channel window; nullptr while none is made.
TVX_channelForm* ChannelForm();
// The server switch of a channel 1..7 of the input bars (channels without a
// switch, and every channel while no window is made, count as on).
bool ServerSwitchOn(uint8_t Channel);
// A received line of chat sub-code Sub (1 all-area, 2 light, 3 whisper, 5
// team, 6 organisation, 7 alliance) from SpeakerId passes the switches of
// both channel windows (this one and the channel window of the options,
// TWV_ChannelForm) and the rules some channels add; other sub-codes always
// pass. A line kept out is neither printed nor floated over its speaker.
bool ReceivesChannelLine(uint8_t Sub, int32_t SpeakerId);

}  // namespace chat
