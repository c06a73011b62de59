#include "media/pictures/archives/name_compare.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/files/folder_listings.h"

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

// Every picture look-up folds its name as the folder listings fold theirs.
std::size_t FoldNameCaseInto(std::string_view name, char* out) { return platform::FoldNameInto(name, out); }

void FoldNameCaseInPlace(std::string& name) { FoldNameCaseInto(name, name.data()); }

std::string FoldNameCase(std::string_view name) {
  std::string folded(name);
  FoldNameCaseInPlace(folded);
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Each side folds by its own characters: a byte can be a trail byte in one
  // name and a letter in the other.
  bool trailA = false, trailB = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char ca = a[i], cb = b[i];
    if (!trailA && ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (!trailB && cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
    trailA = !trailA && IsLeadByte(a[i]) && i + 1 < a.size();
    trailB = !trailB && IsLeadByte(b[i]) && i + 1 < b.size();
  }
  return true;
}

std::string_view PathExtension(std::string_view path) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t len = CharLength(path, i);
    if (len == 1) {
      if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
        dot = std::string_view::npos;
      else if (path[i] == '.')
        dot = i;
    }
    i += len;
  }
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

}  // namespace media
