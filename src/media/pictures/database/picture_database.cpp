/*
 * Picture names are turned into indexes here, and the records behind them are registered, decoded,
 * counted against a byte budget and released. GetPicIndex asks a small table of kept answers first
 * and the folded-name map second, and may load a missing picture in between. AddRecord extends
 * Pics and PicNames together, so an entry's index is the record's place in the deque until FreeAll
 * clears both. Once a record is in the table, its pixels are replaced or dropped through
 * ChangePixels, which keeps CachedBytes, LruList and the change counters in step with the block.
 * EnsurePixels brings back what EvictPixels dropped and moves the picture to the recently drawn
 * end.
 */
#include "media/pictures/database/picture_database.h"

#include <algorithm>
#include <atomic>

#include "base/semantics.h"
#include "media/pictures/archives/name_compare.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "platform/files/files.h"

namespace media {

bool PicDisplayIs555 = false;

namespace {

// True when the whole name is an integer to the program's conversion; two
// fallbacks tell a failed conversion from a converted 0 or 1.
bool PictureDatabaseIsInteger(std::string_view name, int32_t& value) {
  value = base::StrToIntDef(name, 0);
  // For "0" both conversions give 0, so it counts as a number; for a name that is no number they
  // give 0 and then 1, so it does not, and value is left at 0.
  return value != 0 || base::StrToIntDef(name, 1) == 0;
}

// Numbered pictures and skill icons come in at their first look-up when the
// start-up left them out.
bool RegistersOnLookUp(std::string_view name) {
  int32_t n = 0;
  if (PictureDatabaseIsInteger(name, n)) return n >= 1000 && n < 60000;
  return name.size() >= 7 && SameName(name.substr(0, 7), "icon_sk");
}

// One counter serves all databases of the process. It is raised before it is returned, so the
// first answer is 1.
uint64_t NextGeneration() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

TQo_CachePicDB::TQo_CachePicDB(const platform::FileSystem& Files, uint8_t MemoryMode)
    : SurfaceSlots(kSurfaceSlots), MemoryMode(MemoryMode), Files(Files), Generation_(NextGeneration()) {
  JpgGridStore.SetFiles(&Files);
  JpgGridStore.SetMemoryMode(MemoryMode);
}

TQo_CachePicDB::~TQo_CachePicDB() {
  FreeAll();
  FreeJpgGrids();
  FreeTgas();
}

// ---- look-up

int32_t TQo_CachePicDB::GetPicIndex(std::string_view Name) {
  // 32-bit FNV-1a over the bytes as asked, not folded: two spellings of one name may fill two
  // places, both with the same index. Names that share a place overwrite each other, which costs
  // only a new look-up.
  uint32_t hash = 2166136261u;
  for (const char c : Name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  TKeptName& kept = keptNames_[hash % kKeptNames];
  // An unused place has serial 0 while keptNamesSerial_ starts at 1, so it does not match even an
  // empty name.
  if (kept.Serial == keptNamesSerial_ && kept.Name == Name) return kept.Index;
  const bool loads =
      (MemoryMode == HalfMemory || MemoryMode == ShortMemory) && !Name.empty() && RegistersOnLookUp(Name);
  // FindPicName also finds released records, so a released picture is not loaded again here; its
  // name answers -1 until the record is marked available.
  if (loads && FindPicName(Name) < 0) LoadPicture(*this, std::string(Name), PictureKindBmp, 0, 1);
  const int32_t found = FindPicName(Name);
  const int32_t index = found >= 0 && Pics[static_cast<size_t>(found)].Available == 1 ? found : -1;
  // A missing name that loads on look-up tries again at every look-up.
  if (index < 0 && loads) return -1;
  kept.Name.assign(Name);
  kept.Index = index;
  // The serial is read after LoadPicture, because registering a picture bumps it; an entry stamped
  // with the earlier number would not match again.
  kept.Serial = keptNamesSerial_;
  return index;
}

int32_t TQo_CachePicDB::FindPicName(std::string_view Name) const {
  // Looked up every frame and by every widget made: a usual name folds on
  // the stack.
  constexpr std::size_t kShortName = 64;
  char shortName[kShortName];
  std::string longName;
  char* folded = shortName;
  // A name of exactly 64 bytes still fits on the stack, since the view carries its length and
  // needs no closing zero.
  if (Name.size() > kShortName) {
    longName.resize(Name.size());
    folded = longName.data();
  }
  const auto it = PicNames.find(std::string_view(folded, FoldNameCaseInto(Name, folded)));
  return it != PicNames.end() ? it->second.Index : -1;
}

int32_t TQo_CachePicDB::GetPicWidth(int32_t Index) const {
  return ValidIndex(Index) ? Pics[static_cast<size_t>(Index)].Width : 0;
}

int32_t TQo_CachePicDB::GetPicHeight(int32_t Index) const {
  return ValidIndex(Index) ? Pics[static_cast<size_t>(Index)].Height : 0;
}

int32_t TQo_CachePicDB::IndexOfTga(std::string_view Name) const {
  for (size_t i = 0; i < TgaNames.size(); ++i)
    if (SameName(TgaNames[i], Name)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TQo_CachePicDB::GetTgaWidth(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < TgaPics.size() ? TgaPics[static_cast<size_t>(Index)].Width : 0;
}

int32_t TQo_CachePicDB::GetTgaHeight(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < TgaPics.size() ? TgaPics[static_cast<size_t>(Index)].Height : 0;
}

std::string GetPicName(const TQo_CachePicDB& Database, int32_t Index) {
  return Database.ValidIndex(Index) ? Database.Pics[static_cast<size_t>(Index)].Name : std::string();
}

uint16_t* GetPicPixels(TQo_CachePicDB& Database, int32_t Index) {
  if (!Database.ValidIndex(Index)) return nullptr;
  // Only a picture waiting for its first decode is made ready here. An on-demand picture whose
  // pixels were dropped is not read again, and the pointer holds only until the block is next
  // replaced or dropped.
  if (Database.Pics[static_cast<size_t>(Index)].DecodeAtFirstUse) Database.EnsurePixels(Index);
  return Database.Pics[static_cast<size_t>(Index)].Pixels.get();
}

bool CheckNameIndex(const TQo_CachePicDB& Database) {
  for (const auto& [folded, entry] : Database.PicNames) {
    if (!Database.ValidIndex(entry.Index) || Database.Pics[static_cast<size_t>(entry.Index)].Name != entry.Name)
      return false;
  }
  return true;
}

// ---- the on-demand pixel count

int64_t TQo_CachePicDB::CountedBytes(const Tqo_BmpMem& Record) {
  // Resident pictures count 0, which also keeps them out of LruList and so out of eviction's
  // reach.
  return Record.Resident == 0 && Record.Pixels ? int64_t{Record.Pixels.Bytes()} - 16 : 0;
}

// The count is taken before and after the change and the difference is added: a block of 20000
// bytes replaced by one of 5000 adds -15000. The change counters go up even when the change
// reports failure, which at worst makes a kept drawing be drawn again.
template <class Fn>
bool TQo_CachePicDB::ChangePixels(int32_t Index, Fn change) {
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  const int64_t before = CountedBytes(record);
  const bool done = change(record);
  ++record.PixelChanges;
  ++pixelChanges_;
  const int64_t after = CountedBytes(record);
  CachedBytes += after - before;
  if (after > 0 && !record.LruLink) {
    record.LruLink = LruList.Append(Index);
    lruBack_ = Index;
  }
  if (after == 0 && record.LruLink) {
    record.LruLink->Remove();
    record.LruLink = nullptr;
    // Which record is last now is not known, so the next EnsurePixels must move its picture rather
    // than trust the shortcut.
    if (lruBack_ == Index) lruBack_ = -1;
  }
  return done;
}

void TQo_CachePicDB::MakeRoomFor(int64_t Bytes) {
  // With a budget of 1000, 900 counted and 300 wanted, 200 bytes are asked back. If eviction
  // cannot free that much the new block is still made, so the budget can be exceeded.
  if (CachedBytes + Bytes > CacheBudget) EvictPixels(CachedBytes + Bytes - CacheBudget);
}

bool TQo_CachePicDB::EnsurePixels(int32_t Index) {
  if (!ValidIndex(Index)) return false;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  if (record.Available == 0) return false;
  if (record.DecodeAtFirstUse) {
    // Cleared before the read, so a file that cannot be read is not tried again at each draw.
    record.DecodeAtFirstUse = false;
    if (record.Resident == 1 && !record.Pixels) ReloadPixels(Index);
  }
  // True does not promise pixels: a resident picture whose read failed gets here without any, so
  // callers test the block too.
  if (record.Resident == 1) return true;
  if (!record.Pixels) {
    // The block is made first and stays when the read fails, so the read is not repeated until the
    // block is dropped.
    AllocPixels(Index);
    ReloadPixels(Index);
  }
  // A picture drawn again straight after itself is last already.
  if (record.LruLink && lruBack_ != Index) {
    record.LruLink->MoveToBack();
    lruBack_ = Index;
  }
  return true;
}

void TQo_CachePicDB::AllocPixels(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  MakeRoomFor(int64_t{record.Width} * record.Height * 2);
  ChangePixels(Index, [](Tqo_BmpMem& r) {
    r.Pixels = PixelBlock(r.Width, r.Height);
    return true;
  });
}

void TQo_CachePicDB::EvictPixels(int64_t Need) {
  int64_t freed = 0;
  base::IntfPtr<base::IDbListIterator> cursor = LruList.First();
  while (freed < Need && cursor->HasNext()) {
    const int32_t index = cursor->Next();
    if (!ValidIndex(index)) continue;
    Tqo_BmpMem& record = Pics[static_cast<size_t>(index)];
    // Skipped pictures add nothing to freed, so the walk goes on past them and may reach the end
    // of the list with less than Need.
    if (record.SurfaceSlot != -1) continue;
    // Counted before the block goes, as the count is 0 afterwards. Whole pictures are dropped, so
    // more than Need may be freed.
    freed += CountedBytes(record);
    ChangePixels(index, [](Tqo_BmpMem& r) {
      r.Pixels.reset();
      return true;
    });
  }
}

void TQo_CachePicDB::ReloadPixels(int32_t Index) {
  if (!ValidIndex(Index)) return;
  const Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  std::vector<uint8_t> stream;
  // An empty folder marks a picture that came from the archives. When the source cannot be read,
  // the pixels stay as they were.
  if (record.Folder.empty()) {
    if (!SearchArchives(Archives.BmpArchives, record.Name, stream)) return;
  } else {
    auto bytes = Files.ReadAll(record.Folder + record.Name + ".bmp");
    if (!bytes) return;
    stream = std::move(*bytes);
  }
  DecodeBmpStream(stream, Index, record.Tint);
}

// ---- registration

bool TQo_CachePicDB::AddFromStream(std::span<const uint8_t> Stream, const std::string& Name, const std::string& Folder,
                                   int32_t Tint, uint8_t Resident) {
  return AddRecord(Stream, Stream.size(), Name, Folder, Tint, Resident);
}

bool TQo_CachePicDB::AddFromHead(std::span<const uint8_t> Head, uint64_t FileSize, const std::string& Name,
                                 const std::string& Folder, int32_t Tint) {
  return AddRecord(Head, FileSize, Name, Folder, Tint, 0);
}

bool TQo_CachePicDB::AddRecord(std::span<const uint8_t> Stream, uint64_t FileSize, const std::string& Name,
                               const std::string& Folder, int32_t Tint, uint8_t Resident) {
  // The name is folded and hashed once: its entry is made first and taken
  // back when the picture is refused.
  const auto [entry, added] = PicNames.try_emplace(FoldNameCase(Name), TPicNameEntry{Name, PicCount()});
  // A released picture keeps its entry, so its name is refused here as well.
  if (!added) return false;
  std::optional<Tqo_BmpMem> record = NewBmpRecord(Stream, FileSize, Name, Folder, Tint, Resident);
  if (!record) {
    PicNames.erase(entry);
    return false;
  }
  Pics.push_back(std::move(*record));
  ++pixelChanges_;
  // A kept -1 for this name would otherwise go on being answered.
  ++keptNamesSerial_;
  return true;
}

bool TQo_CachePicDB::DecodeBmpStream(std::span<const uint8_t> Stream, int32_t Index, int32_t Tint) {
  if (!ValidIndex(Index)) return false;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  if (record.Resident == 0 && !record.Pixels) MakeRoomFor(int64_t{record.Width} * record.Height * 2);
  return ChangePixels(Index, [&](Tqo_BmpMem& r) { return DecodeBmpOver(Stream, r, Tint); });
}

bool TQo_CachePicDB::ReloadTinted(std::string_view Folder, std::string_view Name, int32_t Tint) {
  const int32_t index = FindPicName(Name);
  if (index < 0) return false;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(index)];
  record.Folder = std::string(Folder);
  record.Tint = Tint;
  const auto bytes = Files.ReadAll(record.Folder + std::string(Name) + ".bmp");
  // The header is checked before the surface is freed, so an unreadable file costs the picture
  // neither its surface nor its pixels.
  if (!bytes || !ReadBmpHeader(*bytes)) return false;
  FreeSurfaceOf(index);
  return ChangePixels(index, [&](Tqo_BmpMem& r) { return ReloadBmpRecord(*bytes, r, r.Folder, Tint); });
}

// The record keeps size 0, which makes DrawTga return early for it.
void TQo_CachePicDB::AddTga(std::string_view) { TgaPics.emplace_back(); }

// ---- freeing

void ReleasePicture(TQo_CachePicDB& Database, int32_t Index) {
  if (!Database.ValidIndex(Index)) return;
  // Freed while the record still holds its slot number, which is set to -1 below.
  Database.FreeSurfaceOf(Index);
  ++Database.keptNamesSerial_;
  Database.ChangePixels(Index, [](Tqo_BmpMem& r) {
    r.Available = 0;
    r.SurfaceSlot = -1;
    r.Pixels.reset();
    return true;
  });
}

void TQo_CachePicDB::FreePicture(int32_t Index) { ReleasePicture(*this, Index); }

void TQo_CachePicDB::MarkAvailable(int32_t Index) {
  if (!ValidIndex(Index)) return;
  // Only the flag comes back; an on-demand picture is decoded at its next EnsurePixels.
  Pics[static_cast<size_t>(Index)].Available = 1;
  ++keptNamesSerial_;
}

void TQo_CachePicDB::FreeAll() {
  // Each record is released before the table is cleared, because that takes its link out of
  // LruList and its bytes off CachedBytes.
  for (int32_t i = 0; i < PicCount(); ++i) ReleasePicture(*this, i);
  Pics.clear();
  PicNames.clear();
  ++keptNamesSerial_;
  ++pixelChanges_;
  // Indexes start from 0 again, so indexes kept under the old number must no longer be used.
  Generation_ = NextGeneration();
}

void TQo_CachePicDB::FreeTgas() {
  TgaPics.clear();
  TgaNames.clear();
}

}  // namespace media
