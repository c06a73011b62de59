#include "platform/system/text_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace platform {
namespace {

struct ToBig5Case {
  std::string utf8;
  std::optional<std::string> big5;
};

// Cases in a row share one converter: a text that stopped half way must not
// leave anything behind for the next.
const ToBig5Case kToBig5[] = {
    {"plain text", "plain text"},
    {"", ""},
    {"\xE4\xB8\xAD", "\xA4\xA4"},                                // 中
    {"a\xE4\xB8\xAD\x62\xE5\x8A\x9F", "a\xA4\xA4\x62\xA5\x5C"},  // a中b功
    {"\xE4\xB8\xAD\xF0\x9F\x98\x80", std::nullopt},              // 中 then a face with no Big5 form
    {"\xE5\x8A\x9F", "\xA5\x5C"},                                // 功, right after the failure
    {"\xE4\xB8", std::nullopt},                                  // cut in the middle of a character
    {"x\xE4\xB8\xAD", "x\xA4\xA4"},
    {"\xFF", std::nullopt},
    {"ok", "ok"},
};

TEST(TextCodec, Utf8ToBig5InTurn) {
  for (const ToBig5Case& c : kToBig5) EXPECT_EQ(Utf8ToBig5(c.utf8), c.big5) << c.utf8;
}

TEST(TextCodec, Big5ToUtf8MarksEachBadByteAndGoesOn) {
  struct Case {
    std::string big5, utf8;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xA4\xA4\xA5\x5C", "\xE4\xB8\xAD\xE5\x8A\x9F"},
      {"\xA4", "\xEF\xBF\xBD"},  // a lead byte with nothing after it
      {"\xA4\xA4\xFF\xA4\xA4", "\xE4\xB8\xAD\xEF\xBF\xBD\xE4\xB8\xAD"},
      {"\xA5\x5C", "\xE5\x8A\x9F"},
  };
  for (const Case& c : cases) EXPECT_EQ(Big5ToUtf8(c.big5), c.utf8) << c.big5;
}

TEST(TextCodec, Gb2312BothWays) {
  EXPECT_EQ(Utf8ToGb2312("\xE4\xB8\xAD\x61"), std::optional<std::string>("\xD6\xD0\x61"));  // 中a
  EXPECT_EQ(Utf8ToGb2312("\xF0\x9F\x98\x80"), std::nullopt);
  EXPECT_EQ(Gb2312ToUtf8("\xD6\xD0\x61"), "\xE4\xB8\xAD\x61");
  EXPECT_EQ(Gb2312ToUtf8("\xD6"), "\xEF\xBF\xBD");
}

TEST(TextCodec, EachThreadConvertsOnItsOwn) {
  bool allRight = true;
  const auto convert = [&allRight] {
    for (int i = 0; i < 200; ++i)
      for (const ToBig5Case& c : kToBig5)
        if (Utf8ToBig5(c.utf8) != c.big5) allRight = false;
  };
  std::thread other(convert);
  bool mainRight = true;
  for (int i = 0; i < 200; ++i)
    for (const ToBig5Case& c : kToBig5)
      if (Utf8ToBig5(c.utf8) != c.big5) mainRight = false;
  other.join();
  EXPECT_TRUE(allRight);
  EXPECT_TRUE(mainRight);
}

}  // namespace
}  // namespace platform
