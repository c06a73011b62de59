/*
 * Runs the chat side window: it draws the widgets into a 16 bit surface, copies that to the
 * platform window and hands keyboard and mouse input to the widget device. Size changes go through
 * one path, in which the surface and window are resized before the chat output and input bar are
 * laid out to fit. Attach supplies the handler and device, and until then drawing and input mostly
 * do nothing. The platform window is optional and not owned, so methods test it before use.
 */
#include "chat/side_window.h"

#include <algorithm>
#include <memory>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/input_bar.h"
#include "chat/talk_msg_form.h"
#include "media/raster/display_convert.h"
#include "platform/devices/side_window.h"
#include "player/local_player_seam.h"
#include "seams/community.h"
#include "seams/community_window.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace chat {
namespace {

// Owns the single form; SideForm gives nullptr before it is created and after it is freed.
std::unique_ptr<TForm6> sideWindowCurrent;

bool IsTextField(const widgets::TQo_GrBasic* w) { return w && (w->IsEditor() || w->IsMemo()); }

void ClearBothOutputs() {
  if (TTalkMsgForm* classic = TalkMsgForm()) classic->ClearLines();
  if (ThjTalkMsgForm* side = SideTalkMsgForm()) side->ClearLines();
}

}  // namespace

TForm6* SideForm() { return sideWindowCurrent.get(); }
void CreateSideForm(platform::SideWindow* Window) { sideWindowCurrent = std::make_unique<TForm6>(Window); }
void FreeSideForm() { sideWindowCurrent.reset(); }

// The surface covers the client area only, which is the form's size less the frame.
TForm6::TForm6(platform::SideWindow* Window) : window_(Window), surface_(Width - kFrameWidth, Height - kFrameHeight) {
  if (window_) {
    // Clamped so that the cast to 16 bits cannot wrap.
    ScreenWidth = static_cast<uint16_t>(std::clamp(window_->DesktopWidth(), 0, 65535));
  }
  Ready = 1;
  FirstShow = 1;
}

TForm6::~TForm6() {
  if (window_) window_->Hide();
}

void TForm6::Attach(widgets::TQo_UIHandler* Handler, widgets::TQo_HInputDevice* Device) {
  handler_ = Handler;
  device_ = Device;
}

bool TForm6::Visible() const { return window_ && window_->Visible(); }
bool TForm6::Active() const { return window_ && window_->Visible() && window_->Foreground(); }

TPoint TForm6::MousePos() const { return device_ ? device_->GetMousePos() : TPoint{}; }

media::TDrawTarget TForm6::Target() {
  // A view of the surface's own pixels, not a copy. Take a new one after a resize, as the old one
  // keeps the old measures.
  media::TDrawTarget t;
  t.Pixels = surface_.Pixels();
  t.Width = surface_.Width();
  t.Height = surface_.Height();
  t.Pitch = surface_.Pitch();
  return t;
}

void TForm6::ApplySize() {
  const int32_t w = SurfaceWidth(), h = SurfaceHeight();
  // Resized even without a window, so the surface stays in step with the form's size.
  surface_.Resize(w, h);
  if (!window_) return;
  window_->Place(Left, Top);
  window_->SetClientSize(w, h);
}

void TForm6::LayOutWindows() {
  // Both take the new surface size, so this has to follow ApplySize.
  if (ThjTalkMsgForm* output = SideTalkMsgForm()) output->FitToSideWindow(SurfaceWidth(), SurfaceHeight());
  if (THJ_InputBar* bar = NewerInputBar()) bar->Relayout(SurfaceWidth(), SurfaceHeight());
}

