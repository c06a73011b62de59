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
// The films of the figure kinds: sty\90003.sty stands the player beside a
// stone statue (NPC figure 8300), an armed guard (a "001" figure whose record
// asks for the "004w" weapon layer 4001), a trader the film draws twice his
// size and a picture of actor frames ("Actor0010400.JMA": set jma\Actor,
// shape 8001, row 4, frame 0);
// sty\90004.sty casts the player's party (99901, 99902), so every layered
// figure is drawn as its simple figure. In the festival scene (class 14) the
// players of a film all wear the one costume figure 6027.
inline constexpr uint32_t kFigureFilm = 90003, kPartyFilm = 90004;
inline constexpr uint16_t kFilmStatueId = 20301, kFilmSwordsmanId = 20302, kFilmStatueFigure = 8300;
inline constexpr uint16_t kFilmSwordsmanFigure = 1002, kFilmBladeWord = 4002;
inline constexpr uint16_t kFestivalSceneId = 11036;
inline constexpr uint8_t kFestivalSceneClass = 14;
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
// The two NPCs of the figure film.
std::vector<testkit::TableRow> FilmNpcRows();

int WriteSampleFilms(const std::filesystem::path& dataDir);

}  // namespace mkdata
