/*
 * Opens JPEG data as grids and draws them by copying tiles that are decoded on demand. AddGrid
 * appends the decoder, the name and the empty tile table at one common index. A draw goes through
 * EachVisibleTile, which picks the tiles on screen, has DecodeTiles fill those still missing and
 * passes them to CopyTile. In memory modes 1 and 2 this goes tile by tile, with TakeTileBlock
 * reusing old blocks; otherwise a whole row of missing tiles is decoded at once and may be drawn
 * by the decode itself. Freeing a grid shifts the indices after it.
 */
#include "media/pictures/database/jpeg_grid.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/fault.h"
#include "media/pictures/archives/name_compare.h"
#include "media/pictures/database/picture_log.h"
#include "media/pictures/database/picture_record.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace media {

namespace {

constexpr int32_t kTilePixels = kJpgTileSize * kJpgTileSize;

// Tile columns and rows beyond the first visible one. They cover an 800 x 600
// screen exactly; a larger screen needs as many as it is tiles wide or high.
constexpr int32_t kExtraColumns = 13;
constexpr int32_t kExtraRows = 10;

constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 600;

// Largest side of the scaled work block; beyond it the picture is not scaled.
constexpr int64_t kMaxScaledSide = 16384;

// Column in the high 16 bits, row in the low 16: column 2, row 5 gives 131077. TakeTileBlock
// splits the key again with >> 16 and & 0xFFFF, so both places must agree.
int32_t TileKey(int32_t column, int32_t row) { return column << 16 | row; }

TTileBlock NewTileBlock() { return TTileBlock(size_t(kTilePixels)); }

// The unsigned difference stays right when the tick count wraps past 2^32 between the two
// readings.
uint32_t ElapsedSince(uint32_t start) { return platform::GetClock().TickCount() - start; }

void LogUnreadable(std::string_view name) {
  platform::LogWarning(std::string(name) + ": no picture the JPEG decoder reads; it draws nothing");
}

// Rounds the tile count up but never goes below fixed: 800 pixels of 64 give 863 / 64 = 13, and
// 1920 give 1983 / 64 = 30. The tile size must not be 0; EachVisibleTile raises it to at least 1
// beforehand.
int32_t ExtraTiles(int32_t screen, int32_t tile, int32_t fixed) {
  return std::max<int32_t>(fixed, (screen + tile - 1) / tile);
}

// A tile's picture rectangle.
TRect TileRect(const TQo_JpgGrids& g, int32_t column, int32_t row) {
  return {column * g.TileWidth, row * g.TileHeight, column * g.TileWidth + g.TileWidth,
          row * g.TileHeight + g.TileHeight};
}

}  // namespace

TJpgGridStore::TJpgGridStore() = default;

TJpgGridStore::~TJpgGridStore() { FreeJpgGrids(); }

void TJpgGridStore::LoadJpgGrid(std::string_view Folder, std::string_view Name) {
  const std::string path = std::string(Folder) + std::string(Name) + ".jpg";
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  const uint32_t start = platform::GetClock().TickCount();
  if (!files_ || !files_->Exists(path)) {
    LogFolderFileAbsent(Folder, path);
    return;
  }
  // Data the decoder cannot read still makes a grid, of no tiles: the callers'
  // look-up then finds it and does not read the file again at every call.
  if (!decoder->OpenFile(*files_, path)) LogUnreadable(path);
  platform::LogInfo("loading time" + std::to_string(ElapsedSince(start)) + " ms");
  // Rounding down leaves out a partial tile at the right and bottom edges, unlike grids from a
  // stream.
  AddGrid(std::move(decoder), Name, false, ModeLimitsTiles());
}

void TJpgGridStore::AddJpgGridFromStream(std::span<const uint8_t> Stream, std::string_view Name) {
  if (IndexOfJpg(Name) >= 0) return;
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  const uint32_t start = platform::GetClock().TickCount();
  if (!decoder->OpenStream(Stream)) LogUnreadable(Name);
  platform::LogInfo("loading jpg:" + std::to_string(ElapsedSince(start)) + " ms");
  AddGrid(std::move(decoder), Name, true, true);
}

