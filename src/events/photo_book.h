#pragma once
// The photo book's rules apart from its window (TPotoBookForm): pages follow
// the highest collected photo, twenty photos a page; the page text, the film
// of a chosen photo and the music when the book closes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace events {

inline constexpr int32_t kPhotosPerPage = 20;

// Whether photo n (1..photoCount) is collected.
using TPhotoHeld = std::function<bool(int32_t)>;

// The page of the highest collected photo; 1 when none is.
int32_t CountPhotoPages(int32_t photoCount, const TPhotoHeld& held);
// Slots 1..20 of page p: the photo number each shows, 0 for a hidden slot.
std::array<int32_t, kPhotosPerPage + 1> PhotoPageSlots(int32_t page, int32_t photoCount, const TPhotoHeld& held);
// "page/pages" and the x its first digit cell starts at (cells 8 wide,
// centred on 418).
std::string PhotoPageText(int32_t page, int32_t pages);
int32_t PhotoPageTextX(const std::string& text);
// The film of photo n: "M1" + four digits for body kind 3, else "W1"; its
// alternative film "AM1" / "AW1".
std::string PhotoFilmName(int32_t photo, uint8_t bodyKind, bool alternative);
// The photo with an alternative film and the mark that unlocks it.
inline constexpr int32_t kAlternativePhoto = 2;
inline constexpr uint16_t kAlternativeMark = 50337;
// The music file the book's closing plays: "BGM0031.wav" in scene 60016 out
// of the water, else the scene's own; empty when the scene has none.
std::string PhotoBookClosingMusic(uint16_t scene, bool swimming, const std::string& sceneMusic);

}  // namespace events
