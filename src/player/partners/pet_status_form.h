#pragma once
// The partner status bar (KP_PetStatusForm): three duty buttons beside a
// partner slot of the partner team window (rest, follow, ride). Features that
// must take the player off a ridden partner first call its command with 0.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace player {

class KP_PetStatusForm : public widgets::TQo_Form {
 public:
  KP_PetStatusForm();
  ~KP_PetStatusForm() override;

  // Commands 1..4 choose the duties 0, 1, 2, 4 of TeamSlot; any other
  // command (0) leaves the choice. The team window carries it out and the
  // bar hides, unless the player trains on a training utensil at home.
  void PartnerCommand(int32_t command);
  // Beside the team window's slot; hidden with it, nothing without it.
  void Paint() override;

  uint8_t PartnerRow = 0;                     // 1..10
  uint8_t TeamSlot = 0;                       // the partner's PartnerNo, 1..10
  widgets::TQo_FixedButton* Buttons[4] = {};  // 1..3
};

// The program's one bar, none before the windows are made.
KP_PetStatusForm* PetStatusForm();
// Puts the player off the partner he rides (the command 0 on its row).
void PutOffRiddenPartner();

}  // namespace player
