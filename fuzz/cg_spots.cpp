// The help mode's hot-spot file from untrusted text: never more than its 600
// slots, the slots filled in order from 1, every value within its width and
// the empty slots left as they were.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "events/stories/help_spots.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto spots = std::make_unique<events::THotSpots>();
  const int filled = events::ParseHelpSpots(std::string_view(reinterpret_cast<const char*>(data), size), *spots);
  Check(filled >= 0 && filled <= events::kHelpSpotSlots);
  const events::T_CgEve empty{};
  const auto same = [](const events::T_CgEve& a, const events::T_CgEve& b) {
    return a.Key == b.Key && a.Page == b.Page && a.X == b.X && a.Y == b.Y && a.Width == b.Width &&
           a.Height == b.Height && a.Code == b.Code && a.LinkKind == b.LinkKind;
  };
  Check(same((*spots)[0], empty));
  for (int e = filled + 1; e <= events::kHelpSpotSlots; ++e) Check(same((*spots)[static_cast<size_t>(e)], empty));
  // Every filled spot answers its own inside without overflowing.
  for (int e = 1; e <= filled; ++e) {
    const events::T_CgEve& s = (*spots)[static_cast<size_t>(e)];
    (void)s.Contains(0, 0);
    (void)s.Contains(65535, 65535);
  }
  return 0;
}
