// The forum service's answer from untrusted bytes: the reader and the cutting
// never fault or read past the answer, and a text comes out only when every
// topic was cut whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/web/forum_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const std::string text = shell::ForumTextOf(xml);
  if (text.empty()) return 0;
  const auto topics = shell::ReadForumAnswer(xml);
  if (!topics || topics->empty() || text.back() != '\r' || shell::CutForumTopics(*topics) != text) std::abort();
  return 0;
}
