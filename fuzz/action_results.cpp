// Fight action results (50/1) from untrusted bytes: the records are read up
// to the first bad one, never past the body, at most 255 of them; whole
// records encode back to the bytes they came from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/messages/fight/fight_action_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x32\x01", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::ActionResults results = net::ActionResults::Decode(net::BodyReader(body));
  if (results.Records.size() > net::ActionResults::kMaxRecords) std::abort();
  const std::string again = results.Encode();
  if (again.size() > body.size() || body.compare(0, again.size(), again) != 0) std::abort();
  return 0;
}
