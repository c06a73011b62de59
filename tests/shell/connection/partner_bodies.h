#pragma once
// The bodies of riding, partner gear, bag values, gold and marks that the
// dispatcher corpus saves: whole ones a sound server sends, then each cut
// short and the lists made far longer than any record count they hold.
#include <string>
#include <vector>

#include "person_bodies.h"
#include "wire_body.h"

namespace shell {

inline std::vector<std::string> PartnerBodies() {
  return {
      Wire(15, 16).U8(1).U32(kBodiesOtherId).U32(12002).U32(123456789).Body(),
      Wire(15, 26).U8(1).U32(kBodiesOtherId).U32(12002).U16(77).U16(78).Body(),
      Wire(15, 27).U8(1).U32(kBodiesOtherId).U32(0).U16(77).Body(),
      Wire(15, 28).U8(1).U32(kBodiesOtherId).U32(0).U8(2).Body(),
      Wire(15, 17).U32(kBodiesOtherId).Body(),
      Wire(15, 25).U32(kBodiesLocalId).Body(),
      Wire(15, 14).U8(5).U32(kBodiesLocalId).U32(5000).U16(77).Body(),
      Wire(15, 29).U8(5).U32(9).Body(),
      Wire(15, 30).U8(6).U32(9).Body(),
      Wire(15, 31).U8(7).U32(9).Body(),
      Wire(23, 116).U8(1).U32(kBodiesOtherId).U16(12002).U32(0).U8(0).U32(kBodiesLocalId).U16(11500).U32(0).Body(),
      Wire(23, 69).U32(kBodiesOtherId).U16(77).Body(),
      Wire(23, 70).U32(kBodiesLocalId).U8(2).Body(),
      Wire(23, 215).U32(kBodiesOtherId).U16(77).U8(9).Body(),
      Wire(23, 216).U32(kBodiesLocalId).U8(9).Body(),
      Wire(24, 6).U8(0).U16(501).U8(1).U8(7).U16(502).U8(2).Body(),
      Wire(24, 7).U8(3).U8(7).U8(0).U8(1).Body(),
      Wire(26, 4).U32(100).Body(),
      Wire(26, 1).U32(25).Body(),
      Wire(26, 2).U32(5).Body(),
      Wire(29, 4).U32(40).Body(),
      Wire(29, 1).U32(10).Body(),
      Wire(29, 2).U32(5).Body(),
  };
}

// Every body cut to its group and sub-code, then the lists made long: a ride
// list and a mark list of 3000 bytes, a ridden partner's items of 2000, a
// mark list stopped by index 201.
inline std::vector<std::string> PartnerHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : PartnerBodies()) bodies.push_back(body.substr(0, 2));
  bodies.push_back(Wire(23, 116).Fill(3000, 0x01).Body());
  bodies.push_back(Wire(15, 26).U8(1).U32(kBodiesOtherId).U32(12002).Fill(2000, 0x4D).Body());
  bodies.push_back(Wire(24, 6).Fill(3000, 0x07).Body());
  bodies.push_back(Wire(24, 7).Fill(3001, 0xFF).Body());
  bodies.push_back(Wire(24, 6).U8(1).U16(1).U8(1).U8(201).U16(2).U8(2).Body());
  bodies.push_back(Wire(15, 28).U8(1).U32(kBodiesOtherId).U32(0).U8(200).Body());
  bodies.push_back(Wire(23, 216).U32(kBodiesLocalId).U8(200).Body());
  return bodies;
}

}  // namespace shell
