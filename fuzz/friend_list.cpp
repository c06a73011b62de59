// The friend list (14/5) from untrusted bytes: at most fifty friends, texts
// kept to their byte limit without a dangling lead byte, and a fault only as
// the truncated mark.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "big5_kept.h"
#include "net/messages/community/community_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x0E\x05", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::FriendList list = net::FriendList::Decode(net::BodyReader(body));
  if (list.Friends.size() > net::FriendList::kMaxFriends) std::abort();
  for (const net::FriendRecord& record : list.Friends)
    if (record.Special() || !fuzz::KeptBig5(record.Name, net::FriendRecord::kKeptText) ||
        !fuzz::KeptBig5(record.Text1, net::FriendRecord::kKeptText) ||
        !fuzz::KeptBig5(record.Text2, net::FriendRecord::kKeptText))
      std::abort();
  return 0;
}
