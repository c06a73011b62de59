#pragma once
// The whole program on a data directory, headless, with its own seams and a
// stepped clock, talking to the loopback server as --server makes it; and the
// ways a player goes through it: keys and clicks, the login and the demo
// conversation into the world. Header only: only the programs that run the
// whole program link it.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "app/install_seams.h"
#include "base/big5_text.h"
#include "demo/demo_crowd.h"
#include "demo/login_scripts.h"
#include "media/frame/frame_loop.h"
#include "platform/devices/input.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "shell/frame/main_form.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"
#include "shell/startup/startup_forms.h"
#include "testkit/loopback_server.h"
#include "widgets/widget_base.h"

namespace testkit {

// What the player chooses on the creation pages: by default the demo's own
// new role, "新角色" of fire.
struct DemoCreation {
  std::string Name = base::Big5Text("新角色");  // Big5
  bool Water = false;
  // Typed on the password step when the server asks for one: the role's
  // password and second password, or the second password alone.
  std::string Password = "abcd";
  std::string SecondPassword = "secret1";
};

class ProgramDriver {
 public:
  // realMsBound only stops a run that hangs.
  ProgramDriver(const std::filesystem::path& data, const std::filesystem::path& user, uint32_t realMsBound)
      : files_(data, user), realMsBound_(realMsBound) {}
  virtual ~ProgramDriver() { form_.reset(); }
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  // What the last step that answered false was waiting for.
  const std::string& Failure() const { return failure_; }
  // The start-up forms asked for inside a frame: each would have hung the
  // program on a window.
  const std::vector<std::string>& FormsRefusedInFrame() const { return startupHost_.RefusedInFrame; }
  // The message box the world shows, nullptr when none.
  const shell::TStartupForm* WorldBox() const {
    return form_ && form_->MessageBoxes() ? form_->MessageBoxes()->Current() : nullptr;
  }
  // A click on the shown world box's button, as a player answers it: OK of
  // a message, Yes or No of a question. False when no box is shown.
  bool AnswerWorldBox(bool yes = true) {
    const shell::TStartupForm* box = WorldBox();
    const shell::TFormButton* button = nullptr;
    if (const auto* message = dynamic_cast<const shell::TMessageForm*>(box)) button = &message->OK;
    if (const auto* question = dynamic_cast<const shell::TQuestionForm*>(box))
      button = yes ? &question->Yes : &question->No;
    if (!button) return false;
    ClickAt((button->Bounds.Left + button->Bounds.Right) / 2, (button->Bounds.Top + button->Bounds.Bottom) / 2);
    return true;
  }

