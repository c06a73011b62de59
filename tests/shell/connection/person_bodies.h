#pragma once
// The persons' received bodies the wire test plays and the dispatcher corpus
// saves: emotions for the local player (1001), a table player (5000) and
// nobody, the fight emotion, and event-NPC poses (a row with frames, one
// without, a slot outside 1..100).
#include <string>
#include <utility>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "wire_body.h"

namespace shell {

inline constexpr uint32_t kBodiesLocalId = 1001, kBodiesOtherId = 5000;
inline constexpr uint16_t kBodiesNpcSlot = 2;
inline constexpr uint8_t kBodiesPoseRow = 26;

inline std::vector<std::string> PersonBodies() {
  return {
      Wire(32, 1).U32(kBodiesLocalId).U8(105).Body(),
      Wire(32, 1).U32(kBodiesOtherId).U8(7).Body(),
      Wire(32, 1).U32(4242).U8(9).Body(),
      // Poses: the local player's own record finds no slot; 4242 is not in view.
      Wire(32, 2).U32(kBodiesLocalId).U8(27).U32(kBodiesOtherId).U8(31).U32(4242).U8(27).Body(),
      Wire(11, 6).U32(kBodiesOtherId).Body(),
      Wire(11, 6).U32(kBodiesLocalId).Body(),
      Wire(22, 9).U16(kBodiesNpcSlot).U8(30).U8(0).Body(),
      Wire(22, 9).U16(kBodiesNpcSlot).U8(kBodiesPoseRow).U8(255).Body(),
      Wire(22, 9).U16(101).U8(kBodiesPoseRow).U8(0).Body(),
  };
}

// A person record of another player (group 3 or 4), field by field at the
// offsets the world-player cache reads; `extra` pairs are (item, slot).
inline std::string PersonRecord(uint8_t group, uint32_t id, const std::vector<uint16_t>& main,
                                const std::vector<std::pair<uint16_t, uint8_t>>& extra, std::string_view name) {
  net::BodyWriter b(group);
  b.U32(id).U8(4).U8(0).U8(12).U16(10101).U16(480).U16(340).U8(0).U8(1).U8(2).U32(444444444).U32(123456789);
  b.U8(static_cast<uint32_t>(main.size()));
  for (uint16_t item : main) b.U16(item);
  b.U8(static_cast<uint32_t>(extra.size()));
  for (const auto& [item, slot] : extra) b.U16(item).U8(slot);
  b.U16(7).U8(2).U8(0).U8(3).U8(1).U8(5).LenText(name).LenText("hi").U32(444444444).U32(444444444).U8(0);
  return b.Take();
}

inline constexpr uint32_t kBodiesCachedId = 6001;

// 12: the cached player changes to scene 10102.
inline std::string MovedAway() {
  net::SceneChange change;
  change.Id = kBodiesCachedId;
  change.Scene = 10102;
  change.X = 10;
  change.Y = 20;
  return change.Encode();
}

// The cache's bodies: records that fill it, the player shown again (7),
// moved to another scene (12) and gone offline (1/1).
inline std::vector<std::string> PersonRecordBodies() {
  return {
      PersonRecord(4, kBodiesCachedId, {1201, 3304}, {{77, 2}}, "pal"),
      PersonRecord(3, kBodiesCachedId + 1, {}, {}, "mate"),
      PersonRecord(4, kBodiesCachedId, {}, {{77, 12}}, "pal"),
      net::TeleportPlacement{kBodiesCachedId, 10101, 500, 360, std::nullopt}.Encode(),
      MovedAway(),
      net::HumanOffline{kBodiesCachedId}.Encode(),
  };
}

// Records that stop the cache: an extra slot above 12, a count above what the
// body holds, a name past its end.
inline std::vector<std::string> PersonRecordHostileBodies() {
  std::string overCount = PersonRecord(4, kBodiesCachedId, {}, {}, "x").substr(0, 25) + "\xC8\x01\x02";
  std::string cutName = PersonRecord(4, kBodiesCachedId, {}, {}, "abcdefgh");
  cutName.resize(cutName.size() - 20);
  return {PersonRecord(4, kBodiesCachedId, {1201}, {{77, 13}}, "pal"), overCount, cutName};
}

// Every actor handler and world notice with a body it handles whole, and the
// team places and contest values the protocol hands to the actors.
inline std::vector<std::string> ActorBodies() {
  const auto lists = [](net::BodyWriter b, const std::vector<std::vector<std::string>>& names) {
    for (const auto& list : names) {
      b.U32(static_cast<uint32_t>(list.size()));
      for (const std::string& n : list) b.U32(static_cast<uint32_t>(n.size())).Bytes(n);
    }
    return b.Take();
  };
  return {
      Wire(5, 8).U32(kBodiesOtherId).U8(3).Body(),
      Wire(5, 12).U32(kBodiesOtherId).U8(4).Body(),
      Wire(5, 29).U32(kBodiesOtherId).U16(77).U8(2).Body(),
      Wire(5, 30).U32(kBodiesOtherId).U16(77).U8(2).Body(),
      Wire(5, 32).U32(kBodiesOtherId).U8(4).U32(77).U8(5).U32(78).Body(),
      Wire(8, 3).U32(kBodiesOtherId).U8(207).U8(2).U32(9).U32(0).Body(),
      Wire(15, 17).U32(kBodiesOtherId).Body(),
      Wire(23, 57).U8(2).Body(),
      Wire(23, 57).U8(13).Body(),
      Wire(25, 31).U8(3).Body(),
      Wire(25, 32).U32(kBodiesOtherId).Body(),
      Wire(61, 10).Text("ann").Body(),
      Wire(69, 1).U8(8).Body(),
      lists(net::BodyWriter(69, 2), {{"ann", "bo"}, {}, {"cy"}}),
      Wire(69, 3).U8(2).Body(),
      Wire(37, 1).U32(kBodiesOtherId).U16(12).Body(),
      Wire(37, 6).U32(kBodiesOtherId).U8(3).Body(),
      Wire(37, 5).U32(1).U32(3).U32(0).U32(2).U32(7).U32(8).Body(),
      Wire(5, 0).U32(kBodiesOtherId).U16(77).U16(0).U16(78).Body(),
      Wire(5, 31).U32(kBodiesOtherId).U16(77).U8(12).U16(78).U8(7).Body(),
      Wire(22, 7).U16(3).U8(5).Body(),
      Wire(22, 8).U16(3).U8(8).Body(),
      Wire(23, 53).U32(kBodiesOtherId).U32(123456789).Body(),
      Wire(23, 103).U32(kBodiesOtherId).U32(987654321).Body(),
      Wire(23, 54).U16(400).U16(300).U16(420).U16(310).Body(),
      Wire(23, 235).U8(1).U32(kBodiesOtherId).U8(4).U8(2).Body(),
      Wire(25, 15).U32(kBodiesOtherId).U16(9).Body(),
  };
}

// Bad slots, a main item of no known kind, counts past the body.
inline std::vector<std::string> ActorHostileBodies() {
  return {
      Wire(5, 2).U32(kBodiesOtherId).U16(77).Body(),
      Wire(5, 32).U32(kBodiesOtherId).U8(13).U32(77).U8(5).U32(78).Body(),
      Wire(8, 3).U32(kBodiesOtherId).U8(207).U8(2).U32(0x80000000u).Body(),
      Wire(23, 57).Body(),
      Wire(69, 2).U32(5).U32(1).Text("a").Body(),
      Wire(37, 5).U32(9).U32(1).Body(),
      Wire(5, 8).U32(kBodiesOtherId).Body(),
      // Worn items: cut inside the id, an odd trailing byte, a slot past 12,
      // a cut record, and more ids than any slot row holds.
      Wire(5, 0).U32(kBodiesOtherId).Body().substr(0, 4),
      Wire(5, 0).U32(kBodiesOtherId).U16(77).U8(9).Body(),
      Wire(5, 31).U32(kBodiesOtherId).U16(77).U8(200).U16(78).Body(),
      Wire(5, 0).U32(kBodiesOtherId).Fill(2000, 0x4D).Body(),
      Wire(5, 31).U32(kBodiesOtherId).Fill(3000, 0x0C).Body(),
      Wire(22, 7).U16(500).U8(5).Body(),
      Wire(22, 8).U16(3).Body(),
      Wire(23, 53).U32(kBodiesOtherId).U16(1).Body(),
      Wire(23, 54).U16(400).U16(300).U8(4).Body(),
      Wire(23, 235).U8(1).U32(kBodiesOtherId).Body(),
      Wire(25, 15).U32(kBodiesOtherId).U16(9).U32(kBodiesOtherId).Body(),
  };
}

}  // namespace shell
