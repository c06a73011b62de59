/*
 * Converts bitmap fonts installed on the system into the sample font files, with FreeType reading
 * the glyphs. WriteSampleFonts goes through the source list; for each entry WriteFont finds and
 * opens the font, picks its size and character map, and has a Rasteriser turn the file's codes
 * into coverage pictures for the writer. A source that is absent or unusable is reported on stderr
 * and left out, and the remaining ones are still tried.
 */
#include "sample_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/text_codec.h"
#include "testkit/font_writer.h"

namespace mkdata {

namespace {

const std::filesystem::path kMiscFonts = "/usr/share/fonts/X11/misc";

// How a source font numbers its glyphs.
enum class CodeSpace { Ascii, Unicode, Big5 };

// Ties one output format to the installed font it is drawn from. The format is only pointed to, so
// it must outlive the list; the package name serves the message about a font that was not found.
struct Source {
  const testkit::FontFormat* format;
  std::vector<std::string> candidates;  // file names in kMiscFonts, first found wins
  CodeSpace codes;
  const char* package;
};

const std::vector<Source>& Sources() {
  static const std::vector<Source> sources{
      {&testkit::kEM0612, {"6x12.pcf.gz"}, CodeSpace::Ascii, "xfonts-base"},
      {&testkit::kCM1212, {"wenquanyi_9pt.pcf"}, CodeSpace::Unicode, "xfonts-wqy"},
      {&testkit::kEM0816, {"8x16.pcf.gz"}, CodeSpace::Ascii, "xfonts-base"},
      {&testkit::kCM1616, {"taipei16.pcf.gz"}, CodeSpace::Big5, "xfonts-intl-chinese"},
      {&testkit::kEQ1224, {"12x24.pcf.gz"}, CodeSpace::Ascii, "xfonts-base"},
      {&testkit::kCQ2424, {"taipei24.pcf.gz"}, CodeSpace::Big5, "xfonts-intl-chinese"},
  };
  return sources;
}

// Owns the FreeType instance. Closing it also destroys the faces still open, so each Face must be
// gone first; here a Face lives only inside WriteFont. Copying is barred because two owners would
// close the same instance twice.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&lib_) != 0) throw std::runtime_error("FreeType does not start");
  }
  ~Library() { FT_Done_FreeType(lib_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return lib_; }

 private:
  FT_Library lib_{};
};

// Owns one open font. Unlike Library it does not throw: when the file can't be opened get()
// returns null, and the caller has to test that before using the face.
class Face {
 public:
  Face(FT_Library lib, const std::filesystem::path& path) {
    if (FT_New_Face(lib, path.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~Face() {
    if (face_ != nullptr) FT_Done_Face(face_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Whether a bitmap font numbers its glyphs by Big5 code: its charset (or the
// charset fields at the end of its XLFD name) says Big5.
bool IsBig5Font(FT_Face face) {
  const char* encoding = nullptr;
  const char* registry = nullptr;
  // When the font does report a registry, that answer is final; the name is looked at only when
  // there is none.
  if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry != nullptr) {
    return Lower(registry).starts_with("big5");
  }
  BDF_PropertyRec name;
  if (FT_Get_BDF_Property(face, "FONT", &name) == 0 && name.type == BDF_PROPERTY_TYPE_ATOM && name.u.atom != nullptr) {
    // The dash ties the match to the start of a name field, as in a name ending in "-big5-0".
    return Lower(name.u.atom).find("-big5") != std::string::npos;
  }
  return false;
}

bool SelectCharmap(FT_Face face, CodeSpace codes) {
  // ASCII sources go through the Unicode map too, since the two agree below 0x80.
  if (codes != CodeSpace::Big5) return FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
  if (FT_Select_Charmap(face, FT_ENCODING_BIG5) == 0) return true;
  // A Big5 bitmap font without a Unicode map is indexed by the raw code.
  if (face->num_charmaps == 0 || !IsBig5Font(face)) return false;
  // Set by its handle, because this map has no Big5 tag by which FT_Select_Charmap could find it.
  return FT_Set_Charmap(face, face->charmaps[0]) == 0;
}

bool SelectPixelHeight(FT_Face face, int height) {
  // Fixed sizes can't be scaled, so the nearest height wins, and the earlier one on a tie: with 12
  // and 16 on offer, 14 takes 12. The glyphs may thus differ from the cell, and Render clips them.
  if (face->num_fixed_sizes > 0) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (std::abs(face->available_sizes[i].height - height) < std::abs(face->available_sizes[best].height - height)) {
        best = i;
      }
    }
    return FT_Select_Size(face, best) == 0;
  }
  return FT_Set_Pixel_Sizes(face, 0, FT_UInt(height)) == 0;
}

// The one code point of a UTF-8 text, or nullopt.
std::optional<uint32_t> SingleCodePoint(const std::string& utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t len;
  uint32_t cp;
  // The lead byte gives the sequence's length and the top bits of the code point.
  if (s[0] < 0x80) {
    len = 1, cp = s[0];
  } else if ((s[0] & 0xE0) == 0xC0) {
    len = 2, cp = s[0] & 0x1F;
  } else if ((s[0] & 0xF0) == 0xE0) {
    len = 3, cp = s[0] & 0x0F;
  } else if ((s[0] & 0xF8) == 0xF0) {
    len = 4, cp = s[0] & 0x07;
  } else {
    return std::nullopt;
  }
  // Rejects a cut-off sequence as well as a text of more than one character, and keeps the loop
  // below inside the string.
  if (utf8.size() != len) return std::nullopt;
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    cp = cp << 6 | (s[i] & 0x3F);
  }
  // U+FFFD is the replacement character, so it counts as a code without a counterpart.
  if (cp == 0xFFFD) return std::nullopt;
  return cp;
}

// The source font's character code for a code of the font file.
std::optional<uint32_t> SourceCode(uint16_t code, CodeSpace codes) {
  // ASCII and Big5 sources use the file's own code as it is; only a Unicode source needs a
  // conversion, and not below 0x80.
  if (codes != CodeSpace::Unicode || code < 0x80) return code;
  const char big5[2] = {char(code >> 8), char(code & 0xFF)};
  return SingleCodePoint(platform::Big5ToUtf8(std::string_view(big5, 2)));
}

// Every code a font file holds a record for, in file order.
std::vector<uint16_t> FileCodes(const testkit::FontFormat& format) {
  std::vector<uint16_t> codes;
  if (!format.fullWidth) {
    for (uint16_t c = 0x20; c <= 0x7F; ++c) codes.push_back(c);
    return codes;
  }
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    // Runs over the whole trail range, gaps included; FontGlyphIndex decides which codes have a
    // record.
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const uint16_t code = uint16_t(lead << 8 | trail);
      if (testkit::FontGlyphIndex(format, code)) codes.push_back(code);
    }
  }
  return codes;
}

// Draws single codes into cells of the format's size. It refers to the face and the format without
// owning them, so both must outlive it, and the face needs its size and character map set
// beforehand because the constructor already loads a glyph.
class Rasteriser {
 public:
  Rasteriser(FT_Face face, const testkit::FontFormat& format, CodeSpace codes)
      : face_(face), format_(format), codes_(codes), baseline_(Baseline()) {}

