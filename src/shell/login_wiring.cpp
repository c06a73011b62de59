/*
 * Connects the network messages and the account windows to the main form through small host
 * objects, each installed as the current answerer of one service. The constructor installs the
 * hosts that need no window; BindWindows adds the ones that do, once the windows have been made.
 * Hosts look a window up at the moment of the call and do nothing, or return an empty value, when
 * it does not exist. The destructor clears the window references and withdraws the services, so
 * the window table given to BindWindows must still be alive then.
 */
#include "shell/login_wiring.h"

#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/message_groups.h"
#include "net/messages/account_messages.h"
#include "net/protocol.h"
#include "net/services.h"
#include "shell/account_password_form.h"
#include "shell/change_password_form.h"
#include "shell/login_form.h"
#include "shell/login_windows_link.h"
#include "shell/main_form.h"
#include "shell/phone_lock_form.h"
#include "shell/role_password_form.h"
#include "shell/server_list.h"
#include "widgets/notice_box.h"

namespace shell {

namespace {

// Withdraws a service only if the installed object is this very one, compared by address. A
// service that someone else installed later stays in place, and a null pointer, meaning it was
// never made, is skipped.
template <class S>
void Release(S* mine) {
  if (mine && &net::Service<S>() == mine) net::SetService<S>(nullptr);
}

}  // namespace

// The road messages' questions to the main form.
class TLoginWiring::Shell final : public net::ShellService {
 public:
  explicit Shell(TLoginWiring& wiring) : w_(wiring) {}
  platform::FileSystem* Files() override { return &w_.form_.Files(); }
  void StartTransition(uint8_t kind) override { w_.form_.Transitions().StartTransition(kind); }
  void RevLoginGate(const net::LoginGate& gate) override {
    // Without a login window there is nobody to act on the connect answer, and it is dropped.
    if (TQo_IDPassored* login = IDPassored()) ConnectAnswer(gate, *login);
  }
  void SetServerState(uint16_t number, uint8_t state) override { StoreServerStatus(number, state); }

 private:
  TLoginWiring& w_;
};

// The window set-up shows the server list with the window's own Show.
class TLoginWiring::SetUp final : public TWindowSetupServices {
 public:
  void ShowServerSelection(widgets::TQo_GrBasic& window) override { window.Show(); }
};

class TLoginWiring::LoginHost final : public TLoginHost {
 public:
  // Runs while the wiring itself is still being constructed, so it may only store the reference;
  // the form is first reached when a call arrives.
  explicit LoginHost(TLoginWiring& wiring) : w_(wiring) {}
  uint8_t LoginSetFlag() override { return w_.form_.Ctrl().LoginSetFlag; }
  void SetLoginSetFlag(uint8_t flag) override { w_.form_.Ctrl().LoginSetFlag = flag; }
  void ShowServerSelection() override {
    if (TQo_SelectServer* servers = SelectServerWindow()) servers->Show();
  }
  void HideServerSelection() override {
    if (TQo_SelectServer* servers = SelectServerWindow()) servers->Hide();
  }
  uint8_t ChosenGroup() override { return Byte(&TQo_SelectServer::ChosenGroup); }
  uint8_t ChosenRow() override { return Byte(&TQo_SelectServer::ChosenRow); }
  int32_t ReconnectPlayerId() override {
    TQo_SelectServer* servers = SelectServerWindow();
    return servers ? servers->ReconnectPlayerId : 0;
  }
  void CloseGameSocket() override { w_.form_.Connection().Close(); }
  void KeepLoginGate(const net::LoginGate& gate) override { w_.Gate = gate; }
  void SetWelcomeMark() override { w_.WelcomeMark = 1; }
  void RaiseGroundCounter() override {
    // The scene entry frees the background, so it may be gone by the time this is called.
    if (LoginGround()) ++LoginGround()->Counter;
  }

