#pragma once
// A small RGB565 drawing surface for the generated pictures: flat fills,
// gradients, bevels, discs, arrows and text in the sample fonts. Pixel value 0
// is the colour key, so every opaque colour is kept off it; a new canvas is
// wholly transparent. As a BMP file the key is written as pure green, the key
// colour of BMP pictures, so opaque colours are kept off that too.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"

namespace mkdata {

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
};

// a + (b - a) * num / den per channel.
Rgb Mix(Rgb a, Rgb b, int32_t num, int32_t den);
// The RGB565 value of a colour; never 0 nor pure green.
uint16_t Opaque565(Rgb colour);

enum class Arrow { Up, Down, Left, Right };

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint16_t At(int32_t x, int32_t y) const;
  std::vector<uint16_t>& Pixels() { return pixels_; }

  // All drawing is clipped to the canvas.
  void Put(int32_t x, int32_t y, Rgb colour);
  void Clear(int32_t x, int32_t y, int32_t w, int32_t h);  // back to transparent
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour);
  void Gradient(int32_t x, int32_t y, int32_t w, int32_t h, Rgb top, Rgb bottom);
  void Outline(int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour);
  // A raised edge: light along the top and left, dark along the bottom and right.
  void Bevel(int32_t x, int32_t y, int32_t w, int32_t h, Rgb light, Rgb dark);
  void Disc(int32_t cx, int32_t cy, int32_t r, Rgb colour);
  // A filled triangle pointing the given way inside the box.
  void Triangle(int32_t x, int32_t y, int32_t w, int32_t h, Arrow way, Rgb colour);
  // The opaque pixels of another canvas.
  void Paste(const Canvas& source, int32_t x, int32_t y);
  // A copy stretched or shrunk to w x h, pixel by nearest pixel: glyphs
  // larger than the sample fonts' sizes.
  Canvas Scaled(int32_t w, int32_t h) const;

  // Text given as UTF-8, drawn in Big5 with the sample fonts at 12, 16 or 24
  // pixels; nothing while no fonts are in use.
  void Text(int32_t x, int32_t y, std::string_view utf8, int32_t size, Rgb colour, bool shadow = false);
  // The same, centred across [x, x + w).
  void TextCentred(int32_t x, int32_t y, int32_t w, std::string_view utf8, int32_t size, Rgb colour,
                   bool shadow = false);

  testkit::BmpImage Bmp() const;
  testkit::JpegImage Jpeg() const;

 private:
  int32_t width_, height_;
  std::vector<uint16_t> pixels_;
};

// A fixed button's picture from its face: the three looks its states draw,
// stacked top to bottom (the face, lit under the pointer, and pressed:
// darker and a pixel down and right). A picture with one look leaves its
// button unseen while the pointer rests on it. Rows taller than the face
// (rowHeight) serve the tallest button that shows the picture: its normal
// look then holds nothing of the next row.
Canvas ButtonRows(const Canvas& face, int32_t rowHeight = 0);

// The pixel width of a text at a size: each Big5 byte is half the size wide.
int32_t TextWidth(std::string_view utf8, int32_t size);

// A status digit strip: twelve cells of 10 x 10 stacked, the digits 0..9,
// "%" and "/", so that a cell is a tenth, an eleventh and a twelfth of the
// strip alike and a digit fills its cell but for a pixel or two each side.
Canvas MainInfoStrip(Rgb ink);

// Text is drawn with the fonts of this data directory's "Font" folder from
// now on (the fonts must be written first).
void UseSampleFonts(const std::filesystem::path& dataDir);
void StopSampleFonts();

}  // namespace mkdata
