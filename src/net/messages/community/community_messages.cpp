/*
 * Packs and unpacks the friend, black-list and mailbox bodies of group 14, plus the 82/6 letter to
 * a notice's author. Friend records are read through a running position that KeptText and
 * FriendRecord::Read move forward, so their fields must be taken in wire order; FriendEntry and
 * FriendList share that reader. A record cut short raises RangeFault, which FriendList alone
 * catches, to keep the records before it. The send functions test names with Announceable before
 * they encode and queue a body.
 */
#include "net/messages/community/community_messages.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/widgets.h"

namespace net {

namespace {

std::string KeptText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  // A short read means the body ended inside the text. Throwing before `pos` moves keeps the
  // caller from reading on at an offset outside the body.
  if (text.size() < length) throw RangeFault("text cut short");
  // The position moves by the length on the wire, not by what is kept: a 20-byte name moves it by
  // 21 although at most 14 bytes are returned.
  pos += 1 + length;
  return base::CutForWire(text, static_cast<int>(FriendRecord::kKeptText));
}

// A length byte cannot announce more than it holds; such a body is not sent.
bool Announceable(std::string_view what, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    if (BodyWriter::FitsLenText(text)) continue;
    platform::LogWarning(std::string(what) + " not sent: a text longer than " +
                         std::to_string(BodyWriter::kMaxLenText) + " bytes");
    return false;
  }
  return true;
}

}  // namespace

MailLetter MailLetter::Decode(const BodyReader& body) {
  // Two leading bytes, the 4-byte sender and the 8-byte time put the text at offset 14.
  if (body.Size() < 14) throw RangeFault("letter cut before its text");
  return {body.U32(2), body.Double(6), body.Text(14)};
}
std::string MailLetter::Encode() const { return BodyWriter(MsgFriend, 1).U32(SenderId).Double(Time).Text(Text).Take(); }

PlayerTextChange PlayerTextChange::Decode(const BodyReader& body) { return {body.U32(2), body.LenText(6)}; }
std::string PlayerTextChange::Encode() const { return BodyWriter(MsgFriend, 7).U32(PlayerId).LenText(Text).Take(); }

FriendEntry FriendEntry::Decode(const BodyReader& body) {
  std::size_t pos = 2;
  FriendEntry entry{body.Sub(), {}};
  // Sub 11 has no second text. Reading one there would take bytes that are not part of the record,
  // so Encode uses the same condition.
  entry.Record = FriendRecord::Read(body, pos, entry.Sub != 11);
  return entry;
}
std::string FriendEntry::Encode() const {
  BodyWriter body(MsgFriend, Sub);
  Record.Write(body, Sub != 11);
  return body.Take();
}

FriendStates FriendStates::Decode(const BodyReader& body) {
  FriendStates states;
  // Only whole records are taken: a 13-byte body gives records at 2 and 7, and its last byte is
  // ignored.
  for (std::size_t pos = 2; pos + 5 <= body.Size(); pos += 5)
    states.Records.push_back({body.U32(pos), body.U8(pos + 4)});
  return states;
}
std::string FriendStates::Encode() const {
  BodyWriter body(MsgFriend, 9);
  for (const Record& record : Records) body.U32(record.Id).U8(record.State);
  return body.Take();
}

BlackListResult BlackListResult::Decode(const BodyReader& body) { return {body.U8(2), body.Text(3)}; }
std::string BlackListResult::Encode() const { return BodyWriter(MsgFriend, 13).U8(Result).Bytes(List).Take(); }

MailboxMessage MailboxMessage::Decode(const BodyReader& body) {
  MailboxMessage message;
  message.SubSub = body.U8(2);
  // The sub-sub byte decides what follows: 1 adds a result byte, 2 a whole letter, and other
  // values end the reading here with the remaining fields at their defaults.
  if (message.SubSub == 1) message.Result = body.U8(3);
  if (message.SubSub != 2) return message;
  message.SenderId = body.U32(3);
  message.SenderName = body.LenText(7);
  // The name starts at 8, behind its length byte, so a 4-byte name puts the time at 12 and the
  // text at 20.
  const std::size_t after = 8 + message.SenderName.size();
  message.Time = body.Double(after);
  message.Text = body.Text(after + 8);
  return message;
}
std::string MailboxMessage::Encode() const {
  BodyWriter body(MsgFriend, 16);
  body.U8(SubSub);
  if (SubSub == 1) body.U8(Result);
  if (SubSub == 2) body.U32(SenderId).LenText(SenderName).Double(Time).Text(Text);
  return body.Take();
}

