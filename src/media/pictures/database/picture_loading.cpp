#include "media/pictures/database/picture_loading.h"

#include <algorithm>
#include <array>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/name_compare.h"
#include "media/pictures/archives/name_list.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_log.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {
namespace {

bool ListsName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
}

bool NeedsDecode(TQo_CachePicDB& db, const std::string& name, std::string_view folder, int32_t tint, uint8_t resident);

// What a list load does with each name: the steps of LoadPicture after the
// archive search, with the list's tint and resident flag.
class ListRegistry final : public IPictureNameRegistry {
 public:
  ListRegistry(TQo_CachePicDB& db, int32_t tint, uint8_t resident) : db_(db), tint_(tint), resident_(resident) {}

  bool IsLoaded(uint8_t kind, const std::string& name) override {
    if (kind == PictureKindJpg) return db_.IndexOfJpg(name) >= 0;
    if (kind == PictureKindTga) return ListsName(db_.TgaNames, name);
    return false;  // a BMP picture is read again and left unchanged
  }
  void AddMember(uint8_t kind, const std::string& name, const std::vector<uint8_t>& member) override {
    if (kind == PictureKindBmp) AddBmpFromStream(db_, member, name, "", tint_, resident_);
    if (kind == PictureKindJpg) db_.AddJpgGridFromStream(member, name);
  }
  // A BMP picture that is not resident is never decoded here (a new record
  // takes only the size), so its member's head is all that is read.
  size_t HeadBytes(uint8_t kind) override { return kind == PictureKindBmp && resident_ == 0 ? kBmpHeadBytes : 0; }
  void AddMemberHead(uint8_t, const std::string& name, std::span<const uint8_t> head, uint64_t size) override {
    if (NeedsDecode(db_, name, "", tint_, 0)) db_.AddFromHead(head, size, name, "", tint_);
  }

 private:
  TQo_CachePicDB& db_;
  int32_t tint_;
  uint8_t resident_;
};

// Steps 1 and 2 of registering a BMP picture: true when the flow goes on to
// decode; a released record takes the new settings here.
bool NeedsDecode(TQo_CachePicDB& db, const std::string& name, std::string_view folder, int32_t tint, uint8_t resident) {
  const int32_t index = db.FindPicName(name);
  if (index < 0) return true;
  Tqo_BmpMem& record = db.Pics[static_cast<size_t>(index)];
  if (record.Available != 0) return false;
  record.Resident = resident;
  db.MarkAvailable(index);
  record.Folder = std::string(folder);
  record.Tint = tint;
  return resident != 0;
}

// Steps 4 and 5: a new name gets a record, a known one (now resident) its pixels.
void AddOrDecode(TQo_CachePicDB& db, std::span<const uint8_t> stream, const std::string& name,
                 const std::string& folder, int32_t tint, uint8_t resident) {
  const int32_t index = db.FindPicName(name);
  if (index < 0) {
    db.AddFromStream(stream, name, folder, tint, resident);
    return;
  }
  db.DecodeBmpStream(stream, index, tint);
}

}  // namespace

void LoadPicture(TQo_CachePicDB& Database, const std::string& Name, uint8_t Kind, int32_t Tint, uint8_t Resident) {
  ListRegistry registry(Database, Tint, Resident);
  if (Kind != PictureKindBmp && registry.IsLoaded(Kind, Name)) return;
  std::vector<uint8_t> stream;
  if (!FindPictureMember(Database.Archives, Kind, Name, stream)) return;
  registry.AddMember(Kind, Name, stream);
}

void LoadPictureNames(TQo_CachePicDB& Database, const std::vector<std::string>& Names, uint8_t Kind, int32_t Tint,
                      uint8_t Resident) {
  for (const std::string& name : Names) LoadPicture(Database, name, Kind, Tint, Resident);
}

void LoadPictureList(TQo_CachePicDB& Database, std::string_view Path, int32_t Tint, uint8_t Resident) {
  ListRegistry registry(Database, Tint, Resident);
  RegisterNameList(Database.Archives, Database.Files, Path, registry);
}

