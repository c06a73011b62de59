/*
 * Draws and answers the modal boxes of start-up: agreement, announcement, message and question.
 * Each form works out its bounds once in its constructor from the screen size, and a click or Act
 * writes ModalResult, which is the signal a host waits for. TScriptedHost answers at once from its
 * script, while TWindowHost borrows the frame loop's two handlers until the result is set and then
 * puts them back. Forms paint through the small Fill, Outline and text helpers here, and
 * TModalMessageBox wraps a form and a host into plain calls that return when the box is closed or
 * refused.
 */
#include "shell/startup/startup_forms.h"

#include <algorithm>
#include <exception>

#include "base/big5_gb.h"
#include "base/big5_text.h"
#include "media/frame/frame_loop.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "shell/web/page_text.h"

namespace shell {

namespace {

// Colours of the form library's look: button face, window, text.
constexpr uint16_t kFaceColour = 0xC618;  // light grey
constexpr uint16_t kWindowColour = 0xFFFF;
constexpr uint16_t kEdgeColour = 0x8410;
constexpr TColor kStartupFormsTextColour = 0x000000;
constexpr int32_t kLineHeight = 18;
constexpr int32_t kButtonWidth = 75, kStartupFormsButtonHeight = 25;
constexpr int32_t kGlyphWidth = 8;  // bytes of 16-pixel text

void Fill(platform::Surface& surface, const TRect& r, uint16_t colour) {
  // The fill takes a position and a zero-based size, so the rectangle is split in two: {10, 20,
  // 85, 45} becomes the point 10, 20 and a 75 by 25 area.
  media::FillRectRaw16(surface.Width(), surface.Height(), surface.Pixels(), surface.Pitch(), colour, r.Left, r.Top,
                       TRect{0, 0, r.Right - r.Left, r.Bottom - r.Top});
}

// The four one-pixel edges lie inside the rectangle because Right and Bottom are exclusive: a box
// 75 wide at 100 has its last edge at 174. Call it after Fill, which would paint over them.
void Outline(platform::Surface& surface, const TRect& r) {
  Fill(surface, {r.Left, r.Top, r.Right, r.Top + 1}, kEdgeColour);
  Fill(surface, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, kEdgeColour);
  Fill(surface, {r.Left, r.Top, r.Left + 1, r.Bottom}, kEdgeColour);
  Fill(surface, {r.Right - 1, r.Top, r.Right, r.Bottom}, kEdgeColour);
}

// One line; the callers cut it to fit, so it never wraps.
void StartupFormsText(int32_t x, int32_t y, const std::string& text) {
  const int32_t width = static_cast<int32_t>(text.size()) * kGlyphWidth;
  media::TextWriter.TextOut(x, y, 0, kStartupFormsTextColour, 0, width, kLineHeight, text, nullptr, 0, 0);
}

TRect StartupFormsBox(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

// The built-in agreement, shown when no agreement file is found.
std::vector<std::string> BuiltInAgreement() {
  return {base::Big5Text("遊戲使用合約書"), "", base::Big5Text("進入遊戲之前，請詳細閱讀本合約。"),
          base::Big5Text("按下「同意」即表示您同意遵守本合約的全部條款；"),
          base::Big5Text("按下「不同意」則結束程式。")};
}

// A box's lines: its text breaks at its carriage returns and line feeds.
std::vector<std::string> BoxLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      // Empty pieces are dropped, so CR LF makes one break and blank lines vanish: "a", CR, LF,
      // CR, LF, "b" gives two lines. The clear that follows gives the moved-from string a known
      // state before it is filled again.
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Lines of a plain text file; CR LF, LF or CR end a line.
std::vector<std::string> StartupFormsTextLines(std::span<const uint8_t> bytes) {
  return ParseSinfo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).Lines;
}

}  // namespace

// ---- modal hosts

TModalResult TScriptedHost::ShowModal(TStartupForm& form) {
  // The refusal comes before the script is touched, so a refused form uses up no action and does
  // not appear in Shown. Without a loop the test is skipped.
  if (loop_ && loop_->InFrame()) {
    platform::LogError("a start-up form was asked for inside a frame and refused: " + form.Caption);
    RefusedInFrame.push_back(form.Caption);
    form.ModalResult = TModalResult::Cancel;
    return form.ModalResult;
  }
  platform::LogInfo("form shown: " + form.Caption);
  Shown.push_back(form.Caption);
  TFormAction action = TFormAction::Accept;
  if (!script_.empty()) {
    action = script_.front();
    script_.pop_front();
  }
  form.Act(action);
  // This host never returns None: an action that left the form undecided counts as Cancel.
  if (form.ModalResult == TModalResult::None) form.ModalResult = TModalResult::Cancel;
  return form.ModalResult;
}

TModalResult TWindowHost::ShowModal(TStartupForm& form) {
  // Inside a frame the next frame comes only after this one returns: a loop
  // waiting for it would wait for ever. Such a box belongs to the world's own
  // message box; here it is refused.
  if (loop_.InFrame()) {
    platform::LogError("a start-up form was asked for inside a frame and refused: " + form.Caption);
    form.ModalResult = TModalResult::Cancel;
    return form.ModalResult;
  }
  // The handlers in place are kept so that they can be put back after the wait; the lambdas set
  // below hold a reference to the form and must not stay in the loop once it is gone.
  auto frame = loop_.FrameHandler();
  auto handler = loop_.MessageHandlerFn();
  loop_.Display().SetTitle(form.Caption);
  loop_.SetFrameHandler([this, &form] {
    loop_.BackBuffer().Clear();
    form.Draw(loop_.BackBuffer());
    loop_.Present();
  });
  loop_.SetMessageHandler([&form](const platform::Message& message) {
    if (message.Id != platform::kInputMessage) return;
    const platform::InputEvent& input = message.Input;
    if (input.Kind == platform::InputKind::MouseUp && input.Button == platform::MouseButton::Left)
      form.Click(input.X, input.Y);
    // Only the direction is passed on, as 1 or -1. The forms that scroll turn it round and take
    // three lines, so a turn of 1 lowers TopLine by 3.
    if (input.Kind == platform::InputKind::MouseWheel) form.Wheel(input.WheelDelta > 0 ? 1 : -1);
  });
  form.ModalResult = TModalResult::None;
  while (form.ModalResult == TModalResult::None) {
    if (loop_.Display().CloseRequested() || loop_.StopRequested()) {
      form.Act(TFormAction::CloseBox);
      if (form.ModalResult == TModalResult::None) form.ModalResult = TModalResult::Cancel;
      // The close was this form's: an accepted announcement must not also
      // end the main form's loop.
      loop_.Display().DeclineClose();
      break;
    }
    loop_.Run(loop_.FrameCount() + 1);
  }
  loop_.SetFrameHandler(std::move(frame));
  loop_.SetMessageHandler(std::move(handler));
  return form.ModalResult;
}

// ---- pieces

void TTextBox::Draw(platform::Surface& surface) const {
  Fill(surface, Bounds, kWindowColour);
  Outline(surface, Bounds);
  // Eight pixels go to the 4-pixel margins. A box 560 by 500 holds (500 - 8) / 18 = 27 rows of
  // (560 - 8) / 8 = 69 bytes; a box too small for that gives 0 and draws no text.
  const int32_t rows = std::max(0, (Bounds.Bottom - Bounds.Top - 8) / kLineHeight);
  const int32_t maxBytes = std::max(0, (Bounds.Right - Bounds.Left - 8) / kGlyphWidth);
  for (int32_t row = 0; row < rows; ++row) {
    const size_t line = static_cast<size_t>(TopLine) + row;
    if (line >= Lines.size()) break;
    // The writer never splits a double-byte character; the box cuts whole ones.
    std::string shown = Lines[line];
    if (static_cast<int32_t>(shown.size()) > maxBytes) {
      size_t keep = 0;
      while (keep < shown.size()) {
        // A byte above 0x80 opens a two-byte character. With 69 bytes of room and a line of
        // two-byte characters, keep stops at 68, since the next step would reach 70.
        const size_t width = static_cast<uint8_t>(shown[keep]) > 0x80 ? 2 : 1;
        if (keep + width > static_cast<size_t>(maxBytes)) break;
        keep += width;
      }
      shown.resize(keep);
    }
    StartupFormsText(Bounds.Left + 4, Bounds.Top + 4 + row * kLineHeight, shown);
  }
}

void TTextBox::Scroll(int32_t lines) {
  const int32_t last = std::max(0, static_cast<int32_t>(Lines.size()) - 1);
  // TopLine stays between 0 and the last line's index, which the cast to size_t in Draw relies on.
  // The last line can be scrolled to the top row, and an empty box stays at 0.
  TopLine = std::clamp(TopLine + lines, 0, last);
}

bool TFormButton::Contains(int32_t x, int32_t y) const {
  return x >= Bounds.Left && x < Bounds.Right && y >= Bounds.Top && y < Bounds.Bottom;
}

void TFormButton::Draw(platform::Surface& surface) const {
  Fill(surface, Bounds, kFaceColour);
  Outline(surface, Bounds);
  const int32_t width = static_cast<int32_t>(Caption.size()) * kGlyphWidth;
  // Centres the caption by its byte count: "OK" is 16 pixels, so in a 75 by 25 button it starts
  // (75 - 16) / 2 = 29 from the left and (25 - 16) / 2 = 4 from the top.
  StartupFormsText(Bounds.Left + (Bounds.Right - Bounds.Left - width) / 2,
                   Bounds.Top + (Bounds.Bottom - Bounds.Top - 16) / 2, Caption);
}

std::optional<std::vector<std::string>> DecodeAgreementLines(std::span<const uint8_t> bytes) {
  std::vector<std::string> lines;
  uint64_t counter = 1;
  // A record is one length byte and then that many bytes, and counter is the 1-based place of its
  // length byte. Take 4 bytes starting with 2: the record ends at 1 + 2 = 3, counter becomes 4,
  // and the loop stops with the last byte unread.
  while (counter < bytes.size()) {
    const size_t start = counter - 1;
    const size_t n = bytes[start];
    // One record that overruns drops the whole text, including the lines already read, so no
    // caller shows half an agreement.
    if (start + 1 + n > bytes.size()) return std::nullopt;
    std::string line(n, '\0');
    for (size_t i = 0; i < n; ++i) line[i] = static_cast<char>(bytes[start + 1 + i] ^ kAgreementKey);
    lines.push_back(std::move(line));
    counter += n + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadAgreementLines(const platform::FileSystem& files, std::string_view base) {
  const std::string dat = std::string(base) + ".dat", txt = std::string(base) + ".txt";
  if (files.Exists(dat)) {
    const auto bytes = files.ReadAll(dat);
    if (!bytes) return std::nullopt;
    auto lines = DecodeAgreementLines(*bytes);
    if (!lines) platform::LogWarning("agreement file cut short: " + dat);
    return lines;
  }
  if (!files.Exists(txt)) return std::nullopt;
  const auto bytes = files.ReadAll(txt);
  if (!bytes) return std::nullopt;
  return StartupFormsTextLines(*bytes);
}

// ---- the agreement

TForm3::TForm3(const platform::FileSystem& files, const TParams& params, const std::optional<TSinfo>& sinfo,
               int32_t screenWidth, int32_t screenHeight)
    : files_(files) {
  FormWidth = std::max(0, screenWidth);
  FormHeight = std::max(0, screenHeight);
  const int32_t memoWidth = FormWidth > 560 ? 560 : std::max(0, screenWidth - 40);
  const int32_t memoHeight = std::max(0, screenHeight - 100);
  // On an 800 by 600 screen the memo is 560 by 500 at 120, 16, and the buttons start at 275 and
  // 450 on row 526. On a 500-pixel-wide screen the memo shrinks to 460 and keeps 20 on each side.
  const int32_t memoLeft = FormWidth / 2 - memoWidth / 2;
  Memo1.Bounds = StartupFormsBox(memoLeft, 16, memoWidth, memoHeight);
  Memo1.Lines = BuiltInAgreement();
  const int32_t buttonTop = Memo1.Bounds.Bottom + 10;
  Agree.Bounds =
      StartupFormsBox(screenWidth / 2 - kButtonWidth - 50, buttonTop, kButtonWidth, kStartupFormsButtonHeight);
  DisAgree.Bounds = StartupFormsBox(screenWidth / 2 + 50, buttonTop, kButtonWidth, kStartupFormsButtonHeight);

  Values = AgreementValues(params, sinfo);
  if (!Values.FileBase.empty()) {
    // A file that cannot be read whole leaves the built-in text.
    if (auto lines = ReadAgreementLines(files_, Values.FileBase)) Memo1.Lines = std::move(*lines);
  }
  const std::string title = base::Big5Text("OrrinvaleOnLine遊戲使用合約書");
  const std::string agree = base::Big5Text("同意"), disagree = base::Big5Text("不同意");
  if (Values.Language == 1) {
    Caption = base::Big5ToGb(title);
    Agree.Caption = base::Big5ToGb(agree);
    DisAgree.Caption = base::Big5ToGb(disagree);
  } else {
    Caption = base::Big5Text("遊戲使用合約書");
    Agree.Caption = agree;
    DisAgree.Caption = disagree;
  }
}

bool TForm3::ReadFile(std::string_view path) {
  const auto bytes = files_.ReadAll(path);
  if (!bytes) return false;
  auto lines = DecodeAgreementLines(*bytes);
  if (!lines) {
    platform::LogWarning("agreement file cut short: " + std::string(path));
    return false;
  }
  Memo1.Lines = std::move(*lines);
  Memo1.TopLine = 0;
  return true;
}

void TForm3::UpdateMain() { platform::LogInfo("updater swap left out: updates come from the package manager"); }

void TForm3::AgreeClick() {
  try {
    // A standard exception from the update must not hold back the answer: the result is set after
    // the catch, whether or not one was thrown. The close box skips this call and sets Cancel
    // directly.
    UpdateMain();
  } catch (const std::exception&) {
  }
  ModalResult = TModalResult::OK;
}

void TForm3::DisAgreeClick() {
  try {
    UpdateMain();
  } catch (const std::exception&) {
  }
  ModalResult = TModalResult::Cancel;
}

void TForm3::Act(TFormAction action) {
  switch (action) {
    case TFormAction::Accept:
      AgreeClick();
      break;
    case TFormAction::Refuse:
      DisAgreeClick();
      break;
    case TFormAction::CloseBox:
      ModalResult = TModalResult::Cancel;
      break;
  }
}

void TForm3::Click(int32_t x, int32_t y) {
  if (Agree.Contains(x, y))
    AgreeClick();
  else if (DisAgree.Contains(x, y))
    DisAgreeClick();
}

void TForm3::Draw(platform::Surface& surface) {
  Fill(surface, StartupFormsBox(0, 0, FormWidth, FormHeight), kFaceColour);
  Memo1.Draw(surface);
  Agree.Draw(surface);
  DisAgree.Draw(surface);
}

// ---- the announcement

TForm4::TForm4(const platform::FileSystem& files, const TParams& params, const std::optional<TSinfo>& sinfo,
               int32_t screenWidth, int32_t screenHeight) {
  // On a screen smaller than the form the spare room is taken as none, so the
  // form never starts off the screen.
  Top = std::max(0, screenHeight - FormHeight) / 4;
  // A quarter of the spare height goes above the form and half of the spare width to its left: a
  // 1024 by 768 screen puts it at 112, 42.
  Left = std::max(0, screenWidth - FormWidth) / 2;
  Values = AnnouncementValues(params, sinfo);
  Page = Values.Language == 1 ? "index1s.html" : "index1.html";
  // A page that cannot be read is only logged; the box stays empty and the form can still be shown
  // and closed.
  if (auto bytes = files.ReadAll(Page)) {
    WebBrowser1.Lines = PageText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                 Values.Language == 1 ? TPageCode::Gb2312 : TPageCode::Big5);
  } else {
    platform::LogWarning("announcement page missing: " + Page);
  }
  if (Values.Language == 1) {
    Caption = base::Big5ToGb(base::Big5Text("OrrinvaleOnLine公告"));
    Button1.Caption = base::Big5ToGb(base::Big5Text("下一步"));
  } else {
    Caption = base::Big5Text("公告");
    Button1.Caption = base::Big5Text("下一步");
  }
  StayOnTop = Values.Display == 1;
  WebBrowser1.Bounds = StartupFormsBox(Left + 5, Top + 5, FormWidth - 20, FormHeight - 80);
  Button1.Bounds = StartupFormsBox(Left + FormWidth / 2 - kButtonWidth / 2, Top + FormHeight - 65, kButtonWidth,
                                   kStartupFormsButtonHeight);
}

void TForm4::Click(int32_t x, int32_t y) {
  if (Button1.Contains(x, y)) Button1Click();
}

void TForm4::Draw(platform::Surface& surface) {
  Fill(surface, StartupFormsBox(Left, Top, FormWidth, FormHeight), kFaceColour);
  WebBrowser1.Draw(surface);
  Button1.Draw(surface);
}

// ---- the message box

TMessageForm::TMessageForm(std::string text, int32_t screenWidth, int32_t screenHeight) : Text(std::move(text)) {
  constexpr int32_t kWidth = 360, kHeight = 120;
  const int32_t left = std::max(0, screenWidth - kWidth) / 2, top = std::max(0, screenHeight - kHeight) / 2;
  // The parameter has been moved into Text, so both the caption and the body read the member.
  Caption = Text;
  Body.Bounds = StartupFormsBox(left, top, kWidth, kHeight - 40);
  Body.Lines = BoxLines(Text);
  OK.Bounds = StartupFormsBox(left + kWidth / 2 - kButtonWidth / 2, top + kHeight - 32, kButtonWidth,
                              kStartupFormsButtonHeight);
  OK.Caption = "OK";
}

void TMessageForm::Draw(platform::Surface& surface) {
  Body.Draw(surface);
  OK.Draw(surface);
}

void TMessageForm::Click(int32_t x, int32_t y) {
  if (OK.Contains(x, y)) ModalResult = TModalResult::OK;
}

void TModalMessageBox::ShowMessage(std::string_view text) {
  TMessageForm form{std::string(text), width_, height_};
  host_.ShowModal(form);
}

TQuestionForm::TQuestionForm(std::string text, int32_t screenWidth, int32_t screenHeight) {
  constexpr int32_t kWidth = 360, kHeight = 140;
  const int32_t left = std::max(0, screenWidth - kWidth) / 2, top = std::max(0, screenHeight - kHeight) / 2;
  Caption = text;
  Body.Bounds = StartupFormsBox(left, top, kWidth, kHeight - 40);
  Body.Lines = BoxLines(text);
  // Yes and No stand 10 pixels either side of the middle, at 315 and 410 on an 800-pixel-wide
  // screen, so they do not overlap and one click can hit only one of them.
  Yes.Bounds = StartupFormsBox(left + kWidth / 2 - kButtonWidth - 10, top + kHeight - 32, kButtonWidth,
                               kStartupFormsButtonHeight);
  Yes.Caption = "Yes";
  No.Bounds = StartupFormsBox(left + kWidth / 2 + 10, top + kHeight - 32, kButtonWidth, kStartupFormsButtonHeight);
  No.Caption = "No";
}

void TQuestionForm::Draw(platform::Surface& surface) {
  Body.Draw(surface);
  Yes.Draw(surface);
  No.Draw(surface);
}

void TQuestionForm::Click(int32_t x, int32_t y) {
  if (Yes.Contains(x, y)) ModalResult = TModalResult::OK;
  if (No.Contains(x, y)) ModalResult = TModalResult::Cancel;
}

void TModalMessageBox::AskYesNo(std::string_view text, std::function<void(bool yes)> answer) {
  TQuestionForm form{std::string(text), width_, height_};
  // A closed box or one refused inside a frame comes back as Cancel, so it counts as no. The
  // answer is called before AskYesNo returns, and an empty function is skipped.
  const bool yes = host_.ShowModal(form) == TModalResult::OK;
  if (answer) answer(yes);
}

}  // namespace shell
