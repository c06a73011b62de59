/*
 * Builds a picture archive and the text of a name list in memory. The archive's directory comes
 * before the data it points to, so positions are worked out from the member count and sizes before
 * a data byte is written.
 */
#include "testkit/picture_archive_writer.h"

#include <algorithm>
#include <stdexcept>

#include "testkit/little_endian.h"

namespace testkit {

std::vector<uint8_t> WritePictureArchive(const std::vector<ArchiveMember>& members, std::optional<uint16_t> count) {
  constexpr std::size_t entryBytes = 32, nameBytes = 23;
  std::vector<uint8_t> file;
  PutLe16(file, count.value_or(static_cast<uint16_t>(members.size())));
  // The first member follows the count and the directory: with two members, at 2 + 32 * 2 = 66.
  uint32_t offset = static_cast<uint32_t>(2 + entryBytes * members.size());
  for (const ArchiveMember& member : members) {
    // A longer name would be found under its first 23 bytes only, that is
    // never: such a picture belongs in a folder of loose pictures.
    if (member.Name.size() > nameBytes && !member.NameLength)
      throw std::length_error("archive member name longer than 23 bytes: " + member.Name);
    const std::size_t nameLength = std::min(member.Name.size(), nameBytes);
    file.push_back(member.NameLength.value_or(static_cast<uint8_t>(nameLength)));
    std::string field = member.Name.substr(0, nameLength);
    field.resize(nameBytes, '\0');
    file.insert(file.end(), field.begin(), field.end());
    PutLe32(file, member.Offset.value_or(offset));
    PutLe32(file, member.Size.value_or(static_cast<uint32_t>(member.Data.size())));
    // Moves on by the real data size, so an overridden offset or size spoils only its own entry.
    offset += static_cast<uint32_t>(member.Data.size());
  }
  std::size_t size = file.size();
  for (const ArchiveMember& member : members) size += member.Data.size();
  file.reserve(size);
  for (const ArchiveMember& member : members) PutBytes(file, member.Data);
  return file;
}

// The number line is written as given, not counted from the names. The last name also ends with a
// line break.
std::string WriteNameList(const std::vector<std::string>& names, std::string_view numberLine,
                          std::string_view lineBreak) {
  std::string text = "picture list";
  text += lineBreak;
  text += numberLine;
  text += lineBreak;
  for (const std::string& name : names) {
    text += name;
    text += lineBreak;
  }
  return text;
}

}  // namespace testkit
