/*
 * Checks that a capture is saved as two files in the photo folder, a 24-bit .bmp and a scrambled
 * .bft record against which the picture can be verified. The fixture holds the clock at k6pm, so
 * the file names are known beforehand, and GetPicAndSave2 writes under a temporary root. The tests
 * read both files back, decode the picture to compare it with screen_, and unscramble the record
 * to read its fields at fixed byte offsets. A change to the record's layout therefore has to be
 * followed here offset by offset.
 */
#include "shell/frame/screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/effects/check_bmp.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

// The whole part counts days and the fraction is the time of day: .75 is 18 of 24 hours, and n
// seconds are added as n / 86400.
constexpr double k6pm = 46000.75;  // Tuesday 2025-12-09 18:00:00

TEST(Screenshot, StampAndDateLine) {
  EXPECT_EQ(PhotoStamp(k6pm), "1209180000");
  // 61 seconds carry into the minute: 18:01:01 gives 180101 after the month and day, 1209.
  EXPECT_EQ(PhotoStamp(k6pm + 61.0 / 86400), "1209180101");
  EXPECT_EQ(PhotoStamp(46000.0 + 0.5 / 86400000), "1209000000") << "rounded to the millisecond";
  EXPECT_EQ(PhotoDateLine(k6pm), "Tuesday, December 9" + base::Big5Text("日") + ", 2025, 06:00:00 PM");
  EXPECT_EQ(PhotoDateLine(46000.0), "Tuesday, December 9" + base::Big5Text("日") + ", 2025, 12:00:00 AM");
  EXPECT_EQ(PhotoDateLine(46001.5 + 5.0 / 86400),
            "Wednesday, December 10" + base::Big5Text("日") + ", 2025, 12:00:05 PM");
}

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    // Distinct colours per pixel, none dark enough for the BMP reader's lift.
    for (int32_t y = 0; y < screen_.Height(); ++y)
      for (int32_t x = 0; x < screen_.Width(); ++x)
        screen_.Pixels()[y * screen_.Width() + x] = static_cast<uint16_t>(((x % 32) << 11) | ((y % 64) << 5) | 16);
  }
  std::vector<uint8_t> Read(const std::string& path) {
    return roots_.Files().ReadAll(path).value_or(std::vector<uint8_t>{});
  }

  testkit::TempRoots roots_;
  platform::TestClock clock_{0, k6pm};
  // Declared after clock_, which it refers to, so that it is also destroyed before it.
  platform::ScopedClock clockScope_{clock_};
  platform::Surface screen_{40, 200};  // more rows than the masked ones
  std::unique_ptr<media::Twv_CheckBmp> record_ = std::make_unique<media::Twv_CheckBmp>();
  TScreenshotPlace place_{7001, 10010, 320, 240, "127.0.0.1", {}};
};

TEST_F(ScreenshotTest, PictureAndRecordAgree) {
  const std::string path = GetPicAndSave2(roots_.Files(), screen_, nullptr, place_, *record_);
  ASSERT_EQ(path, "photo\\1209180000.bmp");
  const std::vector<uint8_t> bmp = Read(path), bft = Read("photo\\1209180000.bft");
  ASSERT_EQ(bft.size(), 18096u);
  EXPECT_TRUE(media::VerifyCheckBmp(bmp, bft));

  const auto header = media::ReadBmpHeader(bmp);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->BitCount, 24);
  EXPECT_EQ(header->Width, 40);
  EXPECT_EQ(header->Height, 200);
  std::vector<uint16_t> pixels(40 * 200);
  ASSERT_TRUE(media::DecodeBmpPixels(bmp, *header, 0, pixels));
  // The two text lines sit on white boxes in the corner; below them the screen.
  EXPECT_EQ(pixels[0], 0xFFFF);
  // Index 16 * 40 is the first pixel of row 16, still inside the white boxes.
  EXPECT_EQ(pixels[16 * 40], 0xFFFF);
  for (int32_t y = 30; y < 200; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(pixels[y * 40 + x], screen_.Pixels()[y * 40 + x]) << x << "," << y;
  EXPECT_EQ(screen_.Pixels()[0], 16) << "the screen itself is untouched";

  // ScrambleCheckBmp changes its argument in place, so a copy is unscrambled and bft keeps the
  // saved bytes for the refusals below.
  std::vector<uint8_t> plain = bft;
  media::ScrambleCheckBmp(plain);
  // Numbers are stored low byte first: 7001 is 0x1B59, so plain[0] is 0x59 and plain[1] is 0x1B.
  EXPECT_EQ(plain[0] | plain[1] << 8, 7001);
  EXPECT_EQ(plain[4] | plain[5] << 8, 10010);
  // 9 is the number of characters in the address text of place_.
  EXPECT_EQ(plain[16], 9);
  EXPECT_EQ(std::string(plain.begin() + 38, plain.begin() + 48), "1209180000");

  // A changed pixel, a changed sum or a cut record is refused.
  for (size_t at : {bmp.size() - 1, size_t{54 + 3 * 40 * 150}}) {
    // The second offset is 54 + 3 * 40 * 150 = 18054: after the 54-byte header a row takes 120
    // bytes without padding, so this is the first byte of stored row 150.
    std::vector<uint8_t> changed = bmp;
    changed[at] ^= 1;
    EXPECT_FALSE(media::VerifyCheckBmp(changed, bft)) << at;
  }
  for (size_t at : {56u, 68u, 72u, 76u}) {
    std::vector<uint8_t> changed = bft;
    changed[at] ^= 1;
    EXPECT_FALSE(media::VerifyCheckBmp(bmp, changed)) << at;
  }
  EXPECT_FALSE(media::VerifyCheckBmp(bmp, std::vector<uint8_t>(bft.begin(), bft.end() - 1)));
  EXPECT_FALSE(media::VerifyCheckBmp(std::vector<uint8_t>(bmp.begin(), bmp.begin() + 100), bft));
}

