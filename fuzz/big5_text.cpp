// Any bytes as Big5 text (a lead byte at the end, trails out of range, 0x80,
// 0xFF) through the paths every text takes: the display and wire cuts at the
// limit the first byte gives, the conversions to and from GB2312, and the text
// writer in every size onto a small target with complete (blank) fonts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/big5_gb.h"
#include "base/text_cut.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "scratch_files.h"
#include "testkit/font_writer.h"

namespace {

constexpr int32_t kTargetW = 48, kTargetH = 32;

bool IsLead(char c) { return uint8_t(c) >= 0x81 && uint8_t(c) <= 0xFE; }

// True when the text's last lead byte has its trail.
bool WholeAtTheEnd(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) i += IsLead(text[i]) ? 2 : 1;
  return i == text.size();
}

void CheckCuts(std::string_view text, int limit) {
  const std::string display = base::CutForDisplay(text, limit);
  const std::string wire = base::CutForWire(text, limit);
  const std::size_t room = limit > 0 ? std::size_t(limit) : 0;
  for (const std::string& cut : {display, wire})
    if (cut.size() > room || text.substr(0, cut.size()) != cut) std::abort();
  if (!WholeAtTheEnd(wire)) std::abort();
}

media::TDrawFont& Fonts() {
  static media::TDrawFont* fonts = [] {
    fuzz::ScratchFiles& scratch = fuzz::Scratch();
    for (const testkit::FontFormat* format : testkit::AllFontFormats()) {
      const std::vector<uint8_t> bytes = testkit::FontFileWriter(*format).Bytes();
      scratch.Write("Font/" + std::string(format->fileName), bytes.data(), bytes.size());
    }
    return new media::TDrawFont(scratch.Files(), "Font");
  }();
  return *fonts;
}

void Draw(const std::string& text) {
  std::vector<uint16_t> target(std::size_t(kTargetW) * kTargetH);
  Fonts().SetTarget(kTargetW, kTargetH, target.data());
  media::DrawFont = &Fonts();
  media::TextWriter.TextOut(-3, 2, 1, 0xFFFFFF, 0, kTargetW, 18, text, nullptr, 0, 0);
  media::TextWriter.TextOutSmall(kTargetW - 10, 0, 0, 0xFFFFFF, 0, 0, 0, text, nullptr, 0);
  media::TextWriter.TextOutLarge(4, kTargetH - 12, 2, 0xFFFFFF, 0, kTargetW / 2, 26, text, nullptr, 0);
  media::DrawFont = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int limit = int(int8_t(data[0]));
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckCuts(text, limit);
  CheckCuts(text, int(text.size()));
  base::GbToBig5(text);
  base::Big5ToGb(text);
  Draw(text);
  return 0;
}