// RoundUp decides what happens to a picture that is no multiple of 64: a width of 130 makes 130 /
// 64 = 2 columns without it and 193 / 64 = 3 with it, the last one only partly covered by the
// picture.
void TJpgGridStore::AddGrid(std::unique_ptr<TIJL_JpgToBmp> Decoder, std::string_view Name, bool RoundUp, bool WithLru) {
  ++changes_;
  TQo_JpgGrids grid;
  const int32_t round = RoundUp ? kJpgTileSize - 1 : 0;
  grid.Columns = static_cast<uint16_t>((Decoder->Width() + round) / kJpgTileSize);
  grid.Rows = static_cast<uint16_t>((Decoder->Height() + round) / kJpgTileSize);
  grid.Tiles.resize(grid.Columns);
  for (auto& column : grid.Tiles) column.resize(grid.Rows);
  if (WithLru) grid.TileLru = std::make_unique<base::TDbLinkList>();

  // Read before the decoder is moved away in the next statement.
  const uint32_t dataSize = Decoder->DataSize();
  JpgPics.push_back({std::move(Decoder)});
  JpgNames.emplace_back(Name);
  JpgGrids.push_back(std::move(grid));
  TrackMemoryUse(kMemoryAdd, dataSize);
}

// A linear search that returns the first match, so of two grids loaded under one name the later is
// not found until the earlier is freed.
int32_t TJpgGridStore::IndexOfJpg(std::string_view Name) const {
  for (size_t i = 0; i < JpgNames.size(); ++i)
    if (SameName(JpgNames[i], Name)) return static_cast<int32_t>(i);
  return -1;
}

// The reference lasts only until a grid is added or freed, since either may move the elements of
// JpgGrids.
const TQo_JpgGrids& TJpgGridStore::GridAt(int32_t Grid) const {
  if (!HasGrid(Grid)) throw RangeFault("grid picture index out of range");
  return JpgGrids[size_t(Grid)];
}

// Gives the tile a block and puts it at the recently drawn end of the list. Below the limit the
// block is new; at the limit it is taken from the list's first tile, and DecodedTiles stays as it
// is because the number of blocks does not change.
void TJpgGridStore::TakeTileBlock(TQo_JpgGrids& grid, TQo_JpgGrid& tile, int32_t Column, int32_t Row) {
  if (!grid.TileLru) grid.TileLru = std::make_unique<base::TDbLinkList>();
  base::TDbLinkList& lru = *grid.TileLru;
  if (!tile.Pixels.empty()) {  // decoded again over its own block
    if (tile.LruLink)
      tile.LruLink->MoveToBack();
    else
      tile.LruLink = lru.Append(TileKey(Column, Row));
    return;
  }
  if (grid.DecodedTiles >= kJpgTileLimit && lru.Count() > 0) {
    const int32_t oldest = lru.First()->GetValue();
    // Undoes TileKey; at() throws on a key that fits no tile.
    TQo_JpgGrid& donor = grid.Tiles.at(size_t(oldest >> 16)).at(size_t(oldest & 0xFFFF));
    // The tile's own block is empty here, so the swap leaves the donor without pixels. Clearing
    // its Decoded flag as well makes the donor decode again when it next comes into view.
    tile.Pixels.swap(donor.Pixels);
    donor.LruLink->Remove();
    donor.LruLink = nullptr;
    donor.Decoded = 0;
  } else {
    tile.Pixels = NewTileBlock();
    ++grid.DecodedTiles;
  }
  tile.LruLink = lru.Append(TileKey(Column, Row));
}

// Checks the indices for DecodeTiles, which uses them unchecked. A failed decode is not reported
// here: the result is dropped and the tile counts as decoded.
void TJpgGridStore::DecodeJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t Tint) {
  if (!HasGrid(Grid)) throw RangeFault("grid picture index out of range");
  const TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  if (Column < 0 || Column >= grid.Columns || Row < 0 || Row >= grid.Rows) throw RangeFault("grid tile out of range");
  DecodeTiles(Grid, Row, {&Column, 1}, Tint);
}

