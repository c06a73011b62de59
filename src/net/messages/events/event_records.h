#pragma once
// The script step record that 20/1 to 20/6 carry, as the event manager
// stores it.
#include <cstdint>

namespace net {

struct ScriptStep {
  // The fields in body order; a step body cut inside a byte field fills
  // the ones before it only.
  static constexpr int kFields = 9;
  uint8_t Value1 = 0;
  uint16_t Value16 = 0;
  uint8_t Value2 = 0;
  uint8_t Kind = 0;  // the instruction kind
  uint8_t Operand1 = 0;
  uint16_t Operand2 = 0;
  uint8_t Operand3 = 0;
  uint32_t Operand4 = 0;
  uint16_t Operand5 = 0;
  bool operator==(const ScriptStep&) const = default;
};

}  // namespace net
