/*
 * Converts the dungeon group's messages between bytes and records and queues the player's dungeon
 * requests. Texts carry a length byte in front, so whatever follows one has no fixed offset, and
 * the decoders pass a running position from field to field. The list page and the details keep the
 * records read before a fault and mark themselves truncated, while the other decoders let a fault
 * reach their caller. The registration at the end adds bare signals for dungeons, formations and
 * sightseeing.
 */
#include "net/messages/missions/dungeon_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

// Reads a length byte and that many bytes of text, then moves pos behind them. With length 3 at
// offset 5 the text is 6..8 and pos becomes 9; an empty text moves pos by 1. pos changes only
// after both reads have succeeded.
std::string LengthText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  pos += 1 + length;
  return text;
}

// Reads records until the count or the first record the body does not hold
// whole; answers whether the count was met.
template <class ReadOne>
bool ReadCounted(std::size_t count, ReadOne readOne) {
  // Only RangeFault counts as the end of the data; any other exception passes through. readOne
  // must store its record as its last fallible step, or a partly read one would stay behind.
  try {
    for (std::size_t i = 0; i < count; ++i) readOne();
  } catch (const RangeFault&) {
    return false;
  }
  return true;
}

void SendSignal(const SendCall& call) { call.Queue(DungeonSignal{MsgDungeon, call.Sub()}.Encode()); }

}  // namespace

std::string DungeonWord::Encode() const { return BodyWriter(MsgDungeon, Sub).U16(Value).Take(); }
std::string DungeonCreate::Encode() const {
  return BodyWriter(MsgDungeon, 3).U16(TemplateScene).LenText(Message).Take();
}
std::string DungeonKick::Encode() const { return BodyWriter(MsgDungeon, 13).U16(Scene).U32(PlayerId).Take(); }

// Advances pos field by field, so a fault in the middle leaves it inside the row; a caller that
// needs the row's start must pass a copy.
DungeonRow DungeonRow::Read(const BodyReader& body, std::size_t& pos) {
  DungeonRow row;
  row.Scene = body.U16(pos);
  pos += 2;
  row.Creator = LengthText(body, pos);
  row.Message = LengthText(body, pos);
  row.MemberCount = body.U8(pos++);
  return row;
}

void DungeonRow::Write(BodyWriter& body) const { body.U16(Scene).LenText(Creator).LenText(Message).U8(MemberCount); }

DungeonListPage DungeonListPage::Decode(const BodyReader& body) {
  // The page numbers and the count are read outside ReadCounted, so a fault in this head is thrown
  // on and gives no truncated page.
  DungeonListPage page{body.U8(2), body.U8(3), {}, false};
  const std::size_t count = body.U8(4);
  std::size_t pos = 5;
  // If the third of three rows faults, Entries keeps the first two and Truncated is true.
  page.Truncated = !ReadCounted(count, [&] {
    std::size_t at = pos;
    page.Entries.push_back(DungeonRow::Read(body, at));
    pos = at;
  });
  return page;
}

std::string DungeonListPage::Encode() const {
  BodyWriter body(MsgDungeon, 1);
  // The row count is a single byte, so a page must not hold more than 255 rows.
  body.U8(PageCount).U8(Page).U8(static_cast<uint32_t>(Entries.size()));
  for (const DungeonRow& row : Entries) row.Write(body);
  return body.Take();
}

DungeonDetails DungeonDetails::Decode(const BodyReader& body) {
  DungeonDetails details{body.U16(2), {}, false};
  const std::size_t count = body.U8(4);
  std::size_t pos = 5;
  details.Truncated = !ReadCounted(count, [&] {
    std::size_t at = pos;
    // The member is filled locally and added once both fields are read. For a 3-byte name with its
    // length at offset 5, the id is at 9..12 and the next member starts at 13.
    Member member;
    member.Name = LengthText(body, at);
    member.Id = body.U32(at);
    details.Members.push_back(std::move(member));
    pos = at + 4;
  });
  return details;
}

std::string DungeonDetails::Encode() const {
  BodyWriter body(MsgDungeon, 4);
  body.U16(Scene).U8(static_cast<uint32_t>(Members.size()));
  for (const Member& member : Members) body.LenText(member.Name).U32(member.Id);
  return body.Take();
}

DungeonState DungeonState::Decode(const BodyReader& body) {
  DungeonState state;
  state.Kind = body.U8(2);
  // The remaining fields are read for kind 1 alone, and Encode writes them under the same
  // condition.
  if (state.Kind != 1) return state;
  state.State = body.U8(3);
  state.Scene = body.U16(4);
  state.MemberCount = body.U8(6);
  std::size_t pos = 7;
  // LengthText leaves pos on the creator's id: a 4-byte message has its length at 7 and its text
  // at 8..11, which puts the id at 12.
  state.Message = LengthText(body, pos);
  state.CreatorId = body.U32(pos);
  return state;
}

std::string DungeonState::Encode() const {
  BodyWriter body(MsgDungeon, 5);
  body.U8(Kind);
  if (Kind == 1) body.U8(State).U16(Scene).U8(MemberCount).LenText(Message).U32(CreatorId);
  return body.Take();
}

