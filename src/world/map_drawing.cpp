// The lower layers of the map: backgrounds, the tile layer and its structures,
// the drawing origins of the ground objects, and the tile pictures.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/fault.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace world {

namespace {

constexpr const char* kSquarePicture = "500A";
constexpr uint16_t kSquareScene = 58001;
constexpr size_t kNamesPerPass = 50;

bool MapDrawingTiltedScene(uint16_t scene) { return scene == 58002 || scene == 60016; }

// A picture name made on the stack: a number, a letter A.. (0 for none) and a
// suffix. The per-frame check of every cell builds no string.
class TCellPictureName {
 public:
  // Example: 10013 with letter 2 and suffix "_B" gives "10013B_B". An int32 takes at most 11
  // characters, so the number always fits its room; a suffix too long for the rest of the buffer
  // is cut.
  TCellPictureName(int32_t number, uint8_t letter, std::string_view suffix = {}) {
    const std::to_chars_result r = std::to_chars(text_.data(), text_.data() + kNumberRoom, number);
    size_ = static_cast<std::size_t>(r.ptr - text_.data());
    if (letter != 0) text_[size_++] = static_cast<char>('A' + letter - 1);
    const std::size_t tail = std::min(suffix.size(), text_.size() - size_);
    std::copy_n(suffix.data(), tail, text_.data() + size_);
    size_ += tail;
  }
  explicit TCellPictureName(std::string_view whole) : TCellPictureName(0, 0, {}) {
    size_ = std::min(whole.size(), text_.size());
    std::copy_n(whole.data(), size_, text_.data());
  }
  // The view points into this object's own buffer and must not outlive it; names that are kept are
  // copied into a string first.
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  static constexpr std::size_t kNumberRoom = 12;  // an int32 with its sign
  std::array<char, 24> text_{};
  std::size_t size_ = 0;
};

// Letters 1 to 6 become A to F, and any other value leaves the bare number: tile 123 with letter 3
// is "123C".
TCellPictureName TileNameOf(const TTileCell& cell) {
  return {cell.Tile, cell.TileLetter >= 1 && cell.TileLetter <= 6 ? cell.TileLetter : uint8_t{0}};
}
TCellPictureName StructureNameOf(const TTileCell& cell, std::string_view suffix = {}) {
  return {int32_t{cell.Structure} + cell.StructureAddend,
          cell.StructureLetter >= 1 && cell.StructureLetter <= 4 ? cell.StructureLetter : uint8_t{0}, suffix};
}

// Makes the index name the picture: looks it up, loading it with the tint when
// absent.
void EnsureNamed(media::TQo_CachePicDB& pictures, int32_t& index, const TCellPictureName& shortName, int32_t tint) {
  const std::string_view view = shortName.View();
  // The usual case in a frame: the slot still bears the name and no string is built. Comparing the
  // name, not just the index, catches a slot that was freed and given to another picture.
  if (pictures.ValidIndex(index) && pictures.Pics[static_cast<std::size_t>(index)].Name == view) return;
  const std::string name(view);
  index = pictures.GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(pictures, name, 0, tint, 1);
    index = pictures.GetPicIndex(name);
  }
}

// The names of one loading pass; a 51st distinct name is a fault.
class PassNames {
 public:
  bool Seen(const std::string& name) const { return names_.contains(name); }
  void Remember(const std::string& name) {
    if (names_.size() >= kNamesPerPass) throw RangeFault("tile layer: more than 50 picture names");
    names_.insert(name);
  }

 private:
  std::unordered_set<std::string> names_;
};

}  // namespace

std::string TilePictureName(const TTileCell& cell) { return std::string(TileNameOf(cell).View()); }

std::string StructurePictureName(const TTileCell& cell) { return std::string(StructureNameOf(cell).View()); }