  // The coverage picture of one code, or nullopt when the font has no ink for it.
  std::optional<std::vector<uint8_t>> Render(uint16_t code) const {
    // The slot belongs to the face and the next Load overwrites it, so the pixels are copied out
    // before returning.
    const FT_GlyphSlot glyph = Load(code);
    if (glyph == nullptr) return std::nullopt;
    const int w = format_.width, h = format_.height;
    std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);
    const FT_Bitmap& bm = glyph->bitmap;
    bool ink = false;
    for (int r = 0; r < int(bm.rows); ++r) {
      // bitmap_top counts upwards from the baseline to the glyph's top row: with baseline 14 and
      // top 12, row 0 lands on y = 2.
      const int y = baseline_ - glyph->bitmap_top + r;
      if (y < 0 || y >= h) continue;
      // pitch is the row's length in bytes, which can include padding, so it is not derived from
      // the width.
      const unsigned char* row = bm.buffer + r * bm.pitch;
      for (int c = 0; c < int(bm.width); ++c) {
        const int x = glyph->bitmap_left + c;
        if (x < 0 || x >= w) continue;
        const uint8_t v = Coverage(bm, row, c);
        coverage[size_t(y) * size_t(w) + size_t(x)] = v;
        ink = ink || v != 0;
      }
    }
    // Blank glyphs such as the space end here, as do those whose ink lies wholly outside the cell.
    if (!ink) return std::nullopt;
    return coverage;
  }

