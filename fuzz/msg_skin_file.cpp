// The message skin file's first line from untrusted bytes: a number of 0..255
// or nothing, and a number alone on the first line is always taken.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "widgets/boxes/talk_msg_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  (void)widgets::MsgSkinNumber(bytes);
  for (int wanted : {0, 1, 2, 255}) {
    const std::string n = " " + std::to_string(wanted) + " \r\n";
    std::vector<uint8_t> file(n.begin(), n.end());
    file.insert(file.end(), bytes.begin(), bytes.end());
    if (widgets::MsgSkinNumber(file) != std::optional<uint8_t>(static_cast<uint8_t>(wanted))) std::abort();
  }
  return 0;
}
