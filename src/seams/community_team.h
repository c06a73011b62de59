#pragma once
// Friends and team: the partner team window as the partner status bar sits
// beside it, the riding menu and the NPC-team and partner menus.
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
  // The partner team window (THJ_TeamForm) as the partner status bar sits
  // beside it: none when the window does not exist.
  struct TeamWindowPlace {
    bool Shown = false;
    int32_t X = 0, Y = 0, W = 0;
  };
  virtual std::optional<TeamWindowPlace> TeamWindow() { return std::nullopt; }
  // The duty choice of a team slot 1..10 (0 rest, 1 follow, 2 ride, 4), and
  // the slot's duty carried out and sent (ClickPartnerSlot).
  virtual void SetPartnerDutyChoice(uint8_t /*teamSlot*/, uint8_t /*duty*/) {}
  virtual void ClickPartnerSlot(uint8_t /*number*/) {}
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
};

using CommunityTeamSeams = base::ServiceList<CommunityTeam>;

}  // namespace seams
