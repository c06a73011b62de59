#pragma once
// TQo_SmallMap: a reduced copy of the scene's map (the world side) or of the
// fight's battle ground (the battle side) in a 16-bit buffer, built a few
// 64 x 64 tiles at a time from grid pictures, and the cache files that keep
// what was built for the next visit.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/types.h"

namespace navigation {

inline constexpr int32_t kTile = 64;
inline constexpr int32_t kWorldScale = 16;
inline constexpr uint16_t kCacheVersion = 18;
inline constexpr uint32_t kCacheMagic = 81128;
// The fixed value combined with the map number in the cache file names.
inline constexpr uint32_t kCacheNameKey = 0x5A3C;

struct TCacheReader;

// One region: one background block of the map.
struct TMapInfo {
  std::string Name;  // the block's picture number in decimal
  int32_t PicIndex = -1;
  int32_t X = 0, Y = 0;  // top-left in the buffer before centring
  int32_t TilesX = 0, TilesY = 0;
  uint8_t Complete = 0;
  std::vector<uint8_t> Done;  // [x * TilesY + y]
  uint32_t Stamp = 0;
  uint16_t Version = 0;
  uint32_t Magic = 0;
  uint8_t Kind = 0;  // 1 grid picture, 2 ready-made small picture
  int32_t ResumeX = 1, ResumeY = 1, Total = 0;

  bool IsDone(int32_t x, int32_t y) const { return Done[static_cast<size_t>(x * TilesY + y)] != 0; }
  void SetDone(int32_t x, int32_t y, uint8_t value) { Done[static_cast<size_t>(x * TilesY + y)] = value; }
  // The inner cells: the outer ring of tiles is never drawn.
  int32_t InnerCells() const { return TilesX > 2 && TilesY > 2 ? (TilesX - 2) * (TilesY - 2) : 0; }
};

// A block of the map as the map describes it.
struct TSmallMapBlock {
  int32_t PicIndex = -1;  // the block's grid picture; -1 none
  int32_t PictureNumber = 0;
  int32_t X = 0, Y = 0;  // block position plus the map's block offset, map pixels
  int32_t TilesX = 0, TilesY = 0;
  uint32_t Stamp = 0;  // size of the grid picture's archive entry
  // The block's ready-made small picture ("<number>_Mini_Form"); -1 none.
  int32_t MiniPic = -1;
  uint32_t MiniStamp = 0;  // size of that picture's archive entry
};

// A ground object as the small map draws it: its picture's source rectangle
// and its place and size in map pixels.
struct TSmallMapObject {
  int32_t PicIndex = -1;
  TRect Source{};
  int32_t X = 0, Y = 0, W = 0, H = 0;
};

// A village map's cells (the map's diamond tile layer, rows and columns
// 1..37) as the small maps draw them: the ground picture's number and
// letter (1..6 for A..F, 0 no ground) and the building's number, kind and
// letter (1..4 for A..D).
struct TSmallMapVillage {
  struct TCell {
    uint16_t Ground = 0;
    uint8_t GroundLetter = 0;
    uint16_t Building = 0;
    uint8_t BuildingKind = 0;
    uint8_t BuildingLetter = 0;
  };
  int32_t Rows = 0, Columns = 0;
  std::vector<TCell> Cells;  // row by row
  const TCell& At(int32_t row, int32_t column) const {
    return Cells[static_cast<size_t>((row - 1) * Columns + column - 1)];
  }
};

// A picture found by its name, loaded when absent: its index (-1 none) and size.
struct TNamedPicture {
  int32_t PicIndex = -1;
  int32_t W = 0, H = 0;
};

// The frame's size rules of a new world map, from the frame's current size.
struct TFrameFit {
  int32_t W = 0, H = 0;
};
TFrameFit FitWorldFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH);
// The rules of the enlarge button: within 480 x 408 enlarged, else 160 x 136.
TFrameFit FitFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH, bool enlarged);

// The frame rules of a battle ground: between 141 (the two battle buttons)
// and 160 wide, 90 and 136 high.
TFrameFit FitBattleFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH);

// The battle ground as the battle small map reads it: kind 1 the ground's
// own map (its first block's grid picture), 2 one background-layer picture,
// 3 a grid picture.
struct TBattleSource {
  uint8_t Kind = 0;
  std::string Name;       // names the cache file
  int32_t PicIndex = -1;  // the grid picture (kinds 1, 3) or the layer picture (2)
  int32_t TilesX = 0, TilesY = 0;
  int32_t MapW = 0, MapH = 0;  // the battle map's size in map pixels
  int32_t X = 0, Y = 0;        // kind 1: the first block's place; kind 2: the layer's place
  int32_t LayerW = 0, LayerH = 0;
  uint32_t Stamp = 0;
};

class TQo_SmallMap {
 public:
  // A decoded 64 x 64 tile of a grid picture, or nullptr while it cannot be
  // had; its pixels are copied at once, never kept.
  using TileFn = std::function<const uint16_t*(int32_t picIndex, int32_t x, int32_t y)>;
  // The source rectangle of a picture scaled (nearest neighbour) to w x h and
  // copied keyed into the buffer at (x, y); false while its pixels cannot be had.
  using PictureFn = std::function<bool(int32_t picIndex, const TRect& source, std::vector<uint16_t>& buf, int32_t bufW,
                                       int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h)>;

  int32_t Scale = kWorldScale;
  std::vector<uint16_t> WorldBuf;
  int32_t BufW = 0, BufH = 0, ContentW = 0, ContentH = 0;
  int32_t OffX = 0, OffY = 0;
  int32_t MapNumber = 0;
  double LastStepTime = 0;
  std::vector<TMapInfo> Regions;
  bool HasMap = false;
  // Per region, its ready-made small picture; -1 none.
  std::vector<int32_t> MiniPics;
  uint8_t UsesMiniPics = 0;
  uint8_t ObjectsDrawn = 0;
  // The village cells were drawn for this load (either side).
  uint8_t VillageDrawn = 0;
  // The map is a village map: its ground is the cell layer, not its blocks.
  uint8_t VillageMap = 0;

