/*
 * Lays out the hot-key file byte by byte: 9 slots of 8 bytes and 5 phrases of 30 make 222, or 223
 * with Heart.
 */
#include "testkit/hot_key_writer.h"

namespace testkit {

std::vector<uint8_t> WriteHotKeyFile(const HotKeyFields& fields) {
  std::vector<uint8_t> out;
  const auto put32 = [&out](int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  };
  for (size_t i = 1; i <= 9; ++i) {
    put32(fields.Slots[i].Id);
    put32(fields.Slots[i].Kind);
  }
  for (size_t i = 1; i <= 5; ++i) {
    std::string text = fields.Phrases[i].substr(0, 29);
    // Taken before the padding, so "abc" gives 3 unless PhraseLengths overrides it.
    out.push_back(fields.PhraseLengths[i].value_or(static_cast<uint8_t>(text.size())));
    text.resize(29, '\0');
    out.insert(out.end(), text.begin(), text.end());
  }
  if (fields.Heart) out.push_back(*fields.Heart);
  return out;
}

}  // namespace testkit
