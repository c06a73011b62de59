/*
 * Exercises the login window, the account id check and the reconnection file by typing, clicking
 * and feeding in server bodies, then comparing exact results. Enter in the account box checks the
 * id and moves on to the password box; Enter there, or the login button, sends the body. Sent
 * bodies collect in sink.Bodies and side effects, notices included, in fakes.Calls, so a case that
 * repeats within one test clears them first. Time passes through the fixture's clock, which the
 * tests move by hand to reach the opening pictures and the answer timeout.
 */
#include "shell/login/login_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hud/system/connect_file.h"
#include "net/messages/road/login_messages.h"
#include "platform/network/web_page.h"
#include "tests/shell/login/login_windows_fixture.h"

namespace shell::testing {
namespace {

// The id is corrected in place, so its text is compared only when it is accepted. The prefix form
// needs VZ in either case and a number above 0 that fits 32 bits; a letter o among the digits is
// read as 0 and the case of the prefix stays, so vz1o2 becomes vz102. The free form takes 4 to 12
// letters or digits: abc with 3 and abcdefghijklm with 13 are refused.
TEST(AccountId, PrefixAndFreeFormIdsAreCheckedAndCorrected) {
  struct Case {
    const char* typed;
    bool freeForm;
    bool accepted;
    const char* corrected;  // the id afterwards, when accepted
  };
  const Case cases[] = {
      {"vz1o2", false, true, "vz102"},
      {"VZ1O2", false, true, "VZ102"},
      {"Vz7", false, true, "Vz7"},
      {"VZ", false, false, ""},
      {"V", false, false, ""},
      {"", false, false, ""},
      {"VZ12a", false, false, ""},
      {"VZ0", false, false, ""},
      {"VZoo", false, false, ""},  // reads as 00, which is 0
      {"VZ+5", false, false, ""},
      {"VZ 5", false, false, ""},
      {"VZ99999999999", false, false, ""},  // no 32-bit number
      {"AB123", false, false, ""},
      {"abc", true, false, ""},
      {"ab_cd", true, false, ""},
      {"abcd1234", true, true, "abcd1234"},
      {"abcd", true, true, "abcd"},
      {"abcdefghijkl", true, true, "abcdefghijkl"},
      {"abcdefghijklm", true, false, ""},
      {"vzo1", true, true, "vzo1"},  // free-form ids are not corrected
  };
  for (const Case& c : cases) {
    std::string id = c.typed;
    EXPECT_EQ(CorrectAccountId(id, c.freeForm), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(id, c.corrected) << c.typed;
    }
  }
  // Two Big5 characters of two bytes each plus two digits make 6 bytes, a length the free form
  // accepts, so the refusal must come from the non-ASCII bytes.
  std::string big5 = base::Big5Text("帳號") + "12";
  EXPECT_FALSE(CorrectAccountId(big5, true));
}

// The global accessors must return the same objects the fixture holds, and all three windows start
// hidden until something shows them.
TEST_F(LoginWindowsTest, TheWindowsTakeTheirPlacesInTheWindowList) {
  EXPECT_EQ(EntryOf("TQo_IDPassored").Number, 207);
  EXPECT_EQ(EntryOf("THJ_CBAccChangePass").Number, 369);
  EXPECT_EQ(EntryOf("TPhoneLockForm").Number, 376);
  EXPECT_EQ(IDPassored(), login);
  EXPECT_EQ(CBAccChangePass(), testAccount);
  EXPECT_EQ(PhoneLockForm(), phoneLock);
  EXPECT_FALSE(login->Visible);
  EXPECT_FALSE(testAccount->Visible);
  EXPECT_FALSE(phoneLock->Visible);
}

TEST_F(LoginWindowsTest, TheConnectAnswerSelectsTheKindOfAccount) {
  struct Case {
    uint16_t kind;
    uint8_t flag;
    uint8_t sentSub;
  };
  // The border lies between 1099 and 1100: 1099 sets flag 1 and the login goes out as sub 4, by
  // name, while 1100 sets flag 0 and sends sub 1, by number. 0 and 65535 are the ends of the
  // 16-bit range.
  for (const Case& c : {Case{1000, 1, 4}, Case{1099, 1, 4}, Case{1100, 0, 1}, Case{0, 1, 4}, Case{65535, 0, 1}}) {
    fakes.Calls.clear();
    sink.Bodies.clear();
    ASSERT_TRUE(Receive(net::EncodeLoginGate({c.kind, 1, "hello"})));
    EXPECT_EQ(host.Flag, c.flag) << c.kind;
    // The whole list is compared, so the order of the calls counts and an additional call fails as
    // well.
    const std::vector<std::string> expected{
        "gate " + std::to_string(c.kind) + " 1 hello", "server selection hidden", "welcome mark", "reconnect place 3 7",
        "login set flag " + std::to_string(c.flag),    "ground counter"};
    EXPECT_EQ(fakes.Calls, expected) << c.kind;
    ASSERT_TRUE(login->Visible);
    OpenLogin();
    // An id both kinds accept goes out by number or by name.
    Type("VZ12");
    h.KeyDown(platform::VK_RETURN);
    Type("pw1234");
    Enter();
    ASSERT_EQ(sink.Bodies.size(), 1u) << c.kind;
    // Byte 0 is the message group and byte 1 the sub that tells the two login forms apart.
    EXPECT_EQ(static_cast<uint8_t>(sink.Bodies[0][1]), c.sentSub) << c.kind;
  }
}

TEST_F(LoginWindowsTest, TheLoginBodyIsExactForAFixedRandomSource) {
  Me().AccountPassword = "kept";
  OpenLogin();
  // The account box types letters in upper case; the O is read as 0.
  Type("vz1o2");
  Enter();
  EXPECT_EQ(login->AccountBox->Text, "VZ102");
  Type("pw12");
  Click(*login->LoginButton);
  // The number 102 travels as four bytes, low byte first, and the prefix letters follow it
  // separately.
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // The item table keeps no size of its file yet: no proof, key 0.
  EXPECT_EQ(sink.Bodies[0], Bytes({63, 1, 4, 102, 0, 0, 0, 'V', 'Z', 0x03, 0x04, 'p', 'w', '1', '2', 0, 0}));
  EXPECT_EQ(Me().AccountNo, 102);
  // The password leaves the window and the player keeps none.
  EXPECT_EQ(Me().AccountText, "VZ102");
  EXPECT_EQ(Me().AccountPassword, "");
  EXPECT_FALSE(login->Visible);
  EXPECT_TRUE(login->PasswordBox->Text.empty());
  // The pending mark and the send time are what CheckLoginTimeout works from, so both must be set
  // by the send itself.
  EXPECT_TRUE(login->LoginPending);
  EXPECT_EQ(login->LoginSendTime, clock.TickCount());
  // The box and the player are emptied, but the window holds on to this copy; a reconnection
  // depends on it, because the connect file carries no password.
  EXPECT_EQ(login->LastPassword, "pw12");
  EXPECT_TRUE(fakes.Called("utensil slots cleared"));

  // By name: no report either.
  sink.Bodies.clear();
  // Setting the flag on the host directly takes the place of a connect answer such as kind 1000.
  host.Flag = 1;
  OpenLogin();
  Type("ABCD1234");
  Enter();
  Type("pw12");
  Enter();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // The id follows its length 8 and the password its length 4; there is no separate number or
  // prefix in this form.
  EXPECT_EQ(sink.Bodies[0],
            Bytes({63, 4, 8, 'A', 'B', 'C', 'D', '1', '2', '3', '4', 4, 'p', 'w', '1', '2', 3, 4, 0, 0}));
  // The first login left 102 here, so 0 shows that the login by name resets the number instead of
  // leaving it alone.
  EXPECT_EQ(Me().AccountNo, 0) << "a login by name names no account number";
}

TEST_F(LoginWindowsTest, BadAccountsAndEmptyPasswordsAreRefusedWithNotices) {
  OpenLogin();
  Type("VZ12A");
  Enter();  // the account check
  EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice("帳號輸入不正確", 3000)});
  EXPECT_TRUE(login->AccountBox->Text.empty());

