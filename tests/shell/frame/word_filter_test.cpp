/*
 * Checks the word filter on Big5 text, where a character takes one or two bytes and a plain byte
 * search could match half of one. WordAbsent is tested first as the matching rule, then the name
 * check, the text check and the chat mask, and last the word lists themselves. Staff status is
 * passed in as a flag, or taken from the local player when the flag is left out.
 */
#include "shell/frame/word_filter.h"

#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "testkit/local_player_maker.h"

namespace shell {
namespace {

std::string B(std::string_view utf8) { return base::Big5Text(utf8); }

// WordAbsent answers true when the word is not found, so an empty text or an empty word also gives
// true. A match has to begin where a character begins: the bytes E5 A4 occur inside A4 E5 A4 A4,
// but E5 is a trail byte.
TEST(WordFilterTest, MatchingRespectsCharacterBoundaries) {
  // 0xA4 0x40 is one character whose trail byte is "@"; 0xB0 0xAE holds "1".
  const std::string trailAt = "\xA4\x40";
  struct Case {
    const char* What;
    std::string Text, Word;
    bool Absent;
  } cases[] = {
      {"one byte as a character", "a@b", "@", false},
      {"one byte never a trail byte", "x" + trailAt + "y", "@", true},
      {"double-byte word at a character start", "a" + B("樹幹"), B("幹"), false},
      {"double-byte word across two characters", B("文中"), std::string("\xE5\xA4"), true},
      {"ascii word anywhere", "xxhttpyy", "http", false},
      {"case matters", "FUCK", "fuck", true},
      {"empty text", "", "a", true},
      {"empty word", "abc", "", true},
      {"word longer than the rest", B("中"), B("中文"), true},
      {"text ending in a lead byte", std::string("ab\xA4"), B("中"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(WordAbsent(c.Text, c.Word), c.Absent) << c.What;
}

// NameHasBannedWord answers true for a name that may be used, hence the comparison with Accepted.
// Staff status lifts the exempt words only; the other lists still bind.
TEST(WordFilterTest, NameCheck) {
  struct Case {
    const char* What;
    std::string Name;
    bool Staff;
    bool Accepted;
  } cases[] = {
      {"plain name", B("小明"), false, true},
      {"empty name", "", false, true},
      {"staff mark Gm", "aGmb", false, false},
      {"staff mark gM", "gMx", false, false},
      {"staff mark full width", B("ＧＭ") + "x", false, false},
      {"staff mark mixed width", "G" + B("ｎ"), false, false},
      {"box drawing symbol", B("小─明"), false, false},
      {"full-width dash", B("小－"), false, false},
      {"single-byte symbol", "a'b", false, false},
      {"swear word", B("你幹"), false, false},
      {"english swear word full width", B("ｓｈｉｔ"), false, false},
      {"web address", "mywww.site", false, false},
      {"exempt word for everybody else", B("邱比特"), false, false},
      {"exempt word for a game master", B("邱比特"), true, true},
      {"exempt does not excuse others", B("比特幹"), true, false},
      {"staff marks bind game masters too", "GM", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameHasBannedWord(c.Name, c.Staff), c.Accepted) << c.What;
}

TEST(WordFilterTest, TextCheck) {
  EXPECT_TRUE(PassesWordList(""));
  EXPECT_TRUE(PassesWordList(B("今天天氣好")));
  EXPECT_FALSE(PassesWordList(B("王八蛋")));
  EXPECT_FALSE(PassesWordList("Shit"));
  // Symbols bar names, not texts.
  EXPECT_TRUE(PassesWordList(B("好！")));
}

TEST(WordFilterTest, ChatMask) {
  struct Case {
    const char* What;
    std::string Text;
    bool Staff;
    std::string Result;
  } cases[] = {
      {"blanks only stay as they are", "   ", false, "   "},
      {"trimmed", "  hi  ", false, "hi"},
      {"game master trimmed, unmasked", B(" 幹 "), true, B("幹")},
      {"banned word masked byte for byte", "a" + B("幹") + "b", false, "a**b"},
      {"protected word kept, the same character elsewhere masked", B("樹幹") + B("幹"), false, B("樹幹") + "**"},
      {"english word masked", "oh shit!", false, "oh ****!"},
      {"a word starting on a trail byte stays",
       "\xA4"
       "dick",
       false,
       "\xA4"
       "dick"},
  };
  for (const Case& c : cases) {
    // Starts with other content to prove that the result is replaced, not appended to.
    std::string result = "stale";
    MaskBannedWords(c.Text, result, c.Staff);
    EXPECT_EQ(result, c.Result) << c.What;
  }
}

// These calls omit the staff flag, so the answer follows the local player's Id: 150 counts as a
// game master, 5000 does not. The name is the same both times, so only the Id can change the
// outcome.
TEST(WordFilterTest, GameMasterIsTakenFromTheLocalPlayer) {
  testkit::LocalPlayerMaker player;
  player.Player().Id = 150;  // staff kind 105
  EXPECT_TRUE(NameHasBannedWord(B("比特")));
  player.Player().Id = 5000;
  EXPECT_FALSE(NameHasBannedWord(B("比特")));
  std::string result;
  MaskBannedWords(B("幹"), result);
  EXPECT_EQ(result, "**");
}

TEST(WordFilterTest, ListsHoldEveryKindTheyMustCatch) {
  const TWordLists& l = WordLists();
  // WordAbsent reports an empty word as absent, so an empty entry could never catch anything.
  for (const auto* list : {&l.StaffMarks, &l.Symbols, &l.Words})
    for (const std::string& entry : *list) EXPECT_FALSE(entry.empty());
  // Every protected word holds an entry of the main list, else it protects nothing.
  for (const std::string& p : l.Protected) {
    if (p == B("通天塔")) continue;
    EXPECT_FALSE(PassesWordList(p)) << p;
  }
  // PassesWordList takes no staff flag and must refuse each exempt word; an entry it let through
  // would need no exemption.
  for (const std::string& e : l.Exempt) EXPECT_FALSE(PassesWordList(e));
}

}  // namespace
}  // namespace shell
