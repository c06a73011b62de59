#pragma once
// The map of the scene the local player stands in: its member of the ground
// pack (size, backgrounds, the 901 x 901 walk grid of 20-pixel cells, sound
// points, ground objects, exit areas, tint, the optional tile layer) and the
// view origin, the map pixel at the screen's top-left corner.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/kept_screen.h"
#include "world/ground_object.h"

namespace gamedb {
class TFSceneData;
}
namespace media {
class TNB_WmgData;
class TQo_CachePicDB;
}  // namespace media
namespace platform {
class FileSystem;
class Surface;
}  // namespace platform
namespace widgets {
class TQo_HInputDevice;
}

namespace world {

// Walk-grid bytes.
inline constexpr uint8_t kOpenGround = 0, kObstacle = 1, kWater = 2, kNpcStands = 4, kDeepWater = 8, kWall = 16;
inline constexpr int32_t kGridCells = 900;
inline constexpr int32_t kCellPixels = 20;
inline constexpr int32_t kMaxBackgrounds = 20;
inline constexpr int32_t kMaxGroundObjects = 300;
inline constexpr int32_t kMaxSoundPoints = 255;
inline constexpr int32_t kMaxTileSide = 37;
inline constexpr int32_t kMaxStructures = 1369;

struct TMapBackground {
  int32_t X = 0, Y = 0, Picture = 0;
};
struct TSoundPoint {
  uint16_t X = 0, Y = 0;  // cells
  uint8_t Sound = 0, Radius = 0;
};
struct TExitArea {
  uint8_t SceneOffset = 0;  // scene 59000 + offset
  uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TTileCell {
  int32_t TileIndex = 0, StructureIndex = 0;
  uint16_t Tile = 0, Structure = 0;
  uint8_t TileLetter = 0;  // 1..6 = A..F
  uint8_t StructureAddend = 0;
  uint8_t StructureLetter = 0;  // 1..4 = A..D
  int32_t BaseY = 0;
};
struct TStructureEntry {
  uint16_t Number = 0;
  int32_t PictureIndex = 0;
  uint8_t Row = 0, Column = 0;
};
struct TGroundObjectRecord {
  int32_t Number = 0;
  int16_t X = 0, Y = 0;
};

// What the map reads of the program: files, pictures, the packs the main form
// opened and the scene table. Packs may be missing (no data directory).
struct TMapResources {
  const platform::FileSystem* Files = nullptr;
  media::TQo_CachePicDB* Pictures = nullptr;
  const media::TNB_WmgData* GroundPack = nullptr;
  const media::TNB_WmgData* GroundObjectPack = nullptr;
  const gamedb::TFSceneData* Scenes = nullptr;
  // The free scroll rests while the keyboard focus is in an edit box or memo.
  std::function<const widgets::TQo_HInputDevice*()> Input;
};

class TMap {
 public:
  // TMap.Create (draw surface, base path).
  TMap(const platform::Surface& surface, std::string basePath, const TMapResources& resources);
  virtual ~TMap();
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;

  void Clear();
  // Loads the member named by the path's file name; see map_file.cpp.
  void LoadMap(const std::string& path, bool keepPictures = false);
  // The ground pack is open and lacks the member LoadMap would read.
  bool MapMissing(const std::string& path) const;
  // The load after the member was read: its bytes (none when it was missing)
  // for the scene of that name.
  void LoadMember(const std::optional<std::vector<uint8_t>>& member, const std::string& scene, bool keepPictures);
  // The event script's map change; its two waits go through the clock.
  void ChangeMap(int32_t scene, int32_t x, int32_t y);
  void AddBackground(int32_t x, int32_t y, int32_t picture);
  void ClearBackgrounds() { BackgroundCount = 0; }
  void AddGroundObject(int32_t x, int32_t y, const std::string& number);
  void ClearGroundObjects();
  void PreloadObjectPictures(int32_t tint);
  void FreeObjectPictures(bool remove);
  uint8_t GridAt(int32_t x, int32_t y) const;
  int32_t SoundPointAt(int32_t cellX, int32_t cellY) const;  // also known as FindSoundPoint
  void ClearSoundPoints() { SoundPointCount = 0; }
  void SetViewOrigin(int32_t x, int32_t y) { ViewX = x, ViewY = y; }
  void CenterView(int32_t x, int32_t y);
  // Per movement tick of the local player: 1 when origin x changed, + 2 for y.
  int32_t FollowPlayer();
  void ScrollKeyDown(uint16_t key);
  void ScrollKeyUp(uint16_t key);
  void SetEdgeScroll(uint8_t direction);  // also known as SetPanDirection
  void ScrollTick();                      // also known as ScrollStep; the frame step MapScroll
  std::string SoundName(uint8_t sound) const;

