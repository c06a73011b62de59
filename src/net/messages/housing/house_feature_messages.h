#pragma once
// Groups 64 (making items), 65 (cabins, tents and the house pillars), 72
// (the blackboard), 76 (the house maid) and 81 (the special floor's item).
// The making, cabin, pillar, blackboard and maid windows send their requests
// typed; most answers go whole, from the sub byte on, to the manager that
// reads them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// ---- group 64

// The maker of 64/1 and 64/2: the two choices of the making window, partner
// row 1..10 (0 the player) and the maker's id.
struct MakerFields {
  uint8_t OptionA = 0, OptionB = 0;
  uint8_t Slot = 0;
  uint32_t Id = 0;
  bool operator==(const MakerFields&) const = default;
};

// 64/1: the making window's prepared text (after its head bytes 64 and 1),
// then the maker's 7 bytes.
struct MakeRequest {
  static constexpr std::size_t kMakerBytes = 7;
  std::string Prepared;
  MakerFields Maker;
  static MakeRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// The start of the making window's text (`MakeText`), which carries the
// head bytes 64 and 1: the work table's utensil record and the recipe row.
// The window's tail follows it.
struct MakeTextHead {
  uint16_t Utensil = 0;
  uint16_t Recipe = 0;
  std::string Encode() const;
};

// 64/2: the work table in use, the job, then the maker.
struct MakeAtTable {
  uint16_t Utensil = 0;
  uint8_t Job = 0;
  MakerFields Maker;
  static MakeAtTable Decode(const BodyReader& body) {
    return {body.U16(2), body.U8(4), {body.U8(5), body.U8(6), body.U8(7), body.U32(8)}};
  }
  std::string Encode() const;
};

// 64/3 and 64/4: a production job 1..5.
using MakeJob = ByteBody;

// ---- group 65

// 65/1 sent: the cabin manager's request.
struct CampRequestBody {
  uint32_t Value = 0;
  uint16_t Kind = 0;
  static CampRequestBody Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
  std::string Encode() const;
};

// 65/12 sent: a cabin's new style; sent for a bag slot 1..50 and a style in
// range of its kind (1..11 for kind 1, 1..8 for kind 2) only.
struct CabinStyleBody {
  uint8_t Style = 0;
  uint8_t ItemSlot = 0;
  uint8_t Kind = 0;
  static CabinStyleBody Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4)}; }
  std::string Encode() const;
  bool InRange() const;
};

// 65/4 received: a cabin taken back (`RevCampTaken`).
struct CampTaken {
  uint32_t OwnerId = 0;
  uint16_t Kind = 0;
  static CampTaken Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
  std::string Encode() const;
};

// The sub-codes of group 65 by direction: several carry another thing each
// way (1 the entry asked for and a cabin pitched, 2 a cabin item used and
// the scene full, 12 a new style and the house zone).
enum class CampOut : uint8_t { Enter = 1, UseItem = 2, Style = 12 };
enum class CampIn : uint8_t { Appear = 1, SceneFull = 2, List = 3, Taken = 4, Styles = 14 };

// One cabin of 65/1 and 65/3: owner, item, map x and y, the two style bytes.
struct CampRecord {
  static constexpr std::size_t kBytes = 16;
  uint32_t OwnerId = 0;
  uint16_t ItemId = 0;
  uint32_t X = 0, Y = 0;
  uint8_t StyleA = 0, StyleB = 0;
  bool operator==(const CampRecord&) const = default;
  // The record at body offset `at`; a record cut before its style bytes faults.
  static CampRecord Read(const BodyReader& body, std::size_t at);
  void Write(BodyWriter& body) const;
};

// 65/1 received: a cabin pitched (its styles at body offsets 16 and 17).
struct CampAppear {
  CampRecord Camp;
  static CampAppear Decode(const BodyReader& body) { return {CampRecord::Read(body, 2)}; }
  std::string Encode() const;
};

// 65/3 received: the scene's cabins back to back; a cut last record is not
// one.
struct CampList {
  std::vector<CampRecord> Camps;
  static CampList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 65/14 received: the new style bytes of every cabin of an owner.
struct CampStyles {
  uint32_t OwnerId = 0;
  uint8_t StyleA = 0, StyleB = 0;
  bool operator==(const CampStyles&) const = default;
  static CampStyles Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.U8(7)}; }
  std::string Encode() const;
};

// 65/2, 5, 6 and 8 received: the notices.
std::optional<TimedNotice> CampNotice(uint8_t sub);

// 65/2, 5, 6, 8 received.
using CampSignal = BareBody;
// 65/2 the bag slot, 65/5 the house mode, sent.
using CampByte = ByteBody;
// 65/3, 4 the utensil in use, sent.
using CampWord = WordBody;

