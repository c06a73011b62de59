/*
 * Moves short texts along a straight path by elapsed time and draws them as digits or words.
 * TNumberList::Add starts a number and may delay it behind the newest one; Tick then advances each
 * number and removes it at its end, and Draw shows those not paused. Stamp links the calls: it
 * times the pause first and each step afterwards.
 */
#include "fight/fighters/floating_number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "base/fault.h"
#include "base/semantics.h"
#include "media/effects/number_sprites.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace fight {

namespace {

constexpr uint8_t kFixedStyle = 3, kArcStyle = 4;
constexpr uint8_t kYellowRed = 8, kBlue = 9;
constexpr int32_t kFixedLayout = 11;
constexpr float kWordScale = 0.4f;
constexpr int32_t kWordStep = 20;

uint32_t Now() { return platform::GetClock().TickCount(); }

int32_t Nearest(double v) { return static_cast<int32_t>(base::Round(v)); }

// A decimal integer of the 32-bit range, with an optional sign; nothing else.
bool DecimalInteger(const std::string& text, int32_t& value) {
  size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked per digit so that a long text cannot overflow the 64-bit sum. 2147483648 itself
    // passes here because it is valid with a minus sign; the range test after the loop rejects it
    // without one.
    if (v > int64_t{1} << 31) return false;
  }
  if (text[0] == '-') v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Does not stop at the goal by itself: Step first handles the case where the move would reach the
// end.
int32_t Towards(int32_t from, int32_t to, int32_t by) { return to - from >= 0 ? from + by : from - by; }

}  // namespace

TNumber::TNumber() : Stamp(Now()) {}

void TNumber::Start(const std::string& text, uint8_t style, int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                    int32_t viewX, int32_t viewY, double speed, uint8_t kind) {
  Text = text;
  Style = style;
  Kind = kind;
  Speed = speed;
  ViewX = viewX;
  ViewY = viewY;
  X = StartX = startX;
  Y = StartY = BaseY = startY;
  EndX = endX;
  EndY = endY;
  const double dx = static_cast<double>(endX) - startX, dy = static_cast<double>(endY) - startY;
  DistX = static_cast<int32_t>(std::abs(dx));
  DistY = static_cast<int32_t>(std::abs(dy));
  const int64_t length = base::Round(std::sqrt(dx * dx + dy * dy));
  // PathLength has 16 bits. The throw leaves Add before the number is stored, so the list stays
  // unchanged.
  if (length > UINT16_MAX) throw RangeFault("floating number path of " + std::to_string(length) + " px");
  PathLength = static_cast<uint16_t>(length);
  Stamp = Now();
}

void TNumber::Update(int32_t viewX, int32_t viewY) {
  if (PauseMs != 0) {
    const uint32_t now = Now();
    if (now - Stamp < PauseMs) return;
    // The pause ends here; the first move comes with the next frame.
    PauseMs = 0;
    // Restarts the clock so the wait does not count as movement; otherwise a 200 ms pause at 0.24
    // px per ms would make the first step jump 48 px.
    Stamp = now;
    return;
  }
  ViewX = viewX;
  ViewY = viewY;
  Step();
  ArcStep();
}

void TNumber::Step() {
  const uint32_t now = Now();
  // The unsigned difference stays right when the tick count wraps around.
  const uint32_t elapsed = now - Stamp;
  Stamp = now;
  const int64_t d = base::Round(elapsed * Speed);
  // Compares with the longer axis, not the diagonal: with 30 and 40 px left, a step of 40 snaps to
  // the end although the straight line is 50.
  if (d >= std::llabs(int64_t{EndX} - X) && d >= std::llabs(int64_t{EndY} - Y)) {
    X = EndX;
    Y = EndY;
    Finished = 1;
    return;
  }
  Finished = 0;
  // Slope of the remaining path; the 0.001 keeps a vertical path from dividing by zero. With 30
  // and 40 px left and d = 24, r is about 1.333 and t about 14.4, so X moves 14 and Y moves 19.
  const double r = std::abs((static_cast<double>(EndY) - Y) / ((static_cast<double>(EndX) - X) + 0.001));
  const double t = static_cast<double>(d) / std::sqrt(r * r + 1);
  X = Towards(X, EndX, Nearest(t));
  Y = Towards(Y, EndY, Nearest(r * t));
}