  // ---- drawing and layers (map_drawing.cpp)
  void DrawBackground();
  // DrawBackground, then FillRectAlpha16's blend of Over (ARGB; 0: none) over
  // the whole screen. A background that covers the screen and comes out as
  // it did the two frames before (the same view, places, tiles, pictures and
  // blend) is copied from the picture kept of it instead.
  void DrawBackground(uint32_t Over);
  // False: every background is drawn, none kept.
  bool KeepsBackdrop = true;
  // True when DrawBackground would cover a W x H screen with one opaque
  // background picture at the current view.
  bool BackgroundCovers(int32_t W, int32_t H) const;
  void DrawMovieBackground(TPoint camera);
  void DrawBattleBackground();
  void DrawTiles();
  void DrawBattleTiles();
  void DrawMovieTiles(TPoint camera);
  void DrawSquares();
  void DrawStructure(int32_t i, int32_t j);
  void LoadTilePictures();
  void FreeTilePictures();
  void LoadGroundObjectPicture(int32_t slot);
  void DrawObjectsBelow();
  void DrawObjectsAbove();
  // The map's share of the scene draw: the ground objects (by y plus their
  // depth offset) and the structures (by base y) in depth order, equal
  // depths in slot order. The people join this order with the scene list.
  void DrawObjectsAndStructures();

  // ---- developer overlays (map_overlays.cpp), in this order; all four only
  // while DebugOverlay is on and the local player is a developer account
  void DrawDeveloperOverlays();
  bool DeveloperOverlaysShown() const;
  void DrawGridOverlay();
  void DrawExitAreas();
  void DrawObjectBoxes();
  void DrawSoundPoints();

  // ---- what the objects and the drawing read
  const TMapResources& Resources() const { return resources_; }
  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  int32_t TintColour() const;  // alpha 0, red, green, blue
  // The kind byte of the local player's scene (its class byte, offset 23).
  uint8_t SceneKind() const;
  bool ParallaxScene() const;
  TGroundObj& Object(int32_t slot) { return *objects_.at(static_cast<size_t>(slot)); }
  std::span<const TGroundObjectRecord> ObjectTable() const { return objectTable_; }
  const std::string& BasePath() const { return basePath_; }
  const platform::Surface& Surface() const { return surface_; }

