/*
 * Lays out fixed-size log records in memory, optionally ending in a broken one, and lists the
 * shortened forms of a message body.
 */
#include "testkit/town_log_writer.h"

#include <algorithm>
#include <cstring>

namespace testkit {

std::vector<uint8_t> TownLogFile(const std::vector<TownLogRecord>& records, size_t cut) {
  constexpr size_t kRecord = 109, kText = 100;
  std::vector<uint8_t> file;
  const auto add = [&](const TownLogRecord& r, size_t bytes) {
    std::vector<uint8_t> rec(kRecord, 0);
    const size_t length = std::min(r.Text.size(), kText);
    rec[0] = static_cast<uint8_t>(length);
    std::memcpy(rec.data() + 1, r.Text.data(), length);
    // The leftover bytes only get the room the text leaves: after a 98-byte text, 2 of them fit.
    const size_t past = std::min(r.PastLength.size(), kText - length);
    std::memcpy(rec.data() + 1 + length, r.PastLength.data(), past);
    // The time fills offsets 101 to 108, the end of the record.
    std::memcpy(rec.data() + 1 + kText, &r.Time, sizeof r.Time);
    file.insert(file.end(), rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, kRecord)));
  };
  for (const TownLogRecord& r : records) add(r, kRecord);
  if (cut > 0) add({"cut", 1, {}}, cut);
  return file;
}

std::vector<std::string> CutsOf(const std::string& body) {
  std::vector<std::string> cuts;
  // A 4-byte body gives its first 2 and first 3 bytes; a body of 2 bytes or fewer gives nothing.
  for (size_t n = 2; n < body.size(); ++n) cuts.push_back(body.substr(0, n));
  return cuts;
}

}  // namespace testkit