  // The program connects to the loopback server at start-up and runs until
  // the login window has opened.
  bool StartProgram(LoopbackScript script, LoopbackServer::Options options = {}) {
    options.MaxRealMs = realMsBound_;
    server_ = std::make_unique<LoopbackServer>(std::move(script), options);
    form_ = std::make_unique<shell::TForm1>(files_, loop_, shell::TParams{},
                                            shell::Endpoint{server_->Host(), server_->Port()});
    form_->AdoptSeams(app::InstallSeams(*form_));
    BeforeCreate();
    if (!form_->FormCreate()) return Fail("the main form's creation");
    return RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; }) || Fail("the login window");
  }

  // One server step and one program frame per round.
  bool RunUntil(const std::function<bool()>& until, uint32_t maxRounds = 2000,
                const std::function<void()>& afterFrame = {}) {
    return PumpUntil(
        [&] {
          if (server_) server_->Step();
          loop_.RunStepped(1);
          AfterFrame();
          if (afterFrame) afterFrame();
        },
        until, maxRounds, realMsBound_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (server_) server_->Step();
      loop_.RunStepped(1);
      AfterFrame();
    }
  }

  // A left click at a screen point: move, press and release, a frame each.
  void ClickAt(int32_t x, int32_t y) {
    platform::InputEvent click;
    click.X = x, click.Y = y;
    Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  void Push(platform::InputEvent event, std::initializer_list<platform::InputKind> kinds) {
    for (platform::InputKind kind : kinds) {
      event.Kind = kind;
      backend_.Headless().PushInput(event);
      Frames(1);
    }
  }
  // A left click on the middle of the widget.
  void Click(const widgets::TQo_GrBasic& widget) {
    const TPoint at = Centre(widget);
    ClickAt(at.X, at.Y);
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    platform::InputEvent event;
    event.Key = key;
    event.Shift = shift;
    Push(event, {platform::InputKind::KeyDown, platform::InputKind::KeyUp});
  }
  void Type(const std::string& text) {
    platform::InputEvent event;
    event.Kind = platform::InputKind::Text;
    event.Text = text;
    backend_.Headless().PushInput(event);
  }
  // A key pressed and released before the next frame.
  void Press(uint16_t key, uint8_t shift = 0) {
    platform::InputEvent event;
    event.Key = key;
    event.Shift = shift;
    backend_.Headless().PushInput(event);
    event.Kind = platform::InputKind::KeyUp;
    backend_.Headless().PushInput(event);
  }
  void PressAltP() { Press('P', platform::kAltDown); }
  // A key held down for that many frames, released before the next.
  void HoldKey(uint16_t key, int frames) {
    platform::InputEvent event;
    event.Key = key;
    backend_.Headless().PushInput(event);
    Frames(frames);
    event.Kind = platform::InputKind::KeyUp;
    backend_.Headless().PushInput(event);
  }
  // A right click on the middle of the widget.
  void RightClick(const widgets::TQo_GrBasic& widget) {
    platform::InputEvent click;
    const TPoint at = Centre(widget);
    click.X = at.X, click.Y = at.Y;
    click.Button = platform::MouseButton::Right;
    Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  // The left button pressed at one point and released at another, a frame a step.
  void Drag(TPoint from, TPoint to) {
    platform::InputEvent event;
    for (const auto& [kind, at] : {std::pair{platform::InputKind::MouseMove, from},
                                   {platform::InputKind::MouseDown, from},
                                   {platform::InputKind::MouseMove, to},
                                   {platform::InputKind::MouseUp, to}}) {
      event.X = at.X;
      event.Y = at.Y;
      Push(event, {kind});
    }
  }
  // A double click of the left button, as the display reports one.
  void DoubleClickAt(TPoint at) {
    platform::InputEvent click;
    click.X = at.X, click.Y = at.Y;
    Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp,
                 platform::InputKind::MouseDoubleClick, platform::InputKind::MouseUp});
  }
  static TPoint Centre(const widgets::TQo_GrBasic& widget) {
    const TRect r = widget.GetScreenRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  // Account, Enter, password, Enter: the keyboard way through the window.
  void LogIn(const std::string& account, const std::string& password) {
    Type(account);
    Press(platform::VK_RETURN);
    Frames(1);
    Type(password);
    Press(platform::VK_RETURN);
    Frames(1);
  }
  // The demo conversation up to the new role standing in the first scene:
  // the login, the role of slot 2 made through the creation's pages (every
  // point on the third row's arrow). The demo server enters it as it was made.
  bool EnterDemoWorldAs(LoopbackScript script, const DemoCreation& made = DemoCreation{},
                        const LoginAccount& account = DemoAccount()) {
    if (!StartProgram(std::move(script), ServerOptions)) return false;
    LogIn(account.Account, account.Password);
    shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
    if (!RunUntil([&] { return select.Visible && select.DoorDone; })) return Fail("the role list");
    Frames(1);
    Click(*select.CreateButtons[2]);
    shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
    if (!RunUntil([&] { return create.Visible && create.DoorsDone; })) return Fail("the creation window");
    Click(*create.NextButton);
    if (!RunUntil([&] { return create.IntroDone != 0; })) return Fail("the creation's introduction");
    Type(made.Name);
    Click(*create.NextButton);
    if (!RunUntil([&] { return create.CreatePage == 3; })) return Fail("the creation's points page");
    while (create.PointsLeft > 0) Click(*create.PointArrows[2]);
    Click(*create.NextButton);
    Click(made.Water ? *create.WaterPortrait : *create.FirePortrait);
    Click(*create.NextButton);
    if (create.CreatePage != 5) return Fail("the creation's colour page");
    if (create.NoRolePassword) {
      Click(*create.OkButton);
    } else {
      Click(*create.NextButton);
      if (!TypePasswords(create.UseAccountPassword != 0, made)) return false;
    }
    return RunUntil([this] { return form_->Ctrl().InWorld != 0; }) || Fail("the world");
  }
  // The creation's password step as the player takes it: a click on the
  // first field, Tab between the fields; the role's four fields end with
  // Enter, the account password window's two with its OK.
  bool TypePasswords(bool secondOnly, const DemoCreation& made) {
    std::vector<std::string> texts{made.SecondPassword, made.SecondPassword};
    const widgets::TQo_GrBasic* first = nullptr;
    if (secondOnly) {
      shell::THJ_CBAccChangePass* window = shell::CBAccChangePass();
      if (!window || !RunUntil([&] { return window->Visible != 0; })) return Fail("the account password window");
      first = window->SecondEditors[0];
    } else {
      shell::TWy_InputPwAndDarkPw* window = shell::InputPwAndDarkPw();
      if (!window || !RunUntil([&] { return window->Visible != 0; })) return Fail("the role password window");
      first = window->PasswordField;
      texts.insert(texts.begin(), {made.Password, made.Password});
    }
    Click(*first);
    for (size_t i = 0; i < texts.size(); ++i) {
      Type(texts[i]);
      if (i + 1 < texts.size()) Key(platform::VK_TAB);
    }
    if (secondOnly) {
      Click(*shell::CBAccChangePass()->OkButton);
    } else {
      Key(platform::VK_RETURN);
    }
    return true;
  }
  // Frames until the scene's screen transition is over: clicks reach the
  // world and its windows again.
  bool TransitionOver() {
    return RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400);
  }
  // After EnterDemoWorldAs with a demo crowd of `crowd`: frames until the
  // transition is over and the crowd's last player stands in the scene, at
  // most maxFrames for the crowd.
  bool CrowdStanding(uint16_t crowd, uint32_t maxFrames) {
    if (!TransitionOver()) return Fail("the scene's transition");
    actors::THumManage& people = *actors::HumManage();
    const auto last = static_cast<int32_t>(kDemoCrowdFirstId + crowd - 1);
    return RunUntil([&] { return people.FindPlayerSlot(last) > 0; }, maxFrames) || Fail("the crowd");
  }

 protected:
  // Before the form's creation, and after each frame.
  virtual void BeforeCreate() {}
  virtual void AfterFrame() {}
  bool Fail(std::string what) {
    failure_ = "waiting for " + std::move(what);
    return false;
  }

  platform::TestClock clock_{5000};
  platform::ScopedClock clockScope_{clock_};
  platform::FileSystem files_;
  platform::HeadlessBackend backend_{800, 600};
  platform::ScopedSideWindow side_{backend_.SideDisplay()};
  media::FrameLoop loop_{backend_.MainDisplay()};
  // As the program block has them until the windows exist: the start-up
  // forms' host, which refuses a form asked for inside a frame and notes it.
  shell::TScriptedHost startupHost_{{}, &loop_};
  shell::TModalMessageBox startupBoxes_{startupHost_};
  base::ScopedService<seams::MessageBox> startupBoxesScope_{startupBoxes_};
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<shell::TForm1> form_;
  // The demo server's options for EnterDemoWorldAs (its time bound is the
  // driver's).
  LoopbackServer::Options ServerOptions;

 private:
  uint32_t realMsBound_;
  std::string failure_;
};

}  // namespace testkit
