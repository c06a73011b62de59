#pragma once
// TTimeEffectStatusForm: the strip of timed-effect icons over the bottom right
// of the screen. Every frame each kind is placed while its condition holds and
// removed otherwise; the icons line up leftwards from x 750, 20 pixels above
// the strip. Kind 1 is the remote controller's icon ("AutoplayTool_1", hint
// "自動遙控器"), shown while automatic play runs: a click opens the remote
// controller's window, a right click stops automatic play. The other kinds
// wait for the owners of their conditions.
#include <array>
#include <cstdint>

#include "widgets/form.h"

namespace widgets {
class TQo_panel;
}

namespace hud {

class TTimeEffectStatusForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlots = 18;  // slots 1..18; slot 0 is made but never used
  static constexpr int32_t kKinds = 24;
  static constexpr int32_t kRemoteController = 1;

  TTimeEffectStatusForm();
  ~TTimeEffectStatusForm() override;

  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Every slot emptied and hidden, every kind's shown flag cleared.
  void ClearEffects();
  // The kind takes the first free slot (none free: nothing is placed).
  void AddEffect(int32_t kind);
  void RemoveEffect(int32_t kind);

  std::array<widgets::TQo_panel*, kSlots + 1> Slots{};
  std::array<uint8_t, kKinds + 1> ShownFlags{};

 private:
  void EmptySlot(widgets::TQo_panel& slot);
  void SlotClick(int32_t kind);
  void SlotRightClick(int32_t kind);
  void PlaceIcons();
};

// The one strip, while it exists.
TTimeEffectStatusForm* TimeEffectStatus();

// The strip, when made: emptied by the scene windows' reset, emptied and
// shown with the main screen, hidden with the main panels.
void ResetTimedEffectStatus();
void RefreshTimedEffectStatus();
void HideTimedEffectStatus();

}  // namespace hud
