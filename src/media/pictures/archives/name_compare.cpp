#include "media/pictures/archives/name_compare.h"

#include <algorithm>
#include <bit>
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

constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;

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
  // Up to eight bytes with no Big5 byte on either side compare folded at
  // once; the byte walk starts after them, outside any character.
  std::size_t i = 0;
  while (i < a.size()) {
    const std::size_t n = std::min<std::size_t>(8, a.size() - i);
    uint64_t wa = 0, wb = 0;
    std::memcpy(&wa, a.data() + i, n);
    std::memcpy(&wb, b.data() + i, n);
    if (((wa | wb) & kHigh) != 0) break;
    if (platform::FoldNameWord(wa) != platform::FoldNameWord(wb)) return false;
    i += n;
  }
  // Each side folds by its own characters: a byte can be a trail byte in one
  // name and a letter in the other.
  bool trailA = false, trailB = false;
  for (; i < a.size(); ++i) {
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
  // Every name of a listed folder is asked for its extension: eight bytes
  // without a Big5 byte are looked at once.
  constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
  // The top bit of each byte of w (all below 0x80) that equals c, exactly.
  const auto bytesEqual = [](uint64_t w, char c) {
    const uint64_t x = w ^ (static_cast<uint8_t>(c) * kOnes);
    return ~(((x & kLow) + kLow) | x) & kHigh;
  };
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    if (i + 8 <= path.size()) {
      uint64_t w;
      std::memcpy(&w, path.data() + i, 8);
      if ((w & kHigh) == 0) {
        const uint64_t dots = bytesEqual(w, '.');
        const uint64_t stops = bytesEqual(w, '\\') | bytesEqual(w, '/') | bytesEqual(w, ':');
        // The later byte has the higher bit (the bytes are in memory order).
        if (stops > dots)
          dot = std::string_view::npos;
        else if (dots != 0)
          dot = i + static_cast<std::size_t>(63 - std::countl_zero(dots)) / 8;
        i += 8;
        continue;
      }
    }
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
