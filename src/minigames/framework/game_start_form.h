#pragma once
// The start window every mini-game opens with (KP_GameStartForm): the game's
// explanation picture, Start, Leave and a close cross. Start begins play,
// Leave and the cross give the game up; a button acts only while the game's
// object exists.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

class TSportGame;

class KP_GameStartForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kStartTag = 1, kLeaveTag = 2, kCloseTag = 3;
  KP_GameStartForm();
  ~KP_GameStartForm() override;

  // The panel, then every floating window closed (each frame while the
  // window is up), then the game's own texts.
  void Paint() override;
  // Lays the window out for the game (it is already shown); game 24 hides it.
  void ShowForGame(uint8_t Id, const TSportGame* Game);
  void ButtonClicked(int32_t Tag);

  uint8_t GameId = 0;
  widgets::TQo_FixedButton *StartButton = nullptr, *LeaveButton = nullptr, *CloseButton = nullptr;

 private:
  uint8_t layoutKind_ = 0;
};

// The window while it exists.
KP_GameStartForm* GameStartForm();

}  // namespace minigames
