// The friend list (14/5) from untrusted bytes: at most fifty friends, texts
// kept to their byte limit without a dangling lead byte, and a fault only as
// the truncated mark.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/messages/community_messages.h"

namespace {

bool Kept(const std::string& text) {
  if (text.size() > net::FriendRecord::kKeptText) return false;
  std::size_t i = 0;
  // Lead bytes are 0x81..0xFE, as everywhere in the program.
  while (i < text.size()) i += static_cast<uint8_t>(text[i]) >= 0x81 && static_cast<uint8_t>(text[i]) <= 0xFE ? 2 : 1;
  return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x0E\x05", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::FriendList list = net::FriendList::Decode(net::BodyReader(body));
  if (list.Friends.size() > net::FriendList::kMaxFriends) std::abort();
  for (const net::FriendRecord& record : list.Friends)
    if (record.Special() || !Kept(record.Name) || !Kept(record.Text1) || !Kept(record.Text2)) std::abort();
  return 0;
}