// Rows and columns count from 1. One row further moves the place by (180, 90), one column further
// by (-180, 90), which makes the diamond. With 10 columns and the view at (0, 0), cell (1, 1) lies
// at (1629, 1) and cell (1, 10) at x 9.
TPoint TMap::TilePlace(int32_t i, int32_t j) const {
  return {181 * (TileColumns - 1) + 180 * (i - j) - ViewX, 90 * (i + j - 2) + 1 - ViewY};
}

std::string TMap::TileName(const TTileCell& cell, bool squareScene) const {
  return squareScene ? kSquarePicture : TilePictureName(cell);
}

// Where layer i goes when it scrolls by ParallaxX and ParallaxY instead of the view. A layer
// without a loaded picture counts as size 0.
TPoint TMap::ParallaxPlace(int32_t i) const {
  const TMapBackground& b = Backgrounds[static_cast<size_t>(i)];
  const int32_t pic = BackgroundPics[static_cast<size_t>(i)];
  const int32_t w = resources_.Pictures && pic >= 0 ? media::GetJpgGridWidth(*resources_.Pictures, pic) : 0;
  const int32_t h = resources_.Pictures && pic >= 0 ? media::GetJpgGridHeight(*resources_.Pictures, pic) : 0;
  auto pin = [](int32_t p, int32_t size, int32_t screen) {
    if (p > 0) return 0;
    // Stops a layer from leaving a gap at the far edge. For a layer 1000 wide on a screen of 800,
    // -150 stays, -250 becomes -200, and a positive place has already become 0.
    return size - screen < std::abs(p) ? screen - size : p;
  };
  return {pin(b.X - ParallaxX + OffsetX, w, ScreenWidth()), pin(b.Y - ParallaxY + OffsetY, h, ScreenHeight())};
}

void TMap::DrawBackgroundsAt(TPoint shift, bool parallax, bool tiltedAllowed) {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  if (!pictures) return;
  // Any slider that is not zero replaces the map's own tint and also turns the tilted drawing off.
  const bool sliders = DebugTint[0] != 0 || DebugTint[1] != 0 || DebugTint[2] != 0;
  const int32_t tint =
      sliders ? (int32_t{DebugTint[0]} << 16) | (int32_t{DebugTint[1]} << 8) | DebugTint[2] : TintColour();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  const bool tilted = tiltedAllowed && gamedb::TiltedViewFlag == 1 && !sliders &&
                      MapDrawingTiltedScene(values.Scene()) && values.IsSwimming();
  for (int32_t i = 1; i <= BackgroundCount; ++i) {
    const TMapBackground& b = Backgrounds[static_cast<size_t>(i)];
    const TPoint at = parallax ? ParallaxPlace(i) : TPoint{b.X - ViewX + OffsetX, b.Y - ViewY + OffsetY};
    const int32_t pic = BackgroundPics[static_cast<size_t>(i)];
    if (tilted)
      pictures->DrawJpgGridUnderwater(pic, at.X - shift.X, at.Y - shift.Y, tint);
    else
      pictures->DrawJpgGrid(pic, at.X - shift.X, at.Y - shift.Y, tint);
  }
}

// The drawing methods return at once on true, so tiles and squares are skipped as well and the
// ground objects keep their last drawing origin.
bool TMap::BackdropHidden() const {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  return games.MiniGameRunning() || games.ConundrumShown() || BackgroundCount == 0;
}

// The order matters: the layers go down first, the tiles or squares over them. The origins set at
// the end are what TGroundObj subtracts when it draws, so this has to run before the objects are
// painted.
void TMap::DrawBackground() {
  if (BackdropHidden()) return;
  DrawBackgroundsAt({}, ParallaxScene(), true);
  if (TileMode == 1) DrawTiles();
  if (TileMode == 2) DrawSquares();
  for (int32_t i = 1; i <= ObjectCount; ++i) Object(i).SetDrawOrigin(ViewX, ViewY);
}

