/*
 * Feeds group 0 notices through Receive and compares the disconnect window's text and buttons, the
 * stored exit reason, the one-byte answer and the files deleted from disk. The fakes record window
 * calls in order, while the sink holds what is sent back. Both outlive a loop pass, so each pass
 * resets what it compares. The file tests add a temporary directory tree and hand it to the fakes
 * before the notice arrives.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/control_messages.h"
#include "platform/files.h"

namespace net::testing {
namespace {

using base::Big5Text;
using DB = DisconnectButton;

class ControlTest : public RoadTest {};

struct NoticeCase {
  int code;
  uint32_t playerId;
  const char* line;  // UTF-8
  bool prePage, exit, update;
  std::optional<bool> over;  // nullopt: left as it was
};

TEST_F(ControlTest, DisconnectNoticeLineAndButtons) {
  // The player id matters as well as the code: 14 gives the bare number line for id 20 and a full
  // reason for id 7. Codes 0, 39 and 200 all end in the same line, numbered 255 instead of their
  // own code.
  const NoticeCase cases[] = {
      {14, 20, "斷線:14", true, true, false, std::nullopt},
      {14, 7, "14:因超距離的移動而斷線", true, true, false, std::nullopt},
      {60, 20, "60:與Server連線中斷", true, true, false, std::nullopt},
      {0, 20, "255:與Server連線中斷", false, false, false, true},
      {39, 20, "255:與Server連線中斷", false, false, false, true},
      {200, 20, "255:與Server連線中斷", false, false, false, true},
      {3, 20, "3:Login三次錯誤", false, false, false, true},
      {16, 16, "16:因登入IP不合法而斷線", false, false, false, true},
      {17, 20, "17:版本不符,請更新檔案", false, true, true, false},
      {75, 4, "75:GM鎖帳斷線", true, true, false, std::nullopt},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.code);
    // The reset replaces the whole fake, so it has to come before PlayerId is set. It also drops
    // the buttons of the previous case, which would otherwise pass for this one's.
    fakes = RoadFakes();
    sink.Bodies.clear();
    fakes.PlayerId = c.playerId;
    ASSERT_TRUE(Receive(Bytes({0, c.code})));
    const std::string line = Big5Text(c.line);
    EXPECT_EQ(fakes.DisconnectText, line);
    EXPECT_EQ(control.ExitReason, line);
    EXPECT_EQ(fakes.Buttons[DB::PrePage], c.prePage);
    EXPECT_EQ(fakes.Buttons[DB::Exit], c.exit);
    EXPECT_EQ(fakes.Buttons[DB::Update], c.update);
    // Indexing alone would turn a button that was never set into false, so count is asked first.
    // That keeps "left as it was" apart from "switched off", which code 17 expects.
    EXPECT_EQ(fakes.Buttons.count(DB::Over) ? std::optional<bool>(fakes.Buttons[DB::Over]) : std::nullopt, c.over);
    // The window is shown, then [0] answers and the transition starts.
    EXPECT_LT(fakes.IndexOf("disconnect shown"), fakes.IndexOf("transition 1"));
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({0})});
  }
}

TEST_F(ControlTest, PhoneLockAndTestAccountWindowsCloseWithTheNotice) {
  fakes.PhoneShown = true;
  fakes.TestShown = true;
  fakes.PlayerId = 30;
  fakes.PlayerAccountNo = 30;
  Receive(Bytes({0, 74}));
  EXPECT_TRUE(fakes.Called("phone lock hidden"));
  EXPECT_TRUE(fakes.Called("test account hidden"));
  EXPECT_TRUE(fakes.Called("notice " + Big5Text("取消帳號申請") + " 2000"));
  EXPECT_EQ(fakes.PlayerId, 0u);
  EXPECT_EQ(fakes.PlayerAccountNo, 0);

  fakes = RoadFakes();
  fakes.PhoneShown = true;
  // Code 73 must leave the phone lock up even though it is showing; only the 74 above closes it.
  Receive(Bytes({0, 73}));
  EXPECT_FALSE(fakes.Called("phone lock hidden"));
}

TEST_F(ControlTest, NoticeWithoutReasonIsOneErrorLineAndChangesNothing) {
  EXPECT_FALSE(Receive(Bytes({0})));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(ControlTest, GreetingIsTheGroupByteAlone) {
  // Neither the sub 9 nor the extra 1234 reaches the body.
  connect.SendMsg(MsgControl, 9, 1234);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({0})});
}

// The update notice removes the two stale update files of the user directory,
// and only while the talk table is an old, short one.
class UpdateFilesTest : public ControlTest {
 protected:
  // The process id keeps test runs at the same time in separate trees, and remove_all clears what
  // an earlier process with the same id may have left. The directories must exist before Put
  // writes into them, since opening a stream creates none.
  UpdateFilesTest() : root(std::filesystem::temp_directory_path() / ("groups_control_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / "Data");
    std::filesystem::create_directories(root / "user");
    files = std::make_unique<platform::FileSystem>(root / "data", root / "user");
  }
  ~UpdateFilesTest() override { std::filesystem::remove_all(root); }

  // Overwrites an existing file. The temporary stream closes at the end of the statement, so the
  // full size is on disk before a notice is handled.
  void Put(const std::filesystem::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  }

  std::filesystem::path root;
  // Owns the file system; the fakes are given only the raw pointer.
  std::unique_ptr<platform::FileSystem> files;
};

TEST_F(UpdateFilesTest, OnlyTheFixedNamesAreDeleted) {
  // The two sizes sit on either side of the limit: 830499 bytes counts as old and 830500 does not.
  for (std::size_t talkSize : {std::size_t{830499}, std::size_t{830500}}) {
    SCOPED_TRACE(talkSize);
    Put(root / "data" / "Data" / "Talk.Dat", talkSize);
    // Written anew in each pass, because the first pass deletes two of them.
    for (const char* name : {"update3.dat", "update2.dat", "update1.dat", "save1.dat"}) Put(root / "user" / name, 1);
    // Same name in the data directory: it must survive, which shows that deletion touches the user
    // directory alone.
    Put(root / "data" / "update2.dat", 1);
    fakes = RoadFakes();
    fakes.FilesRoot = files.get();
    Receive(Bytes({0, 17}));
    const bool stale = talkSize < 830500;
    EXPECT_EQ(std::filesystem::exists(root / "user" / "update3.dat"), !stale);
    EXPECT_EQ(std::filesystem::exists(root / "user" / "update2.dat"), !stale);
    EXPECT_TRUE(std::filesystem::exists(root / "user" / "update1.dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "user" / "save1.dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "update2.dat"));
  }
}

TEST_F(UpdateFilesTest, NoTalkTableDeletesNothing) {
  Put(root / "user" / "update3.dat", 1);
  // The root is set, so the file survives because Talk.Dat is absent and not for want of a file
  // system. A missing table does not count as a short one.
  fakes.FilesRoot = files.get();
  Receive(Bytes({0, 17}));
  EXPECT_TRUE(std::filesystem::exists(root / "user" / "update3.dat"));
}

}  // namespace
}  // namespace net::testing