// With empty texts a record takes 21 bytes: 4 for the id, 6 values, 8 for the two looks and three
// length bytes; without the second text it takes 20. Write must keep the same order.
FriendRecord FriendRecord::Read(const BodyReader& body, std::size_t& pos, bool withSecond) {
  FriendRecord record;
  record.Id = body.U32(pos);
  pos += 4;
  record.Name = KeptText(body, pos);
  for (uint8_t& value : record.Values) value = body.U8(pos++);
  record.Look = body.U32(pos);
  record.Look2 = body.U32(pos + 4);
  pos += 8;
  record.Text1 = KeptText(body, pos);
  if (withSecond) record.Text2 = KeptText(body, pos);
  return record;
}

void FriendRecord::Write(BodyWriter& body, bool withSecond) const {
  body.U32(Id).LenText(Name);
  for (uint8_t value : Values) body.U8(value);
  body.U32(Look).U32(Look2).LenText(Text1);
  if (withSecond) body.LenText(Text2);
}

FriendList FriendList::Decode(const BodyReader& body) {
  FriendList list;
  std::size_t pos = 2;
  try {
    // A single byte left over is no record: the list ends there.
    while (body.Size() - pos >= 2) {
      FriendRecord record = FriendRecord::Read(body, pos);
      // A special record drops the friends read so far and replaces an earlier special one. The
      // sequence A, B, 100, C ends with 100 as Special and C as the only friend.
      if (record.Special()) {
        list.Special = std::move(record);
        list.Friends.clear();
        continue;
      }
      // This is tested after the special case, so a special record is still accepted behind 50
      // friends; only one more regular friend stops the list.
      if (list.Friends.size() == kMaxFriends) {
        list.Truncated = true;
        break;
      }
      list.Friends.push_back(std::move(record));
    }
  } catch (const RangeFault&) {
    // A record is added only once it has been read completely, so the one that faulted leaves
    // nothing behind and the earlier ones stay.
    list.Truncated = true;
  }
  return list;
}

std::string FriendList::Encode() const {
  BodyWriter body(MsgFriend, 5);
  // The special record has to go first, because Decode clears the friends that come before it.
  if (Special) Special->Write(body);
  for (const FriendRecord& record : Friends) record.Write(body);
  return body.Take();
}

BlackListRequest BlackListRequest::Decode(const BodyReader& body) {
  BlackListRequest request{body.U8(2), 0, {}};
  if (request.Action == 3) return request;
  request.PlayerId = body.U32(3);
  request.Name = body.LenText(7);
  return request;
}

std::string BlackListRequest::Encode() const {
  // Sub 5 is also the sub of FriendList; only the direction tells the two bodies apart.
  BodyWriter body(MsgFriend, 5);
  body.U8(Action);
  if (Action != 3) body.U32(PlayerId).LenText(Name);
  return body.Take();
}

HouseLetter HouseLetter::Decode(const BodyReader& body) {
  HouseLetter letter{body.Sub(), body.U32(2), body.LenText(6), {}};
  letter.Letter = body.Text(7 + letter.Recipient.size());
  return letter;
}

std::string HouseLetter::Encode() const {
  return BodyWriter(MsgFriend, Sub).U32(SenderId).LenText(Recipient).Text(Letter).Take();
}

void SendBlackListRequest(const BlackListRequest& request) {
  if (request.Action < 1 || request.Action > 3) return;
  // Action 3 encodes no name, so a name left in the request must not stop it.
  if (request.Action != 3 && !Announceable("black-list change", {request.Name})) return;
  FConnect().QueueDirect(request.Encode());
}

void SendHouseLetter(const HouseLetter& letter) {
  if (!Announceable("letter", {letter.Recipient})) return;
  FConnect().QueueDirect(letter.Encode());
}

NoticeAuthorLetter NoticeAuthorLetter::Decode(const BodyReader& body) {
  NoticeAuthorLetter letter{body.U32(2), body.LenText(6), {}};
  letter.Text = body.Text(7 + letter.AuthorName.size());
  return letter;
}

std::string NoticeAuthorLetter::Encode() const {
  return BodyWriter(MsgNoticeBoard, 6).U32(OwnId).LenText(AuthorName).Text(Text).Take();
}

void SendNoticeAuthorLetter(const NoticeAuthorLetter& letter) {
  if (!Announceable("letter to a notice's author", {letter.AuthorName})) return;
  FConnect().QueueDirect(letter.Encode());
}

void RegisterCommunityMessages(TFConnect& connect) {
  // Received 14/6 is a bare notice and its body is not read, whereas a sent 14/6 carries a house
  // letter. The notice service is looked up when the message arrives, not at registration.
  connect.RegisterReceiver(MsgFriend, 6, [](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(base::Big5Text("好友信箱已滿!!"), 2000);
  });
}

}  // namespace net
