#pragma once
// The lines the picture loaders write to the log when a file or member is
// missing or a path has an extension they cannot place. Texts are Big5.
#include <string_view>

namespace media {

// "找不到檔案:" followed by the path.
void LogFileNotFound(std::string_view path);
// The path followed by "之副檔名不是可判別檔案用途的".
void LogUnknownExtension(std::string_view path);
// The name followed by " 不存在".
void LogAbsent(std::string_view name);

// Start-up looks for many files a data directory may leave out. While held,
// the two lines above are only counted and their names kept; the release
// writes them as one line ("N picture files not found: ..."), and later
// misses are logged one by one again.
void HoldMissingPictureLines();
void ReleaseMissingPictureLines();

}  // namespace media