  fakes.Calls.clear();
  Type("VZ");
  // Moving the focus directly skips the check that Enter makes in the account box, so the button
  // has to check the id itself. VZ without digits fails there.
  h.Device.SetFocus(login->PasswordBox);
  Type("pw");
  Click(*login->LoginButton);
  EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice("帳號輸入不正確", 3000)});

  fakes.Calls.clear();
  login->PasswordBox->Clear();
  h.Device.SetFocus(login->AccountBox);
  Type("VZ5");
  Click(*login->LoginButton);
  EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice("未輸入密碼", 3000)});
  // A missing password leaves the accepted account in its box, unlike a bad account, which is
  // cleared.
  EXPECT_EQ(login->AccountBox->Text, "VZ5");
  // The sink is not cleared in this test, so this covers all three refused attempts.
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(login->Visible);
  EXPECT_FALSE(login->LoginPending);
}

TEST_F(LoginWindowsTest, ServerRefusalsBringTheWindowBackWithTheirNotices) {
  const struct {
    uint8_t sub;
    const char* text;
  } cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"},
      {6, "帳號密碼不對"},
      {7, "目的伺服器尚未連線,請稍後再試"},
  };
  for (const auto& c : cases) {
    fakes.Calls.clear();
    // The window is hidden and both boxes are filled first, so that showing it again and emptying
    // the boxes are both visible changes.
    login->Hide();
    login->AccountBox->SetText("VZ5");
    login->PasswordBox->SetText("pw");
    ASSERT_TRUE(Receive(Bytes({1, c.sub})));
    EXPECT_TRUE(login->Visible) << int{c.sub};
    EXPECT_TRUE(login->AccountBox->Text.empty());
    EXPECT_TRUE(login->PasswordBox->Text.empty());
    EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice(c.text, 2000)});
  }
  // With a role entered the refusals change nothing.
  login->Hide();
  // Once a role has entered, the same body 1/6 that brought the window back above must leave it
  // hidden and raise no notice.
  control.RoleEntered = 1;
  fakes.Calls.clear();
  ASSERT_TRUE(Receive(Bytes({1, 6})));
  EXPECT_FALSE(login->Visible);
  EXPECT_TRUE(NoticesSeen().empty());
}

