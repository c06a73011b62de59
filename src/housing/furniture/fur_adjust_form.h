#pragma once
// The arrange panel (TWY_FurAdjust): the owner turns or takes back the
// selected piece, switches the decoration mode and drives the pillar editor.
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace housing {

class THousing;

class TWY_FurAdjust final : public widgets::TQo_Form {
 public:
  TWY_FurAdjust();
  ~TWY_FurAdjust() override;

  void Rotate();
  void Gather();
  void ToggleDecorMode();
  void CycleCounter();

  // The house the panel works on; the installed one unless a test sets it.
  THousing* House = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *RotateButton = nullptr, *GatherButton = nullptr;
  widgets::TQo_FixedButton *GridButton = nullptr, *ModeButton = nullptr, *CounterButton = nullptr;
  widgets::TQo_FixedButton *ClearPillarsButton = nullptr, *NoPillarChangeButton = nullptr, *ZoneButton = nullptr;
  // Pillar edit modes 0 none, 1 add, 2 delete, 3 move.
  std::array<widgets::TQo_FixedButton*, 4> PillarModeButtons{};

 private:
  THousing* Target() const;
};

TWY_FurAdjust* FurAdjustForm();

}  // namespace housing
