/*
 * Draws into a vector of RGB565 words and turns the result into BMP or JPEG images. The fills,
 * bevels, discs and triangles all end in Put, which checks the bounds and keeps colours off the
 * key values, while Paste and Scaled copy stored words unchanged. Text takes another way: one font
 * shared by all canvases writes straight into the pixel memory. UseSampleFonts sets that font up
 * and StopSampleFonts drops it, so pictures with captions have to be drawn between the two calls;
 * outside them the text is silently left out.
 */
#include "sample_canvas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/text/draw_font.h"
#include "platform/files/files.h"

namespace mkdata {

namespace {

// The font is built on a reference to files, so files is declared first: members are destroyed in
// reverse order, and the font goes while its file system still stands.
struct Fonts {
  std::unique_ptr<platform::FileSystem> files;
  std::unique_ptr<media::TDrawFont> font;
};

Fonts& SampleFonts() {
  static Fonts fonts;
  return fonts;
}

// The top bits are repeated in the free low bits, so full strength stays full: 31 gives 248 | 7 =
// 255, and 16 gives 128 | 4 = 132.
uint8_t Expand5(uint16_t v) { return uint8_t(v << 3 | v >> 2); }
uint8_t Expand6(uint16_t v) { return uint8_t(v << 2 | v >> 4); }

Rgb Colour565(uint16_t p) { return {Expand5(p >> 11), Expand6((p >> 5) & 63), Expand5(p & 31)}; }

TColor PlatformColour(Rgb c) { return TColor(c.R) | TColor(c.G) << 8 | TColor(c.B) << 16; }

}  // namespace

Rgb Mix(Rgb a, Rgb b, int32_t num, int32_t den) {
  // Multiplying before the truncating division makes num == den give b exactly; 100 towards 200 by
  // 1/3 gives 133. Keep num within 0..den, or the cast to a byte can wrap, and den off 0.
  auto channel = [&](uint8_t x, uint8_t y) { return uint8_t(x + (int32_t(y) - x) * num / den); };
  return {channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B)};
}

uint16_t Opaque565(Rgb c) {
  // Dropping the low bits sends a whole range of dark colours to 0, such as (7, 3, 7), not black
  // alone. The substitutes stay close: 0x0841 reads back as (8, 8, 8) and 0x07C0 as (0, 251, 0).
  const uint16_t v = uint16_t((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
  if (v == 0) return 0x0841;       // the near-black that is not the key
  if (v == 0x07E0) return 0x07C0;  // pure green is the key of BMP files
  return v;
}

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0) {}

uint16_t Canvas::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::Put(int32_t x, int32_t y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = Opaque565(colour);
}

void Canvas::Clear(int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
    for (int32_t col = std::max(x, 0); col < std::min(x + w, width_); ++col) {
      pixels_[size_t(row) * size_t(width_) + size_t(col)] = 0;
    }
  }
}

void Canvas::Fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour) { Gradient(x, y, w, h, colour, colour); }

void Canvas::Gradient(int32_t x, int32_t y, int32_t w, int32_t h, Rgb top, Rgb bottom) {
  for (int32_t row = 0; row < h; ++row) {
    // Dividing by h - 1 lets the last row reach bottom exactly; a single row takes top, which also
    // avoids a division by zero.
    const Rgb c = h > 1 ? Mix(top, bottom, row, h - 1) : top;
    for (int32_t col = 0; col < w; ++col) Put(x + col, y + row, c);
  }
}

void Canvas::Outline(int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour) { Bevel(x, y, w, h, colour, colour); }

void Canvas::Bevel(int32_t x, int32_t y, int32_t w, int32_t h, Rgb light, Rgb dark) {
  for (int32_t col = 0; col < w; ++col) {
    Put(x + col, y, light);
    Put(x + col, y + h - 1, dark);
  }
  // The columns are drawn after the rows and so own the corners: the top right one ends dark, the
  // bottom left one light.
  for (int32_t row = 0; row < h; ++row) {
    Put(x, y + row, light);
    Put(x + w - 1, y + row, dark);
  }
}

