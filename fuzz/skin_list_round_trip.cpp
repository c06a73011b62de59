// Skin lists through the test kit's writer: the input chooses names and
// folders (any bytes but a line break), colours across the whole 64-bit range
// and records whose colour is no number; every other record must come back in
// order with the low 16 bits of its colour.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/system/log.h"
#include "testkit/skin_list_writer.h"
#include "widgets/windows/skin_list.h"

namespace {

std::string Line(fuzz::Input& in) {
  std::string line;
  for (uint8_t n = in.Byte() % 24; n > 0; --n)
    if (const char c = char(in.Byte()); c != '\n') line += c;
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetLogSink([](platform::LogLevel, const std::string&) {});
  fuzz::Input in{data, size};
  std::vector<testkit::SkinListEntry> written;
  std::vector<widgets::TSkinRecord> expected;
  std::string text;
  for (uint8_t n = in.Byte() % 12; n > 0; --n) {
    testkit::SkinListEntry e{Line(in), 0, Line(in)};
    if (in.Byte() % 5 == 0) {  // a record without a colour number is skipped
      text += e.Name + "\r\n" + Line(in) + "x\r\n" + e.Folder + "\r\n";
      continue;
    }
    for (int i = 0; i < 8; ++i) e.Colour = int64_t(uint64_t(e.Colour) << 8 | in.Byte());
    text += testkit::WriteSkinList({e});
    expected.push_back({e.Name, uint16_t(e.Colour & 0xFFFF), e.Folder});
  }
  const std::vector<widgets::TSkinRecord> read = widgets::ReadSkinList(text);
  if (read.size() != expected.size()) std::abort();
  for (size_t i = 0; i < read.size(); ++i)
    if (read[i].Name != expected[i].Name || read[i].Colour != expected[i].Colour ||
        read[i].Folder != expected[i].Folder)
      std::abort();
  return 0;
}
