// The round reset (50/2) from untrusted bytes: records of a 5-byte head whose
// last byte counts the 8-byte entries after it, walked only to their ends. At
// most 255 whole records are counted; a cut record, or one past 255, marks
// the walk truncated, and an untruncated walk ends at the body's end (or one
// byte before it).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/messages/fight/fight_action_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x32\x02", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::RoundReset reset = net::RoundReset::Decode(net::BodyReader(body));
  if (reset.Count > net::ActionResults::kMaxRecords) std::abort();
  // The same walk, written out.
  std::size_t pos = 0, count = 0;
  bool truncated = false;
  while (pos + 1 < size) {
    if (count == 255 || pos + 5 > size || pos + 5 + 8 * std::size_t{data[pos + 4]} > size) {
      truncated = true;
      break;
    }
    pos += 5 + 8 * std::size_t{data[pos + 4]};
    ++count;
  }
  if (reset.Count != count || reset.Truncated != truncated) std::abort();
  return 0;
}
