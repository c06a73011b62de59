#pragma once
// One member of a pack, read whole through the pack's directory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {
class ByteSource;
class TNB_WmgData;
}  // namespace media
namespace platform {
class FileSystem;
}

namespace world {

// The member's bytes; nullopt when there is no directory, the directory does
// not hold the name (never the pack's first bytes in its place) or the pack
// cannot be read. The log says which.
std::optional<std::vector<uint8_t>> ReadPackMember(const platform::FileSystem* files, std::string_view packPath,
                                                   const media::TNB_WmgData* directory, std::string_view name);
// The same through a pack opened once by the caller (nullptr: it could not be
// opened), for a caller that reads many members in a row.
std::optional<std::vector<uint8_t>> ReadPackMember(media::ByteSource* source, std::string_view packPath,
                                                   const media::TNB_WmgData* directory, std::string_view name);

// The part of a path after its last backslash or slash.
std::string FileNameOf(std::string_view path);
// The file name without its extension.
std::string StemOf(std::string_view name);

}  // namespace world
