#pragma once
// The forms shown before the main form exists: the usage agreement, the
// announcement, and the plain message box. They draw themselves on the back
// buffer; a modal host shows them on the window, or answers them from a
// script in a headless run.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "seams/shell.h"
#include "shell/startup/program_block.h"

namespace platform {
class FileSystem;
class Surface;
}  // namespace platform
namespace media {
class FrameLoop;
}

namespace shell {

// Every ".dat" agreement file is written with this key.
constexpr uint8_t kAgreementKey = 0x5A;

enum class TModalResult : uint8_t { None, OK, Cancel };

// What the player can do to a start-up form.
enum class TFormAction : uint8_t {
  Accept,   // Agree, Button1, the message box's button
  Refuse,   // DisAgree
  CloseBox  // the window's own close
};

// A form drawn with our own drawing on the back buffer.
class TStartupForm {
 public:
  virtual ~TStartupForm() = default;
  virtual void Draw(platform::Surface& surface) = 0;
  // A left-button release at a back-buffer point.
  virtual void Click(int32_t x, int32_t y) = 0;
  virtual void Wheel(int32_t /*delta*/) {}
  virtual void Act(TFormAction action) = 0;

  std::string Caption;  // the form's title
  TModalResult ModalResult = TModalResult::None;
};

// Shows a form modally until it has a result.
class TModalHost {
 public:
  virtual ~TModalHost() = default;
  virtual TModalResult ShowModal(TStartupForm& form) = 0;
};

// Headless: logs the form's caption and acts on it from the script, one
// action per form shown; an empty script accepts. Given the loop, it refuses a
// form asked for inside a frame, as the window's host must, and notes it.
class TScriptedHost final : public TModalHost {
 public:
  explicit TScriptedHost(std::deque<TFormAction> script = {}, const media::FrameLoop* loop = nullptr)
      : script_(std::move(script)), loop_(loop) {}
  TModalResult ShowModal(TStartupForm& form) override;
  std::vector<std::string> Shown;           // captions, in order
  std::vector<std::string> RefusedInFrame;  // captions asked for inside a frame

 private:
  std::deque<TFormAction> script_;
  const media::FrameLoop* loop_;
};

// Interactive: runs the loop's frames with the form drawn and clicked until it
// has a result (the window's close acts as the close box). Inside a frame it
// refuses the form with a log line: the next frame would never come.
class TWindowHost final : public TModalHost {
 public:
  explicit TWindowHost(media::FrameLoop& loop) : loop_(loop) {}
  TModalResult ShowModal(TStartupForm& form) override;

 private:
  media::FrameLoop& loop_;
};

// A memo's lines drawn top-down in a white box, scrolled by the wheel.
struct TTextBox {
  TRect Bounds;  // left, top, right, bottom (exclusive)
  std::vector<std::string> Lines;
  int32_t TopLine = 0;
  void Draw(platform::Surface& surface) const;
  void Scroll(int32_t lines);
};

struct TFormButton {
  TRect Bounds;
  std::string Caption;
  bool Contains(int32_t x, int32_t y) const;
  void Draw(platform::Surface& surface) const;
};

// The lines of a ".dat" agreement file; nullopt when a line runs past the end.
// A record is read only while at least two bytes remain.
std::optional<std::vector<std::string>> DecodeAgreementLines(std::span<const uint8_t> bytes);
// The lines of the agreement file `base` (a program path without extension):
// base + ".dat" when it exists (nullopt when it cannot be read whole), else
// base + ".txt" as plain lines, else nullopt.
std::optional<std::vector<std::string>> ReadAgreementLines(const platform::FileSystem& files, std::string_view base);

// The usage agreement (TForm3). Construction is its FormCreate.
class TForm3 final : public TStartupForm {
 public:
  TForm3(const platform::FileSystem& files, const TParams& params, const std::optional<TSinfo>& sinfo,
         int32_t screenWidth, int32_t screenHeight);

  void Draw(platform::Surface& surface) override;
  void Click(int32_t x, int32_t y) override;
  void Wheel(int32_t delta) override { Memo1.Scroll(-delta * 3); }
  void Act(TFormAction action) override;

  void AgreeClick();
  void DisAgreeClick();
  // Reads a ".dat" agreement file into the memo; on any fault the memo keeps
  // what it showed. False then.
  bool ReadFile(std::string_view path);
  // The updater is the package manager's business on this platform: nothing
  // is moved into place, the request is only logged.
  void UpdateMain();

  TAgreementValues Values;
  TTextBox Memo1;
  TFormButton Agree, DisAgree;
  int32_t FormWidth = 0, FormHeight = 0;

 private:
  const platform::FileSystem& files_;
};

// The announcement (TForm4), with the local page shown as its text
// (shell/page_text.h): Big5, or GB2312 for the simplified page.
class TForm4 final : public TStartupForm {
 public:
  TForm4(const platform::FileSystem& files, const TParams& params, const std::optional<TSinfo>& sinfo,
         int32_t screenWidth, int32_t screenHeight);

  void Draw(platform::Surface& surface) override;
  void Click(int32_t x, int32_t y) override;
  void Wheel(int32_t delta) override { WebBrowser1.Scroll(-delta * 3); }
  // Every way of closing the announcement counts as accepted.
  void Act(TFormAction) override { ModalResult = TModalResult::OK; }
  void Button1Click() { ModalResult = TModalResult::OK; }

  TAnnouncementValues Values;
  std::string Page;  // the page file shown
  bool StayOnTop = false;
  int32_t Left = 0, Top = 0, FormWidth = 800, FormHeight = 600;
  TTextBox WebBrowser1;
  TFormButton Button1;
};

// A message box: the text and one confirming button.
class TMessageForm final : public TStartupForm {
 public:
  TMessageForm(std::string text, int32_t screenWidth, int32_t screenHeight);
  void Draw(platform::Surface& surface) override;
  void Click(int32_t x, int32_t y) override;
  void Act(TFormAction) override { ModalResult = TModalResult::OK; }

  std::string Text;
  TTextBox Body;
  TFormButton OK;
};

// A Yes/No question box: Yes is the accepting answer.
class TQuestionForm final : public TStartupForm {
 public:
  TQuestionForm(std::string text, int32_t screenWidth, int32_t screenHeight);
  void Draw(platform::Surface& surface) override;
  void Click(int32_t x, int32_t y) override;
  void Act(TFormAction action) override {
    ModalResult = action == TFormAction::Accept ? TModalResult::OK : TModalResult::Cancel;
  }

  TTextBox Body;
  TFormButton Yes, No;
};

// The message-box service of the program, shown through a modal host.
class TModalMessageBox final : public seams::MessageBox {
 public:
  TModalMessageBox(TModalHost& host, int32_t screenWidth = 800, int32_t screenHeight = 600)
      : host_(host), width_(screenWidth), height_(screenHeight) {}
  void ShowMessage(std::string_view text) override;
  void AskYesNo(std::string_view text, std::function<void(bool yes)> answer) override;

 private:
  TModalHost& host_;
  int32_t width_, height_;
};

}  // namespace shell
