#pragma once
// The two fixed button bars of the main screen. TWY_MainBtnForm at the lower
// right opens the player's own windows and shows the mastery bar;
// TWY_FuncBtnForm at the upper right puts the pointer into a pick mode for
// the next click on a player, and can be minimised to a tab. Both windows are
// of size 0 at (0, 0): their buttons stand in screen coordinates and the
// windows themselves never take the pointer.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace hud {

class TWY_MainBtnForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSpacing = 43;

  TWY_MainBtnForm();
  ~TWY_MainBtnForm() override;

  void Paint() override;
  bool IsMessageWindow() const override { return true; }
  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::MainButtonBar; }

  // 0 seven buttons, 1 eight with the city button at place 4; any other
  // value is taken as 1.
  void ArrangeButtons(uint8_t Mode);
  // The city button blinks with "Icon_MainBtnFlash" from a town report until
  // the town message window opens.
  void SetCityButtonFlash(bool On);
  // Stop false (re)starts the status button's flash, true stops it.
  void SetStatusButtonFlash(bool Stop);
  void ButtonClick(int32_t Tag);
  void FurnitureClick();
  void OpenMall();
  void CityClick();

  // The screen point of place P (1..8) in the current mode.
  TPoint Place(int32_t P) const;
  // The screen line the bar's background starts at.
  int32_t Top() const;

  std::array<widgets::TQo_FixedButton*, 9> Buttons{};  // 0 is never placed
  widgets::TQo_FixedButton* FurnitureButton = nullptr;
  int32_t Background = -1;
  uint8_t Mode = 0;
  std::array<int32_t, 3> MasteryPics{-1, -1, -1};  // bar, back, empty
};

class TWY_FuncBtnForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSpacing = 41;

  TWY_FuncBtnForm();
  ~TWY_FuncBtnForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // Refused during a fight unless the player only watches.
  void Show() override;
  bool IsMessageWindow() const override { return true; }
  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::FuncButtonBar; }

  void ArrangeButtons(uint8_t Mode);
  void SetTargetKind(uint8_t Kind);
  void ToggleMinimised();
  void ButtonClick(int32_t Tag);

  std::array<widgets::TQo_FixedButton*, 9> Buttons{};
  int32_t Background = -1;
  uint8_t TargetKind = 1;
  uint8_t Mode = 0;
  widgets::TQo_FixedButton* MinimiseButton = nullptr;
  uint8_t Minimised = 0;
  uint8_t AutoMinimised = 0;

 private:
  void Pick(uint8_t PointerMode, int32_t Cursor);
};

// The bars while they exist.
TWY_MainBtnForm* MainButtonBar();
TWY_FuncBtnForm* FunctionButtonBar();

// The pick modes the function buttons enter, with their cursor kinds.
enum TPickMode : uint8_t {
  kPickPk = 1,
  kPickTeamJoin = 2,
  kPickSpectate = 3,
  kPickJoinFight = 4,
  kPickFriend = 5,
  kPickTeamInvite = 16,
  kPickOrganInvite = 18,
};
// The community window's organisation invite: pick mode 18, cursor 2 (also
// known as StartOrganInvitePick).
void StartInviteCursor();

}  // namespace hud
