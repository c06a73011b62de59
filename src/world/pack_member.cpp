/*
 * Reads a named member of a pack into memory, using the pack's directory for its offset and size.
 * Both ReadPackMember overloads first ask Lists whether the name is there and then share
 * ReadListedMember; they differ in who opens the pack. Each failure ends as nullopt after one
 * warning in the log. Two string helpers beside them take file names and stems apart.
 */
#include "world/pack_member.h"

#include <algorithm>

#include "media/pictures/archives/byte_source.h"
#include "media/pictures/archives/pack_directory.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace world {

namespace {

// The member's bytes from an opened pack whose directory lists it.
std::optional<std::vector<uint8_t>> ReadListedMember(media::ByteSource* source, std::string_view packPath,
                                                     const media::TNB_WmgData& directory, std::string_view name) {
  // The caller must have checked the name with Lists; the values are used without a further test
  // for a missing member.
  const int32_t offset = directory.GetOffset(name), size = directory.GetSize(name);
  // A negative size is clamped to 0, since cast to size_t it would ask for a huge buffer. The
  // buffer's length is what tells ReadAt how much to read.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(size, 0)));
  if (!source || !source->ReadAt(static_cast<uint64_t>(offset), bytes)) {
    platform::LogWarning("cannot read member " + std::string(name) + " of " + std::string(packPath));
    return std::nullopt;
  }
  return bytes;
}

bool Lists(std::string_view packPath, const media::TNB_WmgData* directory, std::string_view name) {
  // A missing directory is reported in the same words as a missing name.
  if (directory && directory->Exists(name)) return true;
  platform::LogWarning(std::string(packPath) + " holds no member " + std::string(name));
  return false;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadPackMember(const platform::FileSystem* files, std::string_view packPath,
                                                   const media::TNB_WmgData* directory, std::string_view name) {
  // Without a file system no member can be read: it counts as unlisted.
  if (!Lists(packPath, files ? directory : nullptr, name)) return std::nullopt;
  // Here files and directory are both non-null, because a null files was passed to Lists as a null
  // directory. The opened source is a temporary that lives until this full expression ends, so the
  // raw pointer stays valid during the read.
  return ReadListedMember(media::OpenFileSource(*files, packPath).get(), packPath, *directory, name);
}

std::optional<std::vector<uint8_t>> ReadPackMember(media::ByteSource* source, std::string_view packPath,
                                                   const media::TNB_WmgData* directory, std::string_view name) {
  if (!Lists(packPath, directory, name)) return std::nullopt;
  return ReadListedMember(source, packPath, *directory, name);
}

// Split on characters, so a Big5 trail byte 0x5C is never taken for a separator.
std::string FileNameOf(std::string_view path) {
  const auto parts = platform::SplitProgramPath(path);
  // A path that cannot be split is returned whole rather than as an empty name.
  if (!parts || parts->empty()) return std::string(path);
  return parts->back();
}

std::string StemOf(std::string_view name) {
  // The last dot counts: "a.b.swm" gives "a.b", and a name without a dot comes back unchanged.
  const size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace world
