#pragma once
// The furniture messages the player handles: 23/73 (a human takes a seat,
// TPlayer.SitOnUtensil), 23/75 (a person uses a utensil,
// TBasePlayer.UseFurniture) and 23/160 with action 13 (the special-floor
// spot).
#include <cstdint>
#include <string>

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace player {

// "sty\" + M (body kind 3), W (4) or nothing + the partner's id + "001.sty":
// decimals only, so the name stays inside the data root.
std::string PartnerScenePath(uint8_t bodyKind, uint32_t partnerId);

void RevSeat(const net::BodyReader& body);
void RevFurnitureUse(const net::BodyReader& body);
// TBasePlayer.RevFishTank: 23/160 [160, 13, kind 1..2, spot 1..3, value,
// state], only in house mode kind + 1. The fish tank's other actions share
// the line and go on whole to the house's tank.
void RevSpecialFloorSpot(const net::BodyReader& body);
void RegisterFurnitureSeatMessages(net::TFConnect& connect);

}  // namespace player
