/*
 * Compares file names and finds extensions in double-byte text, stepping by whole characters so
 * that a trail byte is never taken for a letter, dot or separator. Only ASCII letters are folded.
 */
#include "media/pictures/name_compare.h"

#include <cstddef>
#include <cstdint>

namespace media {
namespace {

bool IsLeadByte(char c) {
  const auto b = static_cast<uint8_t>(c);
  return b >= 0x81 && b <= 0xFE;
}

// Length of the character starting at i: two bytes for a lead byte with a
// following byte, else one.
std::size_t CharLength(std::string_view text, std::size_t i) {
  return IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string FoldNameCase(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size();) {
    const std::size_t len = CharLength(folded, i);
    if (len == 1 && folded[i] >= 'A' && folded[i] <= 'Z') folded[i] = static_cast<char>(folded[i] - 'A' + 'a');
    i += len;
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  // Folding keeps the length, so names of different sizes are rejected before any copy is made.
  return a.size() == b.size() && FoldNameCase(a) == FoldNameCase(b);
}

std::string_view PathExtension(std::string_view path) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t len = CharLength(path, i);
    if (len == 1) {
      // A separator drops a dot found earlier: "a.b/c" has no extension, while "a/b.c" gives ".c".
      if (path[i] == '\\' || path[i] == '/' || path[i] == ':') dot = std::string_view::npos;
      else if (path[i] == '.') dot = i;
    }
    i += len;
  }
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

}  // namespace media
