#pragma once
// Groups 89 (city structures), 90 (the world village), 92 (building in the
// city) and 93 (the resource shop). The city code prepares most payloads
// itself; the sender puts the two head bytes in front. Every received body
// goes whole to the city managers, which read it by its sub-code.
#include <cstdint>

#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// A head and a prepared payload (or none): every client body of these groups
// but 92/1, and every server body, whole to `TStructManage.RevStructure`
// (89), the world village's handler of its sub (90) or
// `TStructManage.RevCityMessage` (92).
using StructBody = HandedBody;
using VillageBody = HandedBody;
using CityBody = HandedBody;
using ResourceShopBody = HandedBody;
// 92/1: the local player's id, entering the city system.
using CityEntry = IdBody;

// The world village's handler a received sub-code reaches: 100 shares the
// handler of 2, 101 that of 3.
constexpr uint8_t VillageHandlerSub(uint8_t sub) {
  if (sub == 100) return 2;
  if (sub == 101) return 3;
  return sub;
}

// The senders of groups 89, 90, 92 and 93.
void RegisterCityMessages(TFConnect& connect);

}  // namespace net
