#pragma once
// The names a shared-server login knows beyond the world-player table: the
// friends list and the organisation's member records 1..100 hold players of
// the other servers of the group too.
#include <cstdint>
#include <optional>
#include <string>

namespace chat {

// The login answer's shared-server flag, under which these names count.
bool CrossServerLogin();
// The friend's name of that id, else the member's; empty when neither holds it.
std::string FriendOrMemberName(uint32_t Id);
// The friend's id of that name, else the member's; 0 likewise.
uint32_t FriendOrMemberId(const std::string& Name);

// What a friend's entry or a member record keeps of a look: the body kind,
// the look and the first look code (pattern part 1).
struct TKeptLook {
  uint8_t BodyKind = 0;
  uint8_t Look = 0;
  uint32_t LookCode1 = 0;
};
// The friend's look of that id, else the member's; neither while the one
// holding him shows him offline (state 3).
std::optional<TKeptLook> FriendOrMemberLook(uint32_t Id);

}  // namespace chat