void Canvas::Disc(int32_t cx, int32_t cy, int32_t r, Rgb colour) {
  for (int32_t dy = -r; dy <= r; ++dy) {
    for (int32_t dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy <= r * r) Put(cx + dx, cy + dy, colour);
    }
  }
}

void Canvas::Triangle(int32_t x, int32_t y, int32_t w, int32_t h, Arrow way, Rgb colour) {
  const bool vertical = way == Arrow::Up || way == Arrow::Down;
  const int32_t length = vertical ? h : w;  // along the arrow
  const int32_t breadth = vertical ? w : h;
  for (int32_t i = 0; i < length; ++i) {
    // i runs from the tip to the base.
    const int32_t half = length > 1 ? breadth * i / (2 * (length - 1)) : breadth / 2;
    // With breadth and length 9 the tip is pixel 4 alone and the base covers 0..8. An even breadth
    // has no middle pixel, so while half is 0 from lies past to and nothing is drawn.
    const int32_t from = breadth / 2 - half, to = (breadth - 1) / 2 + half;
    for (int32_t j = from; j <= to; ++j) {
      switch (way) {
        case Arrow::Up:
          Put(x + j, y + i, colour);
          break;
        case Arrow::Down:
          Put(x + j, y + h - 1 - i, colour);
          break;
        case Arrow::Left:
          Put(x + i, y + j, colour);
          break;
        case Arrow::Right:
          Put(x + w - 1 - i, y + j, colour);
          break;
      }
    }
  }
}

void Canvas::Paste(const Canvas& source, int32_t x, int32_t y) {
  for (int32_t row = 0; row < source.height_; ++row) {
    for (int32_t col = 0; col < source.width_; ++col) {
      const uint16_t p = source.At(col, row);
      if (p == 0 || x + col < 0 || y + row < 0 || x + col >= width_ || y + row >= height_) continue;
      pixels_[size_t(y + row) * size_t(width_) + size_t(x + col)] = p;
    }
  }
}

Canvas Canvas::Scaled(int32_t w, int32_t h) const {
  Canvas out(w, h);
  if (width_ <= 0 || height_ <= 0) return out;
  for (int32_t row = 0; row < h; ++row)
    for (int32_t col = 0; col < w; ++col)
      out.pixels_[size_t(row) * size_t(w) + size_t(col)] = At(col * width_ / w, row * height_ / h);
  return out;
}

void Canvas::Text(int32_t x, int32_t y, std::string_view utf8, int32_t size, Rgb colour, bool shadow) {
  media::TDrawFont* font = SampleFonts().font.get();
  if (font == nullptr || utf8.empty()) return;
  const std::string text = base::Big5Text(utf8);
  const int32_t wrap = TextWidth(utf8, size) + size;
  // The font writes its colours without passing Opaque565, so the shadow is a dark grey: plain
  // black would be the key value 0 and come out as holes.
  const TColor ink = PlatformColour(colour), edge = PlatformColour({16, 16, 16});
  const uint8_t effect = shadow ? 1 : 0;
  if (size == 16) {
    font->SetTarget(width_, height_, pixels_.data());
    font->DrawText16(x, y, text, wrap, size + 2, ink, edge, effect);
    // The font outlives this canvas, so it must not keep the pointer to its pixels after the draw.
    font->SetTarget(0, 0, nullptr);
    return;
  }
  if (size != 12 && size != 24) return;
  // A shadow pass that starts past the picture's edge would be left out on
  // its own; the sample pictures keep it, cut at the edge, so the text is
  // drawn on a copy one pixel larger round the picture (none on the right
  // for 24 pixels, where each pass already stops at the edge).
  if (x < 0 || y < 0 || y > height_ - 1 || (size == 12 ? x > width_ - 1 : y + 24 > height_)) return;
  const int32_t right = size == 24 ? 0 : 1, w = width_ + 1 + right, h = height_ + 2;
  std::vector<uint16_t> margin(size_t(w) * size_t(h), 0);
  for (int32_t row = 0; row < height_; ++row)
    std::copy_n(&pixels_[size_t(row) * size_t(width_)], width_, &margin[size_t(row + 1) * size_t(w) + 1]);
  font->SetTarget(w, h, margin.data());
  if (size == 12) font->DrawText12(x + 1, y + 1, text, ink, edge, effect);
  if (size == 24) font->DrawText24(x + 1, y + 1, text, wrap, size + 2, ink, edge, effect);
  font->SetTarget(0, 0, nullptr);
  for (int32_t row = 0; row < height_; ++row)
    std::copy_n(&margin[size_t(row + 1) * size_t(w) + 1], width_, &pixels_[size_t(row) * size_t(width_)]);
}

