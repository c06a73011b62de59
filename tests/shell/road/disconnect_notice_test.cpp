// The server's disconnect notice and the lock notices: the reason's line and
// buttons in the exit window, the answer and the transition, and the stale
// update files the update notice removes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "net/messages/road/login_notice_messages.h"
#include "platform/files/files.h"
#include "shell/connection/exit_window.h"
#include "testkit/widget_harness.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using base::Big5Text;
using DB = net::DisconnectButton;

class DisconnectTest : public RoadFixture {
 protected:
  DisconnectTest() {
    // The control block is attached before any notice arrives, since the reason line is written
    // there as well as into the window.
    h.Shell.ControlBlock = &control;
    exit = new TYV_WillCloseForm1();
    h.UI.Register(exit);
    SetWillCloseForm(exit);
  }
  // The published pointer is cleared here because the window is freed with its manager, when the
  // members are destroyed after this body. Otherwise the pointer would outlive the window into the
  // next test.
  ~DisconnectTest() override { SetWillCloseForm(nullptr); }
  bool Shown(DB button) { return exit->Button(button)->Visible != 0; }

  testkit::WidgetHarness h{800, 600};
  TYV_WillCloseForm1* exit = nullptr;  // owned by the window manager
};

// One reason code received under a given player id, with the window state it must lead to. The id
// matters: code 14 gives its full text for id 7 but only the bare number for id 20.
struct NoticeCase {
  int code;
  int32_t playerId;
  const char* line;  // UTF-8
  bool prePage, exit, update;
  std::optional<bool> over;  // nullopt: left as it was
};

TEST_F(DisconnectTest, DisconnectNoticeLineAndButtons) {
  // Codes 0, 39 and 200 have no line of their own here and fall back to the text numbered 255,
  // with only the Over button shown. Code 17 is the one row that offers Update, and it hides Over.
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
    // The window is hidden and the records are emptied before each code, so a window left open or
    // an answer sent for the previous row cannot satisfy the checks below.
    exit->Hide();
    calls.Calls.clear();
    sink.Bodies.clear();
    Me().Id = c.playerId;
    // Read before the notice arrives, because for some codes the Over button must keep whatever
    // state the previous row left.
    const bool overBefore = Shown(DB::Over);
    ASSERT_TRUE(Receive(Bytes({0, c.code})));
    const std::string line = Big5Text(c.line);
    EXPECT_EQ(exit->ReasonField->Text, line);
    EXPECT_EQ(control.ExitReason, line);
    EXPECT_EQ(Shown(DB::PrePage), c.prePage);
    EXPECT_EQ(Shown(DB::Exit), c.exit);
    EXPECT_EQ(Shown(DB::Update), c.update);
    EXPECT_EQ(Shown(DB::Over), c.over.value_or(overBefore));
    // The window is shown, [0] answers and the transition starts.
    EXPECT_TRUE(exit->Visible);
    EXPECT_EQ(calls.Calls, std::vector<std::string>{"transition 1"});
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({0})});
  }
}

TEST_F(DisconnectTest, PhoneLockAndTestAccountWindowsCloseWithTheNotice) {
  fakes.PhoneShown = true;
  fakes.TestShown = true;
  // Both numbers start at a value other than 0, so the zeros checked below can come only from the
  // notice, which drops the account along with the two windows.
  Me().Id = 30;
  Me().AccountNo = 30;
  Receive(Bytes({0, 74}));
  EXPECT_TRUE(calls.Called("phone lock hidden"));
  EXPECT_TRUE(calls.Called("test account hidden"));
  EXPECT_TRUE(calls.Called("notice " + Big5Text("取消帳號申請") + " 2000"));
  EXPECT_EQ(Me().Id, 0);
  EXPECT_EQ(Me().AccountNo, 0);

  calls.Calls.clear();
  fakes.TestShown = false;
  Receive(Bytes({0, 73}));
  EXPECT_FALSE(calls.Called("phone lock hidden"));
}

