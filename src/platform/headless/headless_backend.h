#pragma once
// The backend without a window: the display is a 16-bit memory frame that tests
// read pixel by pixel, and input is what the test pushes.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/devices/side_window.h"

namespace platform {

class HeadlessDisplay : public Display {
 public:
  // Throws std::invalid_argument for a size the back buffer cannot have.
  HeadlessDisplay(int32_t width, int32_t height);

  std::optional<FrameLock> Lock() override;
  std::optional<FrameLock> LockRows(int32_t top, int32_t bottom) override;
  void UnlockAndPresent() override;
  uint64_t KeptFrame() const override { return keptFrame_; }
  bool SetFrameSize(int32_t width, int32_t height) override;
  void ToggleFullScreen() override { fullScreen_ = !fullScreen_; }
  bool IsFullScreen() const override { return fullScreen_; }
  void SetTitle(std::string_view title) override { title_ = title; }
  void PollEvents(MessageQueue& queue) override;
  bool CloseRequested() const override { return closeRequested_; }
  void DeclineClose() override { closeRequested_ = false; }
  void DefinePointer(int32_t number, const PointerShape& shape) override;
  void ShowPointer(int32_t number) override { pointer_ = number; }

  // Scripted input, handed over at the next PollEvents; focus changes are
  // pushed as their events.
  void PushInput(InputEvent event) { script_.push_back(std::move(event)); }
  // The close box: the flag at once, the event at the next PollEvents.
  void RequestClose();

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The frame as last presented (and as being drawn while locked).
  uint16_t Pixel(int32_t x, int32_t y) const;  // 0 outside
  const std::vector<uint16_t>& Frame() const { return frame_; }
  uint64_t PresentCount() const { return presents_; }
  const std::string& Title() const { return title_; }
  // Called after each present, so a test can follow the frames one by one.
  std::function<void()> OnPresent;
  // The pointer number last shown (0: the default pointer).
  int32_t PointerNumber() const { return pointer_; }
  // The shape defined under Number; nullptr when it has none.
  const PointerShape* Pointer(int32_t number) const;

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint16_t> frame_;
  bool locked_ = false;
  bool fullScreen_ = false;
  bool closeRequested_ = false;
  uint64_t presents_ = 0;
  uint64_t keptFrame_ = 0;  // 0 once the frame is made anew
  std::string title_;
  std::deque<InputEvent> script_;
  int32_t pointer_ = 0;
  std::map<int32_t, PointerShape> pointers_;
};

// The side window without a window: its frame is a memory surface of its own,
// read pixel by pixel; its input is pushed into the main display's script,
// marked as the side window's. Hidden, 0 x 0 and in the background at first.
class HeadlessSideWindow : public SideWindow {
 public:
  explicit HeadlessSideWindow(HeadlessDisplay& main) : main_(main) {}

  void Show() override;
  void Raise() override { foreground_ = visible_; }
  void Hide() override;
  bool Visible() const override { return visible_; }
  void Place(int32_t x, int32_t y) override;
  bool SetClientSize(int32_t width, int32_t height) override;
  WindowRect ClientRect() const override { return client_; }
  bool Foreground() const override { return foreground_; }
  int32_t DesktopWidth() const override { return desktopWidth_; }
  WindowRect MainWindowRect() const override { return mainRect_; }
  void SetTitle(std::string_view title) override { title_ = title; }
  std::optional<FrameLock> Lock() override;
  void UnlockAndPresent() override;

  // What the desktop and the user do.
  void SetDesktopWidth(int32_t width) { desktopWidth_ = width; }
  void SetMainWindowRect(WindowRect rect) { mainRect_ = rect; }
  void SetForeground(bool foreground) { foreground_ = foreground && visible_; }
  void PushInput(InputEvent event);
  void RequestClose();
  // The user drags the border: the drawing area becomes width x height.
  void UserResize(int32_t width, int32_t height);

  uint16_t Pixel(int32_t x, int32_t y) const;  // 0 outside
  const std::vector<uint16_t>& Frame() const { return frame_; }
  uint64_t PresentCount() const { return presents_; }
  const std::string& Title() const { return title_; }

 private:
  HeadlessDisplay& main_;
  bool visible_ = false;
  bool foreground_ = false;
  bool locked_ = false;
  WindowRect client_{};
  WindowRect mainRect_{0, 0, 800, 600};
  int32_t desktopWidth_ = 1280;
  std::vector<uint16_t> frame_;
  uint64_t presents_ = 0;
  std::string title_;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int32_t width, int32_t height) : display_(width, height), side_(display_) {}
  Display& MainDisplay() override { return display_; }
  HeadlessDisplay& Headless() { return display_; }
  SideWindow* SideDisplay() override { return &side_; }
  HeadlessSideWindow& Side() { return side_; }

 private:
  HeadlessDisplay display_;
  HeadlessSideWindow side_;
};

}  // namespace platform
