#include "base/byte_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/fault.h"

namespace base {
namespace {

TEST(ByteReader, ReadsLittleEndianFields) {
  const std::vector<uint8_t> bytes = {0x7F, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF,
                                      0xFE, 0xFF, 0xFF, 0xFF, 'A',  0,    'B',  0x80};
  ByteReader r(bytes);
  EXPECT_EQ(r.ReadU8(), 0x7F);
  EXPECT_EQ(r.ReadU16(), 0x1234);
  EXPECT_EQ(r.ReadU32(), 0x12345678u);
  EXPECT_EQ(r.ReadI16(), -2);
  EXPECT_EQ(r.ReadI32(), -2);
  EXPECT_EQ(r.ReadString(3), std::string("A\0B", 3)) << "zeros stay in a fixed field";
  EXPECT_EQ(r.Remaining(), 1u);
  EXPECT_EQ(r.ReadU8(), 0x80);
  EXPECT_EQ(r.Position(), bytes.size());
  EXPECT_TRUE(r.ReadBytes(0).empty()) << "an empty field at the end is fine";
}

TEST(ByteReader, UnsignedFieldsKeepTheHighBit) {
  const std::vector<uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ByteReader r(bytes);
  EXPECT_EQ(r.ReadU16(), 0xFFFF);
  EXPECT_EQ(r.ReadU32(), 0xFFFFFFFFu);
}

TEST(ByteReader, ReadPastTheEndFaultsAndKeepsThePosition) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  struct Case {
    const char* name;
    std::size_t width;
    std::function<void(ByteReader&)> read;
  } cases[] = {
      {"u8", 1, [](ByteReader& r) { r.ReadU8(); }},
      {"u16", 2, [](ByteReader& r) { r.ReadU16(); }},
      {"i16", 2, [](ByteReader& r) { r.ReadI16(); }},
      {"u32", 4, [](ByteReader& r) { r.ReadU32(); }},
      {"i32", 4, [](ByteReader& r) { r.ReadI32(); }},
      {"bytes", 3, [](ByteReader& r) { r.ReadBytes(3); }},
      {"string", 3, [](ByteReader& r) { r.ReadString(3); }},
      {"skip", 3, [](ByteReader& r) { r.Skip(3); }},
      {"huge", SIZE_MAX, [](ByteReader& r) { r.ReadBytes(SIZE_MAX); }},
  };
  for (const Case& c : cases) {
    ByteReader r(bytes);
    const std::size_t start = c.width > bytes.size() ? 0 : bytes.size() - (c.width - 1);
    r.Skip(start);  // one byte short of the field
    EXPECT_THROW(c.read(r), RangeFault) << c.name;
    EXPECT_EQ(r.Position(), start) << c.name;
  }
}

TEST(ByteReader, EmptyInput) {
  ByteReader r({});
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_THROW(r.ReadU8(), RangeFault);
  EXPECT_THROW(r.ReadString(1), RangeFault);
}

TEST(ByteReader, BorrowsTheBytes) {
  const std::vector<uint8_t> bytes = {9, 8, 7, 6};
  ByteReader r(bytes);
  r.Skip(1);
  std::span<const uint8_t> field = r.ReadBytes(2);
  EXPECT_EQ(field.data(), bytes.data() + 1);
  EXPECT_EQ(field.size(), 2u);
}

}  // namespace
}  // namespace base
