#pragma once
// The special partners' six relationship values: the affection window for one
// partner NPC, and the full-screen sightseeing window the server opens to
// let the player pick one of six places to visit with a partner.
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace community {

class TEmotionForm : public widgets::TQo_FixedForm {
 public:
  TEmotionForm();
  ~TEmotionForm() override;
  void ShowFor(uint32_t npcId);
  void Paint() override;

  uint32_t NpcId = 0;
};

class TSightSeeForm : public widgets::TQo_FixedForm {
 public:
  TSightSeeForm();
  ~TSightSeeForm() override;
  // 87/1: a flag of 1 and the NPC whose values show.
  void RevOpen(const net::BodyReader& body);
  void PlaceClick(int32_t place);
  void Show() override;
  // However it closes: the choice goes out and a waiting script goes on,
  // when 87/1 opened it.
  void Hide() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  uint8_t ChosenPlace = 0;  // 1..6, 0 none
  uint16_t NpcId = 0;
  // Only a window the server opened answers it on Hide: a hide of the
  // window at a reset, never shown, sends no 87/1.
  bool OpenedByServer = false;
  std::array<widgets::TQo_FixedButton*, 7> Places{};  // 1..6
};

// The program's windows; nullptr before the set-up made them.
TEmotionForm* EmotionForm();
TSightSeeForm* SightSeeForm();
void RegisterSightseeingMessages(net::TFConnect& connect);

}  // namespace community
