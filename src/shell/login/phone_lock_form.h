#pragma once
// The notice that the account is locked to a phone: shown and hidden only by
// the server, and kept in front of the login screens while shown.
#include <cstdint>

#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

class TPhoneLockForm : public widgets::TQo_FixedForm {
 public:
  TPhoneLockForm();

  // 0 hides the window, 1 shows it, any other value changes nothing.
  void SetShown(uint8_t state);
  // While shown, the window is made the active top window before each draw
  // pass (not during it, so the pass over the stacking order is not
  // reordered under its feet).
  void Tick() override;
  bool TicksEachFrame() const override { return true; }
};

TPhoneLockForm* PhoneLockForm();
void SetPhoneLockForm(TPhoneLockForm* form);
widgets::TQo_GrBasic* MakePhoneLockForm(const TWindowEntry& entry);

}  // namespace shell
