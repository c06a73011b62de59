#include "media/pictures/archives/picture_archive.h"

#include <algorithm>
#include <string>

#include "base/byte_reader.h"
#include "media/pictures/archives/name_compare.h"
#include "platform/system/log.h"

namespace media {

std::optional<uint8_t> ArchiveKindOf(std::string_view path) {
  const std::string ext = FoldNameCase(PathExtension(path));
  if (ext == ".bmg") return PictureKindBmp;
  if (ext == ".jmg") return PictureKindJpg;
  if (ext == ".tmg") return PictureKindTga;
  return std::nullopt;
}

std::string_view MemberExtension(uint8_t kind) {
  switch (kind) {
    case PictureKindJpg:
      return ".jpg";
    case PictureKindTga:
      return ".tga";
    default:
      return ".bmp";
  }
}

TQo_MrgData::TQo_MrgData(std::unique_ptr<ByteSource> source, uint8_t kind, std::string_view label)
    : source_(std::move(source)), kind_(kind) {
  ReadDirectory(label);
  BuildIndex();
}

std::unique_ptr<TQo_MrgData> TQo_MrgData::Create(const platform::FileSystem& files, std::string_view path) {
  auto source = OpenFileSource(files, path);
  if (!source) return nullptr;
  return std::make_unique<TQo_MrgData>(std::move(source), ArchiveKindOf(path).value_or(PictureKindBmp), path);
}

std::unique_ptr<TQo_MrgData> TQo_MrgData::Create(const platform::FileSystem::FolderReader& folder,
                                                 std::string_view name) {
  auto source = OpenFileSource(folder, name);
  if (!source) return nullptr;
  const std::string path = folder.Folder() + std::string(name);
  return std::make_unique<TQo_MrgData>(std::move(source), ArchiveKindOf(path).value_or(PictureKindBmp), path);
}

void TQo_MrgData::ReadDirectory(std::string_view label) {
  const uint64_t size = source_->Size();
  uint8_t countBytes[2] = {};
  if (!source_->ReadAt(0, countBytes)) return;  // shorter than its count: no members
  const uint32_t count = countBytes[0] | (countBytes[1] << 8);
  const uint64_t room = (size - 2) / MrgEntryBytes;
  const uint32_t kept = static_cast<uint32_t>(std::min<uint64_t>(count, room));
  if (kept < count) {
    platform::LogWarning(std::string(label) + ": directory cut short, " + std::to_string(kept) + " of " +
                         std::to_string(count) + " entries present");
  }
  std::vector<uint8_t> directory(static_cast<std::size_t>(kept) * MrgEntryBytes);
  if (!source_->ReadAt(2, directory)) return;
  base::ByteReader reader(directory);
  entries_.resize(kept);
  for (TMrgEntry& entry : entries_) {
    entry.NameLength = reader.ReadU8();
    const std::string name = reader.ReadString(MrgNameMax);
    if (entry.NameLength <= MrgNameMax) entry.Name = name.substr(0, entry.NameLength);
    entry.Offset = reader.ReadU32();
    entry.Size = reader.ReadU32();
  }
}

void TQo_MrgData::BuildIndex() {
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].NameLength > MrgNameMax) continue;
    index_.push_back({FoldNameCase(entries_[i].Name), static_cast<int32_t>(i)});
  }
  // Stable, so that of two entries with one name the first stored is kept.
  std::stable_sort(index_.begin(), index_.end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return a.FoldedName < b.FoldedName; });
  index_.erase(std::unique(index_.begin(), index_.end(),
                           [](const IndexEntry& a, const IndexEntry& b) { return a.FoldedName == b.FoldedName; }),
               index_.end());
}

int32_t TQo_MrgData::IndexOfMember(std::string_view memberName) const {
  return IndexOfFolded(FoldNameCase(memberName));
}

int32_t TQo_MrgData::IndexOfFolded(std::string_view foldedMember) const {
  const auto it =
      std::lower_bound(index_.begin(), index_.end(), foldedMember,
                       [](const IndexEntry& e, std::string_view key) { return std::string_view(e.FoldedName) < key; });
  if (it == index_.end() || it->FoldedName != foldedMember) return -1;
  return static_cast<int32_t>(it - index_.begin());
}

bool TQo_MrgData::ReadMember(std::string_view pictureName, std::vector<uint8_t>& stream, size_t maxBytes,
                             uint64_t* memberSize) {
  std::string member(pictureName);
  member += MemberExtension(kind_);
  FoldNameCaseInPlace(member);
  return ReadFoldedMember(member, stream, maxBytes, memberSize);
}

bool TQo_MrgData::ReadFoldedMember(std::string_view foldedMember, std::vector<uint8_t>& stream, size_t maxBytes,
                                   uint64_t* memberSize) {
  const int32_t position = IndexOfFolded(foldedMember);
  if (position < 0) return false;
  const TMrgEntry& entry = entries_[static_cast<std::size_t>(index_[static_cast<std::size_t>(position)].Entry)];
  if (!RangeInside(entry.Offset, entry.Size, source_->Size())) return false;
  std::vector<uint8_t> member(std::min<uint64_t>(entry.Size, maxBytes));
  if (!source_->ReadAt(entry.Offset, member)) return false;
  stream = std::move(member);
  if (memberSize) *memberSize = entry.Size;
  return true;
}

}  // namespace media
