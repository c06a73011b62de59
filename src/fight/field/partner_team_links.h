#pragma once
// The partner team window's duties as the fight's line-up and recall reach
// them. The window is the community's: the program fills the links when it
// makes the window, and a link left empty does nothing.
#include <cstdint>
#include <functional>

namespace fight {

struct TPartnerTeamLinks {
  // The duty of a partner number 1..10 (0 await, 1 main partner, 3 making
  // items, 4 fight) and its setting; the duty carried out and sent.
  std::function<uint8_t(uint8_t number)> PartnerDuty;
  std::function<void(uint8_t number, uint8_t duty)> SetPartnerDuty;
  std::function<void(uint8_t number)> ClickPartnerSlot;
  // A partner row's ride handling, which ends riding it when it is ridden.
  std::function<void(uint8_t row)> ToggleRide;
  // The community window's team page's mark of a partner row cleared when it
  // is recalled: the partner team window's riding mark of that row.
  std::function<void(uint8_t row)> ClearTeamPartnerMark;
};

// The program's links; each empty until the window that owns it is made.
TPartnerTeamLinks& PartnerTeamLinks();

}  // namespace fight
