#pragma once
// Cut-scene scripts (sty\) and their pictures: the demo film on a JPEG ground
// that scrolls, with the player, the guard, an animated flame, a fade in and
// the guard's talk line; and a film on the first scene's map.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

// The film the demo's talk plays as a script step (sty\90001.sty), and the
// one on the first scene's map (sty\90002.sty).
inline constexpr uint32_t kDemoFilm = 90001, kMapFilm = 90002;
// Its ground (pic\FilmMeadow.jpg, whole grid tiles of 128 pixels) and the
// flame strip (pic\Flame.bmp, four 40 x 40 frames stacked).
inline constexpr int32_t kFilmGroundWidth = 1280, kFilmGroundHeight = 640;
inline constexpr int32_t kFlameFrame = 40, kFlameFrames = 4;

// The photo book (item 30222, bag slot 26): photo 1 is collected through the
// mark kDemoPhotoMark, whose flag the demo sets at the end of the world; its
// picture "P10001" (128 x 128, pic\item4.Bmg), its film sty\M10001.sty (and
// W10001 for the other body kinds) and the book's background
// Menu\Skins\White\PhotoBook.jpg.
inline constexpr uint16_t kDemoPhotoBookId = 30222, kDemoPhotoMark = 20101, kDemoPhotoFlag = 3001;
inline constexpr uint8_t kDemoPhotoBookSlot = 26;
std::vector<testkit::TableRow> PhotoMarkRows();

int WriteSampleFilms(const std::filesystem::path& dataDir);

}  // namespace mkdata
