/*
 * Saves a filled and an empty record scrambled, then reads the bytes back to check the fixed
 * layout of 18096 bytes, the length limits of its fields and the result of a path that cannot be
 * written.
 */
#include "media/effects/check_bmp.h"

#include <gtest/gtest.h>

#include "testkit/effect_pictures.h"
#include "testkit/test_roots.h"

namespace {

using media::Twv_CheckBmp;

TEST(CheckBmp, SavedRecordUnscramblesToTheLayout) {
  testkit::TempRoots roots;
  auto record = std::make_unique<Twv_CheckBmp>();
  record->PlayerId = 0x01020304;
  record->Scene = 10001;
  record->PlayerX = 640;
  record->PlayerY = 480;
  // This is longer than its field: the saved text is cut to 20 characters and the rest is dropped.
  record->Address = "127.0.0.1:6414 and more than twenty";
  record->Stamp = "1214095130";
  record->Sums = {1, 2, 3, 4, 0xDEADBEEF};
  record->Count = 2;
  record->Players[1] = {77, 5, 6};
  record->Players[2] = {78, 7, 8};
  record->Players[1501] = {99, 9, 9};  // never saved
  ASSERT_TRUE(record->SaveScrambled(roots.Files(), "photo\\1214095130.bft"));

  const auto bytes = roots.Files().ReadAll("photo\\1214095130.bft");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 18096u);
  EXPECT_NE(*bytes, record->Layout());  // scrambled on disk
  testkit::CheckBmpRecord read;
  ASSERT_TRUE(testkit::ReadCheckBmp(*bytes, read));
  EXPECT_EQ(read.PlayerId, 0x01020304u);
  EXPECT_EQ(read.Scene, 10001);
  EXPECT_EQ(read.PlayerX, 640u);
  EXPECT_EQ(read.Address, "127.0.0.1:6414 and m");
  EXPECT_EQ(read.Stamp, "1214095130");
  // Five sums go in and six come out, the fifth being repeated as the sixth.
  EXPECT_EQ(read.Sums, (std::array<uint32_t, 6>{1, 2, 3, 4, 0xDEADBEEF, 0xDEADBEEF}));
  EXPECT_EQ(read.Count, 2);
  // The layout has room for entries 0 to 1500, so entry 1501 set above is left out, and unset
  // entries read as zero.
  ASSERT_EQ(read.Players.size(), 1501u);
  EXPECT_EQ(read.Players[2], (std::array<uint32_t, 3>{78, 7, 8}));
  EXPECT_EQ(read.Players[1500], (std::array<uint32_t, 3>{0, 0, 0}));
  // The gaps are zero; scrambling twice gives the plain bytes back.
  std::vector<uint8_t> twice = *bytes;
  media::ScrambleCheckBmp(twice);
  EXPECT_EQ(twice, record->Layout());
  EXPECT_EQ(twice[6], 0);
  EXPECT_EQ(twice[53], 0);
}

TEST(CheckBmp, EmptyRecordKeepsItsSizeAndAnUnwritablePathIsReported) {
  testkit::TempRoots roots;
  auto record = std::make_unique<Twv_CheckBmp>();
  ASSERT_TRUE(record->SaveScrambled(roots.Files(), "photo\\empty.bft"));
  EXPECT_EQ(roots.Files().Size("photo\\empty.bft"), 18096u);
  testkit::LogCapture log;
  // The path climbs out of the root folder, so the save fails and returns false.
  EXPECT_FALSE(record->SaveScrambled(roots.Files(), "..\\outside.bft"));
}

}  // namespace