// Grid, Row and every column must be in range. In memory modes 1 and 2 the callers pass a single
// column, so no block gathered here can be given to another tile before the decode has filled it.
bool TJpgGridStore::DecodeTiles(int32_t Grid, int32_t Row, std::span<const int32_t> Columns, int32_t Tint,
                                const TJpegMirror* Mirror) {
  ++changes_;
  TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  TIJL_JpgToBmp& decoder = *JpgPics[size_t(Grid)].Decoder;
  const int64_t w = grid.TileWidth, h = grid.TileHeight;
  std::vector<TJpegBlock> blocks;
  std::vector<TTileBlock*> fresh;
  blocks.reserve(Columns.size());
  for (const int32_t column : Columns) {
    TQo_JpgGrid& tile = grid.Tiles[size_t(column)][size_t(Row)];
    const bool hadBlock = !tile.Pixels.empty();
    if (ModeLimitsTiles())
      TakeTileBlock(grid, tile, column, Row);
    else if (tile.Pixels.empty())
      tile.Pixels = NewTileBlock();
    const size_t before = tile.Pixels.size();
    if (w > 0 && h > 0) tile.Pixels.resize(size_t(w * h));
    // Notes the blocks whose content means nothing yet: new ones are not cleared, and one taken
    // from another tile still holds that tile's pixels. A block decoded again at its old size is
    // left out and keeps its earlier picture if the decode cannot run.
    if (!hadBlock || tile.Pixels.size() != before) fresh.push_back(&tile.Pixels);
    blocks.push_back({TileRect(grid, column, Row).Left, tile.Pixels});
    // Set before the decode runs, so a tile that fails is not tried again at each draw.
    tile.Decoded = 1;
  }
  // Decoded in place. A failed read logs its error and leaves the rows it did
  // not reach 0; the tiles are not decoded again. A block the decode does not
  // write (no valid decoder) shows black, as a fresh block has no pixels yet.
  const int32_t top = Row * grid.TileHeight;
  const bool valid = decoder.Valid();
  const int32_t code =
      valid ? decoder.ReadRegion16Blocks(blocks, top, top + grid.TileHeight, grid.TileWidth, Tint, Mirror) : 0;
  if (!valid || code == kJpegBadRegion)
    for (TTileBlock* pixels : fresh) std::fill(pixels->begin(), pixels->end(), uint16_t{0});
  return valid && code == 0;
}

// Copies one tile with its corner at (X, Y) and reports whether it had pixels for a usable
// destination. A tile wholly off the destination still returns true.
bool TJpgGridStore::CopyTile(const TDrawTarget& Destination, int32_t Grid, int32_t Column, int32_t Row, int32_t X,
                             int32_t Y) {
  if (!HasGrid(Grid)) return false;
  TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  if (Column < 0 || Column >= grid.Columns || Row < 0 || Row >= grid.Rows) return false;
  TQo_JpgGrid& tile = grid.Tiles[size_t(Column)][size_t(Row)];
  const bool whole = tile.Pixels.size() >= size_t(grid.TileWidth) * size_t(grid.TileHeight) && Destination.Usable();
  if (whole) {
    const TRect source{0, 0, grid.TileWidth, grid.TileHeight};
    const int32_t sourcePitch = grid.TileWidth * 2;
    // CopyRect16 is given no destination size, so it may be used only when the tile lies wholly
    // inside; BlitCopy16 gets the size to clip by. The sums are 64-bit so that a large X or Y
    // cannot overflow.
    const bool inside = X >= 0 && Y >= 0 && int64_t{X} + grid.TileWidth <= Destination.Width &&
                        int64_t{Y} + grid.TileHeight <= Destination.Height;
    if (inside)
      CopyRect16(Destination.Pixels, tile.Pixels.data(), Destination.Pitch, sourcePitch, X, Y, source);
    else
      BlitCopy16(Destination.Width, Destination.Height, Destination.Pixels, tile.Pixels.data(), Destination.Pitch,
                 sourcePitch, X, Y, source);
  }
  // The list is thus in drawing order, not decoding order, and a tile still in use is the last to
  // lose its block.
  if (ModeLimitsTiles() && tile.LruLink) tile.LruLink->MoveToBack();
  return whole;
}