// Lists what the background is drawn from, so that an equal list means an equal picture. Anything
// new that the drawing comes to depend on must be added here, or an outdated copy stays on the
// screen. The picture cache must exist; the caller checks that.
void TMap::NoteBackdropInputs(uint32_t over, std::vector<int64_t>& into) const {
  const media::TQo_CachePicDB& pictures = *resources_.Pictures;
  const media::TDrawTarget& t = pictures.DXDraw;
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  into.clear();
  into.insert(into.end(),
              {static_cast<int64_t>(reinterpret_cast<uintptr_t>(t.Pixels)), t.Width, t.Height, t.Pitch, int64_t{over},
               static_cast<int64_t>(pictures.PixelSerial()), ViewX, ViewY, TileMode, TintColour(), DebugTint[0],
               DebugTint[1], DebugTint[2], values.Scene(), values.IsSwimming() ? 1 : 0, gamedb::TiltedViewFlag,
               BackgroundCount, media::ColorKey, media::Use565 ? 1 : 0});
  for (int32_t i = 1; i <= BackgroundCount; ++i) {
    const TMapBackground& b = Backgrounds[static_cast<size_t>(i)];
    const TPoint at = ParallaxScene() ? ParallaxPlace(i) : TPoint{b.X - ViewX + OffsetX, b.Y - ViewY + OffsetY};
    into.insert(into.end(), {at.X, at.Y, BackgroundPics[static_cast<size_t>(i)]});
  }
  // Without a tile mode no cell is drawn, so changes in the cells cannot matter.
  if (TileMode == 0) return;
  into.insert(into.end(), {TileRows, TileColumns});
  for (int32_t i = 1; i <= TileRows; ++i)
    for (int32_t j = 1; j <= TileColumns; ++j) {
      const TTileCell& c = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // The tile number starts at bit 32, the structure at bit 16 and the letters at bits 8 and 0:
      // tile 1, structure 2 and letters 3 and 4 give 0x100020304.
      into.insert(
          into.end(),
          {c.TileIndex, int64_t{c.Tile} << 32 | int64_t{c.Structure} << 16 | c.TileLetter << 8 | c.StructureLetter,
           c.StructureAddend});
    }
}

// The frame draws the same background for as long as the view stands: kept
// once it came out the same twice running (a moving view keeps nothing),
// copied while nothing it was drawn from changes.
void TMap::DrawBackground(uint32_t Over) {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  // Over is laid on the finished background and so becomes part of the kept picture; that is why
  // it is among the noted inputs.
  const auto tint = [&] {
    const media::TDrawTarget& t = pictures->DXDraw;
    if (Over != 0 && t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, t.Width, t.Height, Over, false);
  };
  // A copy replaces the whole target, so keeping is allowed only when the rows follow each other
  // without gaps at 2 bytes a pixel and a background layer fills the target. Otherwise pixels left
  // from an earlier frame could be kept along with it.
  const bool keepable = KeepsBackdrop && pictures && pictures->DXDraw.Usable() &&
                        pictures->DXDraw.Pitch == pictures->DXDraw.Width * 2 &&
                        BackgroundCovers(pictures->DXDraw.Width, pictures->DXDraw.Height);
  if (!keepable) {
    // What was kept is dropped, so that a later frame does not compare itself with a background
    // from before this one.
    keptBackdrop_.Forget();
    DrawBackground();
    // The tint reads the draw target from the picture cache, so it must not run without one.
    if (pictures) tint();
    return;
  }
  const auto note = [this, Over](std::vector<int64_t>& into) { NoteBackdropInputs(Over, into); };
  const auto draw = [&] {
    DrawBackground();
    tint();
  };
  // The drawing also sets each ground object's origin; a copy must too.
  if (keptBackdrop_.DrawOrCopy(*pictures, note, draw))
    for (int32_t i = 1; i <= ObjectCount; ++i) Object(i).SetDrawOrigin(ViewX, ViewY);
}

