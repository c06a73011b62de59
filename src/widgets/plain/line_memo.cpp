/*
 * Keeps text lines in a bounded ring and draws the stretch of them that fits a view. The view only
 * reads the ring, through a plain pointer that may be null, and the ring can grow or be cleared
 * between paints. Paint therefore clamps Back first, and FirstShown and ShownCount then turn it
 * into a range of indices.
 */
#include "widgets/plain/line_memo.h"

#include <algorithm>

#include "widgets/plain/plain_draw.h"

namespace widgets {

TLineRing::TLineRing(std::initializer_list<std::string> Lines) : TLineRing() { *this = Lines; }

TLineRing& TLineRing::operator=(std::initializer_list<std::string> Lines) {
  clear();
  for (const std::string& line : Lines) push_back(line);
  return *this;
}

void TLineRing::push_back(std::string Line) {
  // Dropping before appending keeps the size within capacity_, which is at least 1, so there is a
  // line to drop.
  if (lines_.size() >= capacity_) lines_.pop_front();
  lines_.push_back(PrintableLine(std::move(Line)));
}

TQo_LineMemo::TQo_LineMemo(TQo_GrBasic* AParent, const TLineRing* ASource, int32_t AX, int32_t AY, int32_t AW,
                           int32_t AH)
    : TQo_Component(AParent), source_(ASource) {
  Name = "TQo_LineMemo";
  SetPos(AX, AY);
  SetSize(AW, AH);
  PressSound = 255;
}

bool TQo_LineMemo::HitTest(int32_t PX, int32_t PY) {
  const TRect r = GetScreenRect();
  return PX >= r.Left && PX < r.Right && PY >= r.Top && PY < r.Bottom;
}

void TQo_LineMemo::ClampBack() {
  // Signed 64-bit, so fewer lines than rows gives a negative number that is raised to 0 instead of
  // wrapping. 100 lines in 10 rows let Back reach 90.
  const int64_t most = source_ ? static_cast<int64_t>(source_->size()) - VisibleRows() : 0;
  Back = static_cast<int32_t>(std::clamp<int64_t>(Back, 0, std::max<int64_t>(most, 0)));
}

std::size_t TQo_LineMemo::ShownCount() const {
  if (!source_) return 0;
  return std::min<std::size_t>(source_->size(), static_cast<std::size_t>(std::max(VisibleRows(), 0)));
}

std::size_t TQo_LineMemo::FirstShown() const {
  if (!source_) return 0;
  const std::size_t shown = ShownCount();
  const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(std::max(Back, 0)), source_->size() - shown);
  return source_->size() - shown - back;
}

void TQo_LineMemo::Paint() {
  ClampBack();
  const TPoint s = GetScreenPos();
  FillBox(s.X, s.Y, W, H, Background);
  FrameBox(s.X, s.Y, W, H, FrameColour);
  if (!source_) return;
  const int32_t columns = (W - 6) / 8;
  const std::size_t first = FirstShown(), shown = ShownCount();
  for (std::size_t i = 0; i < shown; ++i)
    PlainText(s.X + 3, s.Y + 2 + static_cast<int32_t>(i) * RowHeight, (*source_)[first + i], Color, columns);
}

void TQo_LineMemo::MouseWheelDown(uint8_t, TPoint, bool& Handled) {
  Back -= 3;
  ClampBack();
  Handled = true;
}

void TQo_LineMemo::MouseWheelUp(uint8_t, TPoint, bool& Handled) {
  Back += 3;
  ClampBack();
  Handled = true;
}

}  // namespace widgets
