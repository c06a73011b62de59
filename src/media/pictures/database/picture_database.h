#pragma once
// The picture database: every picture of the client as 16-bit pixels under a
// name. Callers ask once for a picture's index by name and from then on draw,
// measure and hit-test by index; -1 stands for no picture and every operation
// does nothing (or answers 0) for it.
//
// BMP pictures are resident (decoded at registration and kept) or on demand
// (registered by name and size; decoded at first draw, counted against
// CacheBudget and dropped again, least recently drawn first). The loaders that
// fill the database are in picture_loading.h, the draw operations are defined
// in picture_drawing.cpp and the surface cache in surface_cache.cpp.
//
// Records never move: Pics is a deque and a record keeps its index for the
// life of the table. Everything runs on the main thread (the window set-up
// runs there too), so the database takes no lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/db_link_list.h"
#include "base/types.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/jpeg_grid.h"
#include "media/pictures/database/picture_record.h"
#include "media/pictures/database/surface_cache.h"
#include "media/pictures/views/underwater_view.h"

namespace platform {
class FileSystem;
}

namespace media {

// Set when the side window's display is 15-bit; surfaces then take their
// pixels converted to RGB555.
extern bool PicDisplayIs555;

// The memory modes of the program's settings.
inline constexpr uint8_t FullMemory = 0;
inline constexpr uint8_t HalfMemory = 1;
inline constexpr uint8_t ShortMemory = 2;

// A TGA picture: pixels plus an alpha plane. Names are registered from the
// effect folder; nothing fills the records.
struct Tqo_TgaMem {
  std::vector<uint16_t> Pixels;  // Width x Height, empty: none
  std::vector<uint8_t> Alpha;    // one byte per pixel, empty: none
  int32_t Height = 0;
  int32_t Width = 0;
};

// One entry of the name index: the name as registered and the record it
// names, kept under the name's folded form.
struct TPicNameEntry {
  std::string Name;
  int32_t Index = 0;
};

// The string's own hash, taken from a view as well: a look-up finds its
// folded name without making a string of it. Not noexcept, so that the map
// keeps each name's hash as it does for std::hash (a bucket's walk would
// hash every name in it again).
struct TPicNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view Name) const { return std::hash<std::string_view>{}(Name); }
};

class TQo_CachePicDB {
 public:
  // Paths handed to the database are program paths of Files, which must
  // outlive it.
  explicit TQo_CachePicDB(const platform::FileSystem& Files, uint8_t MemoryMode = FullMemory);
  virtual ~TQo_CachePicDB();
  TQo_CachePicDB(const TQo_CachePicDB&) = delete;
  TQo_CachePicDB& operator=(const TQo_CachePicDB&) = delete;

  // ---- set-up
  void SetBackBuffer(uint16_t* Buffer) { BackBuffer = Buffer; }
  void SetDXDraw(const TDrawTarget& Target) {
    DXDraw = Target;
    JpgGridStore.SetTarget(Target);
  }
  void SetCacheBudget(int32_t Bytes) { CacheBudget = Bytes; }
  void SetSurfaceBudget(const TDrawTarget& Target, int32_t Minimum);

  // ---- look-up
  // In memory modes 1 and 2 a numbered name (1000..59999) or an "icon_sk" name
  // that is not registered yet is loaded from the archives first.
  int32_t GetPicIndex(std::string_view Name);
  int32_t GetPicWidth(int32_t Index) const;
  int32_t GetPicHeight(int32_t Index) const;
  // The record a name is indexed under, registered or released; -1 when absent.
  int32_t FindPicName(std::string_view Name) const;
  int32_t PicCount() const { return static_cast<int32_t>(Pics.size()); }
  bool ValidIndex(int32_t Index) const { return Index >= 0 && Index < PicCount(); }
  // A number no other database of the process has had, changed again when the
  // records are cleared: a cache of indexes keys on it, never on the address,
  // which a new database may reuse.
  uint64_t Generation() const { return Generation_; }
  // Changes with any change of any picture's pixels or any grid's tiles
  // (registered, decoded, reloaded, let go): a drawing made from them that
  // noted it can tell whether it would come out the same.
  uint64_t PixelSerial() const { return pixelChanges_ + JpgGridStore.Changes(); }

