#pragma once
// Large JPEG pictures kept as grids of 64 x 64 tiles over an open decoder.
// A tile is decoded the first time it comes into view, with the tint of that
// draw, and kept; in memory modes 1 and 2 one grid holds at most
// kJpgTileLimit decoded tiles and the least recently drawn one gives up its
// block to the next. The picture database holds one TJpgGridStore and hands
// its grid operations on to it; the underwater view (underwater_view.h) draws
// through it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/db_link_list.h"
#include "base/types.h"
#include "media/pictures/database/held_pictures.h"
#include "media/pictures/database/surface_cache.h"
#include "media/pictures/formats/jpeg_decoder.h"

namespace platform {
class FileSystem;
}

namespace media {

constexpr int32_t kJpgTileSize = 64;

// Grows without clearing: a tile's decode writes every one of its pixels.
// Counted as held map tiles.
template <class T>
using TNoClearAllocator = THeldNoClearAllocator<T, THeldPictures::MapTiles>;
using TTileBlock = std::vector<uint16_t, TNoClearAllocator<uint16_t>>;
// Decoded tiles one grid may hold in memory modes 1 and 2.
constexpr uint16_t kJpgTileLimit = 10240;

// One grid picture's decoder, open on its JPEG data for the life of the grid.
struct Tqo_JpgMem {
  std::unique_ptr<TIJL_JpgToBmp> Decoder;
};

struct TQo_JpgGrid {
  // 64 x 64 pixels, rows top-down; empty before the first decode.
  TTileBlock Pixels;
  base::IntfPtr<base::IDbListIterator> LruLink;  // node in TileLru, or empty
  uint8_t Decoded = 0;
};

struct TQo_JpgGrids {
  std::vector<std::vector<TQo_JpgGrid>> Tiles;  // [column][row]
  int32_t TileWidth = kJpgTileSize;
  int32_t TileHeight = kJpgTileSize;
  // Decoded tiles as (column shl 16) or row, least recently drawn first.
  std::unique_ptr<base::TDbLinkList> TileLru;
  uint16_t Columns = 0;
  uint16_t Rows = 0;
  uint16_t DecodedTiles = 0;  // blocks allocated in memory modes 1 and 2
};

class TJpgGridStore {
 public:
  TJpgGridStore();
  ~TJpgGridStore();
  TJpgGridStore(const TJpgGridStore&) = delete;
  TJpgGridStore& operator=(const TJpgGridStore&) = delete;

  // Set-up, before the first grid is made: the files LoadJpgGrid reads, the
  // main form's memory mode (0 full, 1 half, 2 short) and the buffer the
  // grids draw into (its size is the screen size the grids are cut to).
  void SetFiles(const platform::FileSystem* Files) { files_ = Files; }
  void SetMemoryMode(uint8_t MemoryMode) { memoryMode_ = MemoryMode; }
  void SetTarget(const TDrawTarget& Target) { target_ = Target; }
  uint8_t MemoryMode() const { return memoryMode_; }
  const TDrawTarget& Target() const { return target_; }
  // Counts the changes of the grids and their tiles (added, decoded, let go).
  uint64_t Changes() const { return changes_; }
  // Counts the tiles the target's draws left as the target had them (a
  // fault, a tile without a whole block of pixels).
  uint64_t UndrawnTiles() const { return undrawn_; }

  // Grid from the file Folder + Name + ".jpg"; the name is not checked for a
  // second grid of the same name.
  void LoadJpgGrid(std::string_view Folder, std::string_view Name);
  // Grid from a JPEG archive member; nothing when the name has a grid already.
  void AddJpgGridFromStream(std::span<const uint8_t> Stream, std::string_view Name);
  // -1 when no grid has the name (letter case ignored).
  int32_t IndexOfJpg(std::string_view Name) const;
  int32_t Count() const { return static_cast<int32_t>(JpgNames.size()); }

  // The picture's top-left corner at (X, Y) of the target.
  void DrawJpgGrid(int32_t Grid, int32_t X, int32_t Y, int32_t Tint);
  // The visible tiles drawn into an 800 x 600 view, then the view scaled by
  // Percent (0 stands for 100) about its centre onto the target. GateRect
  // excludes Right and Bottom; when it is empty only the view is drawn.
  void DrawJpgGridScaled(int32_t Grid, int32_t X, int32_t Y, const TRect& GateRect, int32_t Percent);

  // RangeFault for a grid or tile outside the store.
  void DecodeJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t Tint);
  void DrawJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y);
  // The same into the scaled view and into the scene buffer of the underwater
  // view, clipped to them.
  void DrawJpgTileToView(const TDrawTarget& View, int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y);
  void DrawJpgTileToScene(const TDrawTarget& Scene, int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y);

  // The later grids move down one index.
  void FreeJpgGrid(int32_t Grid);
  void FreeJpgGrids();

  // 0 (or nothing) for -1 or any index without a grid.
  int32_t GetJpgGridWidth(int32_t Grid) const;
  int32_t GetJpgGridHeight(int32_t Grid) const;
  int32_t GetJpgGridColumns(int32_t Grid) const;
  int32_t GetJpgGridRows(int32_t Grid) const;
  void GetJpgTilePixels(int32_t Grid, int32_t Column, int32_t Row, const uint16_t*& Pixels) const;

  // The grid at an index; RangeFault outside.
  const TQo_JpgGrids& GridAt(int32_t Grid) const;

  // The grid index is the position in all three.
  std::vector<Tqo_JpgMem> JpgPics;
  std::vector<TQo_JpgGrids> JpgGrids;
  std::vector<std::string> JpgNames;

 private:
  bool HasGrid(int32_t Grid) const { return Grid >= 0 && Grid < Count(); }
  bool ModeLimitsTiles() const { return memoryMode_ == 1 || memoryMode_ == 2; }
  void AddGrid(std::unique_ptr<TIJL_JpgToBmp> Decoder, std::string_view Name, bool RoundUp, bool WithLru);
  // Calls Draw(column, row, x, y) for each tile whose corner lies in the
  // target's visible area, decoding it with Tint first where it is not yet; in
  // memory modes 1 and 2 a fault skips one tile. Draw copies the tile to
  // (x, y) of Shown: a tile that its decode already drew there is not drawn.
  template <class DrawFn>
  void EachVisibleTile(int32_t Grid, int32_t X, int32_t Y, int32_t Tint, const TDrawTarget& Shown, DrawFn Draw);
  // The tiles of one row at the given columns, decoded in one pass, drawing
  // the picture's pixels of the row onto Mirror too when there is one; false
  // when the decode failed.
  bool DecodeTiles(int32_t Grid, int32_t Row, std::span<const int32_t> Columns, int32_t Tint,
                   const TJpegMirror* Mirror = nullptr);
  void FreeTiles(int32_t Grid);
  // False when the tile has no whole block of pixels to copy.
  bool CopyTile(const TDrawTarget& Destination, int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y);
  void TakeTileBlock(TQo_JpgGrids& grid, TQo_JpgGrid& tile, int32_t Column, int32_t Row);

  const platform::FileSystem* files_ = nullptr;
  uint64_t changes_ = 0, undrawn_ = 0;
  uint8_t memoryMode_ = 0;
  TDrawTarget target_;
};

}  // namespace media
