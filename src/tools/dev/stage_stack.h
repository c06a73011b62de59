#pragma once
// The stage panel's position stack (TPF_Stack): last in, first out. The
// panel pushes records; the 88/2 request pops the one it sends.
#include <cstdint>
#include <vector>

namespace tools {

// A popped record; all zero when the stack was empty.
struct TPF_Record {
  uint32_t Place = 0;  // scene number
  uint16_t X = 0, Y = 0;
  bool operator==(const TPF_Record&) const = default;
};

class TPF_Stack {
 public:
  // A bound keeps a stuck button from growing it without end; a push past it
  // is refused (false), as a failed allocation was.
  static constexpr std::size_t kMaxRecords = 1000;
  bool Push(uint32_t place, uint16_t x, uint16_t y);
  TPF_Record Pop();
  std::size_t Size() const { return records_.size(); }

 private:
  std::vector<TPF_Record> records_;
};

}  // namespace tools