  int32_t IndexOfTga(std::string_view Name) const;
  int32_t GetTgaWidth(int32_t Index) const;
  int32_t GetTgaHeight(int32_t Index) const;

  // ---- registration (the flows that call these are in picture_loading.h)
  // Appends a record for a new name from a BMP file; pixels are decoded only
  // when Resident is not 0. False, and nothing changes, when the file cannot be
  // read or the name is indexed already.
  // also known as AddBmpFromStreamRaw (one reader serves both here)
  bool AddFromStream(std::span<const uint8_t> Stream, const std::string& Name, const std::string& Folder, int32_t Tint,
                     uint8_t Resident);
  // The same for a record that is not decoded (Resident 0), from the file's
  // first bytes and its size (see ReadBmpHeader).
  bool AddFromHead(std::span<const uint8_t> Head, uint64_t FileSize, const std::string& Name, const std::string& Folder,
                   int32_t Tint);
  // Decodes a BMP file over the record's pixels; a record without pixels, or
  // of another size than the file, gets a new block. False, pixels as they
  // were, when the file cannot be read.
  // also known as DecodeBmpStreamRaw and, with tint 0, DecodeBmpLazy
  bool DecodeBmpStream(std::span<const uint8_t> Stream, int32_t Index, int32_t Tint);
  // A skin folder: LoadPictureFile for every ".bmp" file, in name order. Two
  // files naming the same picture ("a.bmp", "a.old.bmp") load it once; the
  // second is skipped with a log line.
  void LoadFolder(std::string_view Folder, int32_t Tint, uint8_t Resident);
  // Re-reads a registered picture from Folder + Name + ".bmp" with a new tint
  // and drops its surface. Folder and Tint are stored even when the file cannot
  // be read (false; pixels as they were).
  // also known as ReloadBmpFileRaw (one reader serves both here)
  bool ReloadTinted(std::string_view Folder, std::string_view Name, int32_t Tint);
  void ReloadFolderTinted(std::string_view Folder, int32_t Tint);
  // Registers the names of a folder's ".tga" files, with empty records.
  void LoadTgaFolder(std::string_view Folder);
  void AddTga(std::string_view Path);

  // ---- on-demand pixels
  // True when the picture may be drawn; an on-demand picture is decoded if it
  // has no pixels and becomes the most recently drawn.
  bool EnsurePixels(int32_t Index);
  void AllocPixels(int32_t Index);
  // Drops on-demand pixels from the least recently drawn on until Need bytes
  // are freed; pictures holding a surface keep theirs.
  void EvictPixels(int64_t Need);
  void ReloadPixels(int32_t Index);
  // A released record registered again answers its name once more.
  void MarkAvailable(int32_t Index);

  // ---- freeing
  void FreePicture(int32_t Index);
  void FreeAll();
  void FreeTgas();

