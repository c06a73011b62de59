#pragma once
// The local player's timed effects and water activities as the server tells
// them: the lucky clover (5/15), the experience bonus (5/14), the hot-spring
// pack (5/16), the experience potion (5/17), the record point (5/21), the
// rest (5/22), the dream pill (74/3) and the timed effect list (66/1, 66/2).
// Offsets count from the group byte.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"

namespace net {

// 5/15: a state byte and the minutes left.
struct CloverState {
  uint8_t State = 0;
  uint32_t Minutes = 0;
  static CloverState Decode(const BodyReader& body) { return {body.U8(2), body.U32(3)}; }
  std::string Encode() const { return BodyWriter(MsgPlayerState, 15).U8(State).U32(Minutes).Take(); }
};

// 74/3: a state byte and the minutes left.
struct DreamPillState {
  uint8_t State = 0;
  uint16_t Minutes = 0;
  static DreamPillState Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
  std::string Encode() const { return BodyWriter(MsgGps, 3).U8(State).U16(Minutes).Take(); }
};

// 5/14 (experience bonus) and 5/16 (hot-spring pack): a state byte, then no
// value (body of three bytes), a one-byte value (four bytes) or a 32-bit
// value (longer; cut, it reads 0 like every cut field).
struct StateAndValue {
  uint8_t Sub = 14;
  uint8_t State = 0;
  std::optional<uint32_t> Value;
  bool WideValue = true;  // how Encode writes the value
  static StateAndValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/17: the experience potion. State 1 bonus and kind; 2 a reason; 3 bonus,
// minutes and kind; 4 bonus. A field the body lacks stays empty.
struct ExpPotionState {
  std::optional<uint8_t> State;
  std::optional<uint8_t> Bonus, Kind, Reason;
  std::optional<uint32_t> Minutes;
  static ExpPotionState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 66/1 (the list anew) and 66/2 (more of it): records of 11 bytes to the end
// of the body; a cut record at the end is not read.
struct TimedEffectList {
  struct Record {
    uint8_t Slot = 0;
    uint16_t EffectId = 0;
    double Seconds = 0;
  };
  uint8_t Sub = 1;
  std::vector<Record> Records;
  bool Truncated = false;
  static constexpr std::size_t kRecordBytes = 11;
  static TimedEffectList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/21 (record point) and 5/22 (rest): one byte.
using PlayerStateByte = ByteBody;

// The notice text of a count of minutes: the prefix, then hours "時" and
// minutes "分", the hours left out when 0 (Big5).
std::string MinutesText(const std::string& big5Prefix, uint32_t minutes);

}  // namespace net
