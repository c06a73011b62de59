#pragma once
// The message boxes raised once the main form's windows exist: the start-up
// message and question forms, drawn over everything else the frame draws and
// taking every input while one is shown. A box raised inside a frame or a
// received body returns at once and answers through its callback, so nothing
// waits for a frame of its own. A box raised while another is shown waits its
// turn.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices/input.h"
#include "platform/devices/surface.h"
#include "seams/shell.h"
#include "shell/startup/startup_forms.h"

namespace shell {

class TWorldMessageBox final : public seams::MessageBox {
 public:
  // The boxes are centred on the screen, whose size the back buffer gives.
  explicit TWorldMessageBox(const platform::Surface& screen) : screen_(screen) {}

  void ShowMessage(std::string_view text) override;
  void AskYesNo(std::string_view text, std::function<void(bool yes)> answer) override;

  bool Shown() const { return !pending_.empty(); }
  // The box shown, nullptr when none.
  const TStartupForm* Current() const { return pending_.empty() ? nullptr : pending_.front().Form.get(); }
  // An input of the main window while a box is shown: a left click on a
  // button answers it, Enter accepts, Esc closes it (No for a question).
  // True when the box took the input; the window's own events (focus, close)
  // are left to the form.
  bool TakeInput(const platform::InputEvent& input);
  // Draws the box shown, if any, over the back buffer.
  void Draw(platform::Surface& surface);

 private:
  struct TPending {
    std::unique_ptr<TStartupForm> Form;
    std::function<void(bool yes)> Answer;
  };
  void Add(std::unique_ptr<TStartupForm> form, std::function<void(bool yes)> answer);
  void FinishIfAnswered();

  const platform::Surface& screen_;
  std::deque<TPending> pending_;
};

}  // namespace shell
