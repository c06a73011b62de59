#pragma once
// The world village's server bodies, written field by field apart from the
// message records: the city list (90/1) and the NPC bases (90/10), with
// their counts free to say more than the body holds. The demo server answers
// the client's requests for both with the demo world's cities and bases.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

struct VillageCityEntry {
  uint16_t Number = 0;
  uint32_t Owner = 0;
  uint16_t X = 0, Y = 0;
  uint16_t Value = 0, Prosperity = 0;
  std::string Name, OrgName;  // Big5
  uint32_t OrgId = 0;
  uint16_t Military = 0;
  uint8_t Fortified = 0;
};
// One entry's bytes: 23 and the two names.
std::string VillageCityBytes(const VillageCityEntry& city);
// 90/1; the count is the entries' unless given.
std::string CityListBody(const std::vector<VillageCityEntry>& cities, std::optional<uint16_t> count = {});

// A base: its number and the record's army kind, cell and destroyed flag;
// the other 516 bytes of the record hold `Fill`.
struct NpcBaseEntry {
  uint8_t Number = 0;
  uint8_t ArmyKind = 0, X = 0, Y = 0, Destroyed = 0;
  uint8_t Fill = 0;
};
// 90/10; the count is the entries' unless given.
std::string NpcBaseListBody(const std::vector<NpcBaseEntry>& bases, std::optional<uint8_t> count = {});

// 90/12: a city's under-attack mark.
std::string CityBattleMarkBody(uint16_t city, uint8_t flag);
// 90/102 (with the warning) or 90/103: a city's wave of a slot on a city.
std::string CityAttackWaveBody(uint8_t sub, uint16_t source, uint16_t target, uint8_t kind, uint8_t slot);
// A wave on its way: attacker and target (a city or a base as the sub says),
// its map position in pixels, its slot and force.
struct VillageWaveEntry {
  uint16_t Attacker = 0, Target = 0;
  uint32_t X = 0, Y = 0;
  uint8_t Slot = 0, Force = 0;
};
// 90/104 (cities on cities), 90/107 (cities on bases) or 90/110 (bases on
// cities); the count is the entries' unless given.
std::string WavesUnderwayBody(uint8_t sub, const std::vector<VillageWaveEntry>& waves,
                              std::optional<uint16_t> count = {});

// The demo world: the role's own city, the second player's (fortified, in his
// organisation), an owner-less record and a fortified city under attack
// beside the role's; two NPC bases, the second destroyed.
inline constexpr uint16_t kDemoOwnCity = 12, kDemoWaveSource = 31, kDemoCityUnderAttack = 55;
std::vector<VillageCityEntry> DemoCities();
std::vector<NpcBaseEntry> DemoBases();
// The waves the demo world has on their way, each half-way between its cells:
// city 31's third on base 1 (90/107), the city under attack's first on city
// 31 (90/104) and base 1's first on the own city (90/110).
VillageWaveEntry DemoWaveOnBase();
VillageWaveEntry DemoWaveOnCity();
VillageWaveEntry DemoBaseWave();
// Standing answers: 90/1 with the demo cities, the demo bases, the mark of
// the city under attack, a wave of city 31 on the own city and the waves on
// their way; 90/10 with the demo bases.
LoopbackScript& AnswerWorldVillageRequests(LoopbackScript& script);

}  // namespace testkit