// Without a reason byte the body is refused before any effect: no transition, no answer to the
// server and no window.
TEST_F(DisconnectTest, NoticeWithoutReasonIsOneErrorLineAndChangesNothing) {
  EXPECT_FALSE(Receive(Bytes({0})));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(calls.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_FALSE(exit->Visible);
}

TEST_F(DisconnectTest, LockDays) {
  // The days are the full days of 86400 seconds plus one: 86399 gives 0 + 1 = 1, 86400 gives 1 + 1
  // = 2 and 864000 gives 10 + 1 = 11. Even 0 seconds reads as 1 day.
  const std::pair<int32_t, const char*> cases[] = {{86399, "1"}, {86400, "2"}, {0, "1"}, {864000, "11"}};
  // Sub-code 8 locks the role and 10 the account. They differ only in the head of the line; the
  // days and the buttons are the same.
  for (uint8_t sub : {8, 10}) {
    for (const auto& [seconds, days] : cases) {
      exit->Hide();
      Receive(net::LockNotice{sub, seconds}.Encode());
      const char* head = sub == 8 ? "此角色被鎖，尚有" : "此帳號被鎖，尚有";
      EXPECT_EQ(exit->ReasonField->Text, Big5Text(head) + days + Big5Text("天"));
      EXPECT_TRUE(Shown(DB::PrePage));
      EXPECT_FALSE(Shown(DB::Update));
      EXPECT_TRUE(exit->Visible);
    }
  }
  exit->Hide();
  Receive(Bytes({1, 8, 1}));  // a cut time reads 0
  EXPECT_EQ(exit->ReasonField->Text, Big5Text("此角色被鎖，尚有1天"));
}

// The update notice removes the two stale update files of the user directory,
// and only while the talk table is an old, short one.
class UpdateFilesTest : public DisconnectTest {
 protected:
  // The process id in the name keeps test processes running at the same time apart, and removing
  // the directory first clears what a broken-off run with the same id left. The data root is
  // passed before the user root.
  UpdateFilesTest() : root(std::filesystem::temp_directory_path() / ("road_control_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / "Data");
    std::filesystem::create_directories(root / "user");
    files = std::make_unique<platform::FileSystem>(root / "data", root / "user");
    fakes.FilesRoot = files.get();
  }
  ~UpdateFilesTest() override { std::filesystem::remove_all(root); }

  // Replaces an existing file, which lets a loop write the talk table again at another size. The
  // stream is a temporary, so the file is closed and has its full size when this returns.
  void Put(const std::filesystem::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  }

  std::filesystem::path root;
  std::unique_ptr<platform::FileSystem> files;
};

TEST_F(UpdateFilesTest, OnlyTheFixedNamesAreDeleted) {
  // The two sizes sit on either side of the bound: at 830499 bytes the table counts as old and the
  // two files go, at 830500 they stay.
  for (std::size_t talkSize : {std::size_t{830499}, std::size_t{830500}}) {
    SCOPED_TRACE(talkSize);
    Put(root / "data" / "Data" / "Talk.Dat", talkSize);
    // Written anew in each round, since the first round deletes two of them.
    for (const char* name : {"update3.dat", "update2.dat", "update1.dat", "save1.dat"}) Put(root / "user" / name, 1);
    // Has the name of a deleted file but lies in the data root, so it must survive: only the user
    // directory is cleared.
    Put(root / "data" / "update2.dat", 1);
    Receive(Bytes({0, 17}));
    const bool stale = talkSize < 830500;
    EXPECT_EQ(std::filesystem::exists(root / "user" / "update3.dat"), !stale);
    EXPECT_EQ(std::filesystem::exists(root / "user" / "update2.dat"), !stale);
    EXPECT_TRUE(std::filesystem::exists(root / "user" / "update1.dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "user" / "save1.dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "update2.dat"));
  }
}

// A missing talk table is not treated as one of size 0, which would be below the bound and delete
// the file.
TEST_F(UpdateFilesTest, NoTalkTableDeletesNothing) {
  Put(root / "user" / "update3.dat", 1);
  Receive(Bytes({0, 17}));
  EXPECT_TRUE(std::filesystem::exists(root / "user" / "update3.dat"));
}

}  // namespace
}  // namespace shell::roadtest
