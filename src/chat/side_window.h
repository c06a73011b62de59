#pragma once
// The chat side window: in window mode the chat detaches into a second
// top-level window beside the game, drawn into a buffer of its own (never
// the main back buffer) with its own window manager and input device. Its
// being shown is the switch that selects the newer chat windows.
#include <cstdint>
#include <functional>

#include "base/types.h"
#include "media/pictures/database/surface_cache.h"
#include "platform/devices/input.h"
#include "platform/devices/surface.h"
#include "widgets/input_dispatch.h"

namespace platform {
class SideWindow;
}
namespace widgets {
class TQo_UIHandler;
class TQo_HInputDevice;
}  // namespace widgets

namespace chat {

class TForm6 final : private widgets::TFormInput {
 public:
  static constexpr int32_t kMinWidth = 210, kMinHeight = 220;
  static constexpr int32_t kMaxWidth = 800, kMaxHeight = 700;
  // What the window's frame takes of its size.
  static constexpr int32_t kFrameWidth = 8, kFrameHeight = 34;

  // Window is the platform's second window; without one nothing is shown.
  // Its surface takes the size rule of the show from the start: nothing is
  // drawn on it before the first show lays it out.
  explicit TForm6(platform::SideWindow* Window);
  ~TForm6();
  TForm6(const TForm6&) = delete;
  TForm6& operator=(const TForm6&) = delete;

  // The window manager and device of the side surface, made by the set-up.
  void Attach(widgets::TQo_UIHandler* Handler, widgets::TQo_HInputDevice* Device);

  bool Visible() const;
  bool Active() const;  // the foreground window
  // The pointer on the side surface (its device's last position).
  TPoint MousePos() const;
  // The first show places it beside the main window; never in full screen.
  void Show();
  void Hide();
  // The window's size (frame included) as the user or the program left it.
  void FormResize(int32_t Width, int32_t Height);
  // The close box: the chat goes back to the main surface.
  void FormClose();
  // One redraw: the windows of the side manager into the side buffer, then
  // into the window's frame.
  void Redraw();
  // The side window's input, as the platform delivers it, once it is ready.
  void Route(const platform::InputEvent& Input);

  // ---- input handlers
  void FormKeyDown(uint16_t Key, uint8_t Shift);
  void FormKeyUp(uint16_t Key, uint8_t Shift);
  void WMChar(const std::string& Character);
  void MouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void Click();
  void DblClick();

  media::TDrawTarget Target();
  int32_t SurfaceWidth() const { return Width - kFrameWidth; }
  int32_t SurfaceHeight() const { return Height - kFrameHeight; }

  // ---- fields
  int32_t Left = 0, Top = 0, Width = 464, Height = 464;
  uint16_t ScreenWidth = 0;
  uint8_t Ready = 0;
  uint8_t FirstShow = 1;
  // The pointer over the side surface (the side pointer record, ChatMouse).
  int32_t PointerX = 0, PointerY = 0;
  // The main form's answers: full screen, and the event manager's
  // ignore-next-double-click flag (taken when read).
  std::function<bool()> FullScreen;
  std::function<bool()> TakeIgnoredDblClick;
  // The local player's id (his own name opens no menu); the player's when unset.
  std::function<uint32_t()> LocalId;
  // The side player menu (kind 4 for a speaker), given by the shell's wiring;
  // while unset a speaker's name opens nothing.
  std::function<void(uint32_t Id, int32_t X, int32_t Y)> OpenPlayerMenu;
  std::function<void()> HidePlayerMenu;

 private:
  // The side window's events (widgets::DispatchInput binds them).
  void OnMouseMove(uint8_t Shift, int32_t X, int32_t Y) override { MouseMove(Shift, X, Y); }
  void OnMouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override {
    MouseDown(Button, Shift, X, Y);
  }
  void OnMouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override {
    MouseUp(Button, Shift, X, Y);
  }
  void OnClick() override { Click(); }
  void OnDblClick() override { DblClick(); }
  void OnMouseWheel(bool Up, uint8_t Shift, int32_t X, int32_t Y) override;
  void OnKeyDown(uint16_t Key, uint8_t Shift) override;
  void OnKeyUp(uint16_t Key, uint8_t Shift) override { FormKeyUp(Key, Shift); }
  void OnChar(const std::string& Character) override { WMChar(Character); }
  void OnCloseRequest() override { FormClose(); }
  void OnResized(int32_t ClientWidth, int32_t ClientHeight) override {
    FormResize(ClientWidth + kFrameWidth, ClientHeight + kFrameHeight);
  }
  void ApplySize();
  void LayOutWindows();
  void Present();
  platform::SideWindow* window_;
  widgets::TQo_UIHandler* handler_ = nullptr;
  widgets::TQo_HInputDevice* device_ = nullptr;
  platform::Surface surface_;
};

// The program's side window; nullptr while none is made.
TForm6* SideForm();
// Makes the program's side window over the platform's (nullptr: none).
void CreateSideForm(platform::SideWindow* Window);
void FreeSideForm();

}  // namespace chat
