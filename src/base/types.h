#pragma once
// Plain value types shared by every layer.
#include <cstdint>

// Rectangle of signed 32-bit edges. Whether Right and Bottom are inclusive is
// stated by each operation that takes one.
struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// 24-bit colour 0x00BBGGRR: red in the low byte.
using TColor = uint32_t;
// The plain colours the windows name.
inline constexpr TColor kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000,
                        kCyan = 0xFFFF00;
