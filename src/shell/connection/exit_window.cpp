/*
 * Builds and runs the window that tells the player why the connection ended and offers the ways
 * on. Callers set the reason and the buttons, then show the window; a click hands over to the exit
 * window host, which resets the session or closes the main form. Each frame also checks whether
 * automatic play should resume, and if so takes the same path as the back button. A single pointer
 * holds the window for callers elsewhere.
 */
#include "shell/connection/exit_window.h"

#include "base/service.h"
#include "fight/fight_windows.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"

namespace shell {

namespace {

// Null until the window is made or set, so users of WillCloseForm have to test it.
TYV_WillCloseForm1* gWillCloseForm = nullptr;

constexpr int32_t kButtonW = 67, kButtonH = 25, kButtonY = 110;
constexpr int32_t kExitWaitMs = 100;

// All buttons share one row and size, so only x decides whether two collide. Exit at 32 ends at 99
// and leaves room for Back at 102; Over at 60 reaches 127 and would cover part of both, and Update
// takes Back's very place. Whoever shows one of the latter two should hide what it overlaps.
widgets::TQo_Button* ExitWindowMakeButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, bool shown,
                                          std::function<void()> click) {
  auto* button = new widgets::TQo_Button(parent);
  button->SetPicture(picture, x, kButtonY, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
  button->Color = 0xFFFFFF;
  button->SetVisible(shown ? 1 : 0);
  button->PixelHitTest = 0;  // the whole rectangle, whatever the skin
  button->OnClick = std::move(click);
  return button;
}

TExitWindowHost& Host() { return base::Service<TExitWindowHost>(); }

// False without a local player, so the player's flag is read only when there is one.
bool ResumesAutomaticPlay() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->RemotePlay.Bytes[0] != 0 && base::Service<TLoginHost>().AutoReconnectOn();
}

}  // namespace

TYV_WillCloseForm1::TYV_WillCloseForm1() {
  Name = "TYV_WillCloseForm1";
  widgets::SetUpForm(*this, {.Picture = "panel15", .W = 200, .H = 150, .SrcW = 50, .SrcH = 50, .WholeRectangle = true},
                     {300, 80});
  SetBorders(15, 15, 15, 15);
  // Its buttons are the only ways on.
  EscClosable = 0;
  ExitButton = ExitWindowMakeButton(this, "btn_exit_3", 32, true, [this] { ExitGame(); });
  BackButton = ExitWindowMakeButton(this, "Btn_PrePage_2", 102, true, [this] { BackToLogin(); });
  OverButton = ExitWindowMakeButton(this, "Btn_Over", 60, false, [this] { ExitGame(); });
  UpdateButton = ExitWindowMakeButton(this, "btn_Update", 102, false, [this] { RunUpdate(); });
  ReasonField = new widgets::TQo_Editor(this);
  ReasonField->SetPicture("editorBG", 10, 25, 180, 22, 1, 0, 0, 50, 20);
  ReasonField->Color = 0xFFFFFF;
  ReasonField->Relayout();
}

void TYV_WillCloseForm1::Hide() {
  // The reason goes with the window: the disconnect handler fills in its own text only when the
  // control block's reason is empty, so a leftover would be told again at the next disconnect.
  // Callers therefore set the text after any Hide and before Show.
  TQo_Form::Hide();
  ReasonField->Clear();
  if (net::ControlFields* control = base::Service<seams::MainForm>().Control()) control->ExitReason.clear();
}

void TYV_WillCloseForm1::FramePass(widgets::TQo_HInputDevice& device) {
  TQo_Form::FramePass(device);
  // BackToLogin hides the window first, so the next frame does not start a second reset.
  if (Visible && ResumesAutomaticPlay()) BackToLogin();
}

// Reached by a click as well as from FramePass, so it asks about automatic play itself: a click
// with automatic play off writes false into the login window's request.
void TYV_WillCloseForm1::BackToLogin() {
  Hide();
  // Otherwise no mark is left, not even one from a reconnection that failed
  // half-way. The slot is taken before the reset forgets the bag.
  const bool resume = ResumesAutomaticPlay();
  if (TQo_IDPassored* login = IDPassored()) login->ReconnectRequest = resume;
  if (resume) fight::RememberAutoPlaySlotForReconnect();
  Host().ResetSession();
}

void TYV_WillCloseForm1::ExitGame() {
  Hide();
  // Blocks the calling thread for 100 ms between hiding the window and closing the main form.
  platform::GetClock().Sleep(kExitWaitMs);
  Host().CloseMainForm();
}

// Updates come from the package manager on this platform: the request is
// logged and the program ends, as after the update it would.
void TYV_WillCloseForm1::RunUpdate() {
  platform::LogInfo("an update was asked for; install it with the system's package manager");
  Host().CloseMainForm();
}

void TYV_WillCloseForm1::SetReason(const std::string& big5) { ReasonField->SetText(big5); }

// Gives nullptr for a value outside the four cases, which SetButtonShown then ignores.
widgets::TQo_Button* TYV_WillCloseForm1::Button(net::DisconnectButton button) {
  switch (button) {
    case net::DisconnectButton::PrePage:
      return BackButton;
    case net::DisconnectButton::Exit:
      return ExitButton;
    case net::DisconnectButton::Update:
      return UpdateButton;
    case net::DisconnectButton::Over:
      return OverButton;
  }
  return nullptr;
}

void TYV_WillCloseForm1::SetButtonShown(net::DisconnectButton button, bool shown) {
  if (widgets::TQo_Button* b = Button(button)) b->SetVisible(shown ? 1 : 0);
}

TYV_WillCloseForm1* WillCloseForm() { return gWillCloseForm; }
void SetWillCloseForm(TYV_WillCloseForm1* form) { gWillCloseForm = form; }

widgets::TQo_GrBasic* MakeWillCloseForm(const TWindowEntry& /*entry*/) {
  gWillCloseForm = new TYV_WillCloseForm1();
  return gWillCloseForm;
}

}  // namespace shell
