// The hot-key file's bytes and the profile's rules: what a file of each
// length keeps, which slots and phrases a broken file loses, sun signs,
// the birthday clamp, the fate number and the heart's beat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/window/hot_key_file.h"
#include "community/window/profile_rules.h"
#include "testkit/hot_key_writer.h"

namespace community {
namespace {

// Builds hot-key files with the test writer, passes them to ReadHotKeys and compares the result,
// then calls the profile rules directly with literal values. The reader returns optionals, so a
// part that the bytes do not reach is told apart from one that is empty, while WriteHotKeys takes
// plain arrays. Entry 0 of slots and phrases is unused. The expected offsets follow from the
// layout: 72 bytes for nine slots, then five phrases of 30 bytes (a length byte and 29 of text),
// then the heart at byte 222.
TEST(HotKeyFile, EachLengthKeepsWhatItHolds) {
  testkit::HotKeyFields fields;
  fields.Slots[1] = {5, 2};
  fields.Slots[9] = {24, 1};
  fields.Phrases[1] = std::string(29, 'a');
  fields.Phrases[5] = "bye";
  fields.Heart = 1;
  const std::vector<uint8_t> whole = testkit::WriteHotKeyFile(fields);
  ASSERT_EQ(whole.size(), 223u);
  struct Case {
    size_t length;
    bool heartRead;
    bool lastPhraseRead;
  } cases[] = {{223, true, true}, {222, false, true}, {221, false, true}, {120, false, false}};
  // Length 222 lacks just the heart's byte; 221 also loses the last padding byte of phrase 5,
  // which "bye" does not reach. Length 120 ends inside phrase 2, so phrase 1 at bytes 72 to 101 is
  // still whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const THotKeyContent read = ReadHotKeys(std::span(whole).first(c.length));
    EXPECT_EQ(read.Slots[1], (TShortcutSlot{5, 2}));
    EXPECT_EQ(read.Slots[9], (TShortcutSlot{24, 1}));
    EXPECT_EQ(read.Phrases[1], std::string(29, 'a'));
    EXPECT_EQ(read.HeartOn.has_value(), c.heartRead);
    EXPECT_EQ(read.Phrases[5].has_value(), c.lastPhraseRead);
  }
  // A cut inside the last phrase's text keeps what is there.
  EXPECT_EQ(ReadHotKeys(std::span(whole).first(195)).Phrases[5], "by");
}

TEST(HotKeyFile, WritingWhatWasReadGivesTheSameBytes) {
  testkit::HotKeyFields fields;
  // i % 3 runs through the kinds 0, 1 and 2, so the round trip covers each kind three times.
  for (int i = 1; i <= 9; ++i) fields.Slots[static_cast<size_t>(i)] = {i, i % 3};
  fields.Phrases[2] = "\xA7\x41\xA6\x6E";  // two Big5 characters
  fields.Heart = 1;
  const std::vector<uint8_t> bytes = testkit::WriteHotKeyFile(fields);
  const THotKeyContent read = ReadHotKeys(bytes);
  std::array<TShortcutSlot, kSlotCount + 1> slots{};
  std::array<std::string, kPhraseCount + 1> phrases{};
  for (int i = 1; i <= 9; ++i) slots[static_cast<size_t>(i)] = *read.Slots[static_cast<size_t>(i)];
  // Phrases that were left unset must still read back as present, empty strings, since each one is
  // dereferenced here.
  for (int i = 1; i <= 5; ++i) phrases[static_cast<size_t>(i)] = *read.Phrases[static_cast<size_t>(i)];
  EXPECT_EQ(WriteHotKeys(slots, phrases, *read.HeartOn), bytes);
}

TEST(HotKeyFile, BrokenSlotsEmptyAndLongPhrasesAreCut) {
  testkit::HotKeyFields fields;
  fields.Slots[1] = {25, 2};   // no action 25
  fields.Slots[2] = {3, 3};    // no kind 3
  fields.Slots[3] = {0, 1};    // no emotion 0
  fields.Slots[4] = {-1, -1};  // nothing known
  // 24 is the highest action, the neighbour of the refused 25 in slot 1.
  fields.Slots[5] = {24, 2};
  fields.Phrases[1] = std::string(29, 'x');
  fields.PhraseLengths[1] = 200;  // a length byte past the field
  const THotKeyContent read = ReadHotKeys(testkit::WriteHotKeyFile(fields));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(read.Slots[static_cast<size_t>(i)], TShortcutSlot{}) << i;
  EXPECT_EQ(read.Slots[5], (TShortcutSlot{24, 2}));
  EXPECT_EQ(read.Phrases[1]->size(), 29u);
  // Writing cuts a phrase to 29 bytes without leaving half a character.
  std::array<std::string, kPhraseCount + 1> phrases{};
  // 28 + 2 = 30 bytes, one too many. A plain cut at 29 would keep the lead byte \xA7 alone, so the
  // whole character goes and the length byte at 72 says 28.
  phrases[1] = std::string(28, 'y') + "\xA7\x41";
  const std::vector<uint8_t> written = WriteHotKeys({}, phrases, false);
  ASSERT_EQ(written.size(), 223u);
  EXPECT_EQ(written[72], 28);
  EXPECT_EQ(written[222], 0);
}

TEST(ProfileRules, SunSignsAtTheirEdges) {
  struct Case {
    int month, day;
    uint8_t sign;
  } cases[] = {{6, 21, 3},  {6, 22, 4},  {2, 19, 11}, {2, 20, 12}, {12, 22, 9}, {12, 23, 10},
               {1, 20, 10}, {1, 21, 11}, {3, 20, 12}, {3, 21, 1},  {13, 1, 0},  {4, 0, 0}};
  // Signs count from 1 at March 21 to 12, which ends on March 20; sign 10 runs over the new year,
  // from December 23 to January 20. A month or day out of range gives 0.
  for (const Case& c : cases) EXPECT_EQ(SunSignOf(c.month, c.day), c.sign) << c.month << "/" << c.day;
  EXPECT_EQ(StarOfSign(3), 6);
  EXPECT_EQ(StarOfSign(10), 28);
  EXPECT_EQ(StarOfSign(0), 0);
}

TEST(ProfileRules, TheBirthdayStaysPlausible) {
  const TDate today{2026, 12, 18};
  struct Case {
    TBirthdayText in, out;
  } cases[] = {
      {{"2001", "2", "29"}, {"2001", "2", "28"}}, {{"2004", "2", "29"}, {"2004", "2", "29"}},
      {{"2030", "1", "1"}, {"2026", "1", "1"}},   {{"1500", "1", "1"}, {"1900", "1", "1"}},
      {{"999", "1", "1"}, {"999", "1", "1"}},     {{"1990", "14", "31"}, {"1990", "12", "31"}},
      {{"1990", "4", "31"}, {"1990", "4", "30"}}, {{"2026", "12", "25"}, {"2026", "12", "18"}},
      {{"", "2", "30"}, {"", "2", "30"}},         {{"1990", "", "40"}, {"1990", "", "40"}},
  };
  // The month is limited before the day is judged: 14/31 becomes 12/31. A date later in the
  // current year falls back to today, a three-digit year stays as typed, and an empty year or
  // month leaves the other fields alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.Year + "/" + c.in.Month + "/" + c.in.Day);
    EXPECT_EQ(ClampBirthday(c.in, today), c.out);
  }
}

