#pragma once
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
// The scene entry: the mailbox writer emptied and, the first time this
// login, the mailbox's unread file loaded. Held letters stay.
void EnterSceneMail();
// After the friends list (14/5) and the member list (39/2): the unread
// file of that reader, once per login.
void LoadFriendUnread();
void LoadOrganUnread();
// 39/5: an organisation letter, with its sound and the blink.
void AddOrganLetter(uint32_t senderId, double time, const std::string& big5);
// The files of a deleted role: both letter folders and the mailbox's.
void DeleteMailLogs(uint32_t roleId);

void RegisterMailMessages(net::TFConnect& connect);
std::unique_ptr<seams::CommunityMail> MakeMailSeams();

}  // namespace community
