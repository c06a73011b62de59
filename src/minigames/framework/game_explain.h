#pragma once
// The exit button shown during play (KP_GameExplain): its picture and place
// depend on the game; a click gives the game up as the start window's Leave.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

class KP_GameExplain : public widgets::TQo_Form {
 public:
  KP_GameExplain();
  ~KP_GameExplain() override;

  // Picture and place of the exit button for GameType.
  void PlaceExitButton();
  void ExitClicked();

  uint8_t GameType = 0;
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

KP_GameExplain* GameExplain();
// What a game's constructor does: its type, the button placed.
void PrepareExitButton(uint8_t gameType);
// Show when hidden, hide; nothing while the window does not exist.
void ShowExitButton();
void HideExitButton();

}  // namespace minigames
