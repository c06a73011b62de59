/*
 * Runs the server selection screen in a widget harness, from showing the list to asking the host
 * for a connection. Showing reads the server file into the group list, the door animation runs out
 * before the lists appear, and choosing a group fills the server rows with their statuses.
 * Connecting goes through a recording host, whose calls the tests compare, and leaves the scroll
 * position in the save file. Time comes from a test clock, so a door moves on only when a test
 * advances it and draws a frame. The status names and the login background are checked at the end.
 */
#include "shell/login/server_select_form.h"
#include "shell/login/login_hosts.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/big5_text.h"
#include "hud/system/connect_file.h"
#include "net/control_fields.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/shell.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_select_form.h"
#include "testkit/heard_sounds.h"
#include "testkit/jpeg_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace shell {
namespace {

// Offers the temporary file roots as the shell's files. It keeps only a reference, so the roots
// must outlive it.
class FilesShell : public seams::RoadShell {
 public:
  explicit FilesShell(platform::FileSystem& files) : files_(files) {}
  platform::FileSystem* Files() override { return &files_; }

 private:
  platform::FileSystem& files_;
};

// Plays the program around the screen: actions are written to Calls in order, and questions are
// answered from the plain fields.
class ServerSelectFormRecordingHost : public shell::TServerSelectHost {
 public:
  std::vector<std::string> Calls;
  int32_t Running = 0;
  // Answers both reconnection questions, so a test switches the two conditions on together.
  bool Reconnect = false;
  void ConnectGame(const std::string& address) override { Calls.push_back("connect " + address); }
  void CloseMainForm() override { Calls.push_back("close"); }
  int32_t RunningIndex() override { return Running; }
  void SetRunningIndex(int32_t index) override { Running = index; }
  bool AutoReconnectOn() override { return Reconnect; }
  bool ReconnectRequested() override { return Reconnect; }
  void PlayVideo(const std::string& path) override { Calls.push_back("video " + path); }
};

class Login : public shell::LoginWindows {
 public:
  // Empty by default, which holds automatic reconnection back until a test fills it.
  std::string Account;
  std::string AccountText() override { return Account; }
};

// Group 1 has two servers, group 3 (base 2) ten; group 2 is missing.
constexpr std::string_view kServerIni =
    "01[North]<R>\r\nN1*10.0.1.1\r\nN2<G>*10.0.1.2\r\n"
    "03[South]2\r\nS0*10.0.3.0\r\nS1*10.0.3.1\r\nS2*10.0.3.2\r\nS3*10.0.3.3\r\nS4*10.0.3.4\r\n"
    "S5*10.0.3.5\r\nS6*10.0.3.6\r\nS7*10.0.3.7\r\nS8*10.0.3.8\r\nS9*10.0.3.9\r\n";

// One colour for each cell of the signal picture, indexed by the status a row shows, so a single
// pixel tells which icon was drawn.
constexpr uint16_t kCellColour[5] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555};

class ServerSelectFormTest : public ::testing::Test {
 protected:
  ServerSelectFormTest() : h800_(800, 600) { h800_.Shell.ControlBlock = &control_; }
  void SetUp() override {
    // The form reads this file when it is shown, not when it is made, so a test can still delete
    // it after SetUp.
    roots.Write("SERVER.INI", kServerIni);
    testkit::SyntheticPicture signal{5 * kSignalCell, kSignalCell, {}};
    // Pixels are pushed row by row, and x / kSignalCell picks the cell, which makes each cell one
    // flat colour.
    for (int y = 0; y < kSignalCell; ++y)
      for (int x = 0; x < 5 * kSignalCell; ++x) signal.Pixels.push_back(kCellColour[x / kSignalCell]);
    h800_.AddPicture("icon_ServerSignal", signal);
    ServerTables().Status.fill(0);
    net::Control().RoleEntered = 0;
    form = new TQo_SelectServer();
    // Keeps the status connection on a fixed local endpoint instead of an address from the list.
    form->StatusFeed.SetEndpointOverride(Endpoint{"127.0.0.1", 9});
    h800_.UI.Register(form);
  }
  // Faults collected by the harness fail the test even when its own checks passed.
  void TearDown() override {
    for (const std::string& f : h800_.Faults) ADD_FAILURE() << f;
  }

