#pragma once
// Folder listings narrowed to one kind of file, as the windows that offer
// the files of a folder (the music centre's tracks) read them.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileSystem;

// The file names of a folder that end in `extension` (".wav"), any case,
// merged from both roots as FileSystem::List gives them, in case-insensitive
// name order. Only names that are Big5 text are kept: a name the program's
// text cannot hold (control bytes, a broken double-byte character, UTF-8
// that is no Big5) is skipped.
std::vector<std::string> ListFilesEndingIn(const FileSystem& files, std::string_view folder,
                                           std::string_view extension);

}  // namespace platform
