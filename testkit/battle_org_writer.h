#pragma once
// The battle line-up's settings file (BattleOrg.Dat, 70 bytes): ten support
// records of id and selected byte, then ten partner places of id, assigned
// and automatic bytes. A locked support record is stored unselected, as the
// client writes it; a cut leaves only the first bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testkit {

struct BattleOrgFile {
  struct Support {
    uint16_t Id = 0;
    uint8_t Selected = 0;
    bool Locked = false;  // written with selected 0
  };
  struct Partner {
    uint16_t Id = 0;
    uint8_t Assigned = 0;
    uint8_t Auto = 0;
  };
  std::array<Support, 10> Supports{};  // records 1..10
  std::array<Partner, 10> Partners{};  // list positions 1..10

  static constexpr std::size_t kBytes = 70;
  // The file cut after `length` bytes (70: whole).
  std::vector<uint8_t> Bytes(std::size_t length = kBytes) const;
};

}  // namespace testkit
