// Two things drawn over a person besides its name lines: the word that rises
// from it (a level gained) and, for developers, its walk path.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/semantics.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Animates a person's rising word from the person's own fields and, separately, plots its path
// points in map coordinates. The word has no outside timer: each draw reads the clock, may move
// FloatStep on, and clears the text once the rise is over, so drawing changes state. The path
// drawing changes nothing in the person and is reached from the end of DrawInfo unless the pass
// has the overlay off.
constexpr double kOverheadExtrasMsPerDay = 86400000.0;
constexpr int32_t kRiseMs = 100, kRiseStep = 10, kRiseEnd = 100;
constexpr int32_t kWordAdvance = 25;  // the width a character of the word is counted with
constexpr const char* kWordStyle = "Word_Pink_55L";
constexpr int32_t kUnscaledDigits = 11;  // the digit style's own cell
constexpr uint8_t kOverheadExtrasFollowerKind = 4;

// A follower's word is smaller than a player's.
struct TWordLook {
  int32_t Size;
  float Scale;
  int32_t NumberStyle;
};
constexpr TWordLook kFollowerWord{16, 0.3f, 6}, kPersonWord{24, 0.4f, 8};

// 0x00BBGGRR.
constexpr TColor kGrey = 0x808080;
constexpr int32_t kNumberLift = 18;

// With no manager or no map the view is the origin, so path points are then drawn at their map
// coordinates.
TPoint ViewOf(const THumManage* m) {
  const world::TMap* map = m ? m->Map() : nullptr;
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

}  // namespace

void THuman::DrawFloatWord() {
  if (FloatWord.empty()) return;
  const double now = platform::GetClock().Now();
  // At most one step per draw, however long the gap, so slow frames stretch the rise instead of
  // skipping it. From step 0 the word shows up to 100 pixels higher, and the eleventh step, 110,
  // ends it.
  if (base::Round((now - FloatStart) * kOverheadExtrasMsPerDay) >= kRiseMs) {
    FloatStart = now;
    FloatStep = static_cast<uint8_t>(FloatStep + kRiseStep);
  }
  if (FloatStep > kRiseEnd) {
    // FloatStep stays above the end here, so a new word must come with a lower step or its next
    // draw clears it.
    FloatWord.clear();
    FloatNumber = 0;
    return;
  }
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  if (!numbers) return;
  const TWordLook& look = Kind == kOverheadExtrasFollowerKind ? kFollowerWord : kPersonWord;
  const int32_t y = ScreenY - NamePlateHeight - FloatStep;
  if (FloatNumber == 0) {
    numbers->DrawBigWordByName(ScreenX, y, FloatWord, kWordStyle, look.Scale, look.Size, 0, true, true);
    return;
  }
  const std::string digits = std::to_string(FloatNumber);
  const int32_t length = static_cast<int32_t>(FloatWord.size() + digits.size());
  // Centres word and number as one run, counted in bytes: 7 letters and 2 digits give 9 * 25 / 2 =
  // 112 pixels left of ScreenX.
  const int32_t left = ScreenX - length * kWordAdvance / 2;
  numbers->DrawBigWordByName(left, y, FloatWord, kWordStyle, look.Scale, look.Size, 0, false, true);
  // Capped before the cast so that a huge count cannot turn negative.
  const auto number = static_cast<int32_t>(std::min<uint32_t>(FloatNumber, std::numeric_limits<int32_t>::max()));
  numbers->DrawNumber(left + static_cast<int32_t>(FloatWord.size()) * look.Size, y, number, look.NumberStyle,
                      kUnscaledDigits, false, true);
}

void THuman::DrawPathOverlay() {
  THumManage* m = HumManage();
  media::TQo_CachePicDB* pictures = m ? m->Pictures() : nullptr;
  if (!pictures || !pictures->DXDraw.Usable()) return;
  const media::TDrawTarget& t = pictures->DXDraw;
  const TPoint view = ViewOf(m);
  // Keeps the index inside Path whatever PathLen holds; zero or less draws nothing.
  const int32_t last = std::clamp(PathLen, 0, kPathSize - 1);
  for (int32_t n = 1; n <= last; ++n) {
    const TPoint& p = Path[static_cast<size_t>(n)];
    const std::string number = std::to_string(n);
    media::TextWriter.TextOut(p.X - view.X, p.Y - view.Y - kNumberLift, 0, kYellow, 0, media::LineWidth16(number), 0,
                              number, nullptr, 0, 0);
  }
  // Stops one short because each segment reads point n + 1: a last of 3 gives 1-2 and 2-3. Point 0
  // is left out, as with the numbers.
  for (int32_t n = 1; n < last; ++n) {
    const TPoint& a = Path[static_cast<size_t>(n)];
    const TPoint& b = Path[static_cast<size_t>(n + 1)];
    media::DrawLine16(t.Width, t.Height, t.Pixels, a.X - view.X, a.Y - view.Y, b.X - view.X, b.Y - view.Y, kGrey);
  }
}

}  // namespace actors