void TJpgGridStore::DrawJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y) {
  if (!CopyTile(target_, Grid, Column, Row, X, Y)) ++undrawn_;
}

void TJpgGridStore::DrawJpgTileToView(const TDrawTarget& View, int32_t Grid, int32_t Column, int32_t Row, int32_t X,
                                      int32_t Y) {
  CopyTile(View, Grid, Column, Row, X, Y);
}

void TJpgGridStore::DrawJpgTileToScene(const TDrawTarget& Scene, int32_t Grid, int32_t Column, int32_t Row, int32_t X,
                                       int32_t Y) {
  CopyTile(Scene, Grid, Column, Row, X, Y);
}

// Works out the range of columns and rows that can show, clamps it to the grid and visits what is
// visible. The tile sizes are raised to at least 1 first because they are divisors.
template <class DrawFn>
void TJpgGridStore::EachVisibleTile(int32_t Grid, int32_t X, int32_t Y, int32_t Tint, const TDrawTarget& Shown,
                                    DrawFn draw) {
  TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  grid.TileWidth = std::max(grid.TileWidth, 1);
  grid.TileHeight = std::max(grid.TileHeight, 1);
  const int64_t tw = grid.TileWidth, th = grid.TileHeight;
  const int64_t screenW = target_.Width, screenH = target_.Height;
  // At X = -100 the first column is 100 / 64 = 1, drawn at -36, and on an 800 pixel screen the
  // last is 1 + 13 = 14, drawn at 796 and still just visible. The division rounds toward 0.
  int64_t c0 = -int64_t{X} / tw, r0 = -int64_t{Y} / th;
  int64_t c1 = c0 + ExtraTiles(target_.Width, grid.TileWidth, kExtraColumns);
  int64_t r1 = r0 + ExtraTiles(target_.Height, grid.TileHeight, kExtraRows);
  c0 = std::max<int64_t>(c0, 0);
  r0 = std::max<int64_t>(r0, 0);
  // A grid without columns gives -1 here, so the loops below do not run.
  c1 = std::min<int64_t>(c1, grid.Columns - 1);
  r1 = std::min<int64_t>(r1, grid.Rows - 1);
  // The range can reach past the screen: at X = 0 it ends with column 13, whose corner at 832 is
  // off an 800 pixel target. Such tiles are neither decoded nor drawn.
  auto visible = [&](int64_t c, int64_t r) {
    const int64_t px = tw * c + X, py = th * r + Y;
    return px >= -tw && py >= -th && px < screenW && py < screenH;
  };
  auto visit = [&](int64_t c, int64_t r) {
    if (!visible(c, r)) return;
    const int32_t px = int32_t(tw * c + X), py = int32_t(th * r + Y);
    if (!ModeLimitsTiles()) {  // a fault ends the draw
      if (!grid.Tiles[size_t(c)][size_t(r)].Decoded) DecodeJpgTile(Grid, int32_t(c), int32_t(r), Tint);
      draw(int32_t(c), int32_t(r), px, py);
      return;
    }
    try {
      if (!grid.Tiles[size_t(c)][size_t(r)].Decoded) DecodeJpgTile(Grid, int32_t(c), int32_t(r), Tint);
      draw(int32_t(c), int32_t(r), px, py);
    } catch (const std::exception& fault) {
      platform::LogError(fault.what());
      ++undrawn_;
    }
  };
  // With the tile limit the drawing order is the replacement order: columns
  // first. Without it the order shows nowhere, and a row's new tiles are
  // decoded together, converted while the decoded rows are still in the cache.
  if (ModeLimitsTiles()) {
    for (int64_t c = c0; c <= c1; ++c)
      for (int64_t r = r0; r <= r1; ++r) visit(c, r);
    return;
  }
  // New tiles side by side are drawn by their decode, while their rows are in
  // the cache; the copy is left out for those it drew whole: inside the
  // picture and the target.
  const TIJL_JpgToBmp& decoder = *JpgPics[size_t(Grid)].Decoder;
  const TJpegMirror mirror{Shown.Pixels, Shown.Width, Shown.Height, Shown.Pitch, X, Y};
  // A tile that reaches past the picture also holds pixels the mirror does not draw: in a picture
  // 130 wide, column 2 ends at 192. It has to be copied, as does one cut by the edge of Shown.
  auto drawnWhole = [&](int64_t c, int64_t r) {
    const int64_t px = tw * c + X, py = th * r + Y;
    return tw * (c + 1) <= decoder.Width() && th * (r + 1) <= decoder.Height() && px >= 0 && py >= 0 &&
           px + tw <= Shown.Width && py + th <= Shown.Height;
  };
  std::vector<int32_t> columns;
  for (int64_t r = r0; r <= r1; ++r) {
    columns.clear();
    for (int64_t c = c0; c <= c1; ++c)
      if (visible(c, r) && !grid.Tiles[size_t(c)][size_t(r)].Decoded) columns.push_back(int32_t(c));
    // The columns were gathered in ascending order, so 3, 4, 5 passes with 5 - 3 + 1 = 3, while 3,
    // 5 gives 3 against a size of 2 and is decoded without the mirror.
    const bool sideBySide = !columns.empty() && columns.back() - columns.front() + 1 == int64_t(columns.size());
    const bool mirrored = sideBySide && mirror.Usable();
    const bool decoded = !columns.empty() && DecodeTiles(Grid, int32_t(r), columns, Tint, mirrored ? &mirror : nullptr);
    for (int64_t c = c0; c <= c1; ++c) {
      // The range test is enough because the result counts only when mirrored is set, and then the
      // new columns have no gaps.
      const bool fresh = !columns.empty() && c >= columns.front() && c <= columns.back();
      if (decoded && mirrored && fresh && drawnWhole(c, r)) continue;
      // Tiles from the pass above are already marked decoded, so this only copies them, even after
      // a failed decode.
      visit(c, r);
    }
  }
}

