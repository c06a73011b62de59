// The guide-name file from untrusted bytes, read as the guide book reads it.
// Entry 0 stays empty; a bad line stops the reading there and leaves the
// entries before it; without one every line after the header fills its
// entry with the text after its first comma.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text_lines.h"
#include "events/books/guide_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t bad = -1;
  const auto names = events::ReadGuideNames(text, bad);
  if (!names[0].Name.empty() || names[0].Number != 0) std::abort();
  const size_t lines = base::ReadLnLines(text).size();
  if (bad < 0 || (bad != 0 && static_cast<size_t>(bad) >= lines)) std::abort();
  const size_t read = bad == 0 ? (lines == 0 ? 0 : lines - 1) : static_cast<size_t>(bad) - 1;
  if (read > 26) std::abort();
  for (size_t k = 1; k < names.size(); ++k) {
    const bool filled = k <= read;
    if (!filled && (!names[k].Name.empty() || names[k].Number != 0)) std::abort();
    if (filled && names[k].Number < 0) std::abort();
  }
  return 0;
}
