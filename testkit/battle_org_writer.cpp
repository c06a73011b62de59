/*
 * Fills a zeroed 70-byte image, with support records of 3 bytes at 0 to 29 and partner places of 4
 * bytes at 30 to 69, ids low byte first, and then cuts it.
 */
#include "testkit/battle_org_writer.h"

#include <algorithm>

namespace testkit {

std::vector<uint8_t> BattleOrgFile::Bytes(std::size_t length) const {
  std::vector<uint8_t> b(kBytes, 0);
  for (std::size_t i = 0; i < Supports.size(); ++i) {
    const Support& s = Supports[i];
    b[3 * i] = static_cast<uint8_t>(s.Id & 0xFF);
    b[3 * i + 1] = static_cast<uint8_t>(s.Id >> 8);
    b[3 * i + 2] = s.Locked ? 0 : s.Selected;
  }
  for (std::size_t p = 0; p < Partners.size(); ++p) {
    const Partner& q = Partners[p];
    const std::size_t at = 30 + 4 * p;
    b[at] = static_cast<uint8_t>(q.Id & 0xFF);
    b[at + 1] = static_cast<uint8_t>(q.Id >> 8);
    b[at + 2] = q.Assigned;
    b[at + 3] = q.Auto;
  }
  // The minimum keeps a larger length from growing the file.
  b.resize(std::min(length, kBytes));
  return b;
}

}  // namespace testkit