  // ---- drawing (picture_drawing.cpp). Destination: the current target
  // (DXDraw); operations with a Destination argument draw into that buffer
  // instead when it is not null, with the target's size and pitch.
  void DrawClipped(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Keyed, uint16_t TransparentColor);
  void Draw(int32_t Index, int32_t X, int32_t Y, uint8_t Keyed, uint16_t TransparentColor);
  // Count draws, in order, of Draw at (X + i * StepX, Y + i * StepY), the
  // picture made ready once: a border is one small piece drawn many times.
  void DrawRepeated(int32_t Index, int32_t X, int32_t Y, int32_t StepX, int32_t StepY, int32_t Count, uint8_t Keyed,
                    uint16_t TransparentColor);
  void DrawViaSurface(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint8_t Keyed,
                      uint16_t TransparentColor);
  void DrawRectTo(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t* Destination);
  // DrawRectTo without the key: every pixel is copied. The same picture on
  // the target when the rectangle holds no key-coloured pixel.
  void CopyRectTo(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t* Destination);
  void DrawTo(int32_t Index, int32_t X, int32_t Y, uint16_t* Destination);
  void DrawAdditive(int32_t Index, int32_t X, int32_t Y, uint8_t Level);
  void DrawRectAdditive(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& SrcRect);
  void DrawRectAdditive2(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level);
  void DrawAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level);
  // The source rectangle into the destination rectangle through the
  // picture's display surface, blended at the level; a picture without a
  // cache slot draws nothing.
  void DrawRectBlended(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint8_t Keyed, uint8_t Level);
  void DrawRectAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& SrcRect);
  void DrawScaled(int32_t Index, int32_t X, int32_t Y, const TRect& Gate, uint16_t Percent);
  void DrawScaledAdditive(int32_t Index, int32_t X, int32_t Y, const TRect& Gate, uint8_t Level, uint16_t Percent);
  void DrawStretched(int32_t Index, const TRect& DstRect, uint16_t* Destination);
  void DrawRectStretchedTo(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint16_t* Destination);
  void DrawTga(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level);
  bool IsOpaqueAt(int32_t Index, int32_t X, int32_t Y, uint32_t Color);
  uint16_t GetPixel(int32_t Index, int32_t X, int32_t Y);

  // ---- surface cache (surface_cache.cpp)
  // The picture's slot, taken if needed; -1 when none can be had.
  int32_t AcquireSurfaceSlot(int32_t Index);
  // The slot's surface, made on first use with the given transparent colour.
  TPictureSurface* MakeSurface(int32_t Index, int32_t Slot, uint16_t TransparentColor);
  void CopyToSurface(int32_t Index, uint16_t* Dest, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Pitch,
                     uint8_t Keyed);
  void CopyToSurface555(int32_t Index, uint16_t* Dest, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Pitch,
                        uint8_t Keyed);
  void AgeSurfaces();
  void FreeIdleSurfaces();
  // Frees the picture's surface and slot, if it has one.
  void FreeSurfaceOf(int32_t Index);

  // ---- JPEG grid pictures, kept by JpgGridStore
  void LoadJpgGrid(std::string_view Folder, std::string_view Name) { JpgGridStore.LoadJpgGrid(Folder, Name); }
  void AddJpgGridFromStream(std::span<const uint8_t> Stream, std::string_view Name) {
    JpgGridStore.AddJpgGridFromStream(Stream, Name);
  }
  int32_t IndexOfJpg(std::string_view Name) const { return JpgGridStore.IndexOfJpg(Name); }
  void DrawJpgGrid(int32_t Grid, int32_t X, int32_t Y, int32_t Tint) { JpgGridStore.DrawJpgGrid(Grid, X, Y, Tint); }
  void DrawJpgGridScaled(int32_t Grid, int32_t X, int32_t Y, const TRect& Gate, int32_t Percent) {
    JpgGridStore.DrawJpgGridScaled(Grid, X, Y, Gate, Percent);
  }
  void DecodeJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t Tint) {
    JpgGridStore.DecodeJpgTile(Grid, Column, Row, Tint);
  }
  void DrawJpgTile(int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y) {
    JpgGridStore.DrawJpgTile(Grid, Column, Row, X, Y);
  }
  void DrawJpgTileToView(const TDrawTarget& View, int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y) {
    JpgGridStore.DrawJpgTileToView(View, Grid, Column, Row, X, Y);
  }
  void DrawJpgTileToScene(const TDrawTarget& Scene, int32_t Grid, int32_t Column, int32_t Row, int32_t X, int32_t Y) {
    JpgGridStore.DrawJpgTileToScene(Scene, Grid, Column, Row, X, Y);
  }
  void DrawJpgGridUnderwater(int32_t Grid, int32_t X, int32_t Y, int32_t Tint) {
    UnderwaterView.DrawJpgGridUnderwater(*this, Grid, X, Y, Tint);
  }
  void FreeJpgGrid(int32_t Grid) { JpgGridStore.FreeJpgGrid(Grid); }
  void FreeJpgGrids() { JpgGridStore.FreeJpgGrids(); }

  // ---- fields. Only the operations above change them; tests read them.
  // The main window's buffer: Draw and DrawClipped draw in software only while
  // it is set. All drawing goes to DXDraw, the window being drawn.
  uint16_t* BackBuffer = nullptr;
  TDrawTarget DXDraw;
  // Software drawing (true) or drawing through surfaces.
  bool ChkUseSoft = true;
  TPictureArchives Archives;  // BmpArchives, JpgArchives, TgaArchives
  std::deque<Tqo_BmpMem> Pics;
  // By folded name, which AddRecord keeps unique. Hashed: draws look names up
  // every frame, and a tree's string compares cost a cache miss a level.
  std::unordered_map<std::string, TPicNameEntry, TPicNameHash, std::equal_to<>> PicNames;
  std::vector<Tqo_TgaMem> TgaPics;
  std::vector<std::string> TgaNames;  // sorted, letter case ignored
  // The work block of the scaled draws, reused from call to call.
  std::vector<uint16_t> ScaleWork;
  std::vector<Tqo_SurfaceSlot> SurfaceSlots;
  int32_t SurfaceSlotCount = 0;
  int64_t SurfaceBytes = 0;
  int32_t SurfaceBudget = 0;
  // The alpha levels of a translucent picture's draw, as large as the largest
  // drawn so far; a picture larger than the screen and 16 bytes is not drawn.
  static constexpr size_t kAlphaWorkBytes = 800 * 600 + 16;
  std::vector<uint8_t> AlphaWork;
  base::TDbLinkList LruList;
  // Width x Height x 2 of every on-demand picture holding pixels, whichever
  // path decoded them; kept exact as blocks come and go.
  int64_t CachedBytes = 0;
  int32_t CacheBudget = 0;
  // Kept for the settings; one BMP reader serves both values.
  uint8_t OwnBmpReader = 0;
  const uint8_t MemoryMode;
  std::string SkinFolderDefault, SkinFolderWhite;
  const platform::FileSystem& Files;
  TJpgGridStore JpgGridStore;  // JpgPics, JpgGrids, JpgNames
  TUnderwaterView UnderwaterView;

 private:
  // Runs change(record) and brings CachedBytes and LruList in line with the
  // pixels it leaves the record.
  template <class Fn>
  bool ChangePixels(int32_t Index, Fn change);
  friend void ReleasePicture(TQo_CachePicDB& Database, int32_t Index);
  static int64_t CountedBytes(const Tqo_BmpMem& Record);
  void MakeRoomFor(int64_t Bytes);
  bool AddRecord(std::span<const uint8_t> Stream, uint64_t FileSize, const std::string& Name, const std::string& Folder,
                 int32_t Tint, uint8_t Resident);
  int32_t TakeFreeSlot();
  uint64_t Generation_;
  uint64_t pixelChanges_ = 0;
  int32_t lruBack_ = -1;  // the record last in LruList, -1 when not known
  // Names the frame asks for again and again, by their bytes as asked, with
  // their answers. Any change of which names answer (a record registered,
  // registered again, let go, all cleared) bumps keptNamesSerial_; a missing
  // name that loads on look-up is not kept.
  struct TKeptName {
    std::string Name;
    int32_t Index = -1;
    uint64_t Serial = 0;
  };
  static constexpr size_t kKeptNames = 256;
  std::array<TKeptName, kKeptNames> keptNames_;
  uint64_t keptNamesSerial_ = 1;
};

