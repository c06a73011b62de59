/*
 * Gives typed access to a raw byte array: getters and setters work at fixed offsets in Bytes, so a
 * record can be loaded with FromBytes, edited in place and passed on without a separate encoding
 * step. Multi-byte values are put together byte by byte, which keeps the layout independent of the
 * host's byte order and alignment. A setter touches just its own bytes, so the rest of a received
 * record survives an edit.
 */
#pragma once
// One placed piece of house furniture as it travels on the wire and sits in
// the grid's table: 57 bytes, little-endian; the bytes the client does not
// read are carried unchanged.
#include <array>
#include <cstdint>
#include <span>

namespace housing {

struct RecFurnitureCell {
  int32_t X = 0, Y = 0, Z = 0;
  friend bool operator==(const RecFurnitureCell&, const RecFurnitureCell&) = default;
};

inline RecFurnitureCell MakeFurnitureCell(int32_t x, int32_t y, int32_t z) { return {x, y, z}; }

class RecFurniture {
 public:
  static constexpr size_t kSize = 57;
  static constexpr size_t kChildren = 10;

  RecFurniture() = default;
  // The first 57 bytes of the span; a shorter span leaves the rest zero.
  static RecFurniture FromBytes(std::span<const uint8_t> bytes) {
    RecFurniture r;
    for (size_t i = 0; i < kSize && i < bytes.size(); ++i) r.Bytes[i] = bytes[i];
    return r;
  }

  uint16_t ItemId() const { return U16(0); }
  int32_t X() const { return I32(2); }
  int32_t Y() const { return I32(6); }
  int32_t Z() const { return I32(10); }
  RecFurnitureCell Cell() const { return {X(), Y(), Z()}; }
  uint8_t Turned() const { return Bytes[14]; }
  uint16_t AttachedTo() const { return U16(15); }
  // Entry 1..10; 0 empty.
  uint16_t Child(size_t entry) const { return entry >= 1 && entry <= kChildren ? U16(19 + 2 * (entry - 1)) : 0; }
  uint8_t Zone() const { return Bytes[47]; }
  uint8_t Stored() const { return Bytes[48]; }
  uint8_t UseCount() const { return Bytes[49]; }

  void SetItemId(uint16_t v) { PutU16(0, v); }
  void SetCell(RecFurnitureCell c) {
    PutI32(2, c.X);
    PutI32(6, c.Y);
    PutI32(10, c.Z);
  }
  void SetTurned(uint8_t v) { Bytes[14] = v; }
  void SetAttachedTo(uint16_t v) { PutU16(15, v); }
  // Entries outside 1..10 are ignored. Entry 1 sits at byte 19 and entry 10 at 19 + 2 * 9 = 37, so
  // the block ends at byte 38.
  void SetChild(size_t entry, uint16_t v) {
    if (entry >= 1 && entry <= kChildren) PutU16(19 + 2 * (entry - 1), v);
  }
  void SetZone(uint8_t v) { Bytes[47] = v; }
  void SetStored(uint8_t v) { Bytes[48] = v; }
  void SetUseCount(uint8_t v) { Bytes[49] = v; }

  // Equality compares the whole array, so two records can differ in bytes that have no getter.
  std::array<uint8_t, kSize> Bytes{};
  friend bool operator==(const RecFurniture&, const RecFurniture&) = default;

 private:
  // Unchecked: at + 1 must lie inside the array. Bytes 0x34, 0x12 give 0x1234.
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(Bytes[at] | (Bytes[at + 1] << 8)); }
  int32_t I32(size_t at) const {
    // Each byte is widened to unsigned before its shift, so a set top bit is never shifted into a
    // sign; the last cast brings negative coordinates back.
    return static_cast<int32_t>(static_cast<uint32_t>(Bytes[at]) | (static_cast<uint32_t>(Bytes[at + 1]) << 8) |
                                (static_cast<uint32_t>(Bytes[at + 2]) << 16) |
                                (static_cast<uint32_t>(Bytes[at + 3]) << 24));
  }
  void PutU16(size_t at, uint16_t v) {
    Bytes[at] = static_cast<uint8_t>(v);
    Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void PutI32(size_t at, int32_t v) {
    // Shifting the unsigned form keeps negative values well defined: -1 is stored as four 0xFF
    // bytes.
    const auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) Bytes[at + i] = static_cast<uint8_t>(u >> (8 * i));
  }
};

}  // namespace housing
