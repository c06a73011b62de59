#pragma once
// A screen coordinate moved for one draw and put back on every way out,
// faults included.
#include <cstdint>

namespace actors {

class TShift {
 public:
  TShift(int32_t& v, int32_t by) : v_(v), saved_(v) { v_ += by; }
  ~TShift() { v_ = saved_; }
  TShift(const TShift&) = delete;
  TShift& operator=(const TShift&) = delete;

 private:
  int32_t& v_;
  int32_t saved_;
};

}  // namespace actors
