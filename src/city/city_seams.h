#pragma once
// The city owner's answers to the rest of the program. Only the world
// village is built: every other city question keeps the seam's empty answer
// until the city manager and its windows exist.
#include <memory>

#include "base/service.h"
#include "city/resource_exchange.h"
#include "city/struct_manage.h"
#include "city/town_record.h"
#include "city/world_village_manage.h"
#include "seams/city.h"

namespace net {
class TFConnect;
}

namespace city {

class TCityServices : public seams::City {
 public:
  // The globals that reach these managers go with them.
  ~TCityServices() override;
  void ShowTownTactic() override;
  TWorldVillageManage Village;
  TStructManage Struct;
  TResourceExchange Exchange{Struct};
  // Made once the program's files exist.
  std::unique_ptr<TTownRecord> Town;
};

// The town log of the logged-in role, its folder named afresh; none without files.
TTownRecord* TownRecord();

// The services installed as the city seam, with the world village's and the
// city's handlers registered.
TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace city
