#pragma once
// Organisations: the names the express window's name list offers.
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"

namespace seams {

class GuildItemWindows {
 public:
  static constexpr std::string_view kOwner = "guild";
  virtual ~GuildItemWindows() = default;
  // The organisation member list's names without the player's own entry and
  // without entries of id 0.
  virtual std::vector<std::string> OrganisationNames() { return {}; }
};

using GuildItemWindowSeams = base::ServiceList<GuildItemWindows>;

}  // namespace seams
