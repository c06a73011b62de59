#pragma once
// The partner requests the dispatcher corpus saves: the join, the leave, the
// lists of the local and of other players, riding, names, patterns, the main
// partner, the line-up and the class values; then each cut short and the
// lists made far longer than their records.
#include <string>
#include <vector>

#include "net/messages/partners/partner_list_messages.h"
#include "person_bodies.h"
#include "wire_body.h"

namespace shell {

inline std::string PartnerListBody() {
  net::PartnerListRecord r;
  r.Row = 1, r.NpcId = 12002, r.Level = 3, r.Hp = 30, r.Sp = 10, r.Lives = 2, r.Name = "ab";
  r.Main[0].ItemId = 77;
  net::BodyWriter body(15, 8);
  r.Encode(body);
  return body.Take();
}

inline std::vector<std::string> PartnerListBodies() {
  net::PartnerJoinValues join;
  join.Level = 2;
  return {
      PartnerListBody(),
      join.Encode(kBodiesLocalId, 12004),
      Wire(19, 1).U32(12002).Body(),
      Wire(19, 8).U16(12002).Body(),
      Wire(19, 10).U16(12002).Body(),
      Wire(15, 5).U32(kBodiesLocalId).U32(12002).Body(),
      Wire(15, 6).U32(kBodiesLocalId).Body(),
      Wire(15, 9).U32(kBodiesLocalId).U8(1).Text("abc").Body(),
      Wire(15, 7).U32(kBodiesOtherId).U8(1).U32(12007).U8(0).U8(1).U8(2).Text("cd").Body(),
      Wire(15, 4).U32(kBodiesOtherId).U32(12009).U8(0).U8(1).U8(1).Text("e").U32(0).Body(),
      Wire(15, 32).U32(kBodiesOtherId).U32(5).Body(),
      Wire(15, 33).U32(kBodiesOtherId).U32(6).Body(),
      Wire(19, 7).U32(kBodiesOtherId).Body(),
      Wire(15, 2).U32(kBodiesLocalId).U8(1).Body(),
      Wire(100, 2).U8(2).U8(150).U8(1).U8(1).Body(),
      Wire(100, 1).Fill(108, 0x10).Body(),
  };
}

// Every body cut to its group and sub-code, then far too long: a partner
// list of 3000 bytes, rows above 10 and an other players' list of 2000.
inline std::vector<std::string> PartnerListHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : PartnerListBodies()) bodies.push_back(body.substr(0, 2));
  bodies.push_back(Wire(15, 8).Fill(3000, 0xFF).Body());
  bodies.push_back(PartnerListBody().substr(0, 200));
  bodies.push_back(Wire(15, 7).U32(kBodiesOtherId).U8(11).U32(12007).U8(0).U8(1).U8(0).Body());
  bodies.push_back(Wire(15, 4).Fill(2000, 0x03).Body());
  bodies.push_back(Wire(100, 1).Fill(3000, 0xFF).Body());
  bodies.push_back(Wire(15, 1).U32(kBodiesLocalId).U32(70000).Fill(2000, 0xFF).Body());
  return bodies;
}

}  // namespace shell
