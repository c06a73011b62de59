#include "city/city_seams.h"

#include <memory>

#include "city/city_manage.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace city {

void TCityServices::ShowTownTactic() { city::ShowTownTactic(); }

TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TCityServices& services = seams.Own<seams::City>(std::make_unique<TCityServices>());
  RegisterVillageMessages(connect, services.Village);
  TStructManage& city = services.Struct;
  city.GridSource = [] {
    housing::THousing* house = housing::Housing();
    return house ? house->Buildings() : nullptr;
  };
  city.Send = [&connect](const std::string& body) {
    // Requests without a payload go through their bare senders.
    const uint8_t sub = static_cast<uint8_t>(body[1]);
    if (body.size() == 2 && connect.HasSender(net::MsgCity, sub))
      connect.SendMsg(net::MsgCity, sub, 0);
    else
      connect.QueueDirect(body);
  };
  connect.RegisterReceiver(net::MsgCity, [&city](const net::BodyReader& body) { city.RevCityMessage(body); });
  connect.RegisterReceiver(net::MsgStructure, [&city](const net::BodyReader& body) { city.RevStructMessage(body); });
  SetStructManage(&city);
  return services;
}

}  // namespace city
