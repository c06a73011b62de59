// The alliance list (43/4) from untrusted bytes: whole records only, the
// organisation names kept to their byte limit without a dangling lead byte,
// never a fault, and the records read encode to the bytes they came from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "big5_kept.h"
#include "net/messages/community/alliance_marriage_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x2B\x04", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::AllianceList list = net::AllianceList::Decode(net::BodyReader(body));
  for (const net::AllianceList::Entry& entry : list.Entries)
    if (!fuzz::KeptBig5(entry.OrganName, net::AllianceList::kKeptName)) std::abort();
  const std::string again = list.Encode();
  if (!list.Truncated && again.size() > body.size()) std::abort();
  if (net::AllianceList::Decode(net::BodyReader(again)).Entries != list.Entries) std::abort();
  return 0;
}