namespace {

// LoadPictureFile, through a reader of the folder when there is one. The
// file's name is made in File, which a folder's load keeps from name to name.
void LoadFolderFile(TQo_CachePicDB& Database, const platform::FileSystem::FolderReader* Reader,
                    const std::string& Folder, const std::string& Name, int32_t Tint, uint8_t Resident,
                    std::string& File) {
  if (!NeedsDecode(Database, Name, Folder, Tint, Resident)) return;
  std::string& file = File.assign(Name).append(".bmp");
  // NeedsDecode goes on with a picture that is not resident only when the
  // name is new.
  if (Resident == 0) {
    // A new on-demand record takes only the size: the pixels are read at its first draw.
    // The head is read on the stack: a skin folder holds over a thousand.
    std::array<uint8_t, kBmpHeadBytes> bytes;
    const auto head = Reader ? Reader->ReadHeadInto(file, bytes) : Database.Files.ReadHeadInto(Folder + file, bytes);
    if (!head) {
      LogAbsent(Folder + file);
      return;
    }
    Database.AddFromHead(std::span<const uint8_t>(bytes.data(), head->Bytes), head->Size, Name, Folder, Tint);
    return;
  }
  const auto bytes = Reader ? Reader->ReadAll(file) : Database.Files.ReadAll(Folder + file);
  if (!bytes) {
    LogAbsent(Folder + file);
    return;
  }
  AddOrDecode(Database, *bytes, Name, Folder, Tint, Resident);
}

}  // namespace

void LoadPictureFile(TQo_CachePicDB& Database, std::string_view Folder, const std::string& Name, int32_t Tint,
                     uint8_t Resident) {
  std::string file;
  LoadFolderFile(Database, nullptr, std::string(Folder), Name, Tint, Resident, file);
}

void LoadResidentPictureAtFirstUse(TQo_CachePicDB& Database, std::string_view Folder, const std::string& Name,
                                   int32_t Tint) {
  const std::string folder(Folder);
  if (Database.FindPicName(Name) >= 0) {
    std::string file;
    LoadFolderFile(Database, nullptr, folder, Name, Tint, 1, file);
    return;
  }
  const auto head = Database.Files.ReadHead(folder + Name + ".bmp", kBmpHeadBytes);
  if (!head) {
    LogAbsent(folder + Name + ".bmp");
    return;
  }
  if (!Database.AddFromHead(head->Bytes, head->Size, Name, folder, Tint)) return;
  Tqo_BmpMem& record = Database.Pics.back();
  record.Resident = 1;
  record.DecodeAtFirstUse = true;
}

void AddBmpFromStream(TQo_CachePicDB& Database, std::span<const uint8_t> Stream, const std::string& Name,
                      const std::string& Folder, int32_t Tint, uint8_t Resident) {
  if (NeedsDecode(Database, Name, Folder, Tint, Resident)) AddOrDecode(Database, Stream, Name, Folder, Tint, Resident);
}

bool EnsureDrawPixels(TQo_CachePicDB& Database, int32_t Index) {
  if (!Database.ValidIndex(Index)) return false;
  const Tqo_BmpMem& record = Database.Pics[static_cast<size_t>(Index)];
  if (record.Available == 0) return false;
  if (record.DecodeAtFirstUse) Database.EnsurePixels(Index);
  if (!record.Pixels) {
    std::vector<uint8_t> stream;
    bool found = false;
    // Its own folder first: pixels let go for the budget come back from the
    // skin the player chose, not the default one.
    const std::string* folders[] = {&record.Folder, &Database.SkinFolderDefault, &Database.SkinFolderWhite};
    for (const std::string* folder : folders) {
      if (folder == &record.Folder && folder->empty()) continue;
      if (auto bytes = Database.Files.ReadAll(*folder + record.Name + ".bmp")) {
        stream = std::move(*bytes);
        found = true;
        break;
      }
    }
    if (!found) found = FindPictureMember(Database.Archives, PictureKindBmp, record.Name, stream);
    if (found) Database.DecodeBmpStream(stream, Index, 0);
  }
  // Drawn now: an on-demand picture becomes the most recently drawn.
  return record.Pixels && Database.EnsurePixels(Index);
}

