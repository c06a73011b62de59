#pragma once
// The one fault type for what the original platform caught at run time: an
// index outside its range, an arithmetic overflow, a failed text-to-number
// conversion, a read past the end of a buffer. The nearest guard catches and
// logs it; it never takes the program down.
#include <stdexcept>
#include <string>

class RangeFault : public std::runtime_error {
 public:
  explicit RangeFault(const std::string& what) : std::runtime_error(what) {}
};
