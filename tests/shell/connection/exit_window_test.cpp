// The exit window's way back to the login screens: with the remote
// controller's play running and automatic reconnection on it goes back by
// itself on its first frame, leaving the login window's reconnection mark and
// the remembered remote-controller slot; otherwise it waits for the back
// button and leaves no mark.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/service.h"
#include "fight/autoplay/auto_play_form.h"
#include "shell/connection/exit_window.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/startup/window_setup.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace shell::testing {
namespace {

struct Login final : shell::TLoginHost {
  bool AutoReconnectOn() override { return On; }
  bool On = false;
};
struct Host final : shell::TExitWindowHost {
  void ResetSession() override { ++Resets; }
  int Resets = 0;
};

constexpr uint8_t kStaleSlot = 9;

const TWindowEntry& LoginEntry() {
  for (const TWindowEntry& e : kWindowList)
    if (e.ClassName == "TQo_IDPassored") return e;
  throw std::logic_error("no login window entry");
}

class ExitWindow : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    login = static_cast<TQo_IDPassored*>(MakeIDPassored(LoginEntry()));
    exit = new TYV_WillCloseForm1();
    remote = new fight::TVX_AutoPlayForm();
    h.UI.Register(login);
    h.UI.Register(exit);
    h.UI.Register(remote);
  }
  void TearDown() override {
    SetIDPassored(nullptr);
    testkit::WidgetFixture::TearDown();
  }

  testkit::LocalPlayerMaker player;
  Login road;
  Host host;
  base::ScopedService<shell::TLoginHost> roadScope{road};
  base::ScopedService<shell::TExitWindowHost> hostScope{host};
  TQo_IDPassored* login = nullptr;
  TYV_WillCloseForm1* exit = nullptr;
  // Without a bag the remote controller's slot reads 0.
  fight::TVX_AutoPlayForm* remote = nullptr;
};

TEST_F(ExitWindow, GoesBackByItselfOnlyWhilePlayRunsWithReconnectionOn) {
  struct Case {
    const char* what;
    bool remote, reconnect;
  };
  for (const Case& c : {Case{"play runs, reconnection on", true, true}, Case{"reconnection off", true, false},
                        Case{"no play", false, true}}) {
    SCOPED_TRACE(c.what);
    player.Player().RemotePlay.Bytes[0] = c.remote ? 1 : 0;
    road.On = c.reconnect;
    // A mark a failed reconnection left behind.
    login->ReconnectRequest = true;
    host.Resets = 0;
    remote->RememberedSlot = kStaleSlot;
    exit->SetReason("x");
    exit->Show();
    h.Frame();
    h.Frame();
    const bool resume = c.remote && c.reconnect;
    EXPECT_EQ(exit->Visible != 0, !resume) << "it waits for a button unless it resumes";
    if (!resume) {
      EXPECT_EQ(host.Resets, 0);
      exit->BackButton->OnClick();
      EXPECT_FALSE(exit->Visible);
    }
    EXPECT_EQ(host.Resets, 1);
    EXPECT_EQ(login->ReconnectRequest, resume);
    EXPECT_EQ(remote->RememberedSlot, resume ? 0 : kStaleSlot) << "the slot is remembered only to resume";
    EXPECT_TRUE(exit->ReasonField->Text.empty());
  }
}

}  // namespace
}  // namespace shell::testing
