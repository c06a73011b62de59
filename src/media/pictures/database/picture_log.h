#pragma once
// The lines the picture loaders write to the log when a file or member is
// missing or a path has an extension they cannot place. Texts are Big5. Each
// line is written once per name and run: a picture asked for on every draw
// says its miss once.
#include <string_view>

namespace media {

// "找不到檔案:" followed by the path.
void LogFileNotFound(std::string_view path);
// The path followed by "之副檔名不是可判別檔案用途的".
void LogUnknownExtension(std::string_view path);
// The name followed by " 不存在".
void LogAbsent(std::string_view name);
// The folder followed by "檔案 不存在", once per path of the file.
void LogFolderFileAbsent(std::string_view folder, std::string_view path);

// Start-up looks for many files a data directory may leave out. While held,
// the two lines above are only counted and their names kept; the release
// writes them as one line ("N picture files not found: ..."), and later
// misses are logged one by one again. A hold starts a new run of the log.
void HoldMissingPictureLines();
void ReleaseMissingPictureLines();
// A new run of the log: every name may be said once more.
void ForgetSaidPictureNames();

}  // namespace media