 private:
  // A row not chosen yet (-1) names place 0.
  static uint8_t Byte(int32_t TQo_SelectServer::*field) {
    // The member pointer lets one helper serve both fields. A missing window, -1 and 0 all give 0,
    // and 3 gives 3. The cast keeps only the low eight bits, so a value above 255 would wrap: 256
    // would come out as 0.
    TQo_SelectServer* servers = SelectServerWindow();
    return servers && servers->*field > 0 ? static_cast<uint8_t>(servers->*field) : 0;
  }
  TLoginWiring& w_;
};

class TLoginWiring::ServerHost final : public TServerSelectHost {
 public:
  explicit ServerHost(TLoginWiring& wiring) : w_(wiring) {}
  void ConnectGame(const std::string& address) override {
    // Opening empties both queues; the control message waits in the send
    // queue until the socket connects.
    w_.form_.Connection().Open(address);
    // Must come after Open, which would otherwise throw the message away with the rest of the
    // queue.
    w_.form_.Protocol().SendMsg(net::MsgControl, 0, 0);
  }
  void CloseMainForm() override { w_.form_.WMCloseApp(); }
  bool ReconnectRequested() override {
    TQo_IDPassored* login = IDPassored();
    return login && login->ReconnectRequest;
  }

 private:
  TLoginWiring& w_;
};

class TLoginWiring::RoleHost final : public TRoleSelectServices {
 public:
  explicit RoleHost(TLoginWiring& wiring) : w_(wiring) {}
  bool VoiceClipExists(const std::string& clipFile) override { return media::VoiceClipExists(clipFile); }
  void StopVoices() override { media::StopVoices(); }
  void ScheduleDelayedAction(uint8_t action) override {
    // The action and its start time belong together: setting one without the other would measure
    // the delay from an earlier action.
    w_.form_.DelayedAction = action;
    w_.form_.DelayedActionTime = w_.form_.FrameNow;
  }
  uint8_t ContentLevel() override { return w_.form_.Content.ContentLevel; }
  // An empty string stands for both "no login window" and "nothing entered yet"; callers cannot
  // tell the two apart.
  std::string LastAccount() override { return IDPassored() ? IDPassored()->LastAccount : std::string(); }
  std::string LastPassword() override { return IDPassored() ? IDPassored()->LastPassword : std::string(); }
  void AddAccountToHistory(const std::string& account) override {
    if (IDPassored()) IDPassored()->AddHistory(account);
  }
  bool ReconnectRequested() override { return IDPassored() && IDPassored()->ReconnectRequest; }
  void ClearLoginSendTime() override {
    if (IDPassored()) IDPassored()->ClearLoginSendTime();
  }

 private:
  TLoginWiring& w_;
};

class TLoginWiring::CreateHost final : public TCreateRoleHost {
 public:
  explicit CreateHost(TLoginWiring& wiring) : w_(wiring) {}
  void ShowRoleSelection() override {
    // The door is started only after the window is shown, and both are skipped when there is no
    // role selection.
    if (TQo_SelectCharacter* roles = SelectCharacter()) {
      roles->Show();
      roles->StartDoor();
    }
  }
  void StopSoundEffects() override { media::StopSoundEffects(); }
  uint8_t ContentLevel() override { return w_.form_.Content.ContentLevel; }

