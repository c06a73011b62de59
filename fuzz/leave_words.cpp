// The leave-word board (36/4) from untrusted bytes: whole messages only, and
// a list that encodes back to the bytes it read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/messages/community/bulletin_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x24\x04", 2) + std::string(reinterpret_cast<const char*>(data), size);
  const net::LeaveWords list = net::LeaveWords::Decode(net::BodyReader(body));
  const std::string again = list.Encode();
  if (again != body.substr(0, again.size())) std::abort();
  if (!list.Cut && again.size() != body.size()) std::abort();
  return 0;
}