// ---- groups 72 and 76

// 72/2 sent: the house owner, the board's cell and the message; 72/3 the
// owner and the cell alone (72/1 the owner alone).
struct BlackboardWrite {
  uint8_t Sub = 2;
  uint32_t OwnerId = 0;
  uint8_t Cell = 0;
  std::string Text;  // 72/2 only
  static BlackboardWrite Decode(const BodyReader& body) {
    return {body.Sub(), body.U32(2), body.U8(6), body.Sub() == 2 ? body.Text(7) : std::string()};
  }
  std::string Encode() const;
};

// 72/1 received: the board's messages, records from offset 2 while two
// bytes are left: the cell (0 a byte skipped), the author behind a 32-bit
// length (kept when 1..14 bytes, else skipped), the posting time, the
// message behind a 32-bit length (kept when 1..20). A cell above 5 ends
// the list (Bad), the records before it kept; lengths that run past the
// body end it too.
struct BlackboardRecords {
  static constexpr uint8_t kCells = 5;
  static constexpr std::size_t kAuthorBytes = 14, kMessageBytes = 20;
  struct Record {
    uint8_t Cell = 0;
    std::string Author, Message;  // empty when their length was out of range
    double Posted = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Bad = false;
  static BlackboardRecords Decode(const BodyReader& body);
  std::string Encode() const;
};
using BlackboardOwner = IdBody;

// 76/1, 2, 3, 250 sent: the maid menu's service byte and its payload.
struct MaidService {
  uint8_t Sub = 1;
  uint8_t Service = 0;
  std::string Text;
  static MaidService Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.Text(3)}; }
  std::string Encode() const;
};
// 76/3 received: the maid utensil whose costume changed and the maid item
// she stands as now.
struct MaidCostume {
  uint8_t UtensilId = 0;
  uint16_t ItemId = 0;
  static MaidCostume Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
  std::string Encode() const;
};

// ---- group 81

// 81/1 received: an item laid on a special floor: the floor's kind, the
// item, the spot 1..3 and its owner.
struct FloorItem {
  uint8_t Kind = 0;
  uint16_t ItemId = 0;
  uint8_t Spot = 0;
  uint32_t OwnerId = 0;
  static FloorItem Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U8(5), body.U32(6)}; }
  std::string Encode() const;
};
// 81/2 received: the player who took the item; 81/1 sent, 3 and 4 received, bare.
using FloorTaker = IdBody;
using FloorSignal = BareBody;
// 81/3: a running fight's countdown starts over at this many seconds.
inline constexpr uint8_t kFloorCountdownSeconds = 180;

// 65/11 sent: the house pillars' changes as the pillar manager keeps them
// (its `ChangeText`, the bytes after the head): the decoration utensil, then
// 2 and the {byte, value} pairs of the changed bytes, or 1 and every byte of
// the zone when it holds the whole zone.
struct PillarChanges {
  struct Change {
    uint8_t Byte = 0;
    uint8_t Value = 0;
  };
  uint16_t Utensil = 0;
  std::vector<Change> Changes;
  std::vector<uint8_t> Whole;
  std::string Payload() const;
};

// Prepared payloads sent (65/11 the pillars) and answers handed whole
// (64, 65/1, 3, 7, 11..14, 72, 76, 81/1).
using HouseBody = HandedBody;

// 64/1: the making window's text, which carries the body's head bytes
// itself, and the maker. A text without them (the window prepared nothing)
// sends nothing and is logged as an error.
void SendMakeRequest(std::string_view makeText, const MakerFields& maker);
void SendMakeAtTable(const MakeAtTable& request);
// 64/3 and 64/4: the production job.
void SendMakeJob(uint8_t sub, uint8_t job);
void SendCampRequest(const CampRequestBody& request);
// 65/2 the bag slot, 65/5 the house mode.
void SendCampByte(uint8_t sub, uint8_t value);
// 65/3 and 65/4: the utensil in use.
void SendCampWord(uint8_t sub, uint16_t utensil);
// 65/11: the house pillars' prepared payload; an empty one sends nothing.
void SendPillarText(std::string_view pillars);
// 65/12: a style out of range of its kind sends nothing.
void SendCabinStyle(const CabinStyleBody& style);
// 72/1: the house owner whose blackboard is read.
void SendBlackboardOwner(uint32_t ownerId);
void SendBlackboardWrite(const BlackboardWrite& write);
void SendMaidService(const MaidService& service);

// The special floor's bare 81/1 and the cabins' notices.
void RegisterHouseFeatureMessages(TFConnect& connect);

}  // namespace net