void TForm6::Show() {
  // FullScreen is an optional callback; while it answers true the window is not shown.
  if (!window_ || (FullScreen && FullScreen())) return;
  if (FirstShow) {
    const platform::WindowRect main = window_->MainWindowRect();
    // The first time, the window is set against the main window's right edge: a main window at 200
    // that is 1024 wide gives 1224.
    Left = main.X + main.Width;
    Height = main.Height;
    Top = main.Y;
    // The desktop's width less the main window's, not the room beside it.
    Width = ScreenWidth - main.Width;
    FirstShow = 0;
  } else {
    // Where the player moved it: a move tells the form nothing.
    const platform::WindowRect at = window_->ClientRect();
    // Without reading the position back, ApplySize would return the window to its old place.
    Left = at.X;
    Top = at.Y;
  }
  window_->Show();
  Height = std::clamp(Height, kMinHeight, 1024);
  // Also catches the first width when the main window fills the desktop: 1920 - 1920 = 0 is raised
  // to kMinWidth.
  Width = std::clamp(Width, kMinWidth, kMaxWidth);
  ApplySize();
  LayOutWindows();
}

void TForm6::Hide() {
  if (window_) window_->Hide();
}

void TForm6::FormResize(int32_t NewWidth, int32_t NewHeight) {
  if (HidePlayerMenu) HidePlayerMenu();
  Width = std::clamp(NewWidth, kMinWidth, kMaxWidth);
  Height = std::clamp(NewHeight, kMinHeight, kMaxHeight);
  if (window_) {
    // Dragging the left or top edge moves the window too, so the position is read again before
    // ApplySize places it.
    const platform::WindowRect at = window_->ClientRect();
    Left = at.X;
    Top = at.Y;
  }
  ApplySize();
  LayOutWindows();
  if (!Visible()) return;
  // Shows an empty frame in the new size at once; the widgets return with the next Redraw.
  surface_.Clear();
  Present();
}

void TForm6::FormClose() {
  TQo_InputBar* bar = InputBar();
  TTalkMsgForm* talk = TalkMsgForm();
  // In this mode closing is left to the input bar's switch of chat windows. In any other mode, or
  // with either form missing, the window just hides.
  if (bar && talk && talk->FormMode == 2) {
    bar->SwitchChatWindow();
  } else {
    Hide();
  }
}

void TForm6::Present() {
  if (!window_) return;
  const std::optional<platform::FrameLock> frame = window_->Lock();
  // A failed lock skips this frame. Nothing has been locked then, so there is nothing to unlock.
  if (!frame) return;
  // Equal sizes allow a plain pixel conversion; otherwise the whole surface is fitted to the
  // frame, as can happen when the window's size and the surface differ for a moment.
  if (frame->Width == surface_.Width() && frame->Height == surface_.Height()) {
    media::ConvertPixels16(frame->Width, frame->Height, frame->Pixels, surface_.Pixels(), frame->Bits, frame->Pitch,
                           surface_.Pitch());
  } else {
    media::ConvertFrame16(frame->Width, frame->Height, frame->Pixels, surface_.Pixels(), frame->Bits, frame->Pitch,
                          surface_.Pitch(), 0, 0, surface_.Width(), surface_.Height());
  }
  window_->UnlockAndPresent();
}

void TForm6::Redraw() {
  if (!Visible()) return;
  // Cleared first, so that nothing from the last frame remains where no widget draws.
  surface_.Clear();
  if (handler_) handler_->DrawAllPlain();
  Present();
}

// ---- input

void TForm6::Route(const platform::InputEvent& Input) {
  if (Ready) widgets::DispatchInput(Input, *this);
}

void TForm6::OnMouseWheel(bool Up, uint8_t Shift, int32_t X, int32_t Y) {
  if (!device_) return;
  bool handled = false;
  if (Up) device_->MouseWheelUp(Shift, {X, Y}, handled);
  if (!Up) device_->MouseWheelDown(Shift, {X, Y}, handled);
}

void TForm6::OnKeyDown(uint16_t Key, uint8_t Shift) {
  // The surface has the keyboard whenever the side window has it.
  const uint8_t mods = Shift & (platform::kShiftDown | platform::kAltDown | platform::kCtrlDown);
  // The modifiers must match exactly: Ctrl+1 is a shortcut, Ctrl+Shift+1 is not and goes on to the
  // device as an ordinary key.
  const bool shortcut = (mods == platform::kCtrlDown && Key >= '1' && Key <= '5') ||
                        (mods == platform::kAltDown && Key >= '1' && Key <= '8');
  if (shortcut) {
    FormKeyDown(Key, Shift);
    return;
  }
  if (Key == platform::VK_DELETE) ClearBothOutputs();
  if (device_) device_->KeyDown(Key, Shift);
}

