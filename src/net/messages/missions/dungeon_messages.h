#pragma once
// Group 85: dungeon instances; 86, the battle formation; 87, sightseeing.
// The dungeon windows send the values a request carries typed; their
// handlers read the server's bodies through these records. Scene ids are
// instance scenes, but for the template scene of 85/3.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// Bodies without fields, sent: 85/1 list request, 6 leave, 7, 9 enter,
// 10 member list request, 12.
using DungeonSignal = BareBody;

// One byte: 85/2 list page and 85/11 member page requests (sent); 85/2
// result, 0..11 or 255 (`RevResult`; also known as RevCreateAnswer), and 85/3
// join result, 0..6 or 255 (`RevJoinResult`; also known as RevJoinAnswer),
// received.
using DungeonByte = ByteBody;

// A 16-bit value: the scene of 85/4 details request, 85/5 join and 85/8
// (sent); 85/13 the dungeon count (`RevStartDupCount`; also known as
// RevTimer), received.
struct DungeonWord {
  uint8_t Sub = 4;
  uint16_t Value = 0;
  static DungeonWord Decode(const BodyReader& body) { return {body.Sub(), body.U16(2)}; }
  std::string Encode() const;
};

// 85/3 sent: the creation window's request text, which holds the template
// scene, a length byte and the creator's message (at most 28 bytes).
struct DungeonCreate {
  static constexpr std::size_t kMaxMessage = 28;
  uint16_t TemplateScene = 0;
  std::string Message;
  static DungeonCreate Decode(const BodyReader& body) { return {body.U16(2), body.LenText(4)}; }
  std::string Encode() const;
};

// 85/13 sent: send a member away.
struct DungeonKick {
  uint16_t Scene = 0;
  uint32_t PlayerId = 0;
  static DungeonKick Decode(const BodyReader& body) { return {body.U16(2), body.U32(4)}; }
  std::string Encode() const;
};

// A dungeon row of the list: 85/1 entries and 85/8.
struct DungeonRow {
  uint16_t Scene = 0;
  std::string Creator;
  std::string Message;
  uint8_t MemberCount = 0;
  bool operator==(const DungeonRow&) const = default;
  static DungeonRow Read(const BodyReader& body, std::size_t& pos);
  void Write(BodyWriter& body) const;
};

// 85/1: a page of the dungeon list (`RevListPage`; also known as
// RevDungeonList). A count above the entries the body holds keeps the whole
// entries and marks the page truncated: its handler adds them, then faults.
struct DungeonListPage {
  uint8_t PageCount = 0;
  uint8_t Page = 0;
  std::vector<DungeonRow> Entries;
  bool Truncated = false;
  static DungeonListPage Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/4: the details of a dungeon (`RevDetails`; also known as RevDetail):
// truncated as 85/1 is.
struct DungeonDetails {
  struct Member {
    std::string Name;
    uint32_t Id = 0;
    bool operator==(const Member&) const = default;
  };
  uint16_t Scene = 0;
  std::vector<Member> Members;
  bool Truncated = false;
  static DungeonDetails Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/5: the player's own dungeon (`RevDungeonState`; also known as
// RevStartLeave): kind 1 own dungeon, 2 left, 3 started, 4 refused; only
// kind 1 carries fields.
struct DungeonState {
  uint8_t Kind = 0;
  uint8_t State = 0;
  uint16_t Scene = 0;
  uint8_t MemberCount = 0;
  std::string Message;
  uint32_t CreatorId = 0;
  static DungeonState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/6: a page of the member ids (`RevMemberPage`; also known as RevMembers).
struct DungeonMemberPage {
  uint8_t PageCount = 0;
  uint8_t Page = 0;
  uint8_t MemberCount = 0;
  std::vector<uint32_t> Ids;  // as many as the id count says; a cut id reads 0
  static DungeonMemberPage Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/7: a member joined (`RevMemberJoined`; also known as RevState).
struct DungeonMemberJoined {
  uint8_t PageCount = 0;
  uint8_t MemberCount = 0;
  uint32_t PlayerId = 0;
  uint16_t Scene = 0;
  static DungeonMemberJoined Decode(const BodyReader& body) {
    return {body.U8(2), body.U8(3), body.U32(4), body.U16(8)};
  }
  std::string Encode() const;
};

// 85/8: a dungeon opened (`RevListAdd`; also known as RevProgress).
struct DungeonListAdd {
  uint8_t PageCount = 0;
  DungeonRow Row;
  static DungeonListAdd Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/9: the time left (`RevTimeLeft`; also known as RevClearing): kind 1
// carries the minutes.
struct DungeonTime {
  uint8_t Kind = 0;
  uint32_t Minutes = 0;
  static DungeonTime Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/10: conditions and kills (`RevKillProgress`; also known as
// RevDefeated). Kind 1 condition progress (index, done, names), 2 final
// enemy beaten (beaten, names), 3 condition set-up (index, required, NPC),
// 4 final enemy set-up (NPC). A condition index above kMaxCondition faults.
struct DungeonKills {
  static constexpr uint8_t kMaxCondition = 11;
  uint8_t Kind = 0;
  uint8_t Index = 0;   // kinds 1 and 3
  uint8_t Count = 0;   // done (1), beaten (2), required (3)
  std::string Names;   // kinds 1 and 2
  uint16_t NpcId = 0;  // kinds 3 and 4
  static DungeonKills Decode(const BodyReader& body);
  std::string Encode() const;
};

// 85/11: closed to joining (`RevDungeonClosed`; also known as
// RevCancelled): 1 started, 2 cancelled.
struct DungeonClosed {
  uint8_t Code = 0;
  uint16_t Scene = 0;
  static DungeonClosed Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
  std::string Encode() const;
};

// 85/12: a member left (`RevMemberLeft`; also known as RevReward).
struct DungeonMemberLeft {
  uint8_t MemberCount = 0;
  uint32_t PlayerId = 0;
  uint16_t Scene = 0;
  uint8_t CreatorLeft = 0;  // 1: the leaving player was the creator
  static DungeonMemberLeft Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U16(7), body.U8(9)}; }
  std::string Encode() const;
};

// ---- groups 86 and 87

// 86/11, 13 and 86/12 sent: the formation window's payloads; every other
// sub-code is the bare two bytes (only 86/2 is sent). Received: 86/1..5
// (formation changes in the running fight), 11..13, 15..17 whole; 14 bare.
using FormationBody = HandedBody;
using FormationSignal = BareBody;

// 87/1 sent: the sightseeing spot; 87/11, 12, 21 sent and 87/21 received
// bare; 87/1, 11, 12, 31 received whole.
using SightseeingByte = ByteBody;
using SightseeingSignal = BareBody;
using SightseeingBody = HandedBody;

// 85/2 the list page and 85/11 the member page asked for.
void SendDungeonByte(uint8_t sub, uint8_t page);
void SendDungeonCreate(const DungeonCreate& create);
// 85/4 the scene whose details are asked for, 85/5 and 85/8 the scene the
// detail window shows.
void SendDungeonWord(uint8_t sub, uint16_t scene);
void SendDungeonKick(const DungeonKick& kick);
// 87/1: the sightseeing spot chosen.
void SendSightseeingByte(uint8_t spot);

// The bare bodies of groups 85, 86 and 87.
void RegisterDungeonMessages(TFConnect& connect);

}  // namespace net
