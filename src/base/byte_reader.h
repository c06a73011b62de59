#pragma once
// A strict little-endian reader over borrowed bytes: every read past the end
// raises RangeFault and leaves the position where it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace base {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  int16_t ReadI16();
  int32_t ReadI32();
  // A fixed-length field, borrowed from the underlying bytes.
  std::span<const uint8_t> ReadBytes(std::size_t count);
  // A fixed-length byte field as text, bytes kept as they are (zeros included).
  std::string ReadString(std::size_t count);
  void Skip(std::size_t count);

 private:
  std::span<const uint8_t> Take(std::size_t count);

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace base