TEST_F(LoginWindowsTest, AnUnansweredLoginGoesBackAfterThirtySeconds) {
  // Starting at 0xFFFFF000 leaves 4096 ticks before the count returns to 0, so the wait ends at a
  // smaller count than the one it began with, and the elapsed time must still come out right.
  for (uint32_t start : {5000u, 0xFFFFF000u}) {  // the second wraps the tick count
    clock.SetTick(start);
    fakes.Calls.clear();
    OpenLogin();
    Type("VZ5");
    Enter();
    Type("pw");
    Enter();
    ASSERT_TRUE(login->LoginPending);
    // A wait of exactly kLoginAnswerWait is not yet too long; the timeout comes one tick later.
    clock.Advance(kLoginAnswerWait);
    login->CheckLoginTimeout();
    EXPECT_TRUE(NoticesSeen().empty()) << start;
    clock.Advance(1);
    login->CheckLoginTimeout();
    EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice("無法與登入伺服器取得連線", 2000)}) << start;
    EXPECT_TRUE(fakes.Called("socket closed"));
    EXPECT_TRUE(fakes.Called("server selection shown"));
    EXPECT_FALSE(login->LoginPending);
    EXPECT_FALSE(login->Visible);
  }
  // An answer in time clears the wait.
  fakes.Calls.clear();
  OpenLogin();
  Type("VZ5");
  Enter();
  Type("pw");
  Enter();
  // With the send time cleared, the check has nothing to measure and stays quiet even past the
  // limit.
  login->ClearLoginSendTime();
  clock.Advance(kLoginAnswerWait + 1);
  login->CheckLoginTimeout();
  EXPECT_TRUE(NoticesSeen().empty());
}

TEST_F(LoginWindowsTest, BackClosesTheSocketAndShowsTheServerList) {
  OpenLogin();
  Type("VZ5");
  h.Device.SetFocus(login->PasswordBox);
  Type("pw");
  Click(*login->BackButton);
  EXPECT_FALSE(login->Visible);
  EXPECT_TRUE(login->PasswordBox->Text.empty());
  // The exact list requires the socket to be closed before the server list appears, with no notice
  // among the calls.
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"socket closed", "server selection shown"}));
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(LoginWindowsTest, TheOpeningDrawsItsTwoPicturesInTurn) {
  // Two different colours tell the pictures apart, and a pixel reading 0 means that nothing has
  // been drawn there.
  const uint16_t anime = testkit::Rgb565(31, 0, 0), form = testkit::Rgb565(0, 0, 31);
  ASSERT_NE(h.AddSolid("LoginAnime_02", 4, 4, anime), -1);
  ASSERT_NE(h.AddSolid("Form_IDPassword_1", 4, 4, form), -1);
  login->Show();
  h.Frame();
  EXPECT_EQ(h.Main.At(289, 164), 0);
  EXPECT_FALSE(login->AccountBox->Visible);
  clock.Advance(kLoginAnimeStep - 1);
  h.Frame();
  EXPECT_EQ(h.Main.At(289, 164), 0);
  clock.Advance(1);
  h.Frame();
  EXPECT_EQ(h.Main.At(289, 164), anime);
  EXPECT_EQ(h.Main.At(260, 87), 0);
  // The first picture alone does not count as shown; the flag and the two input boxes come with
  // the second picture, two steps after Show.
  EXPECT_FALSE(login->Shown);
  clock.Advance(kLoginAnimeStep);
  h.Frame();
  EXPECT_EQ(h.Main.At(260, 87), form);
  // The picture is 4 x 4 at (260, 87), so (263, 90) is its last pixel.
  EXPECT_EQ(h.Main.At(263, 90), form);
  EXPECT_EQ(h.Main.At(289, 164), 0);
  EXPECT_TRUE(login->Shown);
  EXPECT_TRUE(login->AccountBox->Visible);
  EXPECT_TRUE(login->PasswordBox->Visible);
  // Showing the account box must not open its drop-down list along with it.
  EXPECT_FALSE(login->AccountBox->List->Visible);
  // Hiding resets the opening.
  login->Hide();
  EXPECT_EQ(login->AnimStep, 0);
  EXPECT_FALSE(login->AccountBox->Visible);
}