void TJpgGridStore::DrawJpgGrid(int32_t Grid, int32_t X, int32_t Y, int32_t Tint) {
  if (!HasGrid(Grid)) return;
  EachVisibleTile(Grid, X, Y, Tint, target_,
                  [&](int32_t c, int32_t r, int32_t px, int32_t py) { DrawJpgTile(Grid, c, r, px, py); });
}

// At 150 percent the view becomes 1200 x 900 and is placed at (-200, -150); at 50 percent it
// becomes 400 x 300 at (200, 150), and the target around it is left as it was.
void TJpgGridStore::DrawJpgGridScaled(int32_t Grid, int32_t X, int32_t Y, const TRect& GateRect, int32_t Percent) {
  if (Percent == 0) Percent = 100;
  if (!HasGrid(Grid)) return;
  // Where the grid has no tiles the view shows black.
  std::vector<uint16_t> view(size_t(kViewWidth) * kViewHeight, 0);
  const TDrawTarget viewTarget{view.data(), kViewWidth, kViewHeight, kViewWidth * 2, std::nullopt};
  EachVisibleTile(Grid, X, Y, 0, viewTarget, [&](int32_t c, int32_t r, int32_t px, int32_t py) {
    DrawJpgTileToView(viewTarget, Grid, c, r, px, py);
  });

  // Tested only after the view is drawn, so the visible tiles are decoded even when nothing
  // reaches the target.
  if (GateRect.Right == GateRect.Left || GateRect.Bottom == GateRect.Top) return;
  const int64_t sw = int64_t{Percent} * kViewWidth / 100, sh = int64_t{Percent} * kViewHeight / 100;
  // A negative Percent ends here, and so does one above 2048, where the width of 8 pixels per
  // percent passes 16384.
  if (sw <= 0 || sh <= 0 || sw > kMaxScaledSide || sh > kMaxScaledSide || !target_.Usable()) return;
  std::vector<uint16_t> work(size_t(sw * sh));
  const TRect scaled{0, 0, int32_t(sw), int32_t(sh)};
  StretchBlit16(work.data(), view.data(), int32_t(sw * 2), kViewWidth * 2, scaled, {0, 0, kViewWidth, kViewHeight});
  BlitCopy16(target_.Width, target_.Height, target_.Pixels, work.data(), target_.Pitch, int32_t(sw * 2),
             int32_t(-((sw - kViewWidth) / 2)), int32_t(-((sh - kViewHeight) / 2)), scaled);
}