void TNumber::ArcStep() {
  if (Style == kArcStyle) BaseY = StartY;
}

// The column stays at StartX. For a path ending above its start the row equals Y - ViewY: from 100
// to 60 with Y at 80, 100 - (40 + 60 - 80) gives 80 before the view is taken off.
TPoint TNumber::DrawPoint() const { return {StartX - ViewX, (StartY - ViewY) - (DistY + EndY - Y)}; }

void TNumber::Draw(media::TDrawNumber& numbers) {
  if (PauseMs != 0) return;
  const TPoint p = DrawPoint();
  int32_t value = 0;
  // Text that is not a whole 32-bit number, such as "Miss", is drawn as a word.
  if (!DecimalInteger(Text, value)) {
    numbers.DrawBigWord(p.X, p.Y, Text, 0, kWordScale, kWordStep, 0, true, true);
    return;
  }
  if (Style == kFixedStyle) {
    if (Kind == kYellowRed)
      numbers.DrawNumberByName(p.X, p.Y, value, "Num_YellowRed10_2", kFixedLayout, true, true);
    else if (Kind == kBlue)
      numbers.DrawNumberByName(p.X, p.Y, value, "Num_Blue10_1", kFixedLayout, true, true);
    else
      numbers.DrawNumber(p.X, p.Y, value, Kind, kFixedLayout, true, true);
    return;
  }
  const double dx = static_cast<double>(X) - EndX, dy = static_cast<double>(Y) - EndY;
  const int64_t remaining = base::Round(std::sqrt(dx * dx + dy * dy));
  // The size falls with the distance left: on a 40 px path it is 5 at the start and 3 halfway. The
  // 0.001 covers a path of length zero.
  const auto size = static_cast<int32_t>(std::ceil(remaining / (PathLength + 0.001) * 5));
  numbers.DrawNumber(p.X, p.Y, value, Kind, size, true, true);
  if (Style == kArcStyle) StartY = BaseY;
}

// The returned reference survives growth of the list, since each number has its own allocation,
// but ends when Tick or Clear removes the number.
TNumber& TNumberList::Add(const std::string& text, uint8_t style, uint8_t kind, double speed, TPoint start, TPoint end,
                          TPoint view) {
  auto number = std::make_unique<TNumber>();
  number->Start(text, style, start.X, start.Y, end.X, end.Y, view.X, view.Y, speed, kind);
  // Only the newest number is compared, with the pause it still holds: three added together from
  // one y get 0, 200 and 400 ms. The sum is capped to fit 16 bits.
  if (!numbers_.empty() && numbers_.back()->StartY == start.Y)
    number->PauseMs =
        static_cast<uint16_t>(std::min<int32_t>(numbers_.back()->PauseMs + kSameStartPauseMs, UINT16_MAX));
  numbers_.push_back(std::move(number));
  return *numbers_.back();
}

void TNumberList::Tick(TPoint view) {
  // Going backwards, an erase shifts only numbers already updated, so none is skipped.
  for (size_t i = numbers_.size(); i-- > 0;) {
    // Stays true if Update throws, so a failing number is removed and the others still get their
    // turn.
    bool drop = true;
    try {
      numbers_[i]->Update(view.X, view.Y);
      drop = numbers_[i]->Finished != 0;
    } catch (const std::exception& fault) {
      platform::LogWarning(std::string("floating number dropped: ") + fault.what());
    }
    if (drop) numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TNumberList::Draw(media::TDrawNumber& numbers) {
  for (auto& number : numbers_) number->Draw(numbers);
}

}  // namespace fight
