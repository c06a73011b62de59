/*
 * Keeps the main display and the side window as frames in memory, with one script of input for
 * both. A drawer locks a frame, writes through the returned pointer and calls UnlockAndPresent.
 * Until then further locks and size changes are refused, since a new size may move the pixels the
 * pointer refers to.
 */
#include "platform/headless/headless_backend.h"

#include <stdexcept>

#include "platform/devices/surface.h"

namespace platform {

HeadlessDisplay::HeadlessDisplay(int32_t width, int32_t height) : width_(0), height_(0) {
  if (!SetFrameSize(width, height)) throw std::invalid_argument("display size out of range");
}

std::optional<FrameLock> HeadlessDisplay::Lock() {
  if (locked_) return std::nullopt;
  locked_ = true;
  return FrameLock{frame_.data(), width_ * 2, 16, width_, height_};
}

std::optional<FrameLock> HeadlessDisplay::LockRows(int32_t top, int32_t bottom) {
  if (locked_ || top < 0 || top >= bottom || bottom > height_) return std::nullopt;
  locked_ = true;
  // Rows 10 to 30 of a frame 640 wide start at pixel 6400, 1280 bytes a row, and count 20.
  return FrameLock{frame_.data() + static_cast<size_t>(top) * width_, width_ * 2, 16, width_, bottom - top};
}

void HeadlessDisplay::UnlockAndPresent() {
  if (!locked_) return;
  locked_ = false;
  // Counting up first makes the first kept frame 1, so 0 stays free to mean a frame made anew.
  // After three presents and a resize KeptFrame gives 0, and the next present makes it 4.
  keptFrame_ = ++presents_;
  // The lock is already released here, so the callback may lock or resize the display itself.
  if (OnPresent) OnPresent();
}

bool HeadlessDisplay::SetFrameSize(int32_t width, int32_t height) {
  if (locked_ || !Surface::IsValidSize(width, height)) return false;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<size_t>(width) * height, 0);
  keptFrame_ = 0;
  return true;
}

void HeadlessDisplay::PollEvents(MessageQueue& queue) {
  while (!script_.empty()) {
    Message message;
    message.Id = kInputMessage;
    message.Input = std::move(script_.front());
    script_.pop_front();
    queue.Post(std::move(message));
  }
}

void HeadlessDisplay::RequestClose() {
  // DeclineClose clears only this flag; the queued event is still delivered.
  closeRequested_ = true;
  InputEvent close;
  close.Kind = InputKind::CloseRequest;
  script_.push_back(std::move(close));
}

void HeadlessDisplay::DefinePointer(int32_t number, const PointerShape& shape) {
  if (shape.Frames.empty()) {
    pointers_.erase(number);
  } else {
    pointers_[number] = shape;
  }
}

const PointerShape* HeadlessDisplay::Pointer(int32_t number) const {
  // The result points into the map, so it holds until that number is defined with no frames.
  auto it = pointers_.find(number);
  return it == pointers_.end() ? nullptr : &it->second;
}

uint16_t HeadlessDisplay::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return frame_[static_cast<size_t>(y) * width_ + x];
}

// ---- the side window

void HeadlessSideWindow::Show() {
  visible_ = true;
  foreground_ = true;
}

void HeadlessSideWindow::Hide() {
  visible_ = false;
  // A hidden window is never in the foreground; Raise and SetForeground keep the same rule.
  foreground_ = false;
}

void HeadlessSideWindow::Place(int32_t x, int32_t y) {
  client_.X = x;
  client_.Y = y;
}

bool HeadlessSideWindow::SetClientSize(int32_t width, int32_t height) {
  if (locked_ || !Surface::IsValidSize(width, height)) return false;
  client_.Width = width;
  client_.Height = height;
  frame_.assign(static_cast<size_t>(width) * height, 0);
  return true;
}

std::optional<FrameLock> HeadlessSideWindow::Lock() {
  // The frame is empty until SetClientSize first succeeds, so there is nothing to lock before
  // that.
  if (locked_ || frame_.empty()) return std::nullopt;
  locked_ = true;
  return FrameLock{frame_.data(), client_.Width * 2, 16, client_.Width, client_.Height};
}

void HeadlessSideWindow::UnlockAndPresent() {
  if (!locked_) return;
  locked_ = false;
  ++presents_;
}

void HeadlessSideWindow::PushInput(InputEvent event) {
  event.Window = kSideWindow;
  main_.PushInput(std::move(event));
}

void HeadlessSideWindow::RequestClose() {
  InputEvent close;
  close.Kind = InputKind::CloseRequest;
  PushInput(std::move(close));
}

// Only the event is queued: client_ and the frame keep their old size until SetClientSize is
// called.
void HeadlessSideWindow::UserResize(int32_t width, int32_t height) {
  InputEvent resized;
  resized.Kind = InputKind::Resized;
  resized.X = width;
  resized.Y = height;
  PushInput(std::move(resized));
}

uint16_t HeadlessSideWindow::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= client_.Width || y >= client_.Height) return 0;
  return frame_[static_cast<size_t>(y) * client_.Width + x];
}

std::unique_ptr<Backend> CreateHeadlessBackend(int32_t width, int32_t height) {
  return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace platform
