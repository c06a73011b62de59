/*
 * Encodes and decodes the friend group's bodies: the friend list, black-list changes and house
 * letters. The two senders take their values from the seams services at the moment of the call,
 * refuse a text that a length byte cannot announce, and queue the encoded body. Friend records are
 * read through a position that moves along the body, so their reads must follow wire order.
 */
#include "net/messages/community_messages.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "base/service.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/player.h"
#include "seams/widgets.h"

namespace net {

namespace {

// The position moves by the announced length, not by that of the cut text, so the next field is
// found even when a name is shortened. With length 20 at pos 6, pos becomes 27 whatever is kept. A
// text with fewer bytes than announced faults before pos moves.
std::string KeptText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  if (text.size() < length) throw RangeFault("text cut short");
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

void SendBlackList(const SendCall& call) {
  // Actions run from 1 to 3. Action 3 goes out as its byte alone, so no id or name is fetched for
  // it.
  if (call.Extra() < 1 || call.Extra() > 3) return;
  BlackListRequest request{static_cast<uint8_t>(call.Extra()), 0, {}};
  if (request.Action != 3) {
    request.PlayerId = base::Service<seams::Chat>().BlackListId();
    request.Name = base::Service<seams::Chat>().BlackListName();
    if (!Announceable("black-list change", {request.Name})) return;
  }
  call.Queue(request.Encode());
}

void SendLetter(const SendCall& call) {
  HouseLetter letter{call.Sub(), base::Service<seams::LocalPlayer>().Id(), base::Service<seams::Community>().MailboxRecipient(), base::Service<seams::Community>().MailboxLetter()};
  // Only the recipient has a length byte; the letter runs to the end of the body.
  if (!Announceable("letter", {letter.Recipient})) return;
  call.Queue(letter.Encode());
}

}  // namespace

FriendRecord FriendRecord::Read(const BodyReader& body, std::size_t& pos) {
  FriendRecord record;
  record.Id = body.U32(pos);
  pos += 4;
  record.Name = KeptText(body, pos);
  for (uint8_t& value : record.Values) value = body.U8(pos++);
  record.Look = body.U32(pos);
  record.Look2 = body.U32(pos + 4);
  pos += 8;
  record.Text1 = KeptText(body, pos);
  record.Text2 = KeptText(body, pos);
  return record;
}

void FriendRecord::Write(BodyWriter& body) const {
  body.U32(Id).LenText(Name);
  for (uint8_t value : Values) body.U8(value);
  body.U32(Look).U32(Look2).LenText(Text1).LenText(Text2);
}

FriendList FriendList::Decode(const BodyReader& body) {
  FriendList list;
  std::size_t pos = 2;
  try {
    while (pos < body.Size()) {
      // The record is read before the limit is checked, so a list of exactly kMaxFriends is not
      // truncated, and a special record after them is still taken. A later special record replaces
      // an earlier one.
      FriendRecord record = FriendRecord::Read(body, pos);
      if (record.Special()) {
        list.Special = std::move(record);
        continue;
      }
      if (list.Friends.size() == kMaxFriends) {
        list.Truncated = true;
        break;
      }
      list.Friends.push_back(std::move(record));
    }
  } catch (const RangeFault&) {
    // A record that faults halfway is dropped; those read before it stay.
    list.Truncated = true;
  }
  return list;
}

std::string FriendList::Encode() const {
  BodyWriter body(MsgFriend, 5);
  // The special record goes first, wherever it stood on reading.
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
  BodyWriter body(MsgFriend, 5);
  body.U8(Action);
  if (Action != 3) body.U32(PlayerId).LenText(Name);
  return body.Take();
}

HouseLetter HouseLetter::Decode(const BodyReader& body) {
  HouseLetter letter{body.Sub(), body.U32(2), body.LenText(6), {}};
  // Two header bytes, four of id and the length byte make 7, so a 5-byte recipient puts the letter
  // at offset 12.
  letter.Letter = body.Text(7 + letter.Recipient.size());
  return letter;
}

std::string HouseLetter::Encode() const {
  return BodyWriter(MsgFriend, Sub).U32(SenderId).LenText(Recipient).Text(Letter).Take();
}

void RegisterCommunityMessages(TFConnect& connect) {
  connect.RegisterSender(MsgFriend, 5, SendBlackList);
  connect.RegisterSender(MsgFriend, 6, SendLetter);
  connect.RegisterSender(MsgFriend, 7, SendLetter);
  // Sub-code 6 serves both ways: a letter going out, and a mailbox-full notice coming in, whose
  // body is not read.
  connect.RegisterReceiver(MsgFriend, 6, [](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(base::Big5Text("好友信箱已滿!!"), 2000);
  });
}

}  // namespace net