// The tilted (underwater) drawing is left out: it may not write every pixel.
bool TMap::BackgroundCovers(int32_t W, int32_t H) const {
  const media::TQo_CachePicDB* pictures = resources_.Pictures;
  if (!pictures || BackdropHidden() || MapDrawingTiltedScene(base::Service<seams::PlayerValues>().Scene()))
    return false;
  // One layer has to cover the target alone. Two that cover it only together give false, which
  // costs no more than a fresh drawing each frame.
  for (int32_t i = 1; i <= BackgroundCount; ++i) {
    const int32_t pic = BackgroundPics[static_cast<size_t>(i)];
    if (pic < 0) continue;
    const TMapBackground& b = Backgrounds[static_cast<size_t>(i)];
    const TPoint at = ParallaxScene() ? ParallaxPlace(i) : TPoint{b.X - ViewX + OffsetX, b.Y - ViewY + OffsetY};
    // Added in 64 bits so that a far place plus a large width cannot overflow. A layer at -100
    // that is 900 wide ends at 800 and just covers a width of 800.
    const int64_t right = int64_t{at.X} + media::GetJpgGridWidth(*pictures, pic);
    const int64_t bottom = int64_t{at.Y} + media::GetJpgGridHeight(*pictures, pic);
    if (at.X <= 0 && at.Y <= 0 && right >= W && bottom >= H) return true;
  }
  return false;
}

// Neither parallax nor tilt is used here. The origins stay at the plain view because DrawForMovie
// takes the camera off itself.
void TMap::DrawMovieBackground(TPoint camera) {
  if (BackdropHidden()) return;
  DrawBackgroundsAt(camera, false, false);
  if (TileMode == 1) DrawMovieTiles(camera);
  if (TileMode == 2) DrawSquares();
  for (int32_t i = 1; i <= ObjectCount; ++i) Object(i).SetDrawOrigin(ViewX, ViewY);
}

// Unlike DrawBackground, this draws the structures together with the tiles, not later in depth
// order with the objects.
void TMap::DrawBattleBackground() {
  if (BackdropHidden()) return;
  DrawBackgroundsAt({}, false, false);
  if (TileMode == 1) DrawBattleTiles();
  if (TileMode == 2) DrawSquares();
  for (int32_t i = 1; i <= ObjectCount; ++i) Object(i).SetDrawOrigin(ViewX, ViewY);
}

void TMap::DrawTiles() {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  if (!pictures) return;
  const bool square = base::Service<seams::PlayerValues>().Scene() == kSquareScene;
  for (int32_t i = 1; i <= TileRows; ++i) {
    for (int32_t j = 1; j <= TileColumns; ++j) {
      TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // A cell without a tile letter is skipped whole, including the back part of its structure.
      if (cell.TileLetter == 0) continue;
      EnsureNamed(*pictures, cell.TileIndex, square ? TCellPictureName(kSquarePicture) : TileNameOf(cell),
                  TintColour());
      const TPoint at = TilePlace(i, j);
      pictures->DrawTo(cell.TileIndex, at.X, at.Y, nullptr);
      // These structures come in two pictures. The back part is drawn here with the ground, so
      // objects painted later stand in front of it, and DrawStructure adds the other part in its
      // turn.
      const bool backPart = cell.Structure != 0 && (cell.StructureAddend == 13 || cell.StructureAddend == 14) &&
                            (cell.StructureLetter == 2 || cell.StructureLetter == 3) &&
                            (cell.Structure == 10000 || cell.Structure == 11000 || cell.Structure == 60000);
      if (!backPart) continue;
      // Starting from -1 forces a lookup by name each time, as the cell has no field for the index
      // of the back part.
      int32_t back = -1;
      EnsureNamed(*pictures, back, StructureNameOf(cell, "_B"), TintColour());
      // TilePlace already adds 1, so the back part lies 146 above the cell's base line, 3 pixels
      // higher than the -143 of DrawStructure.
      pictures->DrawTo(back, at.X, at.Y - 147, nullptr);
    }
  }
}

