/*
 * Builds the bodies of message 90, the world village, as byte strings, and supplies the demo's
 * cities, bases and marching waves to fill them. Each body opens with 90 and a sub number,
 * followed by little-endian fields; the lists put a count before their records.
 * AnswerWorldVillageRequests joins the two halves by registering the finished bodies as a script's
 * answers. The waves repeat cell positions from the city and base tables, so these have to be
 * changed together.
 */
#include "demo/world_village_bodies.h"

#include "base/big5_text.h"
#include "base/types.h"
#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "testkit/little_endian.h"

namespace testkit {

namespace {

constexpr uint8_t kWorldVillage = 90;
constexpr std::size_t kBaseRecordBytes = 520;

// The length is one byte and counts bytes, not characters, so a text may have at most 255; a
// longer one would be written whole behind a wrapped length.
void PutLenText(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

std::string Take(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

// A record has no fixed size: 23 bytes plus the two texts, so the demo's nameless city 40 takes
// exactly 23.
std::string VillageCityBytes(const VillageCityEntry& city) {
  std::vector<uint8_t> out;
  PutLe16(out, city.Number);
  PutLe32(out, city.Owner);
  PutLe16(out, city.X);
  PutLe16(out, city.Y);
  PutLe16(out, city.Value);
  PutLe16(out, city.Prosperity);
  PutLenText(out, city.Name);
  PutLenText(out, city.OrgName);
  PutLe32(out, city.OrgId);
  PutLe16(out, city.Military);
  out.push_back(city.Fortified);
  return Take(out);
}

// A given count replaces the real one in the header without changing the records that follow.
// Without it, four cities start the body with 90, 1, 4, 0.
std::string CityListBody(const std::vector<VillageCityEntry>& cities, std::optional<uint16_t> count) {
  std::vector<uint8_t> out{kWorldVillage, 1};
  PutLe16(out, count.value_or(static_cast<uint16_t>(cities.size())));
  std::string body = Take(out);
  for (const VillageCityEntry& city : cities) body += VillageCityBytes(city);
  return body;
}

// The count is a single byte here, unlike the city list's two. Each base takes 521 bytes, its
// number and then the record, so two bases make 3 + 2 * 521 = 1045.
std::string NpcBaseListBody(const std::vector<NpcBaseEntry>& bases, std::optional<uint8_t> count) {
  std::vector<uint8_t> out{kWorldVillage, 10, count.value_or(static_cast<uint8_t>(bases.size()))};
  for (const NpcBaseEntry& base : bases) {
    out.push_back(base.Number);
    // Bytes not set below keep Fill. The offsets count from the record's start, after the number.
    std::vector<uint8_t> record(kBaseRecordBytes, base.Fill);
    record[1] = base.ArmyKind;
    record[2] = base.X;
    record[3] = base.Y;
    record[6] = base.Destroyed;
    out.insert(out.end(), record.begin(), record.end());
  }
  return Take(out);
}

std::vector<VillageCityEntry> DemoCities() {
  const auto ownId = static_cast<uint32_t>(DemoAccount().AccountNo);
  return {
      // The role's own city: the figures its city scene reports.
      {12, ownId, 20, 18, 3, kDemoCityProsperity, DemoRoles().front().Name, "", 0, kDemoCityMilitary, 0},
      {31, kDemoSecondPlayerId, 24, 21, 6, 420, base::Big5Text(kDemoSecondPlayerNameUtf8),
       base::Big5Text(kDemoOrganisationUtf8), kDemoOrganisationId, 260, 1},
      {40, 0, 0, 0, 0, 0, "", "", 0, 0, 0},
      {kDemoCityUnderAttack, kDemoSecondPlayerId + 1, 22, 19, 4, 300, base::Big5Text("烈火"),
       base::Big5Text(kDemoOrganisationUtf8), kDemoOrganisationId, 180, 1},
  };
}

std::string CityBattleMarkBody(uint16_t city, uint8_t flag) {
  std::vector<uint8_t> out{kWorldVillage, 12};
  PutLe16(out, city);
  out.push_back(flag);
  return Take(out);
}

std::string CityAttackWaveBody(uint8_t sub, uint16_t source, uint16_t target, uint8_t kind, uint8_t slot) {
  std::vector<uint8_t> out{kWorldVillage, sub};
  PutLe16(out, source);
  PutLe16(out, target);
  out.push_back(kind);
  out.push_back(slot);
  return Take(out);
}

// One layout serves several sub numbers. A wave takes 14 bytes, so a body with one wave is 18
// long.
std::string WavesUnderwayBody(uint8_t sub, const std::vector<VillageWaveEntry>& waves, std::optional<uint16_t> count) {
  std::vector<uint8_t> out{kWorldVillage, sub};
  PutLe16(out, count.value_or(static_cast<uint16_t>(waves.size())));
  for (const VillageWaveEntry& w : waves) {
    PutLe16(out, w.Attacker);
    PutLe16(out, w.Target);
    PutLe32(out, w.X);
    PutLe32(out, w.Y);
    out.push_back(w.Slot);
    out.push_back(w.Force);
  }
  return Take(out);
}

std::vector<NpcBaseEntry> DemoBases() { return {{1, 1, 10, 12, 0, 0}, {2, 4, 38, 30, 1, 0}}; }

namespace {
// A map cell's top left in the strategic map's pixels.
uint32_t CellPixelX(uint16_t x) { return uint32_t{x - 1u} * 80; }
// Cells count from 1, so row 1 starts at pixel 0 and row 16 at 15 * 64 = 960. A 0 would wrap round
// in the unsigned subtraction.
uint32_t CellPixelY(uint16_t y) { return uint32_t{y - 1u} * 64; }
// Half-way from one cell to another.
VillageWaveEntry HalfWay(uint16_t attacker, uint16_t target, TPoint from, TPoint to, uint8_t slot) {
  // The middle is rounded down to a whole cell before it becomes pixels: from {24, 21} to {10, 12}
  // gives cell 17, 16 and pixel 1280, 960.
  const auto x = static_cast<uint16_t>((from.X + to.X) / 2), y = static_cast<uint16_t>((from.Y + to.Y) / 2);
  return {attacker, target, CellPixelX(x), CellPixelY(y), slot, 4};
}
}  // namespace

// The points are copies of the X and Y in DemoCities and DemoBases: {24, 21} is city 31, {10, 12}
// base 1, {22, 19} the city under attack and {20, 18} city 12.
VillageWaveEntry DemoWaveOnBase() { return HalfWay(kDemoWaveSource, 1, {24, 21}, {10, 12}, 3); }
VillageWaveEntry DemoWaveOnCity() { return HalfWay(kDemoCityUnderAttack, kDemoWaveSource, {22, 19}, {24, 21}, 1); }
VillageWaveEntry DemoBaseWave() { return HalfWay(1, kDemoOwnCity, {10, 12}, {20, 18}, 1); }

LoopbackScript& AnswerWorldVillageRequests(LoopbackScript& script) {
  // The list, the NPC bases (the client never asks for them), the city
  // under attack, the second player's first wave marching on the role's own
  // city, and the waves already half-way: the second player's third on the
  // first base, the city under attack's on his city, and the first base's
  // army on the role's city.
  script.Answer(
      BodyPattern(kWorldVillage, 1).Size(2),
      {CityListBody(DemoCities()), NpcBaseListBody(DemoBases()), CityBattleMarkBody(kDemoCityUnderAttack, 1),
       CityAttackWaveBody(102, kDemoWaveSource, kDemoOwnCity, 9, 1), WavesUnderwayBody(107, {DemoWaveOnBase()}),
       WavesUnderwayBody(104, {DemoWaveOnCity()}), WavesUnderwayBody(110, {DemoBaseWave()})});
  // The bases can also be had alone, with the same body the first answer includes. The script is
  // returned so that calls can be chained.
  return script.Answer(BodyPattern(kWorldVillage, 10).Size(2), {NpcBaseListBody(DemoBases())});
}

}  // namespace testkit
