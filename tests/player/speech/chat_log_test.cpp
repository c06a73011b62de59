// The chat log over a fixed clock: when a block is written (more than 20,000
// characters, 15 minutes of the frame clock, the logout), what the day file
// holds (the header and every collected line, blocks appended and set off by
// five blanks), and the file's name and permissions whatever the player's
// name holds.
#include "player/speech/chat_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player {
namespace {

// 2025-12-15 12:34:56 as a date-time.
constexpr double kNoon = 46006.0 + (12 * 3600 + 34 * 60 + 56) / 86400.0;
constexpr const char* kDayFile = "user\\chat\\Ming_20251215.txt";
constexpr const char* kHeader = "Ming    2025/12/15 12:34:56\r\n";

class ChatLogTest : public ::testing::Test {
 protected:
  ChatLogTest() {
    p_.ChatLogFiles = &roots_.Files();
    p_.Id = 77;
    p_.Name = "Ming";
    p_.SaveChatMessage = true;
    p_.ResetChatLog();
  }
  // The day file as written, or "" when there is none.
  std::string DayFile(const char* path = kDayFile) {
    const auto bytes = roots_.Files().ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }

  platform::TestClock clock_{1000, kNoon};
  platform::ScopedClock scoped_{clock_};
  testkit::TempRoots roots_;
  TPlayer p_{-1};
};

TEST_F(ChatLogTest, MoreThanTwentyThousandCharactersWriteEveryCollectedLine) {
  p_.AddChatLine("first");
  p_.AddChatLine(std::string(19995, 'x'));  // 20,000 in all
  EXPECT_EQ(DayFile(), "");
  p_.AddChatLine("y");
  EXPECT_EQ(DayFile(), std::string(kHeader) + "first\r\n" + std::string(19995, 'x') + "\r\ny\r\n");
  EXPECT_TRUE(p_.ChatLog.empty());
  // The count starts again from the write.
  const std::string first = DayFile();
  p_.AddChatLine(std::string(20000, 'z'));
  EXPECT_EQ(DayFile(), first);
  p_.AddChatLine("!");
  EXPECT_EQ(DayFile(), first + "     \r\n" + kHeader + std::string(20000, 'z') + "\r\n!\r\n");
}

TEST_F(ChatLogTest, FifteenMinutesOfTheFrameClockWriteAndTheNextBlockIsAppendedAfterFiveBlanks) {
  roots_.Write(kDayFile, "morning\r\n");
  p_.AddChatLine("hello");
  p_.CheckChatLogTime(1000 + 899999);
  EXPECT_EQ(DayFile(), "morning\r\n");
  p_.CheckChatLogTime(1000 + 900000);
  EXPECT_EQ(DayFile(), "morning\r\n     \r\n" + std::string(kHeader) + "hello\r\n");
  clock_.Advance(60000);
  p_.AddChatLine("again");
  p_.CheckChatLogTime(1000 + 1799999);
  p_.CheckChatLogTime(1000 + 1800000);
  EXPECT_EQ(DayFile(), "morning\r\n     \r\n" + std::string(kHeader) +
                           "hello\r\n     \r\nMing    2025/12/15 12:35:56\r\nagain\r\n");
}

TEST_F(ChatLogTest, LinesLoseTheirLineBreaksAndNothingIsWrittenWhileLoggingIsOff) {
  p_.AddChatLine("a\r\nb\nc\r");
  p_.WriteChatLog();
  EXPECT_EQ(DayFile(), std::string(kHeader) + "abc\r\n");
  p_.SaveChatMessage = false;
  p_.AddChatLine("secret");
  p_.AddChatLine(std::string(30000, 's'));
  p_.CheckChatLogTime(5000000);
  EXPECT_FALSE(p_.WriteChatLog());
  EXPECT_EQ(DayFile(), std::string(kHeader) + "abc\r\n");
  EXPECT_TRUE(p_.ChatLog.empty());
}

TEST_F(ChatLogTest, TheDayFileIsTheOwnersOnly) {
  p_.AddChatLine("line");
  ASSERT_TRUE(p_.WriteChatLog());
  const auto path = roots_.Files().Resolve(kDayFile);
  ASSERT_TRUE(path);
  struct stat st {};
  ASSERT_EQ(::stat(path->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(ChatLogTest, NamesWithPathCharactersStayInsideTheChatFolder) {
  struct Case {
    std::string name;
    std::string file;
  };
  const std::string xu = base::Big5Text("許功");  // both trail bytes are 0x5C
  const Case cases[] = {
      {xu, "user\\chat\\" + xu + "_20251215.txt"},       {"..", "user\\chat\\.._20251215.txt"},
      {"..\\..\\x", "user\\chat\\.._.._x_20251215.txt"}, {"a/b:c*\x01", "user\\chat\\a_b_c___20251215.txt"},
      {"end\xA4", "user\\chat\\end__20251215.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatLogPath(c.name, kNoon), c.file) << c.name;
    p_.Name = c.name;
    p_.AddChatLine("x");
    ASSERT_TRUE(p_.WriteChatLog()) << c.name;
    const auto written = roots_.Files().Resolve(c.file);
    ASSERT_TRUE(written) << c.name;
    const std::filesystem::path folder = roots_.Files().UserRoot() / "user" / "chat";
    EXPECT_EQ(written->parent_path(), folder) << c.name;
  }
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(roots_.Files().UserRoot()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, std::size(cases));
}

// The whole player: the logout reset writes what was collected, and a scene
// entry writes before it starts counting again.
TEST(ChatLogWiring, TheLogoutAndTheSceneEntryWriteTheCollectedLines) {
  platform::TestClock clock{1000, kNoon};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  platform::Surface surface{16, 16};
  world::TWorld world{surface};
  base::ServiceSet seams;
  actors::InstallPeopleSeams(seams, world, [] { return nullptr; });
  InstallPlayerSeams(seams, *actors::HumManage(), &roots.Files());
  TPlayer& player = LocalPlayerOf(*actors::HumManage());
  player.Id = 77;
  player.Name = "Ming";
  player.SaveChatMessage = true;
  player.AddChatLine("before the door");
  // The scene entry: the per-scene reset, then the chat log's.
  player.ResetSceneState();
  player.ResetChatLog();
  player.AddChatLine("after the door");
  RenewLocalPlayer(*actors::HumManage());
  const auto bytes = roots.Files().ReadAll(kDayFile);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
            std::string(kHeader) + "before the door\r\n     \r\n" + kHeader + "after the door\r\n");
  EXPECT_TRUE(LocalPlayerOf(*actors::HumManage()).SaveChatMessage);
}

}  // namespace
}  // namespace player
