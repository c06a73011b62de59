/*
 * Narrows one merged folder listing to the names that pass a byte-level Big5 check and whose
 * folded ending equals the folded extension, keeping the listing's order.
 */
#include "platform/files/file_listing.h"

#include <cstdint>

#include "platform/files/files.h"
#include "platform/files/folder_listings.h"

namespace platform {
namespace {

bool IsBig5Lead(uint8_t c) { return c >= 0x81 && c <= 0xFE; }
bool IsBig5Trail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

// Steps by character, so a trail byte such as 0x5C is consumed with its lead and never judged
// alone; 0x80 and 0xFF are neither lead nor ASCII and fail.
bool IsBig5Name(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    if (IsBig5Lead(c)) {
      if (i + 1 >= name.size() || !IsBig5Trail(static_cast<uint8_t>(name[i + 1]))) return false;
      ++i;
    } else if (c < 0x20 || c >= 0x7F) {
      return false;
    }
  }
  return !name.empty();
}

}  // namespace

std::vector<std::string> ListFilesEndingIn(const FileSystem& files, std::string_view folder,
                                           std::string_view extension) {
  const std::string tail = FoldName(extension);
  std::vector<std::string> out;
  for (std::string& name : files.List(folder)) {
    // A whole Big5 name: its ending is single-byte letters, never a trail.
    if (name.size() <= tail.size() || !IsBig5Name(name)) continue;
    // The size test above keeps this subtraction from wrapping: with a four-byte tail, a four-byte
    // name is already skipped and a five-byte one is compared from offset 1.
    if (FoldName(std::string_view(name).substr(name.size() - tail.size())) != tail) continue;
    out.push_back(std::move(name));
  }
  return out;
}

}  // namespace platform