  // Shows the screen and lets the door open.
  void ShowOpened() {
    // The door has to be started after Show, because a hidden list starts none. Once the door time
    // has passed, the first frame brings DoorState to 3 and the panel is expected after the
    // second.
    form->Show();
    form->StartDoor(1);
    clock.Advance(kDoorMilliseconds);
    h800_.Frame();
    h800_.Frame();
    ASSERT_EQ(form->PanelShown, 1);
  }
  // The row counts from the top visible line, not from the start of the list: with TopIndex 1, row
  // 2 is item 3.
  void ClickRow(widgets::TQo_SelectText& list, int32_t row) {
    const TRect r = list.RowRect(row, false);
    h800_.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void DoubleClickRow(widgets::TQo_SelectText& list, int32_t row) {
    const TRect r = list.RowRect(row, false);
    // DblClick takes no position, so the pointer must be over the row beforehand.
    h800_.Move((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    h800_.Frame();
    h800_.Device.DblClick();
  }
  void ClickButton(widgets::TQo_GrBasic& b) {
    const TRect r = b.GetScreenRect();
    h800_.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  platform::TestClock clock{5000};
  platform::ScopedClock clockScope{clock};
  // Members are destroyed in reverse order, so each scope below ends before the object it was
  // given, and the shell goes before these roots.
  testkit::TempRoots roots;
  FilesShell shell{roots.Files()};
  base::ScopedService<seams::RoadShell> shellScope{shell};
  ServerSelectFormRecordingHost host;
  base::ScopedService<shell::TServerSelectHost> hostScope{host};
  Login login;
  base::ScopedService<shell::LoginWindows> loginScope{login};
  testkit::LocalPlayerMaker player;  // its account number names the reconnection file
  testkit::WidgetHarness h800_;
  testkit::HeardSounds sounds_{{"sound\\closedoor2.wav", "sound\\wav0151.wav"}};
  std::vector<std::string> heard_;
  // Every sound heard so far.
  const std::vector<std::string>& Heard() {
    for (std::string& s : sounds_.Heard()) heard_.push_back(std::move(s));
    return heard_;
  }
  net::ControlFields control_;
  TQo_SelectServer* form = nullptr;
};

TEST_F(ServerSelectFormTest, ShowingListsTheGroupsAndTheDoorOpens) {
  h800_.AddSolid("LoginLeft", 4, 4, 0x0A0A);
  h800_.AddSolid("LoginRight", 4, 4, 0x0B0B);
  h800_.AddSolid("Form_ServerList", 4, 4, 0x0C0C);
  form->Show();
  // Group 2 is missing from the file, so row 1 of the list is group 3: rows and group numbers are
  // not the same.
  EXPECT_EQ(form->GroupList->Items, (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(form->GroupList->Colours[0], ColourOfMark('R'));
  form->StartDoor(1);
  form->StartDoor(1);  // a running door is not restarted
  EXPECT_EQ(Heard().size(), 1u);
  EXPECT_NE(Heard()[0].find("closedoor2.wav"), std::string::npos);
  h800_.Frame();
  EXPECT_FALSE(form->GroupList->Visible);
  clock.Advance(200);
  h800_.Frame();
  // The left door's edge lies at the offset and the right door's at 541 minus it, so an offset of
  // 100 would put them at x 100 and 441. The pixel just before the left edge fixes the position
  // exactly.
  const int32_t offset = DoorOffset(200);
  EXPECT_EQ(form->DoorOffsetNow, offset);
  EXPECT_EQ(h800_.Main.At(offset, 83), 0x0A0A);
  EXPECT_NE(h800_.Main.At(offset - 1, 83), 0x0A0A);
  EXPECT_EQ(h800_.Main.At(541 - offset, 121), 0x0B0B);
  EXPECT_EQ(form->PanelShown, 0);
  clock.Advance(200);
  h800_.Frame();
  // At 400 ms the door has finished, and the lists are looked for one frame later.
  EXPECT_EQ(form->DoorState, 3);
  h800_.Frame();
  EXPECT_TRUE(form->GroupList->Visible);
  EXPECT_EQ(h800_.Main.At(139, 83), 0x0C0C);
  EXPECT_NE(h800_.Main.At(kDoorTravel, 83), 0x0A0A);  // the doors are gone
}

// The frame asks for the door every frame: a hidden list starts none, so
// the list shown again closes its doors anew, with their sound.
TEST_F(ServerSelectFormTest, TheListShownAgainClosesItsDoorsAgain) {
  form->Show();
  form->StartDoor(1);
  form->Hide();
  form->StartDoor(1);
  EXPECT_EQ(form->DoorState, 0) << "no door on a hidden list";
  // Collects the sounds made so far, so that the clear below forgets them too and a later Heard()
  // holds only the new door.
  Heard();
  heard_.clear();
  // Far longer than a door takes: a start time kept from the first door would finish the new one
  // at its first frame.
  clock.Advance(5000);
  form->Show();
  form->StartDoor(1);
  EXPECT_EQ(form->DoorState, 1);
  ASSERT_EQ(Heard().size(), 1u);
  EXPECT_NE(Heard()[0].find("closedoor2.wav"), std::string::npos);
  h800_.Frame();
  EXPECT_EQ(form->PanelShown, 0) << "the doors close on screen first";
}

TEST_F(ServerSelectFormTest, ChoosingAGroupFillsRowsNumbersAndIcons) {
  // South has base 2, so its rows 0 to 9 are the numbers 201 to 210, and a row is its number minus
  // 201. These three entries therefore belong to rows 0, 2 and 4.
  ServerTables().Status[201] = 1;
  ServerTables().Status[203] = 9;  // shown as not connected
  ServerTables().Status[205] = 3;
  platform::ScriptRandom({4});
  ShowOpened();
  ClickRow(*form->GroupList, 1);
  ASSERT_EQ(form->ServerList->Count(), 10);
  EXPECT_EQ(form->ServerList->Items[0], "S0");
  EXPECT_EQ(host.Running, 2);  // after North's two servers
  // The running index counts servers across the groups in list order, while a server's number
  // depends on its group's base. This table leads from the first to the second.
  EXPECT_EQ(ServerTables().RunningToNumber[2], 201);
  EXPECT_EQ(form->RowStatus, (std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 0, 0, 0, 0}));
  ASSERT_EQ(Heard().size(), 2u);  // the door, then the probe
  EXPECT_NE(Heard()[1].find("wav0151.wav"), std::string::npos);
  EXPECT_TRUE(net::ServerChosen);
  h800_.Frame();
  // These rows show statuses 1, 0 and 3, so the pixels must be 0x2222, 0x1111 and 0x4444.
  for (int row : {0, 1, 4}) {
    const int32_t iconTop = kSignalY + kServerRowHeight * row;
    EXPECT_EQ(h800_.Main.At(kSignalX + 3, iconTop + 3), kCellColour[form->RowStatus[row]]) << row;
    // The frames leave the full-screen window in place, so each row stays
    // level with its icon.
    const TRect rowRect = form->ServerList->RowRect(row, false);
    EXPECT_LE(rowRect.Top, iconTop) << row;
    EXPECT_GE(rowRect.Bottom, iconTop + kSignalCell) << row;
  }
  // A status read refreshes the rows (202 is row 1).
  form->StatusFeed.ClientSocket3Read(std::string("\xCA\x00\x02", 3));
  // The record holds the number low byte first, CA 00 for 202, then status 2. Its explicit length
  // of 3 keeps the zero byte, where a plain C string would end.
  EXPECT_EQ(form->RowStatus[1], 2);
  // The colour mark of a server is not shown.
  ClickRow(*form->GroupList, 0);
  EXPECT_EQ(form->ServerList->Items[1], "N2");
  EXPECT_EQ(form->ServerList->Colours[1], ColourOfMark('G'));
  // No group comes before North, so its first server has running index 0.
  EXPECT_EQ(host.Running, 0);
}

TEST_F(ServerSelectFormTest, HoveringAnIconShowsTheStatusName) {
  // Set before the group is chosen, because that is when the rows take over their statuses.
  ServerTables().Status[201] = 2;
  ShowOpened();
  ClickRow(*form->GroupList, 1);
  // Drops the texts drawn so far, so a match can only come from drawing with the pointer on the
  // icon.
  h800_.Texts.clear();
  h800_.Move(kSignalX + 5, kSignalY + 5);
  h800_.Frame();
  bool shown = false;
  for (const auto& t : h800_.Texts) shown = shown || t.Text == base::Big5Text("熱鬧");
  EXPECT_TRUE(shown);
}

TEST_F(ServerSelectFormTest, ConnectingSendsTheChosenAddressAndSavesTheTopLine) {
  // 50 is past the end of South's ten rows. Eight fit on a page, so the top line becomes 10 - 8 =
  // 2. The Volume line shows that saving keeps other entries.
  roots.Write("user\\save.dat", "Volume=3\r\nTopLine=50\r\n");
  ShowOpened();
  ClickRow(*form->GroupList, 1);
  EXPECT_EQ(form->ServerList->TopIndex, 2);  // the last page stays full
  ClickButton(*form->BtnDown);
  EXPECT_EQ(form->ServerList->TopIndex, 2);
  ClickButton(*form->BtnUp);
  EXPECT_EQ(form->ServerList->TopIndex, 1);
  ClickButton(*form->BtnNext);  // no row chosen yet
  EXPECT_TRUE(host.Calls.empty());
  // The list now starts at item 1, so the third visible row is item 1 + 2 = 3, which is S3. Its
  // running index is North's 2 servers + 3 = 5.
  DoubleClickRow(*form->ServerList, 2);
  ASSERT_EQ(host.Calls, (std::vector<std::string>{"connect 10.0.3.3"}));
  EXPECT_EQ(host.Running, 5);
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(form->ChosenRow, 3);
  EXPECT_EQ(form->ChosenGroup, 1);
  // The list's own choice is cleared, while ChosenRow and ChosenGroup still tell which server was
  // connected.
  EXPECT_EQ(form->ServerList->Chosen, -1);
  const auto saved = roots.Files().ReadAll("user\\save.dat");
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(saved->begin(), saved->end()), "Volume=3\r\nTopLine=1\r\n");
}

TEST_F(ServerSelectFormTest, TopLineOnAShortListAndAMissingSaveFile) {
  // North's two rows fit on one page, so a saved top line of 5 falls back to 0.
  roots.Write("user\\save.dat", "TopLine=5\r\n");
  ShowOpened();
  ClickRow(*form->GroupList, 0);
  EXPECT_EQ(form->ServerList->TopIndex, 0);
  ClickRow(*form->ServerList, 1);
  ClickButton(*form->BtnNext);
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"connect 10.0.1.2"}));
  // With the file gone, a round of Show and Hide has to create it again with the TopLine entry
  // alone.
  ASSERT_TRUE(roots.Files().Delete("user\\save.dat"));
  form->Show();
  form->Hide();
  const auto saved = roots.Files().ReadAll("user\\save.dat");
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(saved->begin(), saved->end()), "TopLine=0\r\n");
}

