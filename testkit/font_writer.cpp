/*
 * Draws glyphs into a zero-filled image of a whole font file and hands it out as bytes or saves
 * it. A text picture is turned into coverage values, which are then packed into the record that
 * the code's glyph index selects. Index and record size both come from the FontFormat, so a change
 * to either moves every glyph behind it. Truncation changes only the output length and leaves the
 * image whole.
 */
#include "testkit/font_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace testkit {

namespace {

// 63 trail bytes 0x40..0x7E plus 94 trail bytes 0xA1..0xFE.
constexpr int kGridColumns = 157;

int HalfWidthCount() { return 0x80 - 0x20; }
int GridCount(int rows) { return rows * kGridColumns; }

std::optional<int> GridIndex(uint16_t code) {
  const int lead = code >> 8, trail = code & 0xFF;
  if (lead < 0xA1 || lead > 0xFE) return std::nullopt;
  int column;
  if (trail >= 0x40 && trail <= 0x7E) {
    column = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    // The second trail range continues behind the first: 0xA1 is column 63 and 0xFE is column 156.
    column = 63 + trail - 0xA1;
  } else {
    return std::nullopt;
  }
  // Code 0xA440 gives (0xA4 - 0xA1) * 157 + 0 = 471.
  return (lead - 0xA1) * kGridColumns + column;
}

uint8_t PictureValue(char c, int bitsPerPixel) {
  if (c == '.') return 0;
  if (bitsPerPixel == 1) {
    if (c == '#') return 1;
  } else {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
  }
  throw std::invalid_argument(std::string("font picture: bad character '") + c + "'");
}

}  // namespace

int FontFormat::GlyphBytes() const {
  // Rounds up over the whole glyph, not per row: 6 x 12 is 72 bits, 9 bytes. The 4-bit form below
  // relies on an even width.
  if (bitsPerPixel == 1) return (width * height + 7) / 8;
  return height * (width / 2);
}

const FontFormat kEM0612{"EM0612.fnt", 6, 12, 1, false, HalfWidthCount()};
const FontFormat kCM1212{"CM1212.fnt", 12, 12, 1, true, GridCount(0xF9 - 0xA1 + 1)};
const FontFormat kEM0816{"EM0816.fnt", 8, 16, 1, false, HalfWidthCount()};
const FontFormat kCM1616{"CM1616.fnt", 16, 16, 1, true, GridCount(0xF9 - 0xA1 + 1)};
const FontFormat kEQ1224{"EQ1224.fnt", 12, 24, 4, false, HalfWidthCount()};
const FontFormat kCQ2424{"CQ2424.fnt", 24, 24, 4, true, GridCount(0xFE - 0xA1 + 1)};

std::span<const FontFormat* const> AllFontFormats() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static const std::array<const FontFormat*, 6> all{&kEM0612, &kCM1212, &kEM0816, &kCM1616, &kEQ1224, &kCQ2424};
  return all;
}

std::optional<int> FontGlyphIndex(const FontFormat& format, uint16_t code) {
  std::optional<int> index;
  if (format.fullWidth) {
    index = GridIndex(code);
  } else if (code >= 0x20 && code <= 0x7F) {
    index = code - 0x20;
  }
  // GridIndex accepts lead bytes up to 0xFE, but some files end at 0xF9 with 89 * 157 = 13973
  // glyphs. There 0xFA40 has index 13973, one past the last, and is refused.
  if (index && *index >= format.glyphCount) return std::nullopt;
  return index;
}

// The writer keeps a reference, so the format must outlive it. length_ is declared after bytes_
// and can therefore read its size here.
FontFileWriter::FontFileWriter(const FontFormat& format)
    : format_(format), bytes_(format.CompleteSize(), 0), length_(bytes_.size()) {}

FontFileWriter& FontFileWriter::Glyph(uint16_t code, const std::vector<std::string>& picture) {
  if (int(picture.size()) != format_.height) {
    throw std::invalid_argument("font picture: wrong number of rows");
  }
  std::vector<uint8_t> coverage;
  coverage.reserve(size_t(format_.width) * size_t(format_.height));
  for (const std::string& row : picture) {
    if (int(row.size()) != format_.width) {
      throw std::invalid_argument("font picture: row of wrong width: " + row);
    }
    for (char c : row) coverage.push_back(PictureValue(c, format_.bitsPerPixel));
  }
  return GlyphCoverage(code, coverage);
}

FontFileWriter& FontFileWriter::GlyphCoverage(uint16_t code, std::span<const uint8_t> coverage) {
  const std::optional<int> index = FontGlyphIndex(format_, code);
  if (!index) throw std::invalid_argument("font picture: code not in this file");
  const size_t w = size_t(format_.width), h = size_t(format_.height);
  if (coverage.size() != w * h) throw std::invalid_argument("font picture: wrong size");
  uint8_t* record = bytes_.data() + size_t(*index) * size_t(format_.GlyphBytes());
  // Pixels are OR-ed in below, so without clearing, drawing a code twice would merge both
  // pictures.
  std::fill(record, record + format_.GlyphBytes(), 0);
  for (size_t i = 0; i < coverage.size(); ++i) {
    const uint8_t v = coverage[i];
    // In a 6-pixel-wide 1-bit glyph, pixel 10 is row 1, column 4, and sets 0x20 in byte 1.
    if (format_.bitsPerPixel == 1) {
      // One bit stream over the whole glyph, rows not padded, high bit first.
      if (v != 0) record[i / 8] |= uint8_t(0x80 >> (i % 8));
    } else {
      // Rows of width / 2 bytes, left pixel in the high nibble.
      const size_t row = i / w, col = i % w;
      // A value above 15 would spill from a right pixel into its left neighbour's nibble.
      const uint8_t nibble = uint8_t(std::min<int>(v, 15));
      record[row * (w / 2) + col / 2] |= (col % 2 == 0) ? uint8_t(nibble << 4) : nibble;
    }
  }
  return *this;
}

FontFileWriter& FontFileWriter::Truncate(size_t bytes) {
  // Measured against the full image, so a later call with a larger value lengthens the output
  // again.
  length_ = std::min(bytes, bytes_.size());
  return *this;
}

std::vector<uint8_t> FontFileWriter::Bytes() const {
  return std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(length_));
}

void FontFileWriter::SaveTo(const std::filesystem::path& folder, std::string_view name) const {
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / std::string(name.empty() ? format_.fileName : name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(length_));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testkit