// Leaves the entry without a decoder, so the caller must remove it from all three vectors
// afterwards. DataSize has to be read before the decoder goes.
void TJpgGridStore::FreeTiles(int32_t Grid) {
  ++changes_;
  TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  for (auto& column : grid.Tiles)
    for (TQo_JpgGrid& tile : column) {
      tile.LruLink = nullptr;
      tile.Pixels = {};
      tile.Decoded = 0;
    }
  grid.TileLru.reset();
  TrackMemoryUse(kMemorySubtract, JpgPics[size_t(Grid)].Decoder->DataSize());
  JpgPics[size_t(Grid)].Decoder.reset();
}

void TJpgGridStore::FreeJpgGrid(int32_t Grid) {
  ++changes_;
  if (!HasGrid(Grid)) return;
  FreeTiles(Grid);
  // The same position is erased from each vector, or names, decoders and tiles would no longer
  // belong together.
  JpgGrids.erase(JpgGrids.begin() + Grid);
  JpgPics.erase(JpgPics.begin() + Grid);
  JpgNames.erase(JpgNames.begin() + Grid);
}

void TJpgGridStore::FreeJpgGrids() {
  ++changes_;
  for (int32_t i = 0; i < Count(); ++i) FreeTiles(i);
  JpgGrids.clear();
  JpgPics.clear();
  JpgNames.clear();
}

// The width the tiles cover, not the picture's own: a picture 130 wide gives 128 when loaded from
// a file and 192 from a stream.
int32_t TJpgGridStore::GetJpgGridWidth(int32_t Grid) const {
  return HasGrid(Grid) ? JpgGrids[size_t(Grid)].TileWidth * JpgGrids[size_t(Grid)].Columns : 0;
}

int32_t TJpgGridStore::GetJpgGridHeight(int32_t Grid) const {
  return HasGrid(Grid) ? JpgGrids[size_t(Grid)].TileHeight * JpgGrids[size_t(Grid)].Rows : 0;
}

int32_t TJpgGridStore::GetJpgGridColumns(int32_t Grid) const {
  return HasGrid(Grid) ? JpgGrids[size_t(Grid)].Columns : 0;
}

int32_t TJpgGridStore::GetJpgGridRows(int32_t Grid) const { return HasGrid(Grid) ? JpgGrids[size_t(Grid)].Rows : 0; }

// Pixels is left untouched when the indices fit no tile and set to null when the tile has no
// block, so callers should initialise it. The pointer holds only until the block is freed, resized
// or handed to another tile.
void TJpgGridStore::GetJpgTilePixels(int32_t Grid, int32_t Column, int32_t Row, const uint16_t*& Pixels) const {
  if (!HasGrid(Grid)) return;
  const TQo_JpgGrids& grid = JpgGrids[size_t(Grid)];
  if (Column < 0 || Column >= grid.Columns || Row < 0 || Row >= grid.Rows) return;
  const TTileBlock& tile = grid.Tiles[size_t(Column)][size_t(Row)].Pixels;
  Pixels = tile.empty() ? nullptr : tile.data();
}

}  // namespace media
