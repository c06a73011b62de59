/*
 * Decodes integers and fixed-length fields from a byte span, lowest byte first. Every read goes
 * through Take, which alone checks the length and moves the position; the signed reads reinterpret
 * the unsigned ones.
 */
#include "base/byte_reader.h"

#include "base/fault.h"

namespace base {

std::span<const uint8_t> ByteReader::Take(std::size_t count) {
  // Comparing with what remains avoids pos_ + count, which could wrap for a huge count.
  if (count > Remaining())
    throw RangeFault("Read of " + std::to_string(count) + " bytes at " + std::to_string(pos_) + " past the end of " +
                     std::to_string(bytes_.size()));
  std::span<const uint8_t> field = bytes_.subspan(pos_, count);
  pos_ += count;
  return field;
}

uint8_t ByteReader::ReadU8() { return Take(1)[0]; }

uint16_t ByteReader::ReadU16() {
  std::span<const uint8_t> b = Take(2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ByteReader::ReadU32() {
  std::span<const uint8_t> b = Take(4);
  // Widened before the shift, because a byte of 0x80 or more shifted by 24 would not fit a signed
  // int.
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

int16_t ByteReader::ReadI16() { return static_cast<int16_t>(ReadU16()); }

int32_t ByteReader::ReadI32() { return static_cast<int32_t>(ReadU32()); }

std::span<const uint8_t> ByteReader::ReadBytes(std::size_t count) { return Take(count); }

std::string ByteReader::ReadString(std::size_t count) {
  std::span<const uint8_t> b = Take(count);
  return std::string(b.begin(), b.end());
}

void ByteReader::Skip(std::size_t count) { Take(count); }

}  // namespace base
