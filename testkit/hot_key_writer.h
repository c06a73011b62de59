#pragma once
// The community window's hot-key file as a test writes it: nine slots of a
// 32-bit number and kind, five phrases of a length byte and 29 bytes, and
// the heart byte when there is one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct HotKeyFields {
  struct Slot {
    int32_t Id = 0, Kind = 0;
  };
  std::array<Slot, 10> Slots{};                           // 1..9
  std::array<std::string, 6> Phrases{};                   // 1..5, at most 29 bytes each
  std::array<std::optional<uint8_t>, 6> PhraseLengths{};  // a length byte other than the text's
  std::optional<uint8_t> Heart;                           // none: a 222-byte file
};

std::vector<uint8_t> WriteHotKeyFile(const HotKeyFields& fields);

}  // namespace testkit
