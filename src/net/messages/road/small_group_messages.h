#pragma once
// Groups 37 (per-human values and arena announcements), 38 (the player
// counter), 40 (hot keys), 41, 54 (server load) and 56.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

class TFConnect;

// 37/1, client to server: the game server's address as the connection saw it.
struct ServerAddressReport {
  std::string Address;
  static ServerAddressReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 37/1 (16-bit value), 37/2 and 37/6 (one-byte values), server to client.
struct HumanValue {
  uint8_t Sub = 1;
  uint32_t Id = 0;
  uint16_t Value = 0;
  static HumanValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 37/3
struct ArenaNotice {
  uint8_t Code = 0;
  static ArenaNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 37/5: three lists of group numbers, each a 32-bit count and its numbers. A
// list the body does not hold whole keeps its whole numbers and is marked
// truncated; like every cut 32-bit read this is no fault.
struct ArenaRank {
  ArenaRanks Places;
  bool Truncated = false;
  static ArenaRank Decode(const BodyReader& body);
  std::string Encode() const;
};

// 38/1
struct PlayerCounter {
  int32_t Value = 0;
  static PlayerCounter Decode(const BodyReader& body);
  std::string Encode() const;
};

// 40/1, client to server: one entry set or emptied.
struct HotKeyReport {
  HotKeyEntry Entry;
  static HotKeyReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 40/1, server to client: 5-byte records read up to the first page above 3
// or slot above 8 (OutOfRange); a record cut short ends the list as truncated.
struct HotKeyList {
  std::vector<HotKeyEntry> Entries;
  bool Truncated = false;
  bool OutOfRange = false;
  static HotKeyList Decode(const BodyReader& body);
  std::string Encode() const;
  static constexpr uint8_t kLastPage = 3, kLastSlot = 8;
};

// 54, server to client (no sub-code): 3-byte records {server number, state}.
// A tail shorter than a record is dropped.
struct ServerLoad {
  struct Record {
    uint16_t Number = 0;
    uint8_t State = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static ServerLoad Decode(const BodyReader& body);
  std::string Encode() const;
  static constexpr uint16_t kLastServer = 9999;
};

// 40/1: the hot-key bar's entry set or emptied.
void SendHotKeyEntry(const HotKeyEntry& entry);
// 41/1: the people's report byte.
void SendGroup41Report(uint8_t value);

// The server address (7/1), 41/2 and the server-load request, and the
// handlers of the small groups.
void RegisterSmallGroupMessages(TFConnect& connect);

}  // namespace net