// The record's Name; empty for an index outside the table.
std::string GetPicName(const TQo_CachePicDB& Database, int32_t Index);
// The record's pixels; nullptr for an index outside the table.
uint16_t* GetPicPixels(TQo_CachePicDB& Database, int32_t Index);
// True when every index entry's name equals, letter case included, the Name
// of the record it points to.
bool CheckNameIndex(const TQo_CachePicDB& Database);
// The record part of freeing: not registered, no pixels, no surface; name,
// folder and tint stay.
void ReleasePicture(TQo_CachePicDB& Database, int32_t Index);

// Sizes and tiles of the JPEG grid pictures; 0 or nullptr for a grid outside the list.
inline int32_t GetJpgGridWidth(const TQo_CachePicDB& Database, int32_t Grid) {
  return Database.JpgGridStore.GetJpgGridWidth(Grid);
}
inline int32_t GetJpgGridHeight(const TQo_CachePicDB& Database, int32_t Grid) {
  return Database.JpgGridStore.GetJpgGridHeight(Grid);
}
inline int32_t GetJpgGridColumns(const TQo_CachePicDB& Database, int32_t Grid) {
  return Database.JpgGridStore.GetJpgGridColumns(Grid);
}
inline int32_t GetJpgGridRows(const TQo_CachePicDB& Database, int32_t Grid) {
  return Database.JpgGridStore.GetJpgGridRows(Grid);
}
inline void GetJpgTilePixels(const TQo_CachePicDB& Database, int32_t Grid, int32_t Column, int32_t Row,
                             const uint16_t*& Pixels) {
  Database.JpgGridStore.GetJpgTilePixels(Grid, Column, Row, Pixels);
}

}  // namespace media