TEST_F(ServerSelectFormTest, NoConnectionWhileARoleIsEntered) {
  ShowOpened();
  ClickRow(*form->GroupList, 0);
  net::Control().RoleEntered = 1;
  // Row 0 exists, so only RoleEntered can hold it back. Row 7 is tried with the flag and without
  // it, as North has just rows 0 and 1.
  form->ConnectServer(0);
  form->ConnectServer(7);
  net::Control().RoleEntered = 0;
  form->ConnectServer(7);  // past the end
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_TRUE(form->Visible);
}

TEST_F(ServerSelectFormTest, LeaveClosesTheProgramEvenWithoutAServerList) {
  ASSERT_TRUE(roots.Files().Delete("SERVER.INI"));
  ShowOpened();
  EXPECT_EQ(form->GroupList->Count(), 0);
  ClickButton(*form->BtnLeave);
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"close"}));
}

TEST_F(ServerSelectFormTest, AutomaticReconnectionReadsTheFileOfTheLastPlayer) {
  player.Player().AccountNo = 777;
  // The file is stored by account number and names group row 1 and server row 4, which is South's
  // S4.
  ASSERT_TRUE(hud::WriteConnectFile(roots.Files(), 777, hud::TConnectFile{1, 4, 0}));
  ShowOpened();
  host.Reconnect = true;
  // The form tries again on each frame, and the conditions are met one by one: the request, then
  // an account text, then a file for the current account number.
  h800_.Frame();  // no account text: nothing
  EXPECT_TRUE(host.Calls.empty());
  login.Account = "someone";
  player.Player().AccountNo = 778;  // no file of that id
  h800_.Frame();
  EXPECT_TRUE(host.Calls.empty());
  player.Player().AccountNo = 777;
  h800_.Frame();
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"connect 10.0.3.4"}));
  EXPECT_EQ(form->ReconnectPlayerId, 777);
}

