#pragma once
// The one route table: every (group, sub-code, direction) the protocol knows,
// with the subsystem that owns its behaviour. The dispatcher, the sender and
// the handler registry all answer from it; a pair that is not here is ignored
// in both directions.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace net {

enum class Direction : uint8_t { ToServer, ToClient };

// The subsystem folders that own message behaviour.
enum class Owner : uint8_t {
  Net,         // the protocol itself and the road from connecting into the world
  Shell,       // login screens, main form
  World,       // maps and scene
  Actors,      // other players and NPCs on the map
  Player,      // local player, partners, mounts
  Items,       // items and equipment
  Fight,       // fight field, fighters, fight windows
  Chat,        // chat and boards
  Events,      // map events, cut-scenes, tasks
  Hud,         // main screen panels and menus
  Navigation,  // mini-map, world map, teleports
  Crafting,    // item use and crafting
  Community,   // friends, mail, team, marriage
  Trade,       // player trade and stalls
  Shops,       // shops, money and storage
  Housing,     // homes, furniture, inns
  City,        // city building and siege war
  Guild,       // organisations and armies
  Missions,    // activities and dungeons
  MiniGames,   // mini-games and table games
  Tools,       // game-master and developer tools
};

std::string_view OwnerFolder(Owner owner);

// Sub-code values with a meaning of their own in the table.
inline constexpr int kNoSub = -1;   // the group's bodies carry no sub-code byte
inline constexpr int kAnySub = -2;  // every sub-code goes to the owner, which tells them apart

// How the client meets a pair besides the ordinary path (the sender builds
// what goes out, a registered handler takes what comes in).
enum class LineClass : uint8_t {
  Ordinary,
  Silent,  // known to the owner, but nothing is ever built for it
  Direct,  // queued by its owner as a finished body, without the sender
};

struct Route {
  uint8_t Group;
  int16_t Sub;  // 0..255, kNoSub or kAnySub
  Direction Dir;
  Owner Owns;
  std::string_view Name;  // what the message is, in the owner's words; may be empty
  LineClass Class = LineClass::Ordinary;
  // The body holds a password: it never reaches a log, a capture or a file.
  bool CarriesPassword = false;
};

// Every route, sorted by direction, group and sub-code.
std::span<const Route> AllRoutes();

// The route a body of this group and sub-code takes. For a group without a
// sub-code the sub is not looked at; a kAnySub route answers every sub-code.
const Route* FindRoute(Direction dir, int group, int sub);
// Whether any route of the group exists in that direction.
bool GroupRouted(Direction dir, int group);
// Whether the group's bodies in that direction carry a sub-code byte (true also
// for groups without routes).
bool GroupHasSub(Direction dir, int group);

// Whether a body going that way (offset 0 the group byte) carries a password,
// by the flag of its route line: the server's bodies of the same pairs (its
// 63/1 is the role list, its 9/3 the name answer) carry none. Bodies too short
// to name a routed pair do not.
bool CarriesPassword(std::string_view body, Direction dir);

}  // namespace net
