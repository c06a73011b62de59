/*
 * Answers who a player is from two sources in a fixed order: the friends list first, then a scan
 * of the organisation's member records. The three lookups share that order and one scanner, and
 * differ in what they match and hand back. Nothing is cached here, so a call reads both sources as
 * they stand at that moment.
 */
#include "chat/cross_server_names.h"

#include "base/service.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/road/road_records.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/shell.h"

namespace chat {
namespace {

constexpr int32_t kLastMemberRecord = 100;
constexpr uint8_t kShownOffline = 3;

// Walks the records in rising order and returns the first match, or nullptr. A record with Id 0
// counts as empty and is skipped before the match sees it.
template <class Match>
const net::OrganMember* FindCrossServerMember(Match match) {
  seams::Guild& guild = base::Service<seams::Guild>();
  for (int32_t i = 1; i <= kLastMemberRecord; ++i)
    if (const net::OrganMember* member = guild.MemberRecord(i); member && member->Id != 0 && match(*member))
      return member;
  return nullptr;
}

}  // namespace

bool CrossServerLogin() { return base::Service<seams::RoadShell>().KeptLoginGate().Flag == 1; }

std::string FriendOrMemberName(uint32_t Id) {
  if (Id == 0) return {};
  std::string name = base::Service<seams::Community>().FriendName(Id);
  if (!name.empty()) return name;
  const net::OrganMember* member = FindCrossServerMember([&](const net::OrganMember& m) { return m.Id == Id; });
  return member ? member->Name : std::string();
}

uint32_t FriendOrMemberId(const std::string& Name) {
  if (Name.empty()) return 0;
  if (const uint32_t id = base::Service<seams::Community>().FriendIdByName(Name)) return id;
  const net::OrganMember* member = FindCrossServerMember([&](const net::OrganMember& m) { return m.Name == Name; });
  return member ? member->Id : 0;
}

std::optional<TKeptLook> FriendOrMemberLook(uint32_t Id) {
  if (Id == 0) return std::nullopt;
  if (seams::Community::FriendLook f; base::Service<seams::Community>().FriendFigureLook(Id, f))
    return TKeptLook{f.BodyKind, f.Look, f.LookCode1};
  const net::OrganMember* member = FindCrossServerMember([&](const net::OrganMember& m) { return m.Id == Id; });
  // A member shown offline gives no look, though the name and id lookups above still answer for
  // him.
  if (!member || member->Online == kShownOffline) return std::nullopt;
  // The record's two look bytes, body kind and look, stand where a friend's
  // entry keeps them.
  return TKeptLook{member->Values[4], member->Values[5], member->LookCode1};
}

}  // namespace chat
