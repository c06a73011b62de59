#pragma once
// Rounding, checked arithmetic, checked indexing and text-to-number conversion
// with the behaviour the game logic was written against: a range or overflow
// fault raises RangeFault instead of wrapping or reading outside a buffer.
#include <concepts>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/fault.h"

namespace base {

// Rounds half to even in the default rounding mode: 0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -0.5 -> 0, -1.5 -> -2. NaN or a result outside int64 raises RangeFault.
int64_t Round(double x);
// Truncates toward zero; NaN or a result outside int64 raises RangeFault.
int64_t Trunc(double x);

// Overflow-checked arithmetic for the two integer widths the game uses.
template <class T>
concept CheckedInt = std::same_as<T, int32_t> || std::same_as<T, int64_t>;

[[noreturn]] void RaiseOverflow();

template <CheckedInt T>
T CheckedAdd(T a, T b) {
  T r;
  if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
  return r;
}

template <CheckedInt T>
T CheckedSub(T a, T b) {
  T r;
  if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
  return r;
}

template <CheckedInt T>
T CheckedMul(T a, T b) {
  T r;
  if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow();
  return r;
}

[[noreturn]] void RaiseIndexFault(long long index, std::size_t size);

// container[index], raising RangeFault when index is outside 0 .. size - 1.
template <class C, std::integral I>
decltype(auto) CheckedAt(C& container, I index) {
  const std::size_t size = std::size(container);
  bool outside = static_cast<unsigned long long>(index) >= size;
  if constexpr (std::is_signed_v<I>) outside = outside || index < 0;
  if (outside) RaiseIndexFault(static_cast<long long>(index), size);
  return container[static_cast<std::size_t>(index)];
}

// Decimal text with an optional sign, or hexadecimal after "$" or "0x";
// leading blanks are skipped, nothing may follow the number. Bad text or a
// value outside int32 raises RangeFault.
int32_t StrToInt(std::string_view text);
// The same conversion answering fallback instead of raising.
int32_t StrToIntDef(std::string_view text, int32_t fallback);

}  // namespace base
