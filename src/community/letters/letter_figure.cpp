/*
 * Keeps one human figure dressed as a given person and draws it at a screen point, with an
 * optional blink. TakeWorldLook, TakeKeptLook or TakeNpc fills the shared Person, and Draw then
 * paints whatever it holds. The blink has no timer of its own: Draw advances it from the clock.
 */
#include "community/letters/letter_figure.h"

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/time_utils.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace community {
namespace {

constexpr uint32_t kBlinkEvery = 6000, kBlinkSpread = 2000;

}  // namespace

TLetterFigure::TLetterFigure(bool blinks) : Person(std::make_unique<actors::THuman>(-2)), Blinks(blinks) {}
TLetterFigure::~TLetterFigure() = default;

bool TLetterFigure::TakeWorldLook(uint32_t id) {
  actors::TWHumManage* cache = actors::WHumManage();
  const actors::TWorldPlayer* record = cache && id != 0 ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
  if (!record) return false;
  actors::THuman& p = *Person;
  p.Id = record->Id;
  p.BodyKind = record->BodyKind;
  p.LookNo = p.SecondLookNo = record->LookNo;
  p.LookPattern = record->LookPattern;
  return true;
}

void TLetterFigure::TakeKeptLook(uint8_t bodyKind, uint8_t lookNo, uint32_t lookCode1, uint32_t lookCode2) {
  actors::THuman& p = *Person;
  p.BodyKind = bodyKind;
  p.LookNo = p.SecondLookNo = lookNo;
  // Part values of the person shown before would stay in the pattern without this reset; the two
  // codes are laid over it.
  p.LookPattern.fill(4);
  actors::SeparatePatt(p.LookPattern, static_cast<int32_t>(lookCode1), 1, 255);
  actors::SeparatePatt(p.LookPattern, static_cast<int32_t>(lookCode2), 5, 255);
}

void TLetterFigure::TakeNpc(uint32_t id) {
  actors::THuman& p = *Person;
  p.Id = static_cast<int32_t>(id);
  // Draw skips body kinds 1 and 2, so a kind left by an earlier person must not stay.
  p.BodyKind = 0;
}

void TLetterFigure::StepBlink() {
  const double now = platform::GetClock().Now();
  // Both tests count from the start of the last blink; opening the eyes first keeps this call from
  // ending the blink it begins.
  if (Blinking && base::MsElapsedSince(kBlinkMs, LastBlink)) Blinking = false;
  if (!base::MsElapsedSince(BlinkInterval, LastBlink)) return;
  // A random draw of 500 puts the next blink 6500 ms after this one.
  BlinkInterval = kBlinkEvery + static_cast<uint32_t>(platform::Random(kBlinkSpread));
  LastBlink = now;
  Blinking = true;
}

uint8_t TLetterFigure::BodyKind() const { return Person->BodyKind; }

void TLetterFigure::Draw(int32_t x, int32_t y) {
  if (Blinks) StepBlink();
  actors::THuman& p = *Person;
  if (p.BodyKind == 1 || p.BodyKind == 2) return;
  p.ScreenX = x;
  p.ScreenY = y;
  p.FrameNo = Blinking ? 1 : 0;
  actors::DrawHumanFigure(p, 0, false);
}

}  // namespace community