 private:
  FT_GlyphSlot Load(uint16_t code) const {
    const std::optional<uint32_t> source = SourceCode(code, codes_);
    if (!source) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face_, *source);
    // Index 0 is the font's "missing glyph" picture, which must not be drawn as if it were the
    // character.
    if (index == 0) return nullptr;
    const FT_Int32 target = format_.bitsPerPixel == 1 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | target) != 0) return nullptr;
    return face_->glyph;
  }

  // Coverage 0..15 of a 4-bit file, 0/1 of a 1-bit file.
  uint8_t Coverage(const FT_Bitmap& bm, const unsigned char* row, int c) const {
    int v;
    // Tests what FreeType delivered, not what was asked for: a bitmap font can give one-bit pixels
    // for a 4-bit file too.
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
      v = (row[c / 8] >> (7 - c % 8)) & 1 ? 15 : 0;
    } else {
      // Scales 0..255 to 0..15, rounded to the nearest: 128 gives 2047 / 255 = 8.
      v = (row[c] * 15 + 127) / 255;
    }
    // Half coverage is the limit: grey 128 becomes 8 and is set, 127 becomes 7 and is not.
    if (format_.bitsPerPixel == 1) return v >= 8 ? 1 : 0;
    return uint8_t(v);
  }

  // The row of the cell the glyphs stand on. Half-width fonts have the cell's
  // height, so their ascent is it; a full-width font is placed so that a
  // typical ideograph (U+4E2D, Big5 A4A4) sits centred in the cell.
  int Baseline() const {
    // FreeType's metrics are in 1/64 pixel, so 896 means 14.
    const int ascent = int(face_->size->metrics.ascender >> 6);
    const int fallback = ascent > 0 ? ascent : format_.height * 4 / 5;
    if (!format_.fullWidth) return fallback;
    // Can run during construction because Load does not read baseline_.
    const FT_GlyphSlot ref = Load(0xA4A4);
    if (ref == nullptr) return fallback;
    // With a cell of 24 and a reference glyph of 20 rows whose top is 18, this gives 2 + 18 = 20;
    // Render then starts the glyph at row 2 and leaves two rows free below.
    return (format_.height - int(ref->bitmap.rows)) / 2 + ref->bitmap_top;
  }

  FT_Face face_;
  const testkit::FontFormat& format_;
  CodeSpace codes_;
  // Must stay declared after the other three: members are initialised in this order, and
  // Baseline() reads them all.
  int baseline_;
};

std::optional<std::filesystem::path> FindSource(const Source& source) {
  for (const std::string& name : source.candidates) {
    const std::filesystem::path path = kMiscFonts / name;
    if (std::filesystem::exists(path)) return path;
  }
  return std::nullopt;
}

bool WriteFont(FT_Library lib, const Source& source, const std::filesystem::path& fontDir) {
  const testkit::FontFormat& format = *source.format;
  const std::optional<std::filesystem::path> path = FindSource(source);
  if (!path) {
    std::fprintf(stderr, "mkdata: no source font for %s (package %s); file left out\n",
                 std::string(format.fileName).c_str(), source.package);
    return false;
  }
  const Face face(lib, *path);
  // The null test has to come first, as the two selections use the face. Both must succeed before
  // the Rasteriser is made, which measures its baseline with them.
  if (face.get() == nullptr || !SelectPixelHeight(face.get(), format.height) ||
      !SelectCharmap(face.get(), source.codes)) {
    std::fprintf(stderr, "mkdata: %s is not usable for %s; file left out\n", path->c_str(),
                 std::string(format.fileName).c_str());
    return false;
  }
  const Rasteriser rasteriser(face.get(), format, source.codes);
  testkit::FontFileWriter writer(format);
  for (const uint16_t code : FileCodes(format)) {
    // Codes without ink are not handed to the writer at all.
    if (auto coverage = rasteriser.Render(code)) writer.GlyphCoverage(code, *coverage);
  }
  writer.SaveTo(fontDir);
  return true;
}

}  // namespace

// Returns how many font files were written, which may be none. It throws only before the first
// file if FreeType fails to start; absent sources just lower the count.
int WriteSampleFonts(const std::filesystem::path& fontDir) {
  const Library lib;
  int written = 0;
  for (const Source& source : Sources()) {
    if (WriteFont(lib.get(), source, fontDir)) ++written;
  }
  return written;
}

}  // namespace mkdata
