// Loading a map member of Data\Ground.MMG. A fault in any section ends the
// reading there; what follows the reading (grid pictures, backgrounds, the
// ground objects read before the fault) still runs.
#include <algorithm>
#include <cctype>

#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "world/map_object.h"
#include "world/pack_member.h"
#include "world/world_objects.h"

namespace world {

namespace {

// Both the loader and its fault path work on members of this one pack; LoadMap reduces any path it
// is given to a bare file name within it.
constexpr const char* kGroundPack = "Data\\Ground.MMG";
constexpr uint8_t kHomeKindOwnMap = 5;
// 900 cells of 20 pixels, so 18000 pixels is the longest side the walk grid can cover.
constexpr int32_t kMaxMapSide = kGridCells * kCellPixels;

// The cast through unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be in a plain char.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Turns a broken limit into the RangeFault that LoadMember catches and logs, so a bad count ends
// the reading before it can index past a fixed array.
void Require(bool ok, const char* what) {
  if (!ok) throw RangeFault(what);
}

// The background picture of a file record after the substitutions by scene.
int32_t SceneBackground(const std::string& scene, int32_t picture) {
  if (scene == "10000") {
    const uint8_t kind = base::Service<seams::PlayerScene>().HomeKind();
    // Kinds 0 to 4 pick the picture by the house byte. Kind 5 doesn't normally arrive here as
    // scene 10000, because MapMemberName has already swapped the member to 10186.
    if (kind < kHomeKindOwnMap) {
      switch (base::Service<seams::Events>().HousePictureByte(kind)) {
        case 1:
          return 10005;
        case 2:
          return 10004;
        case 3:
          return 10000;
        default:
          return picture;
      }
    }
  }
  if (scene == "10186") return 10191;
  if (scene == "10500") {
    switch (base::Service<seams::Events>().Scene10500PictureByte()) {
      case 1:
        return 59250;
      case 2:
        return 59251;
      case 3:
        return 59252;
      default:
        return picture;
    }
  }
  return picture;
}

}  // namespace

// Steps 3 to 15 of the load; a RangeFault leaves the rest of them undone.
void TMap::ReadMember(std::span<const uint8_t> member, const std::string& scene,
                      std::vector<std::array<uint8_t, kGridCells + 1>>& work) {
  // The member has no offsets: each read starts where the last one stopped, so the order and width
  // of the reads below are the format itself.
  base::ByteReader in(member);
  const int32_t width = in.ReadI32(), height = in.ReadI32();
  // The walk grid's extent; a negative size would overflow the centring.
  Require(width >= 0 && width <= kMaxMapSide && height >= 0 && height <= kMaxMapSide,
          "map: a width or height outside 0..18000");
  // Stored only after the check, so a refused size leaves the 0 x 0 that Clear set.
  Width = width;
  Height = height;
  // A map smaller than the screen is centred, rounded down to whole cells: width 500 on an 800
  // screen gives 150, then 7 cells, then 140. SoundPointAt relies on the offset being a multiple
  // of 20.
  OffsetX = Width < ScreenWidth() ? ((ScreenWidth() - Width) / 2) / kCellPixels * kCellPixels : 0;
  OffsetY = Height < ScreenHeight() ? ((ScreenHeight() - Height) / 2) / kCellPixels * kCellPixels : 0;

  BackgroundNames.clear();
  fileBackgrounds_.clear();
  const uint8_t backgrounds = in.ReadU8();
  // The records are only collected here. They are placed by AddFileBackgrounds once everything
  // else has been read, so a later fault leaves the map with no backgrounds.
  for (int32_t i = 0; i < backgrounds; ++i) {
    TMapBackground b;
    b.Picture = in.ReadU16();
    b.X = in.ReadU16();
    b.Y = in.ReadU16();
    fileBackgrounds_.push_back(b);
  }

  const uint16_t columns = in.ReadU16(), rows = in.ReadU16();
  Require(columns <= kGridCells, "map: more than 900 columns");
  Require(rows <= kGridCells, "map: more than 900 cells per column");
  Columns = columns;
  CellsPerColumn = rows;
  for (int32_t c = 1; c <= columns; ++c) {
    const std::span<const uint8_t> column = in.ReadBytes(rows);
    // Cells start at index 1, as in Grid. They go to the scratch copy, so a fault in a later
    // section leaves Grid all obstacles instead of half a map.
    std::copy(column.begin(), column.end(), work[static_cast<size_t>(c)].begin() + 1);
  }

  const uint16_t sounds = in.ReadU16();
  Require(sounds <= kMaxSoundPoints, "map: more than 255 sound points");
  for (int32_t i = 1; i <= sounds; ++i) {
    TSoundPoint& p = SoundPoints[static_cast<size_t>(i)];
    p.X = in.ReadU16();
    p.Y = in.ReadU16();
    p.Sound = in.ReadU8();
    p.Radius = in.ReadU8();
    // Raised point by point, so after a fault in the middle of the list the count covers only the
    // points read in full.
    SoundPointCount = i;
  }

  const uint16_t objects = in.ReadU16();
  Require(objects <= kMaxGroundObjects, "map: more than 300 ground objects");
  for (int32_t i = 0; i < objects; ++i) {
    TGroundObjectRecord r;
    r.Number = in.ReadI32();
    r.X = in.ReadI16();
    r.Y = in.ReadI16();
    // Entry i of this zero-based table belongs to object slot i + 1; LoadNearObjectPictures
    // depends on that pairing.
    objectTable_.push_back(r);
    // Names are appended, not replaced. ChangeMap empties the list through
    // FreeObjectPictures(true) before it loads.
    ObjectNames.push_back(std::to_string(r.Number));
  }

  SpareByte1 = in.ReadU8();
  SpareByte2 = in.ReadU8();
  // No limit check is needed: a byte count ends at 255, and Exits has 256 entries with the first
  // one unused.
  ExitCount = in.ReadU8();
  for (int32_t i = 1; i <= ExitCount; ++i) {
    TExitArea& e = Exits[static_cast<size_t>(i)];
    e.SceneOffset = in.ReadU8();
    e.Left = in.ReadU16();
    e.Top = in.ReadU16();
    e.Right = in.ReadU16();
    e.Bottom = in.ReadU16();
  }
  // Exactly ten bytes: a length byte (clipped to 9) and the text.
  const std::span<const uint8_t> name = in.ReadBytes(10);
  // The clip keeps the copy inside the ten bytes already taken: a length byte of 12 yields 9
  // characters, and SpareValue1 still starts at the right place.
  const size_t length = std::min<size_t>(name[0], 9);
  MapName.assign(name.begin() + 1, name.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  SpareValue1 = in.ReadI32();
  SpareValue2 = in.ReadI32();
  TintRed = in.ReadU8();
  TintGreen = in.ReadU8();
  TintBlue = in.ReadU8();

  // The tile layer is optional and has no flag of its own; bytes left over after the tint mean
  // that it follows.
  if (in.Remaining() > 0) {
    for (auto& row : Tiles) {
      for (TTileCell& cell : row) cell = TTileCell{};
    }
    TileMode = in.ReadU8();
    const uint8_t n = in.ReadU8(), m = in.ReadU8();
    // Tiles is 38 x 38 with index 0 unused, so 37 is the last row and column that fit.
    Require(n <= kMaxTileSide && m <= kMaxTileSide, "map: a tile layer side above 37");
    TileRows = n;
    TileColumns = m;
    for (int32_t i = 1; i <= n; ++i) {
      for (int32_t j = 1; j <= m; ++j) {
        TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
        cell.Tile = in.ReadU16();
        cell.Structure = in.ReadU16();
        cell.TileLetter = in.ReadU8();
        cell.StructureAddend = in.ReadU8();
        cell.StructureLetter = in.ReadU8();
        cell.BaseY = in.ReadI32();
      }
    }
    if (TileMode == 1) {
      // Ten columns on an 800 screen give 1800 - 400 + 4 = 1404. ChangeMap calls CenterView after
      // the load, which replaces this origin.
      ViewX = TileColumns * 180 - ScreenWidth() / 2 + 4;
      ViewY = 0;
    }
  } else {
    TileMode = 0;
  }

  // Stands after all the reads, so a member that faulted sends no message.
  if (scene == "58002") net::SendMechLook(base::Service<seams::PlayerValues>().MechLook());
  AddFileBackgrounds(fileBackgrounds_, scene);
  for (int32_t c = 1; c <= columns; ++c) {
    // Only the cells the file supplies are copied; the rest of the 900 x 900 grid keeps the
    // obstacles from Clear.
    std::copy_n(work[static_cast<size_t>(c)].begin() + 1, rows, Grid[static_cast<size_t>(c)].begin() + 1);
  }
  // The coarse grid is of the world's walk grid: a fight's or a film's ground
  // map leaves it to the world's own map.
  if (const TWorld* w = CurrentWorld(); !w || !w->Map() || w->Map() == this)
    base::Service<seams::People>().BuildCoarseGrid(columns, rows);
  if (TileMode != 0) LoadTilePictures();
}

// The substituted number goes into both the placed background and the name list, so that
// LoadBackgroundPictures finds under Picture what it loaded by name.
void TMap::AddFileBackgrounds(const std::vector<TMapBackground>& records, const std::string& scene) {
  for (const TMapBackground& b : records) {
    const int32_t picture = SceneBackground(scene, b.Picture);
    AddBackground(b.X, b.Y, picture);
    BackgroundNames.push_back(std::to_string(picture));
  }
}

void TMap::LoadBackgroundPictures() {
  if (resources_.Pictures) media::LoadPictureNames(*resources_.Pictures, BackgroundNames, 1, 0, 1);
  base::Service<seams::PlayerScene>().ClearMapLoaded();
  // -1 marks a background without a picture, and every entry keeps it when there is no picture
  // database. CenterView tests for it before asking for a size.
  BackgroundPics.fill(-1);
  for (int32_t i = 1; i <= BackgroundCount; ++i) {
    if (!resources_.Pictures) break;
    const std::string name = std::to_string(Backgrounds[static_cast<size_t>(i)].Picture);
    BackgroundPics[static_cast<size_t>(i)] = resources_.Pictures->IndexOfJpg(name);
  }
}

namespace {

// LoadMap and MapMissing both go through this swap, so the existence test asks about the same
// member that would be read.
std::string MapMemberName(const std::string& path) {
  std::string name = FileNameOf(path);
  if (Upper(name) == "10000.MAP" && base::Service<seams::PlayerScene>().HomeKind() == kHomeKindOwnMap) {
    name = "10186.Map";
  }
  return name;
}

}  // namespace

void TMap::LoadMap(const std::string& path, bool keepPictures) {
  // The scene name is taken from the swapped member, so a home of kind 5 is treated as scene 10186
  // by the background substitution too.
  const std::string name = MapMemberName(path);
  LoadMember(ReadPackMember(resources_.Files, kGroundPack, resources_.GroundPack, name), StemOf(name), keepPictures);
}

// False when no ground pack is open: only an open pack can report a map as missing.
bool TMap::MapMissing(const std::string& path) const {
  return resources_.GroundPack && !resources_.GroundPack->Exists(MapMemberName(path));
}

void TMap::LoadMember(const std::optional<std::vector<uint8_t>>& member, const std::string& scene, bool keepPictures) {
  // A fight ground arrives here without a grid on its first load. The columns must exist before
  // Clear, which fills only those it finds.
  if (Grid.empty()) Grid.resize(kGridCells + 1);
  Clear();
  objectTable_.clear();
  // A member that faults before its background list must not bring back the
  // last map's pictures.
  BackgroundNames.clear();
  try {
    // A missing member takes the same path as a damaged one: a warning, then an empty map.
    if (!member) throw RangeFault("map member missing");
    std::vector<std::array<uint8_t, kGridCells + 1>> work(kGridCells + 1);
    ReadMember(*member, scene, work);
  } catch (const RangeFault& e) {
    platform::LogWarning("map " + scene + ": " + e.what());
  }
  // Must come before the new backgrounds are loaded, or it would free them as well.
  if (!keepPictures && resources_.Pictures) resources_.Pictures->FreeJpgGrids();
  LoadBackgroundPictures();
  // The kind comes from the player's current scene, not from the scene argument, so that value has
  // to be set before the load.
  const uint8_t kind = SceneKind();
  if (kind == 4 || kind == 6) PreloadObjectPictures(TintColour());
  // Slots are handed out from 1 in table order, which sets up the pairing of slot i with table
  // entry i - 1.
  for (const TGroundObjectRecord& r : objectTable_) AddGroundObject(r.X, r.Y, std::to_string(r.Number));
}

}  // namespace world