TEST_F(ServerSelectFormTest, IntroVideoOpensTheFileThatExists) {
  ShowOpened();
  ClickButton(*form->BtnOpening);
  EXPECT_TRUE(host.Calls.empty());
  // One byte is enough, since the form needs the file to exist and leaves playing it to the host.
  roots.Write(std::string(kIntroVideoBase) + ".wmv", "x");
  ClickButton(*form->BtnOpening);
  ASSERT_EQ(host.Calls.size(), 1u);
  EXPECT_NE(host.Calls[0].find("Opening.wmv"), std::string::npos);
}

TEST(ServerStatusNameTest, NamesOfTheStatuses) {
  EXPECT_EQ(StatusName(0), base::Big5Text("未連線"));
  EXPECT_EQ(StatusName(1), base::Big5Text("良好"));
  EXPECT_EQ(StatusName(4), base::Big5Text("擁擠"));
  // 7 lies past the last icon and gets the name of status 0.
  EXPECT_EQ(StatusName(7), base::Big5Text("未連線"));
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST(LoginGroundTest, BackgroundAtTheCornerAndLogoTopRight) {
  testkit::WidgetHarness h(200, 150);
  h.AddSolid("LogPic1", 200, 150, 0x1234);
  h.AddSolid("Icon_LoginLogo_1", 20, 10, 0x4321);
  TGround ground;
  ground.Draw();
  EXPECT_EQ(h.Main.At(0, 149), 0x1234);
  EXPECT_EQ(h.Main.At(179, 0), 0x1234);
  // The 20 by 10 logo covers x 180 to 199 and y 0 to 9 of the 200 pixel wide target, so the
  // samples sit on both sides of its left and lower borders.
  EXPECT_EQ(h.Main.At(180, 0), 0x4321);
  EXPECT_EQ(h.Main.At(199, 9), 0x4321);
  EXPECT_EQ(h.Main.At(199, 10), 0x1234);
}

// The frame leaves the back buffer uncleared only under a background that
// hides every pixel of it: the opaque JPEG grid, drawn in whole 64-pixel tiles
// (black past the picture's edge, like the cleared buffer), never the keyed
// packed picture.
TEST(LoginGroundTest, CoversTheTargetOnlyWithAnOpaqueGridAsLargeAsIt) {
  struct Case {
    const char* name;
    // The size counts rounded up to whole tiles: 100 by 90 becomes 128 by 128 and covers the
    // target, while 64 by 128 stays one tile short.
    int32_t gridW, gridH;  // 0: no grid
    bool packed;
    bool covers;
  } const cases[] = {
      {"no background", 0, 0, false, false},
      {"grid of the target's size", 128, 128, false, true},
      {"larger grid", 200, 140, false, true},
      {"grid ending inside its last tile", 100, 90, false, true},
      {"grid a tile short across", 64, 128, false, false},
      {"grid a tile short down", 128, 64, false, false},
      {"packed picture, keyed", 0, 0, true, false},
      {"packed picture drawn in place of the grid", 128, 128, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::WidgetHarness h(128, 128);
    if (c.gridW > 0) {
      testkit::JpegImage image{c.gridW, c.gridH, testkit::JpegKind::Color,
                               std::vector<uint8_t>(size_t(c.gridW) * c.gridH * 3, 90)};
      h.Pictures().AddJpgGridFromStream(testkit::WriteJpeg(image), "LogPic1");
    }
    // Stored under the grid's name. When both exist the packed picture is the one drawn, so a grid
    // of full size no longer makes the answer true.
    if (c.packed) h.AddSolid("LogPic1", 128, 128, 0x1234);
    TGround ground;
    EXPECT_EQ(ground.CoversTarget(128, 128), c.covers);
  }
}

}  // namespace
}  // namespace shell
