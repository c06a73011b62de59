// Missing pictures at start-up make one line; later misses a line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pictures/picture_log.h"
#include "platform/log.h"

namespace media {
namespace {

// Collects the log lines of a test through a sink that writes into Lines, so the sink must be gone
// before Lines is destroyed.
class MissingPictureLines : public ::testing::Test {
 protected:
  MissingPictureLines() {
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Lines.push_back(line); });
  }
  ~MissingPictureLines() override {
    // Releasing comes first, while the sink still stands: a hold left by a test then ends here and
    // does not swallow the lines of the next test.
    ReleaseMissingPictureLines();
    platform::SetLogSink({});
  }
  std::vector<std::string> Lines;
};

TEST_F(MissingPictureLines, HeldMissesMakeOneLineAndLaterOnesTheirOwn) {
  struct Case {
    int Misses;
    std::string Summary;
  };
  const Case cases[] = {
      {1, "1 picture file not found, their pictures are not drawn: f0"},
      {3, "3 picture files not found, their pictures are not drawn: f0 f1 f2"},
      {10, "10 picture files not found, their pictures are not drawn: f0 f1 f2 f3 f4 f5 f6 f7 and 2 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Misses);
    Lines.clear();
    HoldMissingPictureLines();
    // Even numbers go through LogFileNotFound and odd ones through LogAbsent, so both must add to
    // the same held list in call order. With 10 misses the summary names f0 to f7 and counts the
    // other two.
    for (int i = 0; i < c.Misses; ++i) (i % 2 ? LogAbsent : LogFileNotFound)("f" + std::to_string(i));
    EXPECT_TRUE(Lines.empty());
    ReleaseMissingPictureLines();
    EXPECT_EQ(Lines, std::vector<std::string>{c.Summary});
  }
  Lines.clear();
  LogFileNotFound("late.Bmg");
  ReleaseMissingPictureLines();                                       // nothing held: no second line
  EXPECT_EQ(Lines, std::vector<std::string>{"找不到檔案:late.Bmg"});  // the log shows Big5 as UTF-8
}

TEST_F(MissingPictureLines, NothingMissingWritesNoLine) {
  HoldMissingPictureLines();
  ReleaseMissingPictureLines();
  EXPECT_TRUE(Lines.empty());
}

}  // namespace
}  // namespace media
