#pragma once
// What the games draw with: pictures by name (loaded from the archives on
// the first miss), rectangles of them colour-keyed into the back buffer, the
// sprite digits and the big words.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/types.h"
#include "media/effects/frame_lights.h"

namespace widgets {
class TQo_GrBasic;
class TQo_FixedButton;
}  // namespace widgets

namespace minigames {

// -1 when the picture exists nowhere.
int32_t GamePicture(std::string_view name);
// Where a game's picture not yet loaded is searched, in order: the program's
// "pic\" folder, the picture archives.
enum class TPictureSearch : uint8_t { FolderOnly, FolderThenArchives, ArchivesThenFolder };
// The picture as loaded, else searched as `search` says; a file of the
// folder is decoded at its first draw (the game windows ask at start-up).
// -1 when it exists nowhere searched.
int32_t GamePictureOrFile(std::string_view name, TPictureSearch search);
// The picture file from the program's "pic\" folder unless the picture is
// loaded already; -1 when there is no such file.
int32_t GamePictureFromFolder(std::string_view name);
// The "pic\" folder's file first, then the archives.
int32_t GamePictureFolderFirst(std::string_view name);
// As GameGrid, the JPEG grid from the "pic\" folder tried first.
int32_t GameGridFolderFirst(std::string_view name);
// The width and height of the picture GamePictureOrFile gives from the
// folder alone, read from the file's head when the picture is only a file,
// which is left undecoded for the game that shows it; (0, 0) when it exists
// nowhere.
TPoint GamePictureOrFileSize(std::string_view name);
int32_t PictureWidth(int32_t picture);
// widgets::PictureButton over a picture that GamePicture has loaded first:
// the game windows are made at start-up, before any game has brought in the
// pictures that lie only in the archives.
widgets::TQo_FixedButton* GameButton(widgets::TQo_GrBasic* parent, std::string_view picture, int32_t x, int32_t y,
                                     int32_t w, int32_t h);
int32_t PictureHeight(int32_t picture);
// The whole picture or a rectangle of it, colour-keyed; -1 draws nothing.
void DrawPicture(int32_t picture, int32_t x, int32_t y);
void DrawPictureRect(int32_t picture, int32_t x, int32_t y, const TRect& source);
void DrawPictureStretched(int32_t picture, const TRect& target);
// A rectangle added onto the screen at the level (0..255).
void DrawPictureRectAdditive(int32_t picture, int32_t x, int32_t y, const TRect& source, uint8_t level);
// A large JPEG background cut into tiles: its grid index (-1 when it exists
// nowhere), loaded from the archives on the first miss; the tiles on screen
// with the picture's top-left corner at (x, y).
int32_t GameGrid(std::string_view name);
// A line of the pen's width (0x00BBGGRR) on the back buffer: the line and its
// copies across its run, as the canvas's wide pen lays it.
void DrawWideLine(TPoint from, TPoint to, TColor colour, int32_t width);
void DrawGameGrid(int32_t grid, int32_t x, int32_t y);

// A strip effect that plays once from frame 0, one frame per draw, with its
// reference point at the middle of its lower edge.
struct TStripEffect {
  int32_t Picture = -1;
  int32_t Frames = 1;
  int32_t Frame = 0;
  int32_t X = 0, Y = 0;
  bool Active = false;
  void Start(int32_t picture, int32_t frames, int32_t x, int32_t y);
  void Draw();
};
// The sprite digits of a named style centred on (x, y) in the given layout
// (the games' flags "1, 1, layout").
void DrawGameNumber(int32_t x, int32_t y, int32_t number, std::string_view style, int32_t layout);
// A big word centred on (x, y) (the games' "1, 1, 0, size 80, scale 1.0,
// style 0"; some games pass size 65).
void DrawGameWord(int32_t x, int32_t y, std::string_view word, int32_t size = 80);
// Plain text of the start window (colours as the text writer takes them).
void DrawGameText(int32_t x, int32_t y, const std::string& text, TColor colour, TColor effectColour, int32_t effect,
                  int32_t width);
// The count-in of the timed server games, drawn each frame while they wait:
// "Game Start", 3, 2, 1, "GO", with the music from the first call. True on the
// frame, 4500 ms after the first, that begins play; clockStart then restarts.
bool StepCountIn(uint32_t& clockStart, bool& started);
// A light strip started over the shared pictures; null without them.
std::unique_ptr<media::TMLight> GameLight(const char* prefix, uint8_t frames, uint16_t interval, uint8_t start);

}  // namespace minigames
