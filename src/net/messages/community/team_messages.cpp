/*
 * Converts team, friend, mail and partner-rename records to and from message bodies, and queues
 * the outgoing ones on the connection through QueueDirect. The Send functions build a body with
 * the matching Encode and pass it on at once. Cut input is handled in three ways: TeamList marks
 * itself truncated, IdList ignores a partial id, and ReadRecipients throws to its caller.
 */
#include "net/messages/community/team_messages.h"

#include <string>

#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace net {

TeamAnswer TeamAnswer::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
std::string TeamAnswer::Encode() const { return BodyWriter(MsgTeam, Sub).U8(Answer).U32(PlayerId).Take(); }

TeamList TeamList::Decode(const BodyReader& body) {
  TeamList list;
  std::size_t pos = 2;
  try {
    while (pos < body.Size()) {
      Team team{body.U32(pos), {}};
      const uint8_t count = body.U8(pos + 4);
      // Checked before any member is read, so an oversized count ends the list at this record.
      if (count > kMaxMembers) throw RangeFault("a team of " + std::to_string(count) + " members");
      pos += 5;
      for (uint8_t i = 0; i < count; ++i, pos += 4) {
        if (pos + 4 > body.Size()) throw RangeFault("team record cut short");
        team.Members.push_back(body.U32(pos));
      }
      // Reached only after the last member is read, so a bad record is dropped whole while the
      // teams before it stay.
      list.Teams.push_back(std::move(team));
    }
  } catch (const RangeFault&) {
    list.Truncated = true;
  }
  return list;
}

std::string TeamList::Encode() const {
  BodyWriter body(MsgTeam, 6);
  for (const Team& team : Teams) {
    body.U32(team.LeaderId).U8(static_cast<uint32_t>(team.Members.size()));
    for (uint32_t member : team.Members) body.U32(member);
  }
  return body.Take();
}

IdList IdList::Decode(const BodyReader& body) {
  IdList list{body.Group(), body.Sub(), {}};
  // Stops before a partial id: a 12-byte body gives the ids at 2 and 6 and ignores the last two
  // bytes.
  for (std::size_t pos = 2; pos + 4 <= body.Size(); pos += 4) list.Ids.push_back(body.U32(pos));
  return list;
}

std::string IdList::Encode() const {
  BodyWriter body(Group, Sub);
  for (uint32_t id : Ids) body.U32(id);
  return body.Take();
}

// Sets pos itself, whatever it held, and leaves it on the first byte after the ids: two recipients
// end at 3 + 8 = 11.
std::vector<uint32_t> ReadRecipients(const BodyReader& body, std::size_t& pos) {
  std::vector<uint32_t> ids;
  const uint8_t count = body.U8(2);
  pos = 3;
  for (uint8_t i = 0; i < count; ++i, pos += 4) {
    if (pos + 4 > body.Size()) throw RangeFault("recipient cut short");
    ids.push_back(body.U32(pos));
  }
  return ids;
}

// The count is a single byte, so callers must keep the list to 255 ids; SendMail checks this
// before it encodes.
void WriteRecipients(BodyWriter& body, const std::vector<uint32_t>& ids) {
  body.U8(static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids) body.U32(id);
}

MailSend MailSend::Decode(const BodyReader& body) {
  std::size_t pos = 0;
  // Must run before the text is read, because it moves pos from 0 to the text's start.
  MailSend mail{ReadRecipients(body, pos), {}};
  mail.Text = body.Text(pos);
  return mail;
}

std::string MailSend::Encode() const {
  BodyWriter body(MsgFriend, 1);
  WriteRecipients(body, Recipients);
  return body.Text(Text).Take();
}

PartnerRenameRequest PartnerRenameRequest::Decode(const BodyReader& body) { return {body.U32(2), body.Text(6)}; }
std::string PartnerRenameRequest::Encode() const { return BodyWriter(MsgRename, 1).U32(PartnerId).Text(Name).Take(); }

void SendTeamId(uint8_t sub, uint32_t id) { FConnect().QueueDirect(IdBody{MsgTeam, sub, id}.Encode()); }
void SendTeamAnswer(const TeamAnswer& answer) { FConnect().QueueDirect(answer.Encode()); }

void SendMail(const MailSend& mail) {
  // Mail to nobody is dropped without a log line, while one with too many recipients is logged and
  // dropped whole, not shortened.
  if (mail.Recipients.empty()) return;
  if (mail.Recipients.size() > 255) {
    platform::LogWarning("mail not sent: more recipients than its count byte holds");
    return;
  }
  FConnect().QueueDirect(mail.Encode());
}

void SendFriendId(uint8_t sub, uint32_t id) { FConnect().QueueDirect(IdBody{MsgFriend, sub, id}.Encode()); }

void SendFriendAnswer(uint32_t friendId, uint8_t answer) {
  FConnect().QueueDirect(IdByteBody{MsgFriend, 3, friendId, answer}.Encode());
}

void SendPartnerRename(const PartnerRenameRequest& rename) { FConnect().QueueDirect(rename.Encode()); }

}  // namespace net
