#pragma once
// Group 11: fight requests and outcomes, the fight start and the server's
// in-fight updates of fighters.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 11/0 and 11/1, client to server: the outcome panel's byte.
struct FightOutcome {
  uint8_t Sub = 0;
  uint8_t Outcome = 0;
  static FightOutcome Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/2, 11/8 and 11/10, client to server: a request of a kind on a target.
// 11/8 carries only the low byte of the index.
struct FightRequest {
  uint8_t Sub = 2;
  uint8_t Kind = 0;
  uint32_t TargetId = 0;
  uint16_t TargetIndex = 0;
  static FightRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/3 and 11/4, client to server: a target without a kind.
struct FightTargetRequest {
  uint8_t Sub = 3;
  uint32_t TargetId = 0;
  uint16_t TargetIndex = 0;
  static FightTargetRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/7, client to server: the local player's current action.
struct FightActionReport {
  uint8_t Code = 0;
  uint8_t Row = 0;
  static FightActionReport Decode(const BodyReader& body);
  std::string Encode() const;
};

void SendFightOutcome(const FightOutcome& outcome);
void SendFightRequest(const FightRequest& request);
void SendFightTargetRequest(const FightTargetRequest& request);
void SendFightActionReport(const FightActionReport& report);

// A fighter as the fight start (37 bytes) and the supporting fighters (36
// bytes, without the leading set-up byte) give it.
struct FighterRecord {
  static constexpr std::size_t kSize = 37;
  static constexpr std::size_t kAttributeSize = 23;
  static constexpr uint8_t kNotPlaced = 255;
  uint8_t Setup = 0;
  uint8_t Kind = 0;
  uint32_t Id = 0;
  uint16_t Value16 = 0;
  uint32_t Value32 = 0;
  uint8_t Column = kNotPlaced;
  uint8_t Row = kNotPlaced;
  // Four 16-bit values, six bytes, four 16-bit values and a flag, as sent.
  std::array<uint8_t, kAttributeSize> Attributes{};
  bool Placed() const { return Column != kNotPlaced && Row != kNotPlaced; }
  bool operator==(const FighterRecord&) const = default;
};

// 11/250, server to client: the fight start. Fighter records fill the body
// after the fixed part; a remainder shorter than a record is ignored.
struct FightStart {
  static constexpr std::size_t kFixedSize = 15;
  uint8_t Variant = 0;  // the default entry is 59000 + Variant
  uint8_t Setup = 0;
  uint32_t EntryId = 0;
  bool KeepDefault = false;
  bool SetupFlag = false;
  bool SetupFlag2 = false;
  uint8_t Kind = 0;
  bool LongTurn = false;
  uint16_t Music = 0;
  std::vector<FighterRecord> Fighters;
  static FightStart Decode(const BodyReader& body);
  std::string Encode() const;
  int TurnTime() const { return LongTurn ? 50 : 30; }
  // "Sound\BGMnnnn.wav"; empty for music 0.
  std::string MusicFile() const;
};

// 11/5: fighters who join a running fight, all with the set-up byte at 2.
struct SupportFighters {
  static constexpr std::size_t kRecordSize = 36;
  uint8_t Setup = 0;
  std::vector<FighterRecord> Fighters;
  static SupportFighters Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/0, server to client: a fighter leaves (result 0: accepted).
struct FightLeave {
  uint32_t FighterId = 0;
  uint16_t Result = 0;
  static FightLeave Decode(const BodyReader& body);
  std::string Encode() const;
};

// Bodies that name a grid cell: 11/1 (leaves), 11/18 (with a value).
struct FightCell {
  uint8_t Sub = 1;
  uint8_t Column = 0;
  uint8_t Row = 0;
  uint32_t Value = 0;  // 11/18 only
  static FightCell Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/16 and 11/17: a light on the fighter of a cell, by a sub-sub byte.
struct FightCellEffect {
  uint8_t Sub = 16;
  uint8_t Kind = 0;
  uint8_t Column = 0;
  uint8_t Row = 0;
  static FightCellEffect Decode(const BodyReader& body);
  std::string Encode() const;
};

// Bodies of one byte after the sub-code: 11/3 (join refusal reason), 11/12
// (active side), 11/15 (command mode), 11/248 (turn timer), 11/249 (field mode).
struct FightByte {
  uint8_t Sub = 3;
  uint8_t Value = 0;
  static FightByte Decode(const BodyReader& body);
  // The byte read as `fallback` when the body ends before it.
  static FightByte DecodeOr(const BodyReader& body, uint8_t fallback);
  std::string Encode() const;
};

// The refusal of a join (11/3), as UTF-8; empty for other reasons.
std::string_view JoinRefusalText(uint8_t reason);

// 11/4: 8-byte fight-state records; a remainder is ignored.
struct FightStates {
  struct Record {
    uint8_t Kind = 0;
    uint32_t Id = 0;
    uint16_t Value = 0;
    uint8_t State = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static FightStates Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/6 and 11/11: a human or fighter id.
struct FightId {
  uint8_t Sub = 6;
  uint32_t Id = 0;
  static FightId Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/7, server to client: the fight hold.
struct FightHold {
  uint8_t State = 0;
  uint8_t Count = 0;
  static FightHold Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/9: the auto-heal pill count and whether to show it.
struct AutoHealCount {
  uint8_t Count = 0;
  bool Show = false;
  static AutoHealCount Decode(const BodyReader& body);
  std::string Encode() const;
  // "使用自動補血丸<count>次" in Big5.
  std::string Notice() const;
};

// 11/13: items on the fight field; sub-sub 1 adds 6-byte records (count at
// 3), 2 takes the item the two 16-bit values locate.
struct FieldItems {
  uint8_t Kind = 0;
  std::vector<std::array<uint8_t, 6>> Added;
  bool Truncated = false;  // the count announced more records than the body holds
  uint16_t TakeA = 0;
  uint16_t TakeB = 0;
  static FieldItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/251: the fight field's fighter list, count at 2 and 21-byte records
// that the fight manager decodes. A count above what the body holds keeps
// the whole records and marks the list truncated.
struct FighterList {
  static constexpr std::size_t kRecordSize = 21;
  uint8_t Count = 0;
  std::vector<std::array<uint8_t, kRecordSize>> Entries;
  bool Truncated = false;
  static FighterList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/252: a fighter's values.
struct FighterValue {
  uint32_t Id = 0;
  uint16_t Value = 0;
  uint32_t First = 0;
  uint32_t Second = 0;
  static FighterValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/253: a value of the fight field.
struct FieldValue {
  uint8_t Lead = 0;
  uint32_t Value = 0;
  uint8_t Tail = 0;
  static FieldValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// The bare fight requests (11/6, 11/9, 11/250) and the notice of 11/247.
void RegisterFightMessages(TFConnect& connect);

}  // namespace net
