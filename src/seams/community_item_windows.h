#pragma once
// Friends and team: the names the express window's name list offers.
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"

namespace seams {

class CommunityItemWindows {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~CommunityItemWindows() = default;
  // The team leader and members in view (without the player), and the
  // friend list's names, in their order.
  virtual std::vector<std::string> TeamNames() { return {}; }
  virtual std::vector<std::string> FriendNames() { return {}; }
  // The role window's expression button: the affection window of one of
  // the nine special partners (TEmotionForm.ShowFor).
  virtual void ShowAffection(uint32_t /*npcId*/) {}
};

using CommunityItemWindowSeams = base::ServiceList<CommunityItemWindows>;

}  // namespace seams