// Tiles are drawn by the index already in the cell, without checking the name, so LoadTilePictures
// or DrawTiles must have set it. Each structure follows its own tile at once, so the tile of a
// later cell can cover part of an earlier structure.
void TMap::DrawTilesThenStructures() {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  if (!pictures) return;
  for (int32_t i = 1; i <= TileRows; ++i) {
    for (int32_t j = 1; j <= TileColumns; ++j) {
      const TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
      const TPoint at = TilePlace(i, j);
      if (cell.TileLetter != 0) pictures->DrawTo(cell.TileIndex, at.X, at.Y, nullptr);
      DrawStructure(i, j);
    }
  }
}

void TMap::DrawBattleTiles() { DrawTilesThenStructures(); }
void TMap::DrawMovieTiles(TPoint /*camera*/) { DrawTilesThenStructures(); }

void TMap::DrawStructure(int32_t i, int32_t j) {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  // Checked against the size of the array, not the map's current rows and columns; index 0 is not
  // a cell.
  if (!pictures || i < 1 || j < 1 || i > kMaxTileSide || j > kMaxTileSide) return;
  TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
  if (cell.Structure == 0) return;
  EnsureNamed(*pictures, cell.StructureIndex, StructureNameOf(cell), TintColour());
  const int32_t lift = cell.Structure == 10100 ? 3 : 0;
  // Example: cell (3, 2) has its base line at 270, so a structure is drawn at 127, one with addend
  // 17 at 277 and structure 10100 at 124, each less ViewY.
  const int32_t rise = cell.StructureAddend == 17 ? 7 : -143;
  const TPoint at = TilePlace(i, j);
  pictures->DrawTo(cell.StructureIndex, at.X, 90 * (i + j - 2) + rise - lift - ViewY, nullptr);
}

void TMap::DrawSquares() {
  media::TQo_CachePicDB* pictures = resources_.Pictures;
  if (!pictures) return;
  for (int32_t i = 1; i <= TileRows; ++i) {
    for (int32_t j = 1; j <= TileColumns; ++j) {
      TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (cell.Tile == 0) continue;
      EnsureNamed(*pictures, cell.TileIndex, TCellPictureName(kSquarePicture), TintColour());
      // Squares lie on a straight grid, not the diamond: the first index runs to the right and the
      // second down, so cell (2, 1) is at (480, 0) less the view.
      pictures->DrawTo(cell.TileIndex, 480 * (i - 1) - ViewX, 480 * (j - 1) - ViewY, nullptr);
    }
  }
}

// The index of a picture of this load: looked up, loaded with the tint when
// absent (and listed for freeing), retinted when already there.
int32_t TMap::TilePicture(const std::string& name) {
  media::TQo_CachePicDB& pictures = *resources_.Pictures;
  // Only a picture loaded here is put on the list, so FreeTilePictures leaves alone what was
  // already in the cache. One found there may still carry another tint and is therefore retinted.
  if (pictures.GetPicIndex(name) < 0) {
    media::LoadPicture(pictures, name, 0, TintColour(), 1);
    TileNames.push_back(name);
  } else {
    media::RetintPicture(pictures, name, 0, TintColour());
  }
  return pictures.GetPicIndex(name);
}

