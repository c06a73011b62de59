#pragma once
// Floating numbers (TNumber): damage, healing, HP and SP changes and short
// words such as "Fail" and "Miss" that float above a fighter for a moment,
// moving in a straight line at a fixed speed, optionally after a pause, drawn
// with digit or word sprites. A fighter keeps its numbers in a TNumberList.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"

namespace media {
class TDrawNumber;
}

namespace fight {

inline constexpr double kNumberSpeed = 0.24;        // px per ms after creation
inline constexpr uint16_t kSameStartPauseMs = 200;  // a second number from one start y waits this much more

class TNumber {
 public:
  // Speed 0.24, the stamp now.
  TNumber();

  void Start(const std::string& text, uint8_t style, int32_t startX, int32_t startY, int32_t endX, int32_t endY,
             int32_t viewX, int32_t viewY, double speed, uint8_t kind);
  // One frame: the pause, or a step with the view origin.
  void Update(int32_t viewX, int32_t viewY);
  void Step();
  void ArcStep();
  // Nothing while paused.
  void Draw(media::TDrawNumber& numbers);
  // The drawn point on the screen.
  TPoint DrawPoint() const;

  int32_t DistX = 0, DistY = 0;
  int32_t X = 0, Y = 0;
  int32_t EndX = 0, EndY = 0;
  int32_t ViewX = 0, ViewY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t BaseY = 0;
  std::string Text;
  double Speed = kNumberSpeed;
  uint32_t Stamp = 0;  // tick count of the last step
  uint16_t PauseMs = 0;
  uint8_t Finished = 0;
  uint16_t PathLength = 0;
  uint8_t Style = 0;  // 3: fixed-size digit strips
  uint8_t Kind = 0;   // 8 "Num_YellowRed10_2", 9 "Num_Blue10_1", else a digit style
};

// A fighter's numbers (its Numbers list).
class TNumberList {
 public:
  // A new number started with the view origin; it waits the newest number's
  // pause + 200 ms when that one started at the same y. Also known as
  // TFightHum.AddNumber and TFightField.AddNumber (the fighter's side).
  TNumber& Add(const std::string& text, uint8_t style, uint8_t kind, double speed, TPoint start, TPoint end,
               TPoint view);
  // Updates from the last to the first; finished numbers, and numbers whose
  // update faults, are dropped.
  void Tick(TPoint view);
  void Draw(media::TDrawNumber& numbers);
  void Clear() { numbers_.clear(); }
  size_t Size() const { return numbers_.size(); }
  bool Empty() const { return numbers_.empty(); }
  TNumber& At(size_t i) { return *numbers_.at(i); }

 private:
  std::vector<std::unique_ptr<TNumber>> numbers_;
};

}  // namespace fight
