#pragma once
// Writes picture archives (a 16-bit count, 32-byte directory entries, then the
// members) and name-list files from in-memory descriptions. The overrides
// make hostile archives: wrong name lengths, bogus offsets and sizes, counts
// that do not match the directory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

struct ArchiveMember {
  ArchiveMember(std::string name, std::vector<uint8_t> data) : Name(std::move(name)), Data(std::move(data)) {}
  // Stored in place of the true name length, position or length.
  ArchiveMember& WithNameLength(uint8_t length) {
    NameLength = length;
    return *this;
  }
  ArchiveMember& WithOffset(uint32_t offset) {
    Offset = offset;
    return *this;
  }
  ArchiveMember& WithSize(uint32_t size) {
    Size = size;
    return *this;
  }

  // With its extension, Big5 bytes, at most 23 (the writer refuses a longer
  // one unless WithNameLength asks for a hostile entry; it is cut to 23).
  std::string Name;
  std::vector<uint8_t> Data;
  std::optional<uint8_t> NameLength;
  std::optional<uint32_t> Offset;
  std::optional<uint32_t> Size;
};

// Members are laid out after the directory in the order given. count, when
// set, is stored in place of the number of members.
std::vector<uint8_t> WritePictureArchive(const std::vector<ArchiveMember>& members,
                                         std::optional<uint16_t> count = std::nullopt);

// A name-list file: a title line, a number line, then one name per line.
std::string WriteNameList(const std::vector<std::string>& names, std::string_view numberLine = "0",
                          std::string_view lineBreak = "\r\n");

}  // namespace testkit
