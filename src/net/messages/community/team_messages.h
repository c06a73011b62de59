#pragma once
// Group 13 (parties), the requests of group 14 (mail and friends) and 18/1
// (a partner renamed from the community window). The shapes shared with
// other groups are in simple_records.h.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/simple_records.h"

namespace net {

class TFConnect;

// 13/3, 13/8 and 13/10 both ways: an answer byte (1 accepted, 2 refused,
// 3 no answer) and the player it answers.
struct TeamAnswer {
  uint8_t Sub = 3;
  uint8_t Answer = 0;
  uint32_t PlayerId = 0;
  static TeamAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 13/6: the teams of the scene, each a leader and at most three members. A
// record with more members, or cut short, ends the list as truncated; its
// handler stores the teams before it, then faults.
struct TeamList {
  static constexpr std::size_t kMaxMembers = 3;
  struct Team {
    uint32_t LeaderId = 0;
    std::vector<uint32_t> Members;
    bool operator==(const Team&) const = default;
  };
  std::vector<Team> Teams;
  bool Truncated = false;
  static TeamList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 13/11: 32-bit ids from offset 2, one per 4 bytes; a shorter tail is no id.
struct IdList {
  uint8_t Group = 13;
  uint8_t Sub = 11;
  std::vector<uint32_t> Ids;
  static IdList Decode(const BodyReader& body);
  std::string Encode() const;
};

// The recipient part of a letter (14/1, 39/4 sent): the count byte at offset
// 2 and that many ids; ReadRecipients leaves pos after them.
std::vector<uint32_t> ReadRecipients(const BodyReader& body, std::size_t& pos);
void WriteRecipients(BodyWriter& body, const std::vector<uint32_t>& ids);

// 14/1, client to server: a mail to one or more recipients.
struct MailSend {
  std::vector<uint32_t> Recipients;
  std::string Text;
  static MailSend Decode(const BodyReader& body);
  std::string Encode() const;
};

// 18/1, client to server: a partner's new name.
struct PartnerRenameRequest {
  uint32_t PartnerId = 0;
  std::string Name;
  static PartnerRenameRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 13/1 and 13/7 the party target, 13/4 the team's leader, 13/9 the member
// chosen.
void SendTeamId(uint8_t sub, uint32_t id);
void SendTeamAnswer(const TeamAnswer& answer);
// 14/1: a mail; without recipients, or with more than its count byte holds
// (logged), nothing is sent.
void SendMail(const MailSend& mail);
// 14/2 the friend target, 14/4 the friend to remove.
void SendFriendId(uint8_t sub, uint32_t id);
// 14/3: the answer to a friend's invitation.
void SendFriendAnswer(uint32_t friendId, uint8_t answer);
void SendPartnerRename(const PartnerRenameRequest& rename);

}  // namespace net
