// The skin list file from untrusted bytes: three lines a record, the colour a
// decimal number.
#include <cstdint>
#include <string_view>

#include "platform/system/log.h"
#include "widgets/windows/skin_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetLogSink([](platform::LogLevel, const std::string&) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Every record is made of whole lines: no line break inside a field.
  for (const widgets::TSkinRecord& r : widgets::ReadSkinList(text))
    if (r.Name.find('\n') != std::string::npos || r.Folder.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
