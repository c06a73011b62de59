// textshot DATA_DIR OUT.png: draws a Traditional Chinese sentence with the
// sample fonts at the three sizes and a few effects, and saves it as a PNG.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/pictures/formats/png_writer.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/files/files.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 200;

// Red goes in the lowest byte: Rgb(255, 230, 90) gives 0x5AE6FF.
TColor Rgb(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

void Draw(const std::string& sentence, media::Tyk_Chinese& writer) {
  const TColor white = Rgb(255, 255, 255), yellow = Rgb(255, 230, 90), black = Rgb(0, 0, 0), red = Rgb(200, 40, 40),
               blue = Rgb(40, 60, 160);
  // Eight pixels per byte, and a Chinese character takes two bytes in Big5, so the limit grows
  // with the text: 32 bytes give 256 here and 384 at the large size's twelve.
  const int32_t wrap = 8 * int32_t(sentence.size());
  writer.TextOutSmall(10, 8, 0, white, black, 0, 0, sentence, nullptr, 1);
  writer.TextOutSmall(410, 8, 2, yellow, black, 0, 0, sentence, nullptr, 1);
  writer.TextOut(10, 30, 0, white, black, wrap, 18, sentence, nullptr, 1, 0);
  writer.TextOut(10, 52, 1, yellow, black, wrap, 18, sentence, nullptr, 1, 0);
  writer.TextOut(10, 74, 4, white, red, wrap, 18, sentence, nullptr, 1, 0);
  writer.TextOut(10, 96, 5, white, blue, wrap, 18, sentence, nullptr, 1, 0);
  const int32_t wrapLarge = 12 * int32_t(sentence.size());
  writer.TextOutLarge(10, 122, 0, white, black, wrapLarge, 26, sentence, nullptr, 1);
  writer.TextOutLarge(10, 160, 2, yellow, red, wrapLarge, 26, sentence, nullptr, 1);
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the PNG cannot be written or a standard exception
// arrives, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT.png\n", argv[0]);
    return 2;
  }
  try {
    const platform::FileSystem files(argv[1], argv[1]);
    media::TDrawFont font(files, "Font");
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight, 0x2945);  // dark slate
    // The font draws into this buffer, so the vector must not be resized before the picture is
    // saved.
    font.SetTarget(kWidth, kHeight, pixels.data());
    // Draw is handed no font, so this global has to be set before it runs. It is cleared
    // afterwards because the font is local to this block.
    media::DrawFont = &font;
    Draw(base::Big5Text("繁體中文測試：遊戲客戶端 ABC 123"), media::TextWriter);
    media::DrawFont = nullptr;
    // The last argument is the row length in bytes: 800 pixels of two bytes make 1600.
    if (!media::WritePng565(argv[2], pixels.data(), kWidth, kHeight, kWidth * 2)) {
      std::fprintf(stderr, "textshot: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "textshot: %s\n", e.what());
    return 1;
  }
}
