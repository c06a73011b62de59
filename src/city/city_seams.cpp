#include "city/city_seams.h"

#include <memory>

#include "city/city_manage.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"

namespace city {

namespace {

TCityServices* theServices = nullptr;

}  // namespace

TTownRecord* TownRecord() {
  if (!theServices) return nullptr;
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  platform::FileSystem* files = shell.Files();
  if (!files) return nullptr;
  if (!theServices->Town) theServices->Town = std::make_unique<TTownRecord>(*files);
  const net::LoginGate gate = shell.KeptLoginGate();
  theServices->Town->SetFolder(TownLogFolder(gate.Value, gate.Flag == 1, player::LocalPlayerId()));
  return theServices->Town.get();
}

TCityServices::~TCityServices() {
  if (StructManage() == &Struct) SetStructManage(nullptr);
  if (theServices == this) theServices = nullptr;
}

void TCityServices::ShowTownTactic() { city::ShowTownTactic(); }

TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TCityServices& services = seams.Own<seams::City>(std::make_unique<TCityServices>());
  RegisterVillageMessages(connect, services.Village);
  TWorldVillageManage& village = services.Village;
  village.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  village.SendBare = [&connect](uint8_t sub, int32_t extra) { connect.SendMsg(net::MsgWorldVillage, sub, extra); };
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
  city.OnTownLine = [](const std::string& line, double time) {
    if (TTownRecord* town = TownRecord()) town->AddMessage(line, time);
  };
  city.OnNewTownLine = [] {
    if (TTownRecord* town = TownRecord()) town->SignalNew();
  };
  village.FortressLevel = [&city] { return city.FortressLevel(); };
  village.FortressRecord = [&city] { return city.RecordOfKind(kFortress); };
  village.LevelTwo = [&city] { return city.LevelTwo != 0; };
  services.Exchange.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  city.Exchange = &services.Exchange;
  SetStructManage(&city);
  theServices = &services;
  return services;
}

}  // namespace city
