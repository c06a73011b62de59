#pragma once
// The battle line-up's bodies (group 86, sub-codes 11..17), the strategy mark
// (88/31) and the heal-all request (88/21). The lists are bounded by their
// body and by the ten places of the window.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

inline constexpr std::size_t kLineupEntries = 10;

// 86/11 received: the support NPCs offered for the fight. Entries past the
// body are dropped.
struct SupportNpcList {
  struct Entry {
    uint16_t NpcId = 0;
    uint8_t Level = 0;
    uint8_t Flag = 0;  // 2 locked
    bool operator==(const Entry&) const = default;
  };
  uint8_t Count = 0;  // as received
  std::vector<Entry> Entries;
  static SupportNpcList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/12 received: the NPCs forbidden to fight (mode 2 forbids all).
struct ForbiddenNpcList {
  uint8_t Count = 0;  // as received
  uint8_t Mode = 0;
  std::vector<uint16_t> Ids;
  static ForbiddenNpcList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/13 received: the place byte; the window opens.
struct LineupOpen {
  uint8_t Places = 0;
  static LineupOpen Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/11 sent: the newly selected support NPCs with their record index 1..10.
struct SupportSelection {
  struct Entry {
    uint16_t NpcId = 0;
    uint8_t Index = 0;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries;
  std::string Encode() const;
  static SupportSelection Decode(const BodyReader& body);
};

// 86/12 sent: the newly assigned partners' NPC ids.
struct PartnerAssignment {
  std::vector<uint16_t> NpcIds;
  std::string Encode() const;
  static PartnerAssignment Decode(const BodyReader& body);
};

// 86/13 sent when the window closes outside a fight: 1 while a CG scene runs.
struct LineupClose {
  uint8_t SceneRunning = 0;
  std::string Encode() const;
  static LineupClose Decode(const BodyReader& body);
};

// 88/31 received: the strategy mark to describe; a short body gives 0.
struct StrategyMark {
  uint16_t MarkId = 0;
  static StrategyMark Decode(const BodyReader& body);
  std::string Encode() const;
};

// 88/21 sent: the heal-all request, no fields.
std::string HealAllRequest();

// Bodies received without fields (86/14..17, 36/10), for the test kit.
std::string LineupSignal(uint8_t sub);

}  // namespace net