TEST(ProfileRules, FateNumberAndTheHeartsBeat) {
  // (90 + 1900) div (6 + 15 + 2) = 86; 86 x 3 x 2 = 516; + 7 + 4 = 527.
  EXPECT_EQ(FateNumberOf(90, 6, 15, 3, 2, 1237, 4), 7);
  // Fate 4 and 5 of other sexes 200 apart: the second frame every 140 ms, 40 ms long.
  const std::vector<TFatedPerson> people{{5, 3, 300, 100}, {5, 4, 10, 10}, {4, 3, 0, 0}};
  // The second person is nearer, about 127 away, but of the same sex; the third, about 141 away,
  // has fate 4 instead of 5. So the first one wins at 300 - 100 = 200.
  const int32_t best = NearestFated(4, 4, 100, 100, people);
  ASSERT_EQ(best, 200);
  THeartBeat beat{0, 1000};
  std::vector<std::pair<double, uint8_t>> seen;
  // The beat carries its state from call to call, so the times must rise. Frame 1 is due at 1140
  // and 1160, again at 1280 and 1300, and frame 0 at the other steps.
  for (double now = 1000; now <= 1300; now += 20) {
    BeatHeart(beat, now, best);
    seen.emplace_back(now, beat.Frame);
  }
  for (const auto& [now, frame] : seen) {
    const double since = now < 1140 ? now - 1000 : (now < 1280 ? now - 1140 : now - 1280);
    EXPECT_EQ(frame, now >= 1140 && since < 40 ? 1 : 0) << now;
  }
  // Fate 3 finds no partner among fates 5, 5 and 4, although two of these people are of the other
  // sex.
  EXPECT_EQ(NearestFated(3, 3, 0, 0, people), kNoneFated);
}

}  // namespace
}  // namespace community
