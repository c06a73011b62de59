#pragma once
// Fixture helpers of the picture tests.
#include <string_view>
#include <vector>

#include "testkit/test_roots.h"

namespace media_pictures_test {

using testkit::LogCapture;
using testkit::TempRoots;

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace media_pictures_test
