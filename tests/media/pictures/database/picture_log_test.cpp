// Missing pictures at start-up make one line; later misses a line each, and
// every name is said once in a run however often it is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pictures/database/picture_log.h"
#include "platform/system/log.h"

namespace media {
namespace {

class MissingPictureLines : public ::testing::Test {
 protected:
  MissingPictureLines() {
    ForgetSaidPictureNames();
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Lines.push_back(line); });
  }
  ~MissingPictureLines() override {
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

// A picture drawn each frame asks for its file each frame: the log says it once.
TEST_F(MissingPictureLines, EachNameIsSaidOncePerRun) {
  struct Case {
    std::string_view Name;
    void (*Say)(std::string_view);
    std::string Line;
  };
  const Case cases[] = {
      {"BrokenRoad", LogAbsent, "BrokenRoad 不存在"},
      {"pic\\sf0.bmp", LogFileNotFound, "找不到檔案:pic\\sf0.bmp"},
      {"a.xyz", LogUnknownExtension, "a.xyz之副檔名不是可判別檔案用途的"},
      {"pic\\LogPic1.jpg", [](std::string_view path) { LogFolderFileAbsent("pic\\", path); }, "pic\\檔案 不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Lines.clear();
    for (int frame = 0; frame < 3; ++frame) c.Say(c.Name);
    EXPECT_EQ(Lines, std::vector<std::string>{c.Line});
  }
  // A name held at start-up is listed once and not said again after it.
  Lines.clear();
  HoldMissingPictureLines();
  for (int frame = 0; frame < 3; ++frame) LogAbsent("sf1000");
  LogFileNotFound("sf1000");
  ReleaseMissingPictureLines();
  LogAbsent("sf1000");
  LogAbsent("BattleDesc_1");
  EXPECT_EQ(Lines, (std::vector<std::string>{"1 picture file not found, their pictures are not drawn: sf1000",
                                             "BattleDesc_1 不存在"}));
  // The hold of a new start-up is a new run: the names are said again.
  Lines.clear();
  HoldMissingPictureLines();
  ReleaseMissingPictureLines();
  LogAbsent("BattleDesc_1");
  EXPECT_EQ(Lines, std::vector<std::string>{"BattleDesc_1 不存在"});
}

TEST_F(MissingPictureLines, NothingMissingWritesNoLine) {
  HoldMissingPictureLines();
  ReleaseMissingPictureLines();
  EXPECT_TRUE(Lines.empty());
}

}  // namespace
}  // namespace media
