/*
 * Packs a grid of index characters, or one index repeated, into an emblem, and copies an emblem's
 * bytes into a file that can be cut short.
 */
#include "testkit/emblem_files_writer.h"

#include <algorithm>
#include <stdexcept>

namespace testkit {

namespace {

// Lower-case letters are refused too; the exception passes through EnsignFromGrid to its caller.
uint8_t IndexOf(char c) {
  if (c == '.') return 15;
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  throw std::invalid_argument("not a colour index");
}

}  // namespace

media::TEnsign EnsignFromGrid(const std::array<std::string_view, 24>& rows) {
  media::TEnsign emblem{};
  for (int32_t y = 0; y < media::kEnsignSide; ++y) {
    if (rows[static_cast<std::size_t>(y)].size() != static_cast<std::size_t>(media::kEnsignSide))
      throw std::invalid_argument("an emblem row is 24 indexes");
    // Pixels run down the columns: row 2, column 1 is pixel 1 * 24 + 2 = 26.
    for (int32_t x = 0; x < media::kEnsignSide; ++x)
      media::SetEnsignPixel(emblem, x * media::kEnsignSide + y, IndexOf(rows[static_cast<std::size_t>(y)][x]));
  }
  return emblem;
}

media::TEnsign EnsignFilled(uint8_t index) {
  media::TEnsign emblem;
  // Two pixels share a byte, so index 5 fills it with 0x55; bits above the low four are dropped.
  emblem.fill(static_cast<uint8_t>((index & 0x0F) << 4 | (index & 0x0F)));
  return emblem;
}

std::vector<uint8_t> EnsFile(const media::TEnsign& emblem, std::size_t keep) {
  std::vector<uint8_t> file(emblem.begin(), emblem.end());
  // A larger keep leaves the file whole and never pads it.
  if (keep < file.size()) file.resize(keep);
  return file;
}

}  // namespace testkit
