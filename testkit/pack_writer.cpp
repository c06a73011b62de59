/*
 * Builds a pack in one growing buffer. The first pass over the members copies their data and notes
 * where each began; the second writes the directory entries from those positions, and the count
 * closes the file.
 */
#include "testkit/pack_writer.h"

#include <algorithm>

#include "testkit/little_endian.h"

namespace testkit {

std::vector<uint8_t> WritePack(const std::vector<PackMember>& members, std::optional<uint16_t> count,
                               const std::vector<uint8_t>& lead) {
  constexpr std::size_t nameBytes = 20;
  std::vector<uint8_t> file(lead);
  std::vector<uint32_t> offsets;
  for (const PackMember& member : members) {
    // Counted from the start of the file, lead included: with 4 lead bytes the first member is at
    // 4.
    offsets.push_back(static_cast<uint32_t>(file.size()));
    file.insert(file.end(), member.Data.begin(), member.Data.end());
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PackMember& member = members[i];
    const std::size_t nameLength = std::min(member.Name.size(), nameBytes);
    file.push_back(member.NameLength.value_or(static_cast<uint8_t>(nameLength)));
    std::string field = member.Name.substr(0, nameLength);
    field.resize(nameBytes, '\0');
    file.insert(file.end(), field.begin(), field.end());
    PutLe32(file, member.Offset.value_or(offsets[i]));
    PutLe32(file, member.Size.value_or(static_cast<uint32_t>(member.Data.size())));
  }
  // With a true count the directory starts 29 * count + 2 bytes before the end.
  PutLe16(file, count.value_or(static_cast<uint16_t>(members.size())));
  return file;
}

}  // namespace testkit
