// A dungeon list page (85/1) from untrusted bytes: never more entries than
// its count, all of them unless the page is marked truncated, a fault only as
// a range fault, and a whole page encodes to what it was read from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/missions/dungeon_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x55\x01", 2) + std::string(reinterpret_cast<const char*>(data), size);
  net::DungeonListPage page;
  try {
    page = net::DungeonListPage::Decode(net::BodyReader(body));
  } catch (const RangeFault&) {
    return 0;
  }
  const std::size_t count = static_cast<uint8_t>(body[4]);
  if (page.Entries.size() > count) std::abort();
  if (!page.Truncated && page.Entries.size() != count) std::abort();
  if (!page.Truncated && body.compare(0, page.Encode().size(), page.Encode()) != 0) std::abort();
  return 0;
}
