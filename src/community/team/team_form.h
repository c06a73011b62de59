#pragma once
// The partner team window (THJ_TeamForm): the player's partners five to a
// page with their duty and expel buttons and a name that can be changed, and
// below them the party team's other members. Everything shown is rebuilt
// from the player on each paint; only the page, the rename, the ride
// requests and the duty just asked for persist.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
class TFollowNpc;
}  // namespace actors
namespace player {
class TPlayer;
class TWy_MiniPetInfo;
}  // namespace player
namespace widgets {
class TWy_ElementIconPanel;
}

namespace community {

class THJ_TeamForm : public widgets::TQo_FixedForm {
 public:
  THJ_TeamForm();
  ~THJ_TeamForm() override;

  enum Duty : uint8_t { Standby = 0, MainPartner = 1, Ridden = 2, Making = 3, Lineup = 4, CannotFight = 5 };

  void Toggle();
  void Close() { Hide(); }
  void PageBack();
  void PageForward();
  void RefreshRows();
  void RefreshTeamButtons();
  // Carries out the duty asked for in DutyState of number 1..10.
  void ClickPartnerSlot(uint8_t number);
  void ClickDutyButton(int32_t line);
  void ToggleRide(uint8_t row);
  void BeginRename(int32_t line);
  void CommitRename();
  void ClickExpelPartner(int32_t line);
  void ExpelPartnerConfirmed();
  void ClickDeadIcon(int32_t line);
  void ClickLeaveTeam();
  void ClickMemberExpel(int32_t row);
  // The battle organisation window instead of this one.
  void OpenBattleOrgan();
  // The element icon and small panel of every partner on the page.
  void ShowPartnerPanels();
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }

  // The partner number on line 1..5 of the page.
  uint8_t NumberOnLine(int32_t line) const { return static_cast<uint8_t>(5 * (Page - 1) + line); }

  int32_t Page = 1;
  std::array<uint8_t, 11> DutyState{};  // by partner number 1..10
  std::array<uint8_t, 11> RideFlag{};   // by partner row 1..10
  uint32_t PartnerNpcId = 0;
  uint8_t PartnerRow = 0;
  std::string RenameText;
  uint8_t RenameNumber = 0, RenameRow = 0;
  uint32_t RenameNpcId = 0;
  std::array<uint32_t, 4> MemberIds{};
  int32_t ChosenMember = 0;
  uint32_t ExpelMemberId = 0;

  // ---- controls; lines and rows are 1-based
  widgets::TQo_FixedButton* LeaveButton = nullptr;
  widgets::TQo_FixedButton* Back = nullptr;
  widgets::TQo_FixedButton* Forward = nullptr;
  std::array<widgets::TQo_Editor*, 6> Names{};
  std::array<widgets::TQo_FixedButton*, 6> DutyButtons{}, DeadIcons{}, ExpelButtons{};
  std::array<widgets::TQo_FixedButton*, 4> MemberExpel{}, MemberExpelGrey{};
  std::array<widgets::TWy_ElementIconPanel*, 6> PartnerElements{};
  std::array<player::TWy_MiniPetInfo*, 6> PartnerPanels{};
  std::array<widgets::TWy_ElementIconPanel*, 4> MemberElements{};
  widgets::TQo_FixedButton* OrganButton = nullptr;
  widgets::TQo_FixedButton* OrganButtonGrey = nullptr;

 private:
  void SetDutyPicture(int32_t line, uint8_t state);
  void AfterCommand(bool commanded);
  // One member row: figure, name, level, HP and SP bars and element.
  void DrawMember(int32_t i, uint32_t id, TPoint at);
  bool RideRefused(const player::TPlayer& me) const;
  // Worn equipment that bars the expelling.
  static bool WearsEquipment(const actors::TFollowNpc& partner);
  std::array<std::unique_ptr<actors::THuman>, 4> portraits_;
};

// The program's window; nullptr before the set-up made it.
THJ_TeamForm* TeamForm();

}  // namespace community
