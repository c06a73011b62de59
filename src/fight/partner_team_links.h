#pragma once
// The partner team window's duties as the fight's line-up and recall reach
// them. The window is the community's, which the program wires here once it
// is built; until then every link is empty and does nothing.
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
  // The team page's mark of a partner row cleared when it is recalled.
  std::function<void(uint8_t row)> ClearTeamPartnerMark;
};

// The program's links; empty until wired.
TPartnerTeamLinks& PartnerTeamLinks();

}  // namespace fight