  // ---- fields
  int32_t ViewX = 0, ViewY = 0;
  int32_t OffsetX = 0, OffsetY = 0;  // centring offset
  int32_t Width = 0, Height = 0;
  std::array<TMapBackground, kMaxBackgrounds + 1> Backgrounds{};
  int32_t BackgroundCount = 0;
  std::array<int32_t, kMaxBackgrounds + 1> BackgroundPics{};
  // [cell x][cell y], 0..900 each; index 0 is never a valid cell. Empty on
  // a fight ground until it loads a map: it reads as cleared (every cell an
  // obstacle) and its 0.8 MB are held only by a ground that shows a map.
  std::vector<std::array<uint8_t, kGridCells + 1>> Grid;
  int32_t Columns = 0, CellsPerColumn = 0;
  std::array<TSoundPoint, kMaxSoundPoints + 1> SoundPoints{};
  int32_t SoundPointCount = 0;
  int32_t ObjectCount = 0;
  uint8_t SpareByte1 = 100, SpareByte2 = 0;
  uint8_t ExitCount = 0;
  std::array<TExitArea, 256> Exits{};
  uint8_t DebugOverlay = 0;  // the developer button "障" toggles it
  std::string MapName;       // up to 9 Big5 bytes
  int32_t SpareValue1 = 300, SpareValue2 = 300;
  uint8_t TintRed = 0, TintGreen = 0, TintBlue = 0;
  std::vector<std::string> BackgroundNames;
  std::vector<std::string> ObjectNames;
  std::vector<std::string> TileNames;
  uint8_t TileMode = 0;  // also known as ExtKind: 0 none, 1 diamond tiles, 2 squares
  uint8_t TileRows = 0, TileColumns = 0;
  // A byte in the file's program; 1369 structures do not fit one.
  uint16_t StructureCount = 0;
  std::array<std::array<TTileCell, kMaxTileSide + 1>, kMaxTileSide + 1> Tiles{};
  std::vector<TStructureEntry> Structures;  // index 1..1369 used
  int32_t ParallaxX = 0, ParallaxY = 0;
  int32_t ParallaxPicX = 0, ParallaxPicY = 0;
  uint8_t KeyScroll = 0;
  uint8_t EdgeScroll = 0;
  uint8_t ScrollKeyHeld = 0;
  // The developer colour sliders (red, green, blue); any not 0 replaces the
  // tint of the backgrounds.
  std::array<uint8_t, 3> DebugTint{};

 protected:
  // Without a walk grid until a map is loaded (the fight ground).
  struct TNoGridYet {};
  TMap(const platform::Surface& surface, std::string basePath, const TMapResources& resources, TNoGridYet);
  // TFightGround frees its objects without clearing the map.
  bool clearOnDestroy_ = true;

 private:
  void ReadMember(std::span<const uint8_t> member, const std::string& scene,
                  std::vector<std::array<uint8_t, kGridCells + 1>>& work);
  void AddFileBackgrounds(const std::vector<TMapBackground>& records, const std::string& scene);
  void LoadBackgroundPictures();
  void DrawBackgroundsAt(TPoint shift, bool parallax, bool tiltedAllowed);
  TPoint ParallaxPlace(int32_t i) const;
  bool FocusInEditor() const;
  bool BackdropHidden() const;
  TPoint TilePlace(int32_t i, int32_t j) const;
  std::string TileName(const TTileCell& cell, bool squareScene) const;
  int32_t TilePicture(const std::string& name);
  void DrawTilesThenStructures();
  void LoadNearObjectPictures(TPoint player);
  void PlaceAnchoredIcons();
  void FillScreenRect(TRect rect, TColor colour);
  void OutlineScreenRect(TRect rect, TColor colour);

  // What a kept background was drawn from, as a list of values.
  void NoteBackdropInputs(uint32_t over, std::vector<int64_t>& into) const;

  const platform::Surface& surface_;
  std::string basePath_;
  media::TKeptScreen keptBackdrop_;
  TMapResources resources_;
  std::vector<std::unique_ptr<TGroundObj>> objects_;  // 0..300, tags 1600..1900
  std::vector<TGroundObjectRecord> objectTable_;      // entries 1..G of the last load
  std::vector<TMapBackground> fileBackgrounds_;
};

// The battle ground's map: no fields of its own.
class TFightGround final : public TMap {
 public:
  TFightGround(const platform::Surface& surface, std::string basePath, const TMapResources& resources);
  ~TFightGround() override;
};

// Tile and structure picture names of a cell.
std::string TilePictureName(const TTileCell& cell);
std::string StructurePictureName(const TTileCell& cell);

}  // namespace world
