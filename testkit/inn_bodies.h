#pragma once
// Bodies of the inn's group 31 and the bed's partner block for the tests and
// the demo: lodged-partner records of 31/6 with any name length, merit and
// slot (so the bad ones can be written too), and the 784-byte block of a
// partner resting in a bed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct LodgedPartnerSpec {
  uint8_t Slot = 1;
  uint16_t NpcId = 0;
  uint32_t Exp = 0;
  uint8_t Level = 1;
  uint16_t Hp = 0, Sp = 0;
  std::array<uint16_t, 5> Stats{};  // intelligence, strength, constitution, agility, wisdom
  uint8_t ValueB = 0, Friendliness = 0, Lodgeable = 1;
  uint16_t ValueA = 0;
  uint8_t Lives = 1, MeritRank = 0;
  uint16_t Pow = 0;
  uint32_t Merit = 0;
  std::string Name;  // Big5; its length byte is whatever it is
  std::array<uint16_t, 6> Equip{};
  std::array<uint16_t, 12> Extra{};
  uint8_t ValueC = 0;
};

// One 31/6 body of the records, in order.
std::string LodgedPartnersBody(const std::vector<LodgedPartnerSpec>& partners);
// The 784-byte block (and the word after it) the bed's messages carry, with
// the partner's values in the bed's layout.
std::string BedPartnerBlock(const LodgedPartnerSpec& partner);

}  // namespace testkit