TEST_F(ScreenshotTest, TheRecordListsTheOtherPlayers) {
  const auto u32 = [](const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
  };
  struct Case {
    size_t others;
    uint32_t count;
  };
  // None; two; more than the record's 1500 entries hold.
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{1600, 1500}}) {
    SCOPED_TRACE(c.others);
    place_.Others.clear();
    for (uint32_t i = 1; i <= c.others; ++i) place_.Others.push_back({9000 + i, i * 10, i * 20});
    // The clock stands still and the earlier files remain, so each pass is saved under a later
    // second; the record's name has to come from the returned path.
    const std::string path = GetPicAndSave2(roots_.Files(), screen_, nullptr, place_, *record_);
    std::vector<uint8_t> plain = Read(path.substr(0, path.size() - 4) + ".bft");
    // 84 bytes come before the entries, and 12 * 1501 = 18012 bytes hold entry 0 and the 1500
    // usable ones, whatever the number of players.
    ASSERT_EQ(plain.size(), 18096u);
    media::ScrambleCheckBmp(plain);
    EXPECT_EQ(u32(plain, 80), c.count);
    EXPECT_EQ(u32(plain, 84), 0u) << "entry 0 stays zero";
    for (uint32_t n = 1; n <= c.count; ++n) {
      // Entries count from 1: for n = 2 the id 9002 is at offset 108, followed by 20 and 40.
      ASSERT_EQ(u32(plain, 84 + 12 * n), 9000 + n);
      ASSERT_EQ(u32(plain, 84 + 12 * n + 4), n * 10);
      ASSERT_EQ(u32(plain, 84 + 12 * n + 8), n * 20);
    }
  }
}

TEST_F(ScreenshotTest, ASecondCaptureInTheSameSecondTakesTheNext) {
  ASSERT_EQ(GetPicAndSave2(roots_.Files(), screen_, nullptr, place_, *record_), "photo\\1209180000.bmp");
  const std::vector<uint8_t> first = Read("photo\\1209180000.bmp");
  // The second picture must differ from the first, or an overwritten file would go unnoticed.
  screen_.Clear();
  ASSERT_EQ(GetPicAndSave2(roots_.Files(), screen_, nullptr, place_, *record_), "photo\\1209180001.bmp");
  EXPECT_EQ(Read("photo\\1209180000.bmp"), first) << "never overwritten";
  EXPECT_TRUE(media::VerifyCheckBmp(Read("photo\\1209180000.bmp"), Read("photo\\1209180000.bft")));
  EXPECT_TRUE(media::VerifyCheckBmp(Read("photo\\1209180001.bmp"), Read("photo\\1209180001.bft")));
}

TEST_F(ScreenshotTest, NoRecordWithoutItsPicture) {
  // A file where the photo folder should be: the picture cannot be written.
  ASSERT_TRUE(roots_.Files().WriteAll("photo", std::vector<uint8_t>{1}));
  EXPECT_EQ(GetPicAndSave2(roots_.Files(), screen_, nullptr, place_, *record_), "");
  EXPECT_FALSE(roots_.Files().Exists("photo\\1209180000.bft"));
}

}  // namespace
}  // namespace shell
