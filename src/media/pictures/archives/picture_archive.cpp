/*
 * Opens a picture archive, loads its directory and finds members by case-folded name. Construction
 * fills entries_ in stored order, then sorts the usable names into index_ and sets the filter bits
 * in nameBits_. A read looks the folded name up in index_, follows its Entry back to entries_ and
 * fetches the bytes from the source. MayHold is a cheap test for callers to make beforehand; the
 * read path does not call it.
 */
#include "media/pictures/archives/picture_archive.h"

#include <algorithm>
#include <string>

#include "base/byte_reader.h"
#include "media/pictures/archives/name_compare.h"
#include "platform/system/log.h"

namespace media {

namespace {

// Past this many names one more binary search costs little beside the bits.
constexpr std::size_t kMostFilteredNames = 4096;

}  // namespace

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
      // Any other kind counts as BMP, in line with Create, which gives an archive of unknown
      // extension that kind.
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
  // size is at least 2 here, since the count was read. A 100-byte file has room for 98 / 32 = 3
  // whole entries, so a count of 5 is cut to 3.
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
    // An entry with too long a name keeps its slot with an empty Name, so positions in entries_
    // still match the stored order.
    if (entry.NameLength <= MrgNameMax) entry.Name = name.substr(0, entry.NameLength);
    entry.Offset = reader.ReadU32();
    entry.Size = reader.ReadU32();
  }
}

// Each index entry remembers its position in entries_, because sorting and dropping duplicates
// separate the two orders.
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
  if (index_.empty() || index_.size() > kMostFilteredNames) return;
  // Doubling keeps the bit count a power of two, so a mask can stand in for a modulo. For 10
  // names, 160 bits are wanted and words goes 1, 2, 4, giving 256 bits and mask 255.
  std::size_t words = 1;
  while (words * 64 < index_.size() * 16) words *= 2;
  nameBits_.assign(words, 0);
  const uint64_t mask = words * 64 - 1;
  for (const IndexEntry& e : index_) {
    // The low and the high half of the hash each pick one bit. A masked value of 200 sets bit 8 of
    // word 3 (200 >> 6 and 200 & 63).
    const uint64_t h = NameHash(e.FoldedName);
    nameBits_[(h & mask) >> 6] |= uint64_t{1} << (h & 63);
    nameBits_[((h >> 32) & mask) >> 6] |= uint64_t{1} << ((h >> 32) & 63);
  }
}

uint64_t TQo_MrgData::NameHash(std::string_view foldedMember) {
  uint64_t h = 0xCBF29CE484222325u;  // FNV-1a
  for (const char c : foldedMember) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001B3u;
  // Multiplication carries only upwards, so the shift brings higher bits down to where the mask
  // looks. BuildIndex and MayHold must share this hash, or names that are held would be denied.
  return h ^ (h >> 29);
}

bool TQo_MrgData::MayHold(uint64_t nameHash) const {
  // Without a filter the answer has to be true, and the index search decides.
  if (nameBits_.empty()) return true;
  const uint64_t mask = nameBits_.size() * 64 - 1;
  const uint64_t a = nameHash & mask, b = (nameHash >> 32) & mask;
  // One clear bit proves the name absent. Two set bits may come from other names, so true still
  // needs the index search.
  return (nameBits_[a >> 6] >> (a & 63) & 1) != 0 && (nameBits_[b >> 6] >> (b & 63) & 1) != 0;
}

int32_t TQo_MrgData::IndexOfMember(std::string_view memberName) const {
  return IndexOfFolded(FoldNameCase(memberName));
}

// Binary search by bytes, so an unfolded key can miss a name that is there. The answer is a
// position in index_, not in entries_: with "b.bmp" stored before "a.bmp", "a.bmp" is at 0 here
// while its Entry is 1.
int32_t TQo_MrgData::IndexOfFolded(std::string_view foldedMember) const {
  const auto it =
      std::lower_bound(index_.begin(), index_.end(), foldedMember,
                       [](const IndexEntry& e, std::string_view key) { return std::string_view(e.FoldedName) < key; });
  // lower_bound stops at the first name not less than the key, which may be a different name.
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
  // Checked before the buffer is made, so a size field reaching past the file costs no allocation.
  if (!RangeInside(entry.Offset, entry.Size, source_->Size())) return false;
  // Read into a local buffer so that a failed read leaves stream as it was.
  std::vector<uint8_t> member(std::min<uint64_t>(entry.Size, maxBytes));
  if (!source_->ReadAt(entry.Offset, member)) return false;
  stream = std::move(member);
  // The whole size from the directory, even when maxBytes cut the read short.
  if (memberSize) *memberSize = entry.Size;
  return true;
}

}  // namespace media
