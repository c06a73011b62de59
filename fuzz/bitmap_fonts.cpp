// The bitmap fonts from untrusted bytes: one of the six font files (first
// byte) holds the input after the text, the others are missing, and a text
// taken from the input is drawn in every size around the edges of a small
// target. A glyph record past the end of a short file, a cell off the target
// and any text bytes must draw nothing outside the target's pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "media/text/draw_font.h"
#include "scratch_files.h"

namespace {

constexpr int32_t kTargetW = 40, kTargetH = 30;
// The text is at most this many bytes of the input.
constexpr std::size_t kMaxText = 24;

std::string FontFile(uint8_t pick) {
  const int32_t sizes[] = {12, 16, 24};
  return "Font/" + media::TDrawFont::FontFileName(sizes[(pick / 2) % 3], pick % 2 == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::string file = FontFile(data[0]);
  const int32_t x = int32_t(int8_t(data[1])) % kTargetW, y = int32_t(int8_t(data[2])) % kTargetH;
  data += 3, size -= 3;
  const std::size_t textBytes = size == 0 ? 0 : std::min<std::size_t>(size, data[0] % (kMaxText + 1));
  const std::string text(reinterpret_cast<const char*>(data), textBytes);
  fuzz::ScratchFiles& scratch = fuzz::Scratch();
  scratch.Write(file, data + textBytes, size - textBytes);

  media::ResetGlyphCellCaches();  // cells of an earlier input's font must not be reused
  media::TDrawFont font(scratch.Files(), "Font");
  std::vector<uint16_t> target(std::size_t(kTargetW) * kTargetH);
  font.SetTarget(kTargetW, kTargetH, target.data());
  for (uint8_t effect : {0, 1, 2}) {
    font.DrawText12(x, y, text, 0xFFFFFF, 0x000000, effect);
    font.DrawText16(x, y, text, kTargetW / 2, 18, 0xFFFFFF, 0x000000, effect);
    font.DrawText24(x, y, text, kTargetW / 2, 26, 0xFFFFFF, 0x000000, effect);
  }
  scratch.Remove(file);
  media::ResetGlyphCellCaches();
  return 0;
}
