#pragma once
// The bodies of the vehicle manager and the seats that the dispatcher corpus
// saves: whole ones a sound server sends, then each cut short, the placed and
// rider lists made far longer than a scene holds, and out-of-range slots.
#include <string>
#include <vector>

#include "person_bodies.h"
#include "wire_body.h"

namespace shell {

inline std::vector<std::string> VehicleBodies() {
  return {
      Wire(15, 12).U8(4).U32(kBodiesLocalId).U16(48007).U32(700).U32(800).Body(),
      Wire(15, 18).U8(5).U32(kBodiesOtherId).U16(48008).U32(760).U32(820).Body(),
      Wire(15, 10).U8(4).U32(kBodiesLocalId).U16(48007).Body(),
      Wire(15, 11).U8(4).U32(kBodiesLocalId).Body(),
      Wire(15, 13).U8(4).Body(),
      Wire(15, 15).U32(kBodiesOtherId).U16(48016).Body(),
      Wire(15, 22).U32(kBodiesOtherId).U16(48008).Body(),
      Wire(23, 102).U8(1).U32(kBodiesOtherId).U16(48008).U32(10).U32(20).U8(5).Body(),
      Wire(23, 115).U32(kBodiesOtherId).U16(48007).U32(77).U16(48008).Body(),
      Wire(23, 73).U32(kBodiesOtherId).U16(12).U8(2).Body(),
      Wire(23, 75).U32(kBodiesOtherId).U16(12).Body(),
      Wire(23, 160).U8(13).U8(1).U8(2).U16(300).U8(1).Body(),
  };
}

inline std::vector<std::string> VehicleHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : VehicleBodies()) bodies.push_back(body.substr(0, 2));
  bodies.push_back(Wire(23, 102).Fill(3000, 0x01).Body());
  bodies.push_back(Wire(23, 115).Fill(3001, 0x02).Body());
  bodies.push_back(Wire(23, 102).U8(51).U32(kBodiesOtherId).U16(48008).U32(1).U32(1).U8(1).U8(9).Body());
  bodies.push_back(Wire(15, 11).U8(77).U32(kBodiesLocalId).Body());
  bodies.push_back(Wire(23, 73).U32(kBodiesLocalId).U16(131).U8(1).Body());
  bodies.push_back(Wire(23, 160).U8(13).U8(9).U8(200).U16(1).U8(1).Body());
  bodies.push_back(Wire(23, 160).U8(13).U8(1).U8(2).Body());
  return bodies;
}

}  // namespace shell
