/*
 * Keeps the open picture archives in one list per picture kind and finds members in them by name.
 * RegisterArchive picks the list from the path's extension and appends the archive, logging what
 * cannot be opened. FindPictureMember searches a list from its newest archive to its oldest, so
 * registration order decides which archive wins when several hold the same name.
 * FirstArchiveEntrySize looks only at the oldest one.
 */
#include "media/pictures/archives/archive_list.h"

#include <string>

#include "base/fault.h"
#include "media/pictures/archives/name_compare.h"
#include "media/pictures/database/picture_log.h"
#include "platform/files/files.h"

namespace media {

// Archives are only appended here, so the returned position equals the old count: the third
// archive gets 2.
int32_t TMrgDataList::Add(std::unique_ptr<TQo_MrgData> archive) {
  archives_.push_back(std::move(archive));
  return Count() - 1;
}

int32_t TMrgDataList::AddFile(const platform::FileSystem& files, std::string_view path) {
  auto archive = TQo_MrgData::Create(files, path);
  if (!archive) return -1;
  return Add(std::move(archive));
}

int32_t TMrgDataList::AddFile(const platform::FileSystem::FolderReader& folder, std::string_view name) {
  auto archive = TQo_MrgData::Create(folder, name);
  if (!archive) return -1;
  return Add(std::move(archive));
}

TQo_MrgData& TMrgDataList::Get(int32_t position) const {
  // An empty list has no valid position, so even 0 throws.
  if (position < 0 || position >= Count()) {
    throw RangeFault("archive list index " + std::to_string(position) + " outside 0.." + std::to_string(Count() - 1));
  }
  return *archives_[static_cast<std::size_t>(position)];
}

TMrgDataList& TPictureArchives::OfKind(uint8_t kind) {
  // The cast removes only the const added for this call, so both overloads share one switch and
  // one fault.
  return const_cast<TMrgDataList&>(static_cast<const TPictureArchives&>(*this).OfKind(kind));
}

const TMrgDataList& TPictureArchives::OfKind(uint8_t kind) const {
  switch (kind) {
    case PictureKindBmp:
      return BmpArchives;
    case PictureKindJpg:
      return JpgArchives;
    case PictureKindTga:
      return TgaArchives;
    default:
      throw RangeFault("picture kind " + std::to_string(kind) + " outside 0..2");
  }
}

namespace {

// Opening answers whether the archive exists: a path that exists but is no
// readable file is as good as missing.
template <class AddFile>
void RegisterArchiveAt(TPictureArchives& archives, const platform::FileSystem& files, std::string_view path,
                       AddFile addFile) {
  const auto kind = ArchiveKindOf(path);
  if (!kind) {
    if (files.Exists(path)) {
      LogUnknownExtension(path);
    } else {
      LogFileNotFound(path);
    }
    return;
  }
  // A negative position means the archive did not open; it was not added, and the list is
  // unchanged.
  if (addFile(archives.OfKind(*kind)) < 0) LogFileNotFound(path);
}

}  // namespace

void RegisterArchive(TPictureArchives& archives, const platform::FileSystem& files, std::string_view path) {
  RegisterArchiveAt(archives, files, path, [&](TMrgDataList& list) { return list.AddFile(files, path); });
}

void RegisterArchive(TPictureArchives& archives, const platform::FileSystem::FolderReader& folder,
                     std::string_view name) {
  // The joined path serves the kind test and the log, while the archive itself is opened by name
  // through the folder reader. No separator is put between the two parts.
  RegisterArchiveAt(archives, folder.Files(), folder.Folder() + std::string(name),
                    [&](TMrgDataList& list) { return list.AddFile(folder, name); });
}

bool SearchArchives(const TMrgDataList& archives, std::string_view pictureName, std::vector<uint8_t>& stream,
                    size_t maxBytes, uint64_t* memberSize) {
  // The member name is folded once for every archive of its kind; a start
  // searches hundreds of names, so the buffer is kept.
  thread_local std::string member;
  // Matches no archive kind, so the first archive always builds the name and its hash.
  int kindOfMember = -1;
  uint64_t hash = 0;
  // Runs backwards: if archives 0 and 2 both hold the name, the member of 2 is read and 0 is not
  // asked.
  for (int32_t i = archives.Count() - 1; i >= 0; --i) {
    TQo_MrgData& archive = archives.Get(i);
    // The extension depends on the kind, so name and hash are rebuilt when it changes. The hash is
    // taken after folding, from the same text that ReadFoldedMember gets.
    if (archive.Kind() != kindOfMember) {
      kindOfMember = archive.Kind();
      member.assign(pictureName);
      member += MemberExtension(archive.Kind());
      FoldNameCaseInPlace(member);
      hash = TQo_MrgData::NameHash(member);
    }
    // A no skips the archive without a read; a yes is only a possibility, and ReadFoldedMember
    // decides.
    if (!archive.MayHold(hash)) continue;
    if (archive.ReadFoldedMember(member, stream, maxBytes, memberSize)) return true;
  }
  return false;
}

bool FindPictureMember(const TPictureArchives& archives, uint8_t kind, std::string_view pictureName,
                       std::vector<uint8_t>& stream, size_t maxBytes, uint64_t* memberSize) {
  if (SearchArchives(archives.OfKind(kind), pictureName, stream, maxBytes, memberSize)) return true;
  // Logged once, after the whole list has failed, not for each archive.
  LogAbsent(pictureName);
  return false;
}

int32_t FirstArchiveEntrySize(const TPictureArchives& archives, int32_t code, std::string_view pictureName) {
  if (code < 1 || code > 3) throw RangeFault("archive entry size code " + std::to_string(code) + " outside 1..3");
  // Code 2 asks the bmp list; 1 and 3 both ask the jpg list.
  const uint8_t kind = code == 2 ? PictureKindBmp : PictureKindJpg;
  // Get throws if no archive of that kind has been registered.
  const TQo_MrgData& first = archives.OfKind(kind).Get(0);
  const int32_t position = first.IndexOfMember(std::string(pictureName) + std::string(MemberExtension(kind)));
  // An absent member gives 0 and no log entry, so a caller cannot tell it from an empty one.
  if (position < 0) return 0;
  return static_cast<int32_t>(first.Entries()[static_cast<std::size_t>(position)].Size);
}

}  // namespace media
