/*
 * Turns a test for collected photos into page counts and slot numbers, and builds the page label,
 * film name and closing music, all as functions without shared state.
 */
#include "events/photo_book.h"

#include <cstdio>

namespace events {

int32_t CountPhotoPages(int32_t photoCount, const TPhotoHeld& held) {
  int32_t pages = 0;
  for (int32_t n = 1; n <= photoCount; ++n) {
    // The highest held number wins, rounded up to its page: photo 20 gives page 1, photo 21 page
    // 2.
    if (held(n)) pages = n / kPhotosPerPage + (n % kPhotosPerPage != 0 ? 1 : 0);
  }
  return pages == 0 ? 1 : pages;
}

std::array<int32_t, kPhotosPerPage + 1> PhotoPageSlots(int32_t page, int32_t photoCount, const TPhotoHeld& held) {
  std::array<int32_t, kPhotosPerPage + 1> slots{};
  const int32_t first = (page - 1) * kPhotosPerPage + 1;
  for (int32_t n = first; n < first + kPhotosPerPage && n <= photoCount; ++n) {
    if (n < 1 || !held(n)) continue;
    // Photo 40 leaves remainder 0 and takes slot 20; photo 41 takes slot 1 of page 3.
    const int32_t slot = n % kPhotosPerPage == 0 ? kPhotosPerPage : n % kPhotosPerPage;
    slots[static_cast<size_t>(slot)] = n;
  }
  return slots;
}

std::string PhotoPageText(int32_t page, int32_t pages) { return std::to_string(page) + "/" + std::to_string(pages); }

// Half of 8 pixels per character: "3/12" has four, so it starts at 402.
int32_t PhotoPageTextX(const std::string& text) { return 418 - static_cast<int32_t>(text.size()) * 8 / 2; }

std::string PhotoFilmName(int32_t photo, uint8_t bodyKind, bool alternative) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.4d", photo);
  return std::string(alternative ? "A" : "") + (bodyKind == 3 ? "M1" : "W1") + digits;
}

std::string PhotoBookClosingMusic(uint16_t scene, bool swimming, const std::string& sceneMusic) {
  if (scene == 60016 && !swimming) return "BGM0031.wav";
  return sceneMusic.empty() ? std::string() : sceneMusic + ".wav";
}

}  // namespace events
