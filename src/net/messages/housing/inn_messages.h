#pragma once
// Group 31, the inn: the night's rest and its price, and the partners lodged
// at the inn. The inn manager and its windows take the bodies; the protocol
// itself starts the rest's receive hold and shows the two refusals.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// The receive hold of a night's rest: nothing is dispatched until the rest's
// screen change clears it.
inline constexpr uint8_t kInnRestHold = 6;

// 31/2 and 31/3 sent: inn entries to take back (31/2) or partner slots to
// lodge (31/3), one byte each, at most ten.
struct InnPartnerList {
  static constexpr std::size_t kMaxEntries = 10;
  uint8_t Sub = 2;
  std::vector<uint8_t> Entries;
  static InnPartnerList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/4 sent: the partners to lodge, then the inn entries to take back, each
// list behind its count byte.
struct InnExchange {
  std::vector<uint8_t> Lodge;
  std::vector<uint8_t> TakeBack;
  static InnExchange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/1 received: the answer to a night's rest (0 welcome, 1 too little money,
// 2 no need).
struct InnAnswer {
  uint8_t Answer = 0;
  static InnAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/2 received: the price of a night's rest, signed.
struct InnRestPrice {
  static constexpr int32_t kNoNeed = -1;
  int32_t Price = 0;
  static InnRestPrice Decode(const BodyReader& body);
  std::string Encode() const;
  // The question to ask, none for -1 (the answer "no need" instead) and for
  // the other negative prices.
  std::optional<std::string> Question() const;
};

// 31/3, 31/5, 31/11 and 31/15 received: two bytes (an inn entry or index and
// a slot or value, in the order of the sub-code); 31/11 faults on an index
// above 10.
struct InnPair {
  static constexpr uint8_t kLastIndex = 10;
  uint8_t Sub = 3;
  uint8_t First = 0;
  uint8_t Second = 0;
  static InnPair Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/4 received: an inn entry cleared.
struct InnEntryCleared {
  uint8_t Entry = 0;
  static InnEntryCleared Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/6 received: the lodged partners, records of 103 + n bytes to the end of
// the body: the entry, 34 bytes of values, the name behind its length byte and
// 67 bytes of values. The values are kept as the record carries them, for the
// inn manager to read. A cut record or an entry above 10 stops the list,
// keeping those before it; its handler applies them, then faults.
struct LodgedPartners {
  static constexpr uint8_t kLastEntry = 10;
  static constexpr std::size_t kHeadBytes = 34;
  static constexpr std::size_t kTailBytes = 67;
  struct Record {
    uint8_t Entry = 0;
    std::string Head;
    std::string Name;
    std::string Tail;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Bad = false;
  bool operator==(const LodgedPartners&) const = default;
  static LodgedPartners Decode(const BodyReader& body);
  std::string Encode() const;
};

// 31/2, 31/3: the first ten entries of the window's choice.
void SendInnPartnerList(const InnPartnerList& list);
// 31/4: the first ten of each list.
void SendInnExchange(const InnExchange& exchange);

// The inn's bare 31/1 and the protocol's own inn handlers.
void RegisterInnMessages(TFConnect& connect);

}  // namespace net