TEST_F(LoginWindowsTest, TheHistoryKeepsTheLastTwoIds) {
  roots.Write("user\\LoginSave.dat", "VZ1\r\nVZ2\r\nVZ3\r\n");
  login->Show();
  // Loading stops after two lines, so VZ3 in the file is dropped.
  EXPECT_EQ(login->History, (std::vector<std::string>{"VZ1", "VZ2"}));
  for (const char* id : {"VZ3", "VZ4", "VZ1", "VZ5", "VZ6"}) login->AddHistory(id);
  // Adding a known id moves it to the end: VZ1 leaves the front and lands after VZ4. The list in
  // memory may grow past two, here to six; saving is what cuts it down to the last two.
  EXPECT_EQ(login->History, (std::vector<std::string>{"VZ2", "VZ3", "VZ4", "VZ1", "VZ5", "VZ6"}));
  login->SaveHistory();
  const auto saved = roots.Files().ReadAll("user\\LoginSave.dat");
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(saved->begin(), saved->end()), "VZ5\r\nVZ6\r\n");
  // Fewer than three are all saved; a missing file gives an empty history.
  login->History = {"VZ9"};
  login->SaveHistory();
  login->Show();
  EXPECT_EQ(login->History, std::vector<std::string>{"VZ9"});
  roots.Files().Delete("user\\LoginSave.dat");
  login->Show();
  EXPECT_TRUE(login->History.empty());
}

