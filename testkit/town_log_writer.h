#pragma once
// The town message log's files (log.dat, UnReadMsg.dat) as the town log
// writes them: 109-byte records of a length, 100 text bytes and the
// date-time; a record may carry bytes past its length, and the file may end
// in a cut record.
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct TownLogRecord {
  std::string Text;  // Big5, its length byte; at most 100 bytes are written
  double Time = 0;
  // Written after the text inside the 100 bytes: not part of the message.
  std::string PastLength;
};
// The records in order, then `cut` bytes of one more record.
std::vector<uint8_t> TownLogFile(const std::vector<TownLogRecord>& records, size_t cut = 0);
// Every cut of a body from its head bytes to one byte short of it.
std::vector<std::string> CutsOf(const std::string& body);

}  // namespace testkit
