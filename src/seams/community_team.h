#pragma once
// Friends and team: the party, the partner team window and its duties, the
// riding menu, the NPC-team and partner menus, and the team marks of the
// community window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class CommunityTeam {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~CommunityTeam() = default;
  virtual void RevLeaveTeam(uint32_t /*id*/) {}
  // The team manager's map-NPC state (RevMapNpcState, 22/1's body
  // [1, u16 slot, byte state]), which a script step also sets.
  virtual void RevMapNpcState(uint16_t /*slot*/, uint8_t /*state*/) {}

  // The partner team window as the battle line-up uses it: the duty byte of a
  // partner number 1..10 (0 await, 1 main partner, 3 making items, 4 fight),
  // the duty carried out and sent (ClickPartnerSlot), and a partner row's
  // ride flag set with its ride handling (ToggleRide), which ends riding
  // that partner when it is the one ridden.
  virtual uint8_t PartnerDuty(uint8_t /*number*/) { return 0; }
  virtual void SetPartnerDuty(uint8_t /*number*/, uint8_t /*duty*/) {}
  virtual void ClickPartnerSlot(uint8_t /*number*/) {}
  virtual void ToggleRide(uint8_t /*row*/) {}
  // The partner team window (THJ_TeamForm) as the partner status bar sits
  // beside it: none when the window does not exist.
  struct TeamWindowPlace {
    bool Shown = false;
    int32_t X = 0, Y = 0, W = 0;
  };
  virtual std::optional<TeamWindowPlace> TeamWindow() { return std::nullopt; }
  // The duty choice of a team slot 1..10 (0 rest, 1 follow, 2 ride, 4), which
  // ClickPartnerSlot carries out.
  virtual void SetPartnerDutyChoice(uint8_t /*teamSlot*/, uint8_t /*duty*/) {}
  // The party manager's target id, the ask-team box's answer (1 accepted,
  // 2 refused, 3 no answer), the player the party menu holds.
  virtual uint32_t PartyTargetId() { return 0; }
  virtual void SetAskTeamAnswer(uint8_t /*answer*/) {}
  virtual std::string PartyMenuPlayerName() { return {}; }
  // The party window's member buttons (THJ_TeamForm.ResetMemberButtons).
  virtual void ResetMemberButtons() {}

  // ---- what the main form's input routing asks and hands on
  virtual void ToggleTeamWindow() {}  // Ctrl+T, THJ_TeamForm
  virtual bool PartnerTeamMenuOpen() { return false; }
  // ---- what a click on another player offers (HumanClicked); each does
  // nothing unless its own choice is pending
  // The two team choices.
  virtual void OfferTeamTarget(uint32_t /*playerId*/) {}
  // The riding menu (TNB_RidingMenu): the partner row it holds, its ride
  // operation and its default (the answers to "是否要騎乘？").
  virtual void SetRidingPartner(int /*row*/) {}
  virtual void RideChosenPartner() {}
  virtual void RidingMenuDefault() {}
  // The NPC-team window (TNB_FNpcTeamMenu) in its join form: target number,
  // "加入" and "否" shown, the other buttons hidden, the question in its
  // editor line, shown and its open flag set.
  virtual void OpenNpcJoinQuestion(int32_t /*target*/, const std::string& /*big5*/) {}
  // TNB_FNpcManageMenu.FillPartnerList: the partner menu refills its list.
  virtual void FillPartnerList() {}
  // The community window's ten riding marks cleared (a dismount or a vehicle ride).
  virtual void ClearRidingMarks() {}
  // The developer panel's team dump: the team panel shown with its tree of
  // the own team and every other player's.
  virtual void ShowTeamDump() {}
  // The team page's mark of the player's partner row 1..10 cleared
  // (TQo_EmotiomForm), when a fight ends with that partner recalled.
  virtual void ClearTeamPartnerMark(uint8_t /*partnerRow*/) {}
};

}  // namespace seams
