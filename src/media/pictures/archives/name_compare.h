#pragma once
// Picture and member names compared without regard to letter case. Names are
// Big5 text: only ASCII letters fold, and the second byte of a double-byte
// character is taken whole, since trail bytes 0x40..0x7E share their values
// with ASCII letters, '\' and '|'.
#include <cstddef>
#include <string>
#include <string_view>

namespace media {

// The name with its ASCII letters in lower case; Big5 characters unchanged.
std::string FoldNameCase(std::string_view name);
// The same, in place.
void FoldNameCaseInPlace(std::string& name);
// The same into out, which holds name.size() bytes (out may be name's own
// bytes); the size written.
std::size_t FoldNameCaseInto(std::string_view name, char* out);
bool SameName(std::string_view a, std::string_view b);

// The extension of a program path (".Bmg"), dot included; empty when the last
// part of the path has none. Separators are found by characters, not bytes.
std::string_view PathExtension(std::string_view path);

}  // namespace media