void TMap::LoadTilePictures() {
  if (!resources_.Pictures) return;
  media::TQo_CachePicDB& pictures = *resources_.Pictures;
  // This scene uses one picture for every filled cell, so a single lookup serves them all and the
  // passes by name are skipped.
  if (base::Service<seams::PlayerValues>().Scene() == kSquareScene) {
    if (pictures.GetPicIndex(kSquarePicture) < 0) {
      media::LoadPicture(pictures, kSquarePicture, 0, TintColour(), 1);
      TileNames.push_back(kSquarePicture);
    }
    const int32_t index = pictures.GetPicIndex(kSquarePicture);
    for (auto& row : Tiles) {
      for (TTileCell& cell : row) {
        if (cell.Tile != 0) cell.TileIndex = index;
      }
    }
    return;
  }
  {
    PassNames seen;
    for (int32_t i = 1; i <= TileRows; ++i) {
      for (int32_t j = 1; j <= TileColumns; ++j) {
        TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
        if (cell.Tile == 0) continue;
        const std::string name = TilePictureName(cell);
        // A repeated name needs only its index; going through TilePicture again would retint the
        // picture for each cell that uses it.
        if (seen.Seen(name)) {
          cell.TileIndex = pictures.GetPicIndex(name);
          continue;
        }
        seen.Remember(name);
        cell.TileIndex = TilePicture(name);
      }
    }
  }
  // A fresh set, so the structures have their own allowance of 50 names beside that of the tiles.
  PassNames seen;
  // Entry 0 is a filler, because structures count from 1 and DrawObjectsAndStructures uses 0 for
  // "not a structure".
  Structures.assign(1, TStructureEntry{});
  StructureCount = 0;
  for (int32_t i = 1; i <= TileRows; ++i) {
    for (int32_t j = 1; j <= TileColumns; ++j) {
      TTileCell& cell = Tiles[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (cell.Structure == 0) continue;
      const std::string name = StructurePictureName(cell);
      if (seen.Seen(name)) {
        cell.StructureIndex = pictures.GetPicIndex(name);
      } else {
        seen.Remember(name);
        cell.StructureIndex = TilePicture(name);
      }
      ++StructureCount;
      Structures.push_back({StructureCount, cell.StructureIndex, static_cast<uint8_t>(i), static_cast<uint8_t>(j)});
    }
  }
}

void TMap::FreeTilePictures() {
  if (resources_.Pictures) {
    for (const std::string& name : TileNames) {
      // Looked up by name again, since no index is stored with the list; a picture that has
      // already gone is passed over.
      const int32_t index = resources_.Pictures->FindPicName(name);
      if (index >= 0) resources_.Pictures->FreePicture(index);
    }
  }
  TileNames.clear();
}

// Fetches the picture that loading may have put off. Slots count from 1, and one out of range is
// ignored.
void TMap::LoadGroundObjectPicture(int32_t slot) {
  if (slot < 1 || slot > ObjectCount) return;
  Object(slot).EnsurePicture();
}

// Paints from back to front: a larger depth is drawn later and covers what lies behind. An object
// at MapY 500 with depth index 3 has depth 560, so it covers a structure whose BaseY is 550.
// Objects of all layers take part.
void TMap::DrawObjectsAndStructures() {
  struct Item {
    int32_t Depth;
    int32_t Object;  // slot, or 0 for a structure
    int32_t Structure;
  };
  std::vector<Item> items;
  for (int32_t i = 1; i <= ObjectCount; ++i) items.push_back({Object(i).MapY + Object(i).DepthOffset, i, 0});
  for (int32_t s = 1; s < static_cast<int32_t>(Structures.size()); ++s) {
    const TStructureEntry& e = Structures[static_cast<size_t>(s)];
    items.push_back({Tiles[e.Row][e.Column].BaseY, 0, s});
  }
  // The sort must be stable: at equal depth the objects keep their slot order and the structures
  // come after them, so overlapping pictures do not change places from frame to frame.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Depth < b.Depth; });
  for (const Item& item : items) {
    if (item.Object) {
      Object(item.Object).Paint();
    } else {
      const TStructureEntry& e = Structures[static_cast<size_t>(item.Structure)];
      DrawStructure(e.Row, e.Column);
    }
  }
}

// Layer 3 belongs to neither this pass nor DrawObjectsAbove. DrawAt draws without the tilt and,
// unlike Paint, also fetches a picture that was put off.
void TMap::DrawObjectsBelow() {
  for (int32_t i = 1; i <= ObjectCount; ++i) {
    if (Object(i).Layer < 3) Object(i).DrawAt(OffsetX, OffsetY);
  }
}

void TMap::DrawObjectsAbove() {
  for (int32_t i = 1; i <= ObjectCount; ++i) {
    if (Object(i).Layer > 3) Object(i).DrawAt(OffsetX, OffsetY);
  }
}

}  // namespace world
