#pragma once
// The per-user command-button file (MethodBtn): the layout byte, then the
// home point (x, y) of buttons 1..14, written for tests and the fuzz corpus.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace testkit {

using MethodBtnHomes = std::array<TPoint, 14>;

// Only the first `records` home points are written (a short file).
std::vector<uint8_t> MethodBtnFile(uint8_t layout, const MethodBtnHomes& homes, size_t records = 14);

}  // namespace testkit
