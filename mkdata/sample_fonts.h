#pragma once
// The sample data's "Font" folder: the six bitmap-font files rasterised with
// FreeType from Debian's bitmap font packages.
#include <filesystem>

namespace mkdata {

// Writes every font file whose source font is installed into fontDir; a
// missing source is logged to stderr and its file left out. Returns the number
// of files written.
int WriteSampleFonts(const std::filesystem::path& fontDir);

}  // namespace mkdata