 private:
  TLoginWiring& w_;
};

TLoginWiring::TLoginWiring(TForm1& form)
    : form_(form),
      shell_(std::make_unique<Shell>(*this)),
      setUp_(std::make_unique<SetUp>()),
      loginHost_(std::make_unique<LoginHost>(*this)),
      serverHost_(std::make_unique<ServerHost>(*this)),
      roleHost_(std::make_unique<RoleHost>(*this)),
      createHost_(std::make_unique<CreateHost>(*this)) {
  // The services hold plain pointers to objects owned by this wiring, which is why the destructor
  // has to take them out again.
  net::SetService<net::ShellService>(shell_.get());
  net::SetService<TWindowSetupServices>(setUp_.get());
  net::SetService<TLoginHost>(loginHost_.get());
  net::SetService<TServerSelectHost>(serverHost_.get());
  net::SetService<TRoleSelectServices>(roleHost_.get());
  net::SetService<TCreateRoleHost>(createHost_.get());
  // The login background is made at start-up; the scene entry frees it.
  if (!LoginGround()) LoginGround() = std::make_unique<TGround>();
}

// Builds the login-window chain from its end towards its front: each binding gets the chain so far
// as its fallback and then becomes the new front. With every window present a call passes link_,
// selection_, creation_ and tail_ in that order. A missing window only leaves its own binding out,
// and the others still connect.
void TLoginWiring::BindWindows(const TGameWindows& windows) {
  windows_ = &windows;
  net::LoginWindowsService* rest = &tail_;
  if (TWY_CreateCharacter* creation = CreateCharacter()) {
    creation_ = std::make_unique<TCreationWindowsBinding>(*creation, *rest);
    rest = creation_.get();
  }
  if (TQo_SelectCharacter* roles = SelectCharacter()) {
    selection_ = std::make_unique<TRoleSelectionBinding>(*roles, *rest);
    rest = selection_.get();
  }
  // The link keeps references to all three windows, so one missing window leaves the whole link
  // out.
  if (IDPassored() && CBAccChangePass() && PhoneLockForm()) {
    link_ = std::make_unique<TLoginWindowsLink>(*IDPassored(), *CBAccChangePass(), *PhoneLockForm(), rest);
    rest = link_.get();
  }
  // If no binding was made, the front is still tail_ and the installed service is left untouched.
  if (rest != &tail_) {
    chain_ = rest;
    net::SetService<net::LoginWindowsService>(chain_);
  }

  // The cast gives null for an empty slot as well as for a window of another type, so the check
  // below covers both.
  auto* change = dynamic_cast<TQo_ChangePassWordForm*>(windows.Windows[122]);
  if (change && InputPwAndDarkPw()) {
    accounts_ = std::make_unique<TAccountWindowsBinding>(*change, *InputPwAndDarkPw());
    net::SetService<net::AccountWindowsService>(accounts_.get());
  }
  if (auto* notice = dynamic_cast<widgets::TQo_ShortMsgPanel*>(windows.NoticeBox())) {
    notices_ = std::make_unique<widgets::TNoticeBoxService>(*notice);
    widgets::SetService<widgets::TNoticeService>(notices_.get());
  }
}

// The windows are freed with their manager right after; the references the
// window classes keep must not outlive them.
void TLoginWiring::ForgetWindows(const TGameWindows& windows) {
  // A global reference is cleared only if it points at the window in this table's slot. One that
  // already names a window from elsewhere is kept. The slot numbers must match those under which
  // the windows were made.
  const auto& made = windows.Windows;
  if (IDPassored() && IDPassored() == made[207]) SetIDPassored(nullptr);
  if (CreateCharacter() && CreateCharacter() == made[250]) SetCreateCharacter(nullptr);
  if (InputPwAndDarkPw() && InputPwAndDarkPw() == made[251]) SetInputPwAndDarkPw(nullptr);
  if (CBAccChangePass() && CBAccChangePass() == made[369]) SetCBAccChangePass(nullptr);
  if (PhoneLockForm() && PhoneLockForm() == made[376]) SetPhoneLockForm(nullptr);
}

// Each seam is taken out only while it is still ours.
TLoginWiring::~TLoginWiring() {
  // Done first, while the window table can still be read. The services then go in reverse order of
  // installation; their owners are members, so the objects still exist while Release compares
  // addresses.
  if (windows_) ForgetWindows(*windows_);
  Release<widgets::TNoticeService>(notices_.get());
  Release<net::AccountWindowsService>(accounts_.get());
  Release<net::LoginWindowsService>(chain_);
  Release<TCreateRoleHost>(createHost_.get());
  Release<TRoleSelectServices>(roleHost_.get());
  Release<TServerSelectHost>(serverHost_.get());
  Release<TLoginHost>(loginHost_.get());
  Release<TWindowSetupServices>(setUp_.get());
  Release<net::ShellService>(shell_.get());
}

}  // namespace shell