void TForm6::FormKeyDown(uint16_t Key, uint8_t Shift) {
  const uint8_t mods = Shift & (platform::kShiftDown | platform::kAltDown | platform::kCtrlDown);
  seams::CommunityWindow& community = base::Service<seams::CommunityWindow>();
  if (mods == platform::kCtrlDown && Key >= '1' && Key <= '5') {
    // Subtracting '0' turns the key into its number, so '3' gives phrase 3.
    community.PutPhraseInInputBar(Key - '0');
    return;
  }
  if (mods == platform::kAltDown && Key >= '1' && Key <= '8') {
    community.PerformEmotion(Key - '0');
    return;
  }
  if (!device_) return;
  // In an editor or memo Delete belongs to the typing, so it passes on to the device.
  if (Key == platform::VK_DELETE && !IsTextField(device_->FFocusedObject)) {
    ClearBothOutputs();
    return;
  }
  device_->KeyDown(Key, Shift);
}

void TForm6::FormKeyUp(uint16_t Key, uint8_t Shift) {
  if (device_) device_->KeyUp(Key, Shift);
}

void TForm6::WMChar(const std::string& Character) {
  if (!device_) return;
  // A character of several bytes arrives as several calls. The cast keeps a byte such as 0xA4 at
  // 164, where a signed char would give -92.
  for (char c : Character) device_->CharInput(static_cast<uint8_t>(c));
}

void TForm6::MouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  PointerX = X;
  PointerY = Y;
  THJ_InputBar* bar = NewerInputBar();
  ThjTalkMsgForm* output = SideTalkMsgForm();
  // Reset at each press, since the flag decides below whether this press goes any further.
  if (bar) bar->NameClicked = 0;
  const int32_t speaker = output && output->List->Visible ? output->List->HoveredSpeakerId : 0;
  // An open chooser takes precedence, so a name beneath it does not react.
  if (bar && speaker != 0 && !bar->ChooserFrame->Visible) {
    bar->NameClicked = 1;
    if (Button == platform::MouseButton::Right) {
      const uint32_t own = LocalId ? LocalId() : player::LocalPlayerId();
      // A right press on the player's own name opens no menu, but it still counts as a name click.
      if (static_cast<uint32_t>(speaker) != own && OpenPlayerMenu) OpenPlayerMenu(static_cast<uint32_t>(speaker), X, Y);
    } else {
      bar->SetWhisperTarget(static_cast<uint32_t>(speaker));
      if (HidePlayerMenu) HidePlayerMenu();
    }
  }
  // A press on a name ends here; neither the emoticons nor the widgets get it.
  if (bar && bar->NameClicked) return;
  if (Button == platform::MouseButton::Left && bar) bar->EmoticonMouseDown(X, Y);
  if (device_) device_->MouseDown(Button, Shift, X, Y);
}

void TForm6::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  PointerX = X;
  PointerY = Y;
  if (device_) device_->MouseMove(Shift, X, Y);
}

void TForm6::MouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (!device_) return;
  device_->MouseUp(Button, Shift, X, Y);
  THJ_InputBar* bar = NewerInputBar();
  if (!bar) return;
  if (Button == platform::MouseButton::Left) bar->EmoticonMouseUp(X, Y);
  // A release that ended on the chat line itself needs no change of focus.
  if (device_->FStopObject == bar->TextEditor) return;
  // The bar takes the keyboard back after every click elsewhere (its chat
  // line, as the bar itself takes no typing), then has the release: over its
  // whisper-target editor that picks the whisper channel and its editor.
  device_->SetFocus(bar->TextEditor);
  device_->FStopObject = bar;
  device_->MouseUp(Button, Shift, X, Y);
}

void TForm6::Click() {
  if (device_) device_->Click();
}

void TForm6::DblClick() {
  // The optional callback can claim this double click, which then does not reach the widgets.
  if (TakeIgnoredDblClick && TakeIgnoredDblClick()) return;
  if (device_) device_->DblClick();
}

}  // namespace chat