void Canvas::TextCentred(int32_t x, int32_t y, int32_t w, std::string_view utf8, int32_t size, Rgb colour,
                         bool shadow) {
  // A text wider than the box starts left of x: 24 pixels in a box of 20 start at x - 2. At sizes
  // 12 and 24 Text draws nothing if that falls below 0.
  Text(x + (w - TextWidth(utf8, size)) / 2, y, utf8, size, colour, shadow);
}

Canvas ButtonRows(const Canvas& face, int32_t rowHeight) {
  const int32_t w = face.Width(), h = std::max(face.Height(), rowHeight);
  const auto rgb = [](uint16_t p) {
    return Rgb{uint8_t((p >> 11) << 3), uint8_t(((p >> 5) & 63) << 2), uint8_t((p & 31) << 3)};
  };
  Canvas rows(w, 3 * h);
  rows.Paste(face, 0, 0);
  for (int32_t y = 0; y < face.Height(); ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = face.At(x, y);
      if (p == 0) continue;
      rows.Put(x, h + y, Mix(rgb(p), Rgb{255, 255, 255}, 1, 4));
      // The shifted look loses its last column and row, so it stays inside the face's own size and
      // clear of the picture's end.
      if (x + 1 < w && y + 1 < face.Height()) rows.Put(x + 1, 2 * h + y + 1, Mix(rgb(p), Rgb{0, 0, 0}, 1, 4));
    }
  }
  return rows;
}

Canvas MainInfoStrip(Rgb ink) {
  constexpr int32_t kCell = 10;
  static constexpr const char* kSigns[] = {"%", "/"};
  Canvas c(kCell, 12 * kCell);
  // The 12-pixel glyphs stand in rows 3..9 of their box, inside the cell.
  for (int32_t d = 0; d < 12; ++d)
    c.TextCentred(0, kCell * d, kCell, d < 10 ? std::string(1, char('0' + d)) : std::string(kSigns[d - 10]), 12, ink);
  return c;
}

testkit::BmpImage Canvas::Bmp() const {
  testkit::BmpImage image{width_, height_, {}};
  image.Pixels.reserve(pixels_.size());
  for (const uint16_t p : pixels_) {
    const Rgb c = p == 0 ? Rgb{0, 255, 0} : Colour565(p);
    image.Pixels.push_back({c.R, c.G, c.B});
  }
  return image;
}

testkit::JpegImage Canvas::Jpeg() const {
  testkit::JpegImage image{width_, height_, testkit::JpegKind::Color, {}};
  image.Samples.reserve(pixels_.size() * 3);
  for (const uint16_t p : pixels_) {
    // A JPEG has no key colour, so transparent pixels come out black here, where Bmp writes them
    // green.
    const Rgb c = Colour565(p);
    image.Samples.insert(image.Samples.end(), {c.R, c.G, c.B});
  }
  return image;
}

int32_t TextWidth(std::string_view utf8, int32_t size) {
  if (utf8.empty()) return 0;
  // Counted in Big5 bytes, not characters: "確定" is 4 bytes, so 4 * 12 / 2 = 24 pixels at size 12.
  return int32_t(base::Big5Text(utf8).size()) * size / 2;
}

void UseSampleFonts(const std::filesystem::path& dataDir) {
  Fonts& fonts = SampleFonts();
  // On a repeated call the old font has to go before the file system it was built on is replaced.
  fonts.font.reset();
  fonts.files = std::make_unique<platform::FileSystem>(dataDir, dataDir);
  fonts.font = std::make_unique<media::TDrawFont>(*fonts.files, "Font");
}

void StopSampleFonts() {
  Fonts& fonts = SampleFonts();
  fonts.font.reset();
  fonts.files.reset();
}

}  // namespace mkdata
