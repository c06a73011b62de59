#include "city/city_seams.h"

#include <memory>

#include "city/city_manage.h"

namespace city {

void TCityServices::ShowTownTactic() { city::ShowTownTactic(); }

TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TCityServices& services = seams.Own<seams::City>(std::make_unique<TCityServices>());
  RegisterVillageMessages(connect, services.Village);
  return services;
}

}  // namespace city
