// The remote-play settings file (sd<N>.asd) from untrusted bytes: every item
// checked, the load stopping at the first bad one.
#include <cstdint>
#include <span>

#include "fight/autoplay/auto_play_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fight::TSdSettings settings;
  const fight::TSdRead read = fight::DecodeSdFile(std::span<const uint8_t>(data, size), settings);
  if (read.Items < 0 || static_cast<size_t>(read.Items) > fight::kSdItemCount) __builtin_trap();
  if (read.Complete && (static_cast<size_t>(read.Items) != fight::kSdItemCount || size > fight::kSdMaxBytes))
    __builtin_trap();
  // A file read whole writes back to the same items.
  if (read.Complete) {
    fight::TSdSettings again;
    if (!fight::DecodeSdFile(fight::EncodeSdFile(settings), again).Complete || !(again == settings)) __builtin_trap();
  }
  return 0;
}
