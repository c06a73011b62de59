#pragma once
// Writes synthetic bitmap-font files: headerless arrays of fixed-size glyph
// records, half-width files indexed by code - 0x20, full-width files by the
// Big5 grid (157 columns per lead byte from 0xA1).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct FontFormat {
  std::string_view fileName;  // e.g. "EM0612.fnt"
  int width;                  // glyph width in pixels
  int height;                 // glyph height in pixels
  int bitsPerPixel;           // 1 or 4
  bool fullWidth;             // Big5 grid instead of codes 0x20..0x7F
  int glyphCount;             // glyphs in a complete file

  int GlyphBytes() const;  // 1 bit: ceil(w * h / 8); 4 bits: h rows of w / 2 bytes
  size_t CompleteSize() const { return size_t(glyphCount) * size_t(GlyphBytes()); }
};

extern const FontFormat kEM0612, kCM1212, kEM0816, kCM1616, kEQ1224, kCQ2424;
// The six formats in the renderer's load order.
std::span<const FontFormat* const> AllFontFormats();

// Glyph index of a code in a file of the format: 0x20..0x7F for half-width
// files, a Big5 code (lead << 8 | trail) for full-width files; nullopt when the
// file has no record for it.
std::optional<int> FontGlyphIndex(const FontFormat& format, uint16_t code);

class FontFileWriter {
 public:
  // Starts a complete file of the format with every glyph blank.
  explicit FontFileWriter(const FontFormat& format);

  const FontFormat& Format() const { return format_; }

  // A glyph drawn as `height` rows of `width` characters. 1-bit files: '#' is
  // ink, '.' is none. 4-bit files: a hex digit is the coverage 0..15, '.' is 0.
  // Throws std::invalid_argument on a picture of the wrong size or a code the
  // file does not address.
  FontFileWriter& Glyph(uint16_t code, const std::vector<std::string>& picture);
  // The same from width x height coverage values in row order (0..15; in
  // 1-bit files any value above 0 is ink).
  FontFileWriter& GlyphCoverage(uint16_t code, std::span<const uint8_t> coverage);
  // Keeps only the first `bytes` bytes of the file (a short or damaged file);
  // glyphs may still be set afterwards, the cut applies to the output.
  FontFileWriter& Truncate(size_t bytes);

  std::vector<uint8_t> Bytes() const;
  // Writes Bytes() as folder / fileName (or `name` when given), making the folder.
  void SaveTo(const std::filesystem::path& folder, std::string_view name = {}) const;

 private:
  const FontFormat& format_;
  std::vector<uint8_t> bytes_;
  size_t length_;
};

}  // namespace testkit
