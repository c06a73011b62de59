// The galaxy ranking table (36/9) from untrusted bytes: a 16-bit count of
// 72-byte rows. Only whole rows are kept, a count above them marks the table
// cut, and what is kept encodes to the bytes it came from. A body too short
// for its two head bytes is a range fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/community/bulletin_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x24\x09", 2) + std::string(reinterpret_cast<const char*>(data), size);
  net::GalaxyRanking ranking;
  try {
    ranking = net::GalaxyRanking::Decode(net::BodyReader(body));
  } catch (const RangeFault&) {
    if (size >= 2) std::abort();  // only a body without its two head bytes
    return 0;
  }
  const std::size_t count = size >= 4 ? (data[2] | data[3] << 8) : 0;
  if (ranking.Rows.size() > count || ranking.Cut != (ranking.Rows.size() < count)) std::abort();
  for (const std::string& row : ranking.Rows)
    if (row.size() != net::GalaxyRanking::kRowBytes) std::abort();
  // The head as read (a count cut by the body's end reads 0, and is written
  // whole), then the rows as they came.
  std::string head = body.substr(0, 4);
  head.resize(4, '\0');
  const std::string again = ranking.Encode();
  if (again.compare(0, 4, head) != 0) std::abort();
  const std::string rows = again.substr(6);
  if (body.size() < 6 ? !rows.empty() : body.compare(6, rows.size(), rows) != 0) std::abort();
  return 0;
}
