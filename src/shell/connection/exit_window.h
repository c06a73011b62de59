#pragma once
// The exit window: shown when the connection ends against the player's will
// (a disconnect notice, a locked role or account, the socket closing or
// failing). One line says why; its buttons lead back to the server list, end
// the program, or ask for an update and end it. The callers fill the line and
// choose the buttons.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/messages/road/road_records.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

class TYV_WillCloseForm1 : public widgets::TQo_Form {
 public:
  TYV_WillCloseForm1();

  // Hidden, with the reason field and the control block's reason emptied.
  void Hide() override;
  // While automatic play runs and automatic reconnection is on, the window
  // goes back to the login screens by itself on the first frame it is drawn.
  void FramePass(widgets::TQo_HInputDevice& device) override;

  // With automatic play running and automatic reconnection on, it leaves the
  // marks that make the login screens reconnect and resume play.
  void BackToLogin();
  void ExitGame();
  void RunUpdate();

  // What the callers set before Show.
  void SetReason(const std::string& big5);
  void SetButtonShown(net::DisconnectButton button, bool shown);
  widgets::TQo_Button* Button(net::DisconnectButton button);

  // ---- controls, owned by the window, in declaration order
  widgets::TQo_Button* ExitButton;    // "btn_exit_3"
  widgets::TQo_Button* BackButton;    // "Btn_PrePage_2"
  widgets::TQo_Button* OverButton;    // "Btn_Over"
  widgets::TQo_Button* UpdateButton;  // "btn_Update"
  widgets::TQo_Editor* ReasonField;
};

// The window made by the window set-up; nullptr before.
TYV_WillCloseForm1* WillCloseForm();
void SetWillCloseForm(TYV_WillCloseForm1* form);
widgets::TQo_GrBasic* MakeWillCloseForm(const TWindowEntry& entry);

// What the exit window asks of the main form.
class TExitWindowHost {
 public:
  virtual ~TExitWindowHost() = default;
  // ResetSession: back to the server list with a clean state.
  virtual void ResetSession() {}
  // The main form's normal closing, which ends the program.
  virtual void CloseMainForm() {}
};

}  // namespace shell
