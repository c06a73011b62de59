#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "base/text_lines.h"
#include "platform/system/locale.h"
#include "platform/system/text_codec.h"

namespace base {
namespace {

TEST(Big5Text, KnownCharacters) {
  struct Case {
    const char* utf8;
    std::string big5;
  };
  const Case cases[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"中", "\xA4\xA4"},
      {"系統提醒您", "\xA8\x74\xB2\xCE\xB4\xA3\xBF\xF4\xB1\x7A"},
      {"許功蓋", "\xB3\x5C\xA5\x5C\xBB\x5C"},  // trail bytes 0x5C
      {"　，", "\xA1\x40\xA1\x41"},
  };
  for (const Case& c : cases) EXPECT_EQ(Big5Text(c.utf8), c.big5) << c.utf8;
}

TEST(Big5Text, FailsLoudlyNamingTheText) {
  for (const char* text : {"简体中文", "ok あ", "\xE4\xB8"}) {  // simplified, kana, cut UTF-8
    try {
      Big5Text(text);
      ADD_FAILURE() << "no exception for " << text;
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

// A text converted again answers as its first conversion did; neighbours,
// a failing text and texts past the kept ones answer their own.
TEST(Big5Text, ConvertedAgainAnswersAsTheFirstTime) {
  struct Case {
    std::string utf8;
    std::optional<std::string> big5;  // none: it fails
  };
  const Case cases[] = {
      {"中", "\xA4\xA4"},
      {"中中", "\xA4\xA4\xA4\xA4"},
      {"中a",
       "\xA4\xA4"
       "a"},
      {"", ""},
      {std::string("中\0", 4), std::string("\xA4\xA4\0", 3)},
      {"简体", std::nullopt},
      {"系統提醒您", "\xA8\x74\xB2\xCE\xB4\xA3\xBF\xF4\xB1\x7A"},
  };
  const auto check = [&](const char* pass) {
    for (const Case& c : cases) {
      if (c.big5) {
        EXPECT_EQ(Big5Text(c.utf8), *c.big5) << pass << " " << c.utf8;
      } else {
        EXPECT_THROW(Big5Text(c.utf8), std::logic_error) << pass << " " << c.utf8;
      }
    }
  };
  check("first");
  check("again");
  std::thread other([&] { check("another thread"); });
  other.join();
  // More texts than are kept: each still answers its own.
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(Big5Text("中" + std::to_string(i)), "\xA4\xA4" + std::to_string(i));
  for (int i = 4990; i < 5000; ++i) ASSERT_EQ(Big5Text("中" + std::to_string(i)), "\xA4\xA4" + std::to_string(i));
  check("after many");
}

TEST(TextCodec, StrictEncodingsAnswerNulloptOnFailure) {
  EXPECT_EQ(platform::Utf8ToGb2312("中国"), std::optional<std::string>("\xD6\xD0\xB9\xFA"));
  EXPECT_EQ(platform::Utf8ToGb2312("中國"), std::nullopt);
  EXPECT_EQ(platform::Utf8ToBig5("\xFF"), std::nullopt);
  EXPECT_EQ(platform::Utf8ToBig5(std::string("a\0b", 3)), std::optional<std::string>(std::string("a\0b", 3)));
}

TEST(TextCodec, TypedTextFollowsTheSystemLocale) {
  struct Case {
    uint16_t language;
    std::string typed;
    std::optional<std::string> handedOn;
  };
  const Case cases[] = {
      {0x0404, "中", std::string("\xA4\xA4")},  // traditional: Big5
      {0x0409, "中", std::string("\xA4\xA4")},  // not Chinese: Big5
      {0x0804, "中", std::string("\xD6\xD0")},  // simplified: GB2312
      {0x1004, "中", std::string("\xA4\xA4")},  // Singapore is not the simplified locale here
      {0x0804, "國", std::nullopt},             // a traditional form GB2312 lacks
  };
  for (const Case& c : cases) {
    platform::SetSystemLanguageOverride(c.language);
    EXPECT_EQ(platform::TypedTextFromUtf8(c.typed), c.handedOn) << std::hex << c.language;
  }
  platform::SetSystemLanguageOverride(std::nullopt);
}

TEST(TextCodec, DecodingReplacesBadBytes) {
  struct Case {
    std::string in, out;
  };
  const Case big5[] = {
      {"\xA4\xA4\xB0\xEA", "中國"},
      {"\xB3\x5C", "許"},
      {"a\xA4\x30z",
       "a\xEF\xBF\xBD"
       "0z"},                              // bad trail: only the lead byte is replaced
      {"\xA4\xA4\xA4", "中\xEF\xBF\xBD"},  // a lone lead byte at the end
      {"\xFF\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : big5) EXPECT_EQ(platform::Big5ToUtf8(c.in), c.out) << testing::PrintToString(c.in);
  EXPECT_EQ(platform::Gb2312ToUtf8("\xD6\xD0\xB9\xFA!"), "中国!");
  EXPECT_EQ(platform::Gb2312ToUtf8("\xD6"), "\xEF\xBF\xBD");
}

TEST(TextCut, NeverSplitsADoubleByteCharacter) {
  // 功 is A5 5C: its trail is a backslash, so a byte-wise cut would leave a
  // lead byte followed by nothing, or a path separator after a lead byte.
  const std::string gong = "\xA5\x5C";
  struct Case {
    std::string text;
    int max;
    std::string display, wire;
  };
  const Case cases[] = {
      {"ab" + gong + "c", 3, "ab", "ab"},
      {"ab" + gong + "c", 4, "ab" + gong, "ab" + gong},
      {"ab" + gong + "c", 5, "ab" + gong + "c", "ab" + gong + "c"},
      {"ab" + gong + "c", 100, "ab" + gong + "c", "ab" + gong + "c"},
      {gong + gong, 3, gong, gong},
      {gong, 1, "", ""},
      {"abc", 0, "", ""},
      {"abc", -5, "", ""},
      {"", 4, "", ""},
      {"\x81\x40x", 1, "", ""},    // 0x81 is a lead byte too
      {"a\xA4", 5, "a\xA4", "a"},  // text ending in a lead byte
      {"a\xA4", 1, "a", "a"},
      {"\xA4", 1, "\xA4", ""},
      {"\xA4\xA4\xA4", 3, "\xA4\xA4\xA4", "\xA4\xA4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutForDisplay(c.text, c.max), c.display) << testing::PrintToString(c.text) << " " << c.max;
    EXPECT_EQ(CutForWire(c.text, c.max), c.wire) << testing::PrintToString(c.text) << " " << c.max;
  }
}

}  // namespace
}  // namespace base

namespace {

TEST(TextLines, SplitAtLineFeedsDroppingTheCarriageReturn) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},  // a break at the very end adds no line
      {"one\n\ntwo", {"one", "", "two"}},  // an empty line in the middle is kept
      {"a\rb\n", {"a\rb"}},                // a lone CR is no break
      {"\xA5\x5C\r\n", {"\xA5\x5C"}},      // a Big5 trail byte 0x5C stays
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (std::string_view line : base::TextLines(c.text)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text);
  }
}

}  // namespace
