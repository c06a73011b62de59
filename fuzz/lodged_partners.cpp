// The inn's lodged partners (31/6) from untrusted bytes: whole records only,
// entries 0..10, and a list that encodes back to the bytes it read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/messages/housing/inn_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x1F\x06", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::LodgedPartners list = net::LodgedPartners::Decode(net::BodyReader(body));
  for (const net::LodgedPartners::Record& r : list.Records)
    if (r.Entry > net::LodgedPartners::kLastEntry) std::abort();
  const std::string again = list.Encode();
  if (again != body.substr(0, again.size())) std::abort();
  if (!list.Bad && again.size() != body.size()) std::abort();
  return 0;
}
