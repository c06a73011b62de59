// The message skin file's first line from untrusted bytes: 1, 2 or nothing
// (0), and a 1 or a 2 alone on the first line is always taken.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "widgets/boxes/talk_msg_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const uint8_t skin = widgets::MsgSkinNumber(bytes);
  if (skin > 2) std::abort();
  for (uint8_t wanted : {1, 2}) {
    std::vector<uint8_t> file{' ', static_cast<uint8_t>('0' + wanted), ' ', '\r', '\n'};
    file.insert(file.end(), bytes.begin(), bytes.end());
    if (widgets::MsgSkinNumber(file) != wanted) std::abort();
  }
  return 0;
}