void RetintPicture(TQo_CachePicDB& Database, const std::string& Name, uint8_t Kind, int32_t Tint) {
  const int32_t index = Kind == PictureKindBmp ? Database.FindPicName(Name) : -1;
  ListRegistry registry(Database, Tint, 0);
  if (Kind == PictureKindBmp ? index < 0 : !registry.IsLoaded(Kind, Name)) return;
  std::vector<uint8_t> stream;
  if (!FindPictureMember(Database.Archives, Kind, Name, stream)) return;
  if (Kind != PictureKindBmp) {
    registry.AddMember(Kind, Name, stream);  // leaves a loaded JPEG picture as it is
    return;
  }
  Tqo_BmpMem& record = Database.Pics[static_cast<size_t>(index)];
  record.Tint = Tint;
  if (record.Pixels) Database.DecodeBmpStream(stream, index, Tint);
}

std::vector<std::string> ListFolderPictures(const platform::FileSystem& Files, std::string_view Folder,
                                            std::string_view Extension) {
  // Sorted by folded name, one per picture name: of the files that fold
  // alike, the first listed. A sorted array, not a tree: a skin folder holds
  // over a thousand pictures.
  // The stems and their folded forms are views: of the files and of one
  // buffer of every folded stem.
  struct Entry {
    std::string_view Folded;
    size_t Listed;
  };
  const std::vector<std::string> files = Files.List(Folder);
  std::vector<std::string_view> stems(files.size());
  std::vector<Entry> entries;
  entries.reserve(files.size());
  size_t foldedBytes = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!SameName(PathExtension(files[i]), Extension)) continue;
    stems[i] = std::string_view(files[i]).substr(0, files[i].find('.'));
    entries.push_back({{}, i});
    foldedBytes += stems[i].size();
  }
  std::string folded(foldedBytes, '\0');
  size_t at = 0;
  for (Entry& entry : entries) {
    const std::string_view stem = stems[entry.Listed];
    entry.Folded = std::string_view(folded.data() + at, FoldNameCaseInto(stem, folded.data() + at));
    at += stem.size();
  }
  // The listing comes in the order of the folded file names, which is that of
  // the names but where a name runs on past another one's end.
  const auto byName = [](const Entry& a, const Entry& b) { return a.Folded < b.Folded; };
  if (!std::is_sorted(entries.begin(), entries.end(), byName)) std::stable_sort(entries.begin(), entries.end(), byName);
  std::vector<std::string> names;
  std::vector<size_t> skipped;
  names.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].Folded == entries[i - 1].Folded) {
      skipped.push_back(entries[i].Listed);
    } else {
      names.emplace_back(stems[entries[i].Listed]);
    }
  }
  // Said in the listing's order.
  std::sort(skipped.begin(), skipped.end());
  for (const size_t i : skipped)
    platform::LogWarning(std::string(Folder) + files[i] + ": picture " + std::string(stems[i]) +
                         " listed already, file skipped");
  return names;
}

void TQo_CachePicDB::LoadFolder(std::string_view Folder, int32_t Tint, uint8_t Resident) {
  // The folder is found once for all its files.
  const platform::FileSystem::FolderReader reader = Files.ReadFolder(Folder);
  const std::string folder(Folder);
  std::string file;
  for (const std::string& name : ListFolderPictures(Files, Folder, ".bmp"))
    LoadFolderFile(*this, &reader, folder, name, Tint, Resident, file);
}

void TQo_CachePicDB::ReloadFolderTinted(std::string_view Folder, int32_t Tint) {
  for (const std::string& name : ListFolderPictures(Files, Folder, ".bmp")) ReloadTinted(Folder, name, Tint);
}

void TQo_CachePicDB::LoadTgaFolder(std::string_view Folder) {
  FreeTgas();
  TgaNames = ListFolderPictures(Files, Folder, ".tga");
  for (const std::string& name : TgaNames) AddTga(std::string(Folder) + name + ".tga");
}

}  // namespace media
