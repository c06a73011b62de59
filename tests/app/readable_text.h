#pragma once
// Text a player cannot read. While a probe lives, every output of the text
// writer is drawn once more on a copy of its target filled with one colour,
// so that the pixels it inks are known exactly; its colour is then compared
// with what lay under those pixels on the real target. Header only: the
// program tests and the every-window test share it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/types.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/system/text_codec.h"

namespace app_tests {

// Below this luminance contrast with what lies under it a text is lost in
// its ground: dark red or black on the dark skins, yellow on white.
inline constexpr double kLeastContrast = 3.0;

inline double ReadableLinear(uint32_t value, uint32_t most) {
  const double c = static_cast<double>(value) / most;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double ReadableLuminance(uint16_t p) {
  return 0.2126 * ReadableLinear(p >> 11, 31) + 0.7152 * ReadableLinear((p >> 5) & 0x3F, 63) +
         0.0722 * ReadableLinear(p & 0x1F, 31);
}

// The luminance contrast of two RGB565 pixels: 1 for the same brightness,
// 21 for black on white.
inline double ContrastOf565(uint16_t a, uint16_t b) {
  const double la = ReadableLuminance(a), lb = ReadableLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TUnreadableText {
  std::string Text;  // UTF-8
  int32_t X = 0, Y = 0, Size = 16;
  TColor Colour = 0;
  uint16_t Under = 0;  // the pixel under its ink that gives the median contrast
  double Contrast = 1;
};

// For a failure message: the text, where, its colour and its ground.
inline std::string DescribeUnreadable(const TUnreadableText& t) {
  char colours[96];
  std::snprintf(colours, sizeof colours, " in %06X (0xBBGGRR) on the pixel %04X (RGB565): contrast %.2f",
                static_cast<unsigned>(t.Colour), static_cast<unsigned>(t.Under), t.Contrast);
  return "\"" + t.Text + "\" at (" + std::to_string(t.X) + ", " + std::to_string(t.Y) + ")" + colours;
}

class TReadabilityProbe {
 public:
  // A text whose ink meets less contrast than Least with what lies under it,
  // and no edge effect that makes up for it, is unreadable.
  explicit TReadabilityProbe(double Least = kLeastContrast) : least_(Least) {
    media::SetTextOutHook([this](const media::TTextOutCall& call) { Judge(call); });
  }
  ~TReadabilityProbe() { media::SetTextOutHook({}); }
  TReadabilityProbe(const TReadabilityProbe&) = delete;
  TReadabilityProbe& operator=(const TReadabilityProbe&) = delete;

  const std::vector<TUnreadableText>& Unreadable() const { return unreadable_; }
  // Outputs whose ink was seen, readable or not.
  size_t Judged() const { return judged_; }

 private:
  using TInked = std::vector<std::pair<double, uint16_t>>;

  // The ink pixel whose contrast with its ground is the median of them all.
  static std::pair<double, uint16_t> MedianOf(TInked& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  }

  static void DrawAgain(const media::TTextOutCall& c) {
    switch (c.Size) {
      case 12:
        media::TextWriter.TextOutSmall(c.X, c.Y, static_cast<uint8_t>(c.Effect), c.TextColor, c.EffectColor,
                                       c.WrapWidth, c.LineHeight, c.Text, c.Surface, 0);
        return;
      case 24:
        media::TextWriter.TextOutLarge(c.X, c.Y, static_cast<uint8_t>(c.Effect), c.TextColor, c.EffectColor,
                                       c.WrapWidth, c.LineHeight, c.Text, c.Surface, 0);
        return;
      default:
        media::TextWriter.TextOut(c.X, c.Y, c.Effect, c.TextColor, c.EffectColor, c.WrapWidth, c.LineHeight, c.Text,
                                  c.Surface, 0, 0);
    }
  }

  void Judge(const media::TTextOutCall& Call) {
    // The medium writer draws nothing; blanks ink nothing.
    if (inside_ || Call.Size == 10 || Call.Text.find_first_not_of(' ') == std::string::npos) return;
    media::TDrawFont* font = media::DrawFont;
    if (!font || !font->TargetPixels()) return;
    const int32_t w = font->TargetWidth(), h = font->TargetHeight();
    uint16_t* real = font->TargetPixels();
    const uint16_t ink = media::ColorToRGB565(Call.TextColor), edge = media::ColorToRGB565(Call.EffectColor);
    const uint16_t blank = static_cast<uint16_t>(ink ^ 0xFFFF);
    copy_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), blank);
    inside_ = true;
    font->SetTarget(w, h, copy_.data());
    DrawAgain(Call);
    font->SetTarget(w, h, real);
    inside_ = false;

    TInked inked, edged;
    for (size_t p = 0; p < copy_.size(); ++p) {
      if (copy_[p] == blank) continue;
      if (copy_[p] == edge && edge != ink) {
        edged.emplace_back(ContrastOf565(edge, real[p]), real[p]);
      } else {
        inked.emplace_back(ContrastOf565(ink, real[p]), real[p]);
      }
    }
    if (inked.empty()) return;
    ++judged_;
    const auto [contrast, under] = MedianOf(inked);
    if (contrast >= least_) return;
    // A shadow or outline that stands out from the ground and from the ink
    // carries the text; so does a box of its own.
    const bool edges = Call.Effect == 1 || Call.Effect == 2, box = Call.Effect == 5;
    if ((edges || box) && ContrastOf565(ink, edge) >= least_ &&
        (box || (!edged.empty() && MedianOf(edged).first >= least_)))
      return;
    unreadable_.push_back(
        {platform::Big5ToUtf8(Call.Text), Call.X, Call.Y, Call.Size, Call.TextColor, under, contrast});
  }

  double least_;
  bool inside_ = false;
  size_t judged_ = 0;
  std::vector<uint16_t> copy_;
  std::vector<TUnreadableText> unreadable_;
};

}  // namespace app_tests
