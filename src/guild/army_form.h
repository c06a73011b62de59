#pragma once
// The organisation window (TQo_ArmyForm): four pages behind tabs along its
// top. The main page shows the organisation's header and rules and the
// buttons the player's office allows (mail, members, leave, rules, alliances,
// disband); the resources page the seven stocks; the weapons page the eleven
// army stocks and, for officers, the weapon bank. It shows what the manager
// holds and asks for changes only through the server.
#include <array>
#include <cstdint>
#include <string>

#include "media/pictures/ensign_editor.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

namespace guild {

class TQo_ArmyForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 510, kTop = 0, kWidth = 290, kHeight = 474;
  // The place where the window is refused.
  static constexpr uint16_t kRefusedPlace = 10701;
  // Offices 1..4 count for the buttons (the leader and three deputies).
  static constexpr std::size_t kLastOffice = 4;

  TQo_ArmyForm();
  ~TQo_ArmyForm() override;

  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // 0 main, 1 resources, 2 weapons, 3 emblem (its engine and upload; the
  // canvas's drawing and pointer handling are not built yet).
  void SwitchPage(uint8_t page);
  // The main buttons the player's office allows; only on the main page.
  void UpdateMainButtons();
  void SetRulesText(const std::string& big5);
  void MainButtonClick(int32_t Tag);
  // 39/18 with the canvas packed; offered to the leader only.
  void UploadClick();

  uint8_t Page = 0;
  std::array<widgets::TQo_FixedButton*, 4> PageTabs{};
  std::array<widgets::TQo_FixedButton*, 6> MainButtons{};
  std::array<widgets::TQo_FixedButton*, 11> WeaponButtons{};
  widgets::TQo_FixedButton* DonateButton = nullptr;
  widgets::TQo_FixedButton* WeaponBankButton = nullptr;
  widgets::TQo_FixedButton* SmallClose = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_panel* RulesPanel = nullptr;
  widgets::TQo_Memo* RulesMemo = nullptr;
  widgets::TQo_FixedButton* UploadButton = nullptr;
  media::TEnsignEditor Editor;
};

// The program's one organisation window; none before the windows are made.
TQo_ArmyForm* ArmyForm();

}  // namespace guild