DungeonMemberPage DungeonMemberPage::Decode(const BodyReader& body) {
  DungeonMemberPage page{body.U8(2), body.U8(3), body.U8(4), {}};
  const std::size_t count = body.U8(5);
  // The loop runs on the id count at offset 5, not on MemberCount at 4, which is a value of its
  // own. The ids lie at 6, 10, 14 and so on.
  for (std::size_t i = 0; i < count; ++i) page.Ids.push_back(body.U32(6 + 4 * i));
  return page;
}

std::string DungeonMemberPage::Encode() const {
  BodyWriter body(MsgDungeon, 6);
  body.U8(PageCount).U8(Page).U8(MemberCount).U8(static_cast<uint32_t>(Ids.size()));
  for (uint32_t id : Ids) body.U32(id);
  return body.Take();
}

std::string DungeonMemberJoined::Encode() const {
  return BodyWriter(MsgDungeon, 7).U8(PageCount).U8(MemberCount).U32(PlayerId).U16(Scene).Take();
}

DungeonListAdd DungeonListAdd::Decode(const BodyReader& body) {
  DungeonListAdd add;
  add.PageCount = body.U8(2);
  std::size_t pos = 3;
  // The row uses the same Read and Write as the list page, so a change to the row's layout reaches
  // both messages.
  add.Row = DungeonRow::Read(body, pos);
  return add;
}

std::string DungeonListAdd::Encode() const {
  BodyWriter body(MsgDungeon, 8);
  body.U8(PageCount);
  Row.Write(body);
  return body.Take();
}

DungeonTime DungeonTime::Decode(const BodyReader& body) {
  DungeonTime time{body.U8(2), 0};
  if (time.Kind == 1) time.Minutes = body.U32(3);
  return time;
}

std::string DungeonTime::Encode() const {
  BodyWriter body(MsgDungeon, 9);
  body.U8(Kind);
  if (Kind == 1) body.U32(Minutes);
  return body.Take();
}

DungeonKills DungeonKills::Decode(const BodyReader& body) {
  DungeonKills kills;
  kills.Kind = body.U8(2);
  std::size_t pos = 3;
  // The kind decides what sits at offset 3: the condition index for kinds 1 and 3, the count for
  // kind 2, the NPC id for kind 4. Any other kind reads nothing more.
  switch (kills.Kind) {
    case 1:
    case 3:
      kills.Index = body.U8(pos++);
      // An index equal to kMaxCondition still passes; a higher one rejects the whole body before
      // the rest is read.
      if (kills.Index > kMaxCondition) throw RangeFault("dungeon condition " + std::to_string(kills.Index));
      kills.Count = body.U8(pos++);
      if (kills.Kind == 1)
        kills.Names = LengthText(body, pos);
      else
        kills.NpcId = body.U16(pos);
      break;
    case 2:
      kills.Count = body.U8(pos++);
      kills.Names = LengthText(body, pos);
      break;
    case 4:
      kills.NpcId = body.U16(pos);
      break;
  }
  return kills;
}

std::string DungeonKills::Encode() const {
  BodyWriter body(MsgDungeon, 10);
  body.U8(Kind);
  // Field order must match Decode case by case. A kind without a case goes out as its kind byte
  // alone.
  switch (Kind) {
    case 1:
      body.U8(Index).U8(Count).LenText(Names);
      break;
    case 2:
      body.U8(Count).LenText(Names);
      break;
    case 3:
      body.U8(Index).U8(Count).U16(NpcId);
      break;
    case 4:
      body.U16(NpcId);
      break;
  }
  return body.Take();
}

std::string DungeonClosed::Encode() const { return BodyWriter(MsgDungeon, 11).U8(Code).U16(Scene).Take(); }

std::string DungeonMemberLeft::Encode() const {
  return BodyWriter(MsgDungeon, 12).U8(MemberCount).U32(PlayerId).U16(Scene).U8(CreatorLeft).Take();
}

void SendDungeonByte(uint8_t sub, uint8_t page) { FConnect().QueueDirect(DungeonByte{MsgDungeon, sub, page}.Encode()); }
void SendDungeonCreate(const DungeonCreate& create) { FConnect().QueueDirect(create.Encode()); }
// DungeonWord carries its own sub-code, so one record serves several requests; its Encode supplies
// the group.
void SendDungeonWord(uint8_t sub, uint16_t scene) { FConnect().QueueDirect(DungeonWord{sub, scene}.Encode()); }
void SendDungeonKick(const DungeonKick& kick) { FConnect().QueueDirect(kick.Encode()); }

void SendSightseeingByte(uint8_t spot) { FConnect().QueueDirect(SightseeingByte{MsgSightseeing, 1, spot}.Encode()); }

void RegisterDungeonMessages(TFConnect& connect) {
  // The same numbers carry fuller bodies in the records above, such as DungeonTime under 9; sent
  // from here they have no fields.
  for (int sub : {1, 6, 7, 9, 10, 12}) connect.RegisterSender(MsgDungeon, sub, SendSignal);

  // One builder is registered for the whole group, and the sub-code of each call is passed through
  // unchanged.
  connect.RegisterSender(MsgBattleOrgan, kAnySub, [](const SendCall& call) {
    call.Queue(FormationSignal{MsgBattleOrgan, call.Sub()}.Encode());
  });

  for (int sub : {11, 12, 21})
    connect.RegisterSender(MsgSightseeing, sub, [](const SendCall& call) {
      call.Queue(SightseeingSignal{MsgSightseeing, call.Sub()}.Encode());
    });
}

}  // namespace net
