#pragma once
// Group 24, the player's marks, and group 28, one skill setting.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 24/1, 24/2, 24/3 and 24/6 sent; 24/1, 24/2 and 24/5 received: a mark id
// and a count (or the new value, for 24/5).
struct MarkChange {
  uint8_t Sub = 1;
  uint16_t MarkId = 0;
  uint8_t Count = 0;
  static MarkChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 24/4: a mark deleted.
struct MarkDelete {
  uint16_t MarkId = 0;
  static MarkDelete Decode(const BodyReader& body);
  std::string Encode() const;
};

// 24/6: 4-byte records {entry 0..200, mark id, count}. A record naming an
// entry above 200 stops the list, keeping those before it; its handler
// stores them, then faults.
struct MarkList {
  static constexpr uint8_t kLastEntry = 200;
  struct Record {
    uint8_t Entry = 0;
    uint16_t MarkId = 0;
    uint8_t Count = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool BadEntry = false;
  static MarkList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 24/7: pairs {index, value} of the mark state bytes; a remainder is ignored.
struct MarkDigits {
  std::vector<std::pair<uint8_t, uint8_t>> Pairs;
  static MarkDigits Decode(const BodyReader& body);
  std::string Encode() const;
};

// 28/1, client to server: a skill id and the setting byte plus one.
struct SkillSettingReport {
  uint16_t SkillId = 0;
  uint8_t Setting = 0;
  static SkillSettingReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 24/1, 24/2, 24/3 and 24/6 of a mark and count its owner decided.
void SendMarkChange(const MarkChange& change);
// The same from the mark form's two boxes; a text that is no number faults
// and sends nothing.
void SendMarkChange(uint8_t sub, const std::string& idText, const std::string& countText);
// 28/1: the skill id and setting byte the asking skill window prepared.
void SendSkillSetting(const SkillSettingReport& setting);

// The bare senders of groups 24 and 28 and the notice of 24/3.
void RegisterMarkMessages(TFConnect& connect);

}  // namespace net