TEST_F(LoginWindowsTest, AHistoryEntryIsPickedFromTheList) {
  // This file ends its lines with a bare line feed, where the history test uses CR LF; both must
  // load, and VZ22 is offered once although it is listed twice.
  roots.Write("user\\LoginSave.dat", "VZ11\nVZ22\nVZ22\n");
  OpenLogin();
  widgets::THJ_ComboBox& box = *login->AccountBox;
  // The arrow takes its picture's size: three looks of 18 x 20.
  h.AddSolid("Btn_ComboBox_ArrowDn", 18, 60, testkit::Rgb565(0, 0, 31));
  box.SetArrowPicture("Btn_ComboBox_ArrowDn");
  EXPECT_EQ(box.Arrow->GetScreenRect().Left, 462);
  ASSERT_TRUE(box.Arrow->Visible);
  EXPECT_EQ(box.List->Items, (std::vector<std::string>{"VZ11", "VZ22"}));
  Click(*box.Arrow);
  ASSERT_TRUE(box.List->Visible);
  h.Frame();
  // The open list leaves the password box free; a click there moves the
  // focus, which closes the list without picking an entry.
  const TRect list = box.List->GetScreenRect(), password = login->PasswordBox->GetScreenRect();
  login->PasswordBox->PixelHitTest = 0;  // no skin here: the whole box takes the pointer
  // The 3 pixels leave room for the frame around the list, which must not cover the password box
  // either above or below.
  EXPECT_TRUE(list.Bottom + 3 <= password.Top || password.Bottom <= list.Top - 3) << "the list and its frame";
  Click(*login->PasswordBox);
  h.Frame();
  EXPECT_EQ(h.Device.FFocusedObject, login->PasswordBox);
  EXPECT_EQ(box.Text, "");
  EXPECT_FALSE(box.List->Visible);
  Click(*box.Arrow);
  h.Frame();
  ASSERT_TRUE(box.List->Visible);
  // Rows count from 0, so row 1 is VZ22. The click goes to the middle of the row to stay clear of
  // its edges.
  const TRect second = box.List->RowRect(1, false);
  h.ClickAt((second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2);
  EXPECT_EQ(box.Text, "VZ22");
  EXPECT_FALSE(box.List->Visible);
}

// Every byte under the user root, for looking for a secret.
std::string AllUserBytes(const std::filesystem::path& root) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

TEST_F(LoginWindowsTest, TheLoginFilesAreWrittenWithoutThePassword) {
  OpenLogin();
  Type("VZ5");
  Enter();
  Type("secret77");
  Enter();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // The history and the connect file are both written before the search, so that it covers what
  // each of them stores.
  login->AddHistory(login->LastAccount);
  login->SaveHistory();
  ASSERT_TRUE(hud::WriteConnectFile(roots.Files(), 4321, {3, 7, 2}));
  const std::string name = hud::ConnectFileName(4321);
  // The number in the file name is the id XORed with the mask, written in decimal.
  EXPECT_EQ(name, "user\\" + std::to_string(4321 ^ kConnectFileMask) + "Connect.dat");
  const auto bytes = roots.Files().ReadAll(name);
  ASSERT_TRUE(bytes);
  // Five lines; the account and password lines stay empty.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "3\r\n7\r\n\r\n\r\n2\r\n");
  EXPECT_EQ(AllUserBytes(roots.Files().UserRoot()).find("secret77"), std::string::npos);
  EXPECT_EQ(hud::ReadConnectFile(roots.Files(), 4321), (hud::TConnectFile{3, 7, 2}));
}

TEST(ConnectFile, OldOrDamagedFilesReadSafely) {
  testkit::TempRoots roots;
  const int32_t id = 77;
  // A missing file gives no result at all, while an empty one, the last case below, gives a result
  // of zeros.
  EXPECT_FALSE(hud::ReadConnectFile(roots.Files(), id));
  const struct {
    const char* text;
    hud::TConnectFile read;
  } cases[] = {
      {"2\n5\nsome account\nsome password\n1\n", {2, 5, 1}},
      {"2\r\n5\r\n", {2, 5, 0}},
      {"x\r\n99999999999\r\n\r\n\r\n-1", {0, 0, -1}},
      {"", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    roots.Write(hud::ConnectFileName(id), c.text);
    EXPECT_EQ(hud::ReadConnectFile(roots.Files(), id), c.read) << c.text;
  }
}

TEST_F(LoginWindowsTest, AReconnectionLogsInWithWhatThisRunHolds) {
  host.AutoReconnect = true;
  host.ReconnectId = 4321;
  OpenLogin();
  Type("VZ5");
  Enter();
  Type("pw99");
  Enter();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // Copied before the sink is cleared. Whole bodies can be compared later because the random
  // source is fixed.
  const std::string first = sink.Bodies[0];
  login->ClearLoginSendTime();

  // Asked to reconnect, but no reconnection file: the window only shows.
  login->ReconnectRequest = true;
  sink.Bodies.clear();
  login->Show();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(login->Visible);

  ASSERT_TRUE(hud::WriteConnectFile(roots.Files(), 4321, {3, 7, 1}));
  // The text in the box must match the account remembered from the first login, or Show sends
  // nothing, as the VZ6 case at the end proves.
  login->AccountBox->SetText("VZ5");
  login->Show();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  EXPECT_EQ(sink.Bodies[0], first);  // the same account and password, from memory
  EXPECT_FALSE(login->Visible);
  EXPECT_TRUE(login->LoginPending);

  // Another account in the box logs nothing in.
  sink.Bodies.clear();
  login->AccountBox->SetText("VZ6");
  login->Show();
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(LoginWindowsTest, TheApplicationPageOpensInTheBrowser) {
  std::vector<std::vector<std::string>> started;
  // The replacement records the arguments and reports success, so no browser is started.
  platform::SetProgramStarter([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  OpenLogin();
  Click(*login->ApplyButton);
  // The starter holds a reference to a local vector, so it is removed before the assertion below,
  // which may leave the test early.
  platform::SetProgramStarter({});
  ASSERT_EQ(started.size(), 1u);
  // The page address is the last argument; whatever comes before it is left open.
  EXPECT_EQ(started[0].back(), kAccountApplicationPage);
}

}  // namespace
}  // namespace shell::testing
