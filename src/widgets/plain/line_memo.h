#pragma once
// The staff windows' result lists: a bounded ring of text lines that the
// server's answers are appended to whether the window is shown or not, and
// the view that draws the rows it has room for, the newest at the bottom,
// scrolled back with the wheel.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "widgets/component.h"

namespace widgets {

class TLineRing {
 public:
  static constexpr std::size_t kDefaultCapacity = 2000;
  explicit TLineRing(std::size_t Capacity = kDefaultCapacity) : capacity_(Capacity ? Capacity : 1) {}
  TLineRing(std::initializer_list<std::string> Lines);
  TLineRing& operator=(std::initializer_list<std::string> Lines);

  // Control bytes become blanks; past the capacity the oldest line goes.
  void push_back(std::string Line);
  void clear() { lines_.clear(); }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // 0 is the oldest line kept.
  const std::string& operator[](std::size_t Index) const { return lines_.at(Index); }
  const std::string& back() const { return lines_.back(); }
  std::deque<std::string>::const_iterator begin() const { return lines_.begin(); }
  std::deque<std::string>::const_iterator end() const { return lines_.end(); }
  std::size_t Capacity() const { return capacity_; }
  operator std::vector<std::string>() const { return {lines_.begin(), lines_.end()}; }
  friend bool operator==(const TLineRing& ring, const std::vector<std::string>& lines) {
    return std::equal(ring.begin(), ring.end(), lines.begin(), lines.end());
  }

 private:
  std::deque<std::string> lines_;
  std::size_t capacity_;
};

class TQo_LineMemo : public TQo_Component {
 public:
  TQo_LineMemo(TQo_GrBasic* AParent, const TLineRing* ASource, int32_t AX, int32_t AY, int32_t AW, int32_t AH);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;

  void SetSource(const TLineRing* ASource) { source_ = ASource; }
  int32_t VisibleRows() const { return RowHeight > 0 ? (H - 4) / RowHeight : 0; }
  // The index of the first line drawn, and how many are drawn.
  std::size_t FirstShown() const;
  std::size_t ShownCount() const;

  int32_t Back = 0;  // lines scrolled back from the newest
  int32_t RowHeight = 16;
  TColor Background = 0x000000;
  TColor FrameColour = 0x808080;

 private:
  void ClampBack();
  const TLineRing* source_;
};

}  // namespace widgets