  using NamedPictureFn = std::function<TNamedPicture(const std::string& name)>;

  // Sizes the buffer for a map of mapW x mapH pixels inside a frame of the
  // given size (which the rules change; the new size is answered).
  TFrameFit SizeWorld(int32_t mapW, int32_t mapH, int32_t frameW, int32_t frameH);
  // The region table of the map's blocks (at most 20), all incomplete. A
  // village map keeps its blocks in the table but never draws them.
  void SetRegions(const std::vector<TSmallMapBlock>& blocks, int32_t mapNumber, bool villageMap = false);
  // Empties the small map (the caller stores the cache first).
  void ResetWorld();
  // One build step at frame time nowMs: at most every 10 ms, about ten cells
  // per region; once every region has passed, the ground objects over them,
  // then the village cells, once per load.
  void StepWorld(double nowMs, const TileFn& tile, const PictureFn& picture = {},
                 std::span<const TSmallMapObject> objects = {}, const TSmallMapVillage* village = nullptr,
                 const NamedPictureFn& named = {});
  // The building of one village cell, into the battle buffer or the world's
  // (also known as RedrawVillageCell); a cell without a building or whose
  // picture is missing draws nothing.
  void RedrawVillageCell(int32_t row, int32_t column, bool toBattle, const TSmallMapVillage& village,
                         const NamedPictureFn& named, const PictureFn& picture);
  // Every region built; on a village map, whose blocks are never drawn,
  // once its cells are.
  bool AllComplete() const;

  // ---- the battle side (Scale 8). BattleRegion's ResumeX, ResumeY and
  // Total are the build's BattleResumeX, BattleResumeY and BattleTotal.
  TMapInfo BattleRegion;
  std::vector<uint16_t> BattleBuf;
  double BattleLastStepTime = 0;
  uint8_t BattleReady = 0;
  int32_t LayerX = 0, LayerY = 0, LayerW = 0, LayerH = 0;  // kind 2's picture
  // The part of the battle ground the fight view shows, in small-map pixels.
  int32_t ViewRectX = 0, ViewRectY = 0, ViewRectW = 0, ViewRectH = 0;

  // Empties the battle side (the caller stores its cache first).
  void ResetBattle();
  // LoadBattleSceneMap / LoadBattleGround: the battle region and a black
  // buffer sized for it in a frame of the given size (the new size is
  // answered); BattleReady tells whether the ground had its picture.
  TFrameFit LoadBattle(const TBattleSource& source, int32_t frameW, int32_t frameH);
  // Kind 2's picture scaled to w x h and keyed into the buffer at (x, y).
  using LayerFn = std::function<bool(std::vector<uint16_t>& buf, int32_t bufW, int32_t bufH, int32_t x, int32_t y,
                                     int32_t w, int32_t h)>;
  // One build step, at most every minGapMs of frame time; a kind-1 ground
  // draws its objects in the step its tiles end, before it is complete.
  void StepBattle(double nowMs, double minGapMs, const TileFn& tile, const LayerFn& layer,
                  const PictureFn& picture = {}, std::span<const TSmallMapObject> objects = {},
                  const TSmallMapVillage* village = nullptr, const NamedPictureFn& named = {});
  static std::string BattleCacheName(const TMapInfo& region);
  // Empty when no battle map is loaded.
  std::vector<uint8_t> SaveBattleCache() const;
  bool LoadBattleCache(std::span<const uint8_t> bytes);

  // The cache file's name ("user\Map\<n>.MapData") and bytes.
  static std::string WorldCacheName(uint32_t mapNumber);
  std::vector<uint8_t> SaveWorldCache() const;
  // False when the file is foreign or outdated (nothing restored), or cut
  // (every region incomplete, the buffer black).
  bool LoadWorldCache(std::span<const uint8_t> bytes);

 private:
  enum class TPass { Stopped, Whole, Holes };
  int32_t CellSize() const { return kTile / Scale; }
  void PutTile(std::vector<uint16_t>& buf, const TMapInfo& region, int32_t x, int32_t y, const uint16_t* tile) const;
  // One budgeted pass over the region's inner cells from its resume tile.
  TPass BuildTiles(TMapInfo& region, std::vector<uint16_t>& buf, double nowMs, double& lastStep,
                   const TileFn& tile) const;
  void ClearBuilt();
  // Each object's picture scaled to its place at this scale, keyed.
  void DrawObjects(std::vector<uint16_t>& buf, const PictureFn& picture,
                   std::span<const TSmallMapObject> objects) const;
  // Every village cell's ground (and the buildings drawn with it), in
  // order; the battle side adds each cell's building. False when a picture
  // was missing: the pass runs again from the first cell later.
  bool DrawVillageCells(bool toBattle, const TSmallMapVillage& village, const NamedPictureFn& named,
                        const PictureFn& picture);
  // The Done flags and the drawn cells' pixel blocks of a cache file.
  void AppendDoneFlags(std::vector<uint8_t>& out, const TMapInfo& region) const;
  void AppendCells(std::vector<uint8_t>& out, const TMapInfo& region, const std::vector<uint16_t>& buf) const;
  bool ReadCells(TCacheReader& in, const TMapInfo& region, std::vector<uint16_t>& buf) const;
  void AppendBlock(std::vector<uint8_t>& out, const std::vector<uint16_t>& buf, int32_t left, int32_t top, int32_t w,
                   int32_t h) const;
};

}  // namespace navigation
