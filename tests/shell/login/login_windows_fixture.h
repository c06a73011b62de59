#pragma once
// The account windows (login, test account, phone lock) made by their window
// makers and registered with a harness manager of the full screen size, wired
// to the road messages through the login-window seam, with a recording host,
// the road fakes for the other seams and the notice boxes, a test clock and
// fresh file roots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/login/login_windows_link.h"
#include "shell/login/phone_lock_form.h"
#include "shell/road/login_windows.h"
#include "shell/startup/window_setup.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "tests/net/messages/messages_fakes.h"
#include "tests/shell/road_wiring.h"

namespace shell::testing {

using net::testing::Bytes;

// Notes every call that changes something, in order.
class RecordingHost : public shell::TLoginHost {
 public:
  std::vector<std::string>* Notes = nullptr;
  uint8_t Flag = 0;
  bool AutoReconnect = false;
  int32_t ReconnectId = 0;
  void Note(const std::string& line) { Notes->push_back(line); }

  uint8_t LoginSetFlag() override { return Flag; }
  void SetLoginSetFlag(uint8_t flag) override {
    Flag = flag;
    Note("login set flag " + std::to_string(flag));
  }
  void ShowServerSelection() override { Note("server selection shown"); }
  void HideServerSelection() override { Note("server selection hidden"); }
  uint8_t ChosenGroup() override { return 3; }
  uint8_t ChosenRow() override { return 7; }
  int32_t ReconnectPlayerId() override { return ReconnectId; }
  void CloseGameSocket() override { Note("socket closed"); }
  void KeepLoginGate(const net::LoginGate& g) override {
    Note("gate " + std::to_string(g.Value) + " " + std::to_string(g.Flag) + " " + g.Text);
  }
  void SetWelcomeMark() override { Note("welcome mark"); }
  void RaiseGroundCounter() override { Note("ground counter"); }
  bool AutoReconnectOn() override { return AutoReconnect; }
  void SetReconnectPlace(uint8_t group, uint8_t row) override {
    Note("reconnect place " + std::to_string(group) + " " + std::to_string(row));
  }
  void ClearUtensilSlots() override { Note("utensil slots cleared"); }
  void SetChosenSlot(uint8_t slot) override { Note("chosen slot " + std::to_string(slot)); }
};

// The main form's share of the connect answer, as it will forward it.
class GateShell : public net::testing::RoadFakes {
 public:
  TQo_IDPassored* Login = nullptr;
  void RevLoginGate(uint16_t value, uint8_t flag, const std::string& text) override {
    ConnectAnswer(net::LoginGate{value, flag, text}, *Login);
  }
};

class LoginWindowsTest : public net::testing::RoadTest {
 protected:
  LoginWindowsTest()
      : h(800, 600),
        login(static_cast<TQo_IDPassored*>(MakeIDPassored(EntryOf("TQo_IDPassored")))),
        testAccount(static_cast<THJ_CBAccChangePass*>(MakeCBAccChangePass(EntryOf("THJ_CBAccChangePass")))),
        phoneLock(static_cast<TPhoneLockForm*>(MakePhoneLockForm(EntryOf("TPhoneLockForm")))),
        link(*login, *testAccount, *phoneLock, &fakes),
        linkScope(link),
        hostScope(host),
        gateScope(gateShell) {
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{login, testAccount, phoneLock})
      h.UI.Register(w);
    host.Notes = &fakes.Calls;
    h.Shell.ControlBlock = &control;
    gateShell.Login = login;
    fakes.FilesRoot = &roots.Files();
    gateShell.FilesRoot = &roots.Files();
    net::SetFConnect(&connect);
    platform::Randomize(1);
  }
  ~LoginWindowsTest() override {
    net::SetFConnect(nullptr);
    SetIDPassored(nullptr);
    SetCBAccChangePass(nullptr);
    SetPhoneLockForm(nullptr);
  }

  static const TWindowEntry& EntryOf(std::string_view className) {
    for (const TWindowEntry& e : kWindowList)
      if (e.ClassName == className) return e;
    throw std::logic_error("no window entry");
  }

  void Type(const std::string& text) {
    for (char c : text) h.Char(static_cast<uint8_t>(c));
  }
  void Enter() { h.KeyDown(platform::VK_RETURN); }
  // Shows the login window and runs its opening until the controls show.
  void OpenLogin() {
    login->Show();
    for (int i = 0; i < 2; ++i) {
      clock.Advance(kLoginAnimeStep);
      h.Frame();
    }
    ASSERT_TRUE(login->Shown);
  }
  void Click(const widgets::TQo_GrBasic& w) {
    const TRect r = w.GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  std::string Notice(const char* utf8, int ms) { return "notice " + base::Big5Text(utf8) + " " + std::to_string(ms); }
  std::vector<std::string> NoticesSeen() const {
    std::vector<std::string> out;
    for (const std::string& c : fakes.Calls)
      if (c.rfind("notice ", 0) == 0) out.push_back(c);
    return out;
  }
  std::string Xor(const std::string& digits, int key) {
    std::string out = digits;
    for (char& c : out) c = static_cast<char>(c ^ key);
    return out;
  }

  testkit::WidgetHarness h;
  testkit::TempRoots roots;
  RecordingHost host;
  GateShell gateShell;
  TQo_IDPassored* login;
  THJ_CBAccChangePass* testAccount;
  TPhoneLockForm* phoneLock;
  TLoginWindowsLink link;
  // The windows' own reads and writes of the local player: the road's, while
  // the message handlers keep reading the fakes.
  player::TPlayer& Me() { return road.Me(); }

 private:
  base::ScopedService<shell::LoginWindows> linkScope;
  base::ScopedService<shell::TLoginHost> hostScope;
  base::ScopedService<seams::RoadShell> gateScope;
  base::ScopedService<shell::RoadForm> gateFormScope{gateShell};
  // The windows' own notices reach the fakes through the program's notice boxes.
  testkit::NoticeBoxes noticeBoxes{fakes};
  // The road the shell runs, after the protocol object it registers with.
  testing::TestRoad road{connect};
};

}  // namespace shell::testing
