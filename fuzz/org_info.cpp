// The organisation (39/2) from untrusted bytes: at most a hundred entries,
// the empty deputy places only among entries 2 to 5, texts kept to their
// byte limit without a dangling lead byte, a fault only as a range fault, and
// what decodes encodes to a body that decodes the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "big5_kept.h"
#include "net/messages/community/organisation_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x27\x02", 2) + std::string(reinterpret_cast<const char*>(data), size);
  net::OrgInfo info;
  try {
    info = net::OrgInfo::Decode(net::BodyReader(body));
  } catch (const RangeFault&) {
    return 0;
  }
  if (info.Entries.size() > net::OrgInfo::kMaxMembers) std::abort();
  for (std::size_t i = 0; i < info.Entries.size(); ++i) {
    if (!info.Entries[i]) {
      if (i < 1 || i > 4) std::abort();
      continue;
    }
    if (!fuzz::KeptBig5(info.Entries[i]->Name, net::OrganMember::kKeptText) ||
        !fuzz::KeptBig5(info.Entries[i]->Text, net::OrganMember::kKeptText))
      std::abort();
  }
  if (info.Truncated) return 0;
  const std::string again = info.Encode();
  const net::OrgInfo second = net::OrgInfo::Decode(net::BodyReader(again));
  if (second.Entries != info.Entries || second.Rules != info.Rules || second.Encode() != again) std::abort();
  return 0;
}
