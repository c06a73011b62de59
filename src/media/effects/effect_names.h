#pragma once
// Names that come from data and are joined to a folder: they must name a file
// inside that folder.
#include <string_view>

namespace media {

// True for one path part: no separator, no "..", no drive, no control byte
// (Big5 characters are read whole, so a trail byte 0x5C is no separator).
bool IsPlainFileName(std::string_view name);

}  // namespace media
