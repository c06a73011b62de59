#pragma once
#include "community/community_calls.h"
// The letters across the session: what the logout, the scene entry, the
// friend and member lists, the organisation's letter line and a deleted
// role do to the readers; the receivers of the letter and marriage lines;
// the mail seam over the windows.
#include <cstdint>
#include <memory>
#include <string>

namespace net {
class TFConnect;
}
namespace seams {
class CommunityMail;
}

namespace community {

// The logout: the held letters of the three readers to their unread files,
// then nothing held, the writers emptied, the spouse and partner records
// forgotten, and
// the next login loads the unread files again.
void ResetMailSession();
// After the friends list (14/5) and the member list (39/2): the unread
// file of that reader, once per login.
void LoadFriendUnread();
// LoadOrganUnread, AddOrganLetter and DeleteMailLogs are in community_calls.h.

void RegisterMailMessages(net::TFConnect& connect);
std::unique_ptr<seams::CommunityMail> MakeMailSeams();

}  // namespace community
