#pragma once
// Writes packs: the members one after another, then 29-byte directory entries
// and a 16-bit count at the very end. The overrides make hostile packs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct PackMember {
  PackMember(std::string name, std::vector<uint8_t> data) : Name(std::move(name)), Data(std::move(data)) {}
  // Stored in place of the true name length, position or length.
  PackMember& WithNameLength(uint8_t length) {
    NameLength = length;
    return *this;
  }
  PackMember& WithOffset(uint32_t offset) {
    Offset = offset;
    return *this;
  }
  PackMember& WithSize(uint32_t size) {
    Size = size;
    return *this;
  }

  std::string Name;  // bare file name, Big5 bytes; cut to 20 bytes in the entry
  std::vector<uint8_t> Data;
  std::optional<uint8_t> NameLength;
  std::optional<uint32_t> Offset;
  std::optional<uint32_t> Size;
};

// lead: bytes written before the first member (packs say nothing about what
// lies between members). count, when set, is stored in place of the number of
// entries.
std::vector<uint8_t> WritePack(const std::vector<PackMember>& members, std::optional<uint16_t> count = std::nullopt,
                               const std::vector<uint8_t>& lead = {});

}  // namespace testkit
