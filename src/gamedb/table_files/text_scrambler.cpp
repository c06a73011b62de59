/*
 * Turns scrambled table rows back into plain values in place, and XORs whole texts with one byte.
 * UnscrambleRecord checks the record's size, reverses the texts, then hands each field run to a
 * template instance for its width. A field is read little-endian, XORed with the key of its width,
 * reduced by the subtrahend and written back over itself. Running it twice on a row therefore does
 * not give the stored form back.
 */
#include "gamedb/table_files/text_scrambler.h"

#include <algorithm>
#include <limits>

#include "base/fault.h"
#include "base/semantics.h"

namespace gamedb {
namespace {

uint32_t ReadLe(std::span<const uint8_t> at, uint8_t width) {
  uint32_t value = 0;
  // Joining single bytes works at odd offsets and on any host byte order: 0x34, 0x12 gives 0x1234.
  for (uint8_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

void WriteLe(std::span<uint8_t> at, uint8_t width, uint32_t value) {
  for (uint8_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t KeyOfWidth(const TScrambleKeys& keys, uint8_t width) {
  switch (width) {
    case 1:
      return keys.Key8;
    case 2:
      return keys.Key16;
    case 4:
      return keys.Key32;
  }
  throw RangeFault("field width " + std::to_string(width) + " is not 1, 2 or 4");
}

uint32_t UnscrambleValue(uint32_t stored, uint8_t width, const TScrambleKeys& keys) {
  const uint32_t x = stored ^ KeyOfWidth(keys, width);
  if (width == 4) {
    const int32_t value = base::CheckedSub(static_cast<int32_t>(x), static_cast<int32_t>(keys.Subtrahend));
    return static_cast<uint32_t>(value);
  }
  if (x < keys.Subtrahend) throw RangeFault("Range check error");
  return x - keys.Subtrahend;
}

// One run of fields of one width: the width known here, the reads and
// writes of each field become single loads and stores.
template <uint8_t Width>
void UnscrambleRun(std::span<uint8_t> Record, const TFieldRun& run, const TScrambleKeys& keys) {
  const uint32_t key = KeyOfWidth(keys, Width);
  for (uint16_t i = 0; i < run.Count; ++i) {
    const auto field = Record.subspan(run.Offset + static_cast<std::size_t>(i) * Width, Width);
    const uint32_t x = ReadLe(field, Width) ^ key;
    uint32_t value = 0;
    if constexpr (Width == 4) {
      value = static_cast<uint32_t>(base::CheckedSub(static_cast<int32_t>(x), static_cast<int32_t>(keys.Subtrahend)));
    } else {
      // With key 0xA7 and subtrahend 7, stored 0xB6 gives 0x11, then 10. An XORed value of 0 to 6
      // would wrap below zero, so it faults.
      if (x < keys.Subtrahend) throw RangeFault("Range check error");
      value = x - keys.Subtrahend;
    }
    WriteLe(field, Width, value);
  }
}

}  // namespace

void XorText(std::string_view Text, uint8_t Key, std::string& Result) {
  // XOR with 0 would leave the text unchanged, so 0 can stand for the built-in key.
  const uint8_t key = Key == 0 ? kBuiltInTextKey : Key;
  Result.assign(Text);
  for (char& c : Result) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

std::string XorText(std::string_view Text, uint8_t Key) {
  std::string result;
  XorText(Text, Key, result);
  return result;
}

void UnscrambleRecord(const TTableFormat& Format, std::span<uint8_t> Record) {
  if (Record.size() < Format.RecordSize) throw RangeFault("record shorter than " + std::to_string(Format.RecordSize));
  for (const TTextField& text : Format.Texts) {
    // Skips the plain length byte. The whole capacity is reversed because a short text is stored
    // at the far end, behind its padding.
    const auto chars = Record.subspan(text.Offset + 1u, text.Capacity);
    std::reverse(chars.begin(), chars.end());
  }
  for (const TFieldRun& run : Format.Fields) {
    switch (run.Width) {
      case 1:
        UnscrambleRun<1>(Record, run, Format.Keys);
        break;
      case 2:
        UnscrambleRun<2>(Record, run, Format.Keys);
        break;
      case 4:
        UnscrambleRun<4>(Record, run, Format.Keys);
        break;
      default:
        // Any other width ends in KeyOfWidth's RangeFault at the first field; a run with Count 0
        // passes silently.
        for (uint16_t i = 0; i < run.Count; ++i) {
          const auto field = Record.subspan(run.Offset + static_cast<std::size_t>(i) * run.Width, run.Width);
          WriteLe(field, run.Width, UnscrambleValue(ReadLe(field, run.Width), run.Width, Format.Keys));
        }
    }
  }
}

}  // namespace gamedb
