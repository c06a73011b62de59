#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/devices/surface.h"
#include "platform/sdl2/key_map.h"
#include "platform/sdl2/sdl2_api.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/text_codec.h"

namespace platform {

namespace {

std::runtime_error SdlError(const char* what) {
  return std::runtime_error(std::string(what) + ": " + sdl2::Sdl().GetError());
}

// The chat side window: made hidden when the program first sizes or shows it,
// drawn 1:1 (its frame is always its drawing area's size).
class Sdl2SideWindow : public SideWindow {
 public:
  explicit Sdl2SideWindow(SDL_Window* main) : main_(main) {}
  ~Sdl2SideWindow() override {
    if (texture_) sdl2::Sdl().DestroyTexture(texture_);
    if (renderer_) sdl2::Sdl().DestroyRenderer(renderer_);
    if (window_) sdl2::Sdl().DestroyWindow(window_);
  }

  void Show() override {
    if (!Made()) return;
    sdl2::Sdl().ShowWindow(window_);
    sdl2::Sdl().RaiseWindow(window_);
    visible_ = true;
  }
  void Raise() override {
    if (window_) sdl2::Sdl().RaiseWindow(window_);
  }
  void Hide() override {
    if (window_) sdl2::Sdl().HideWindow(window_);
    visible_ = false;
    foreground_ = false;
  }
  bool Visible() const override { return visible_; }
  void Place(int32_t x, int32_t y) override {
    if (Made()) sdl2::Sdl().SetWindowPosition(window_, x, y);
  }
  bool SetClientSize(int32_t width, int32_t height) override {
    if (locked_ || !Surface::IsValidSize(width, height) || !Made()) return false;
    if (width != width_ || height != height_) {
      SDL_Texture* made =
          sdl2::Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!made) return false;
      if (texture_) sdl2::Sdl().DestroyTexture(texture_);
      texture_ = made;
      width_ = width;
      height_ = height;
    }
    int w = 0, h = 0;
    sdl2::Sdl().GetWindowSize(window_, &w, &h);
    if (w != width || h != height) sdl2::Sdl().SetWindowSize(window_, width, height);
    return true;
  }
  WindowRect ClientRect() const override {
    WindowRect r;
    if (!window_) return r;
    sdl2::Sdl().GetWindowPosition(window_, &r.X, &r.Y);
    sdl2::Sdl().GetWindowSize(window_, &r.Width, &r.Height);
    return r;
  }
  bool Foreground() const override { return foreground_; }
  int32_t DesktopWidth() const override {
    SDL_DisplayMode mode{};
    const int index = std::max(sdl2::Sdl().GetWindowDisplayIndex(main_), 0);
    return sdl2::Sdl().GetDesktopDisplayMode(index, &mode) == 0 ? mode.w : 0;
  }
  WindowRect MainWindowRect() const override {
    WindowRect r;
    sdl2::Sdl().GetWindowPosition(main_, &r.X, &r.Y);
    sdl2::Sdl().GetWindowSize(main_, &r.Width, &r.Height);
    return r;
  }
  void SetTitle(std::string_view title) override {
    title_ = Big5ToUtf8(title);
    if (window_) sdl2::Sdl().SetWindowTitle(window_, title_.c_str());
  }
  std::optional<FrameLock> Lock() override {
    if (locked_ || !texture_) return std::nullopt;
    void* pixels = nullptr;
    int pitch = 0;
    if (sdl2::Sdl().LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return std::nullopt;
    locked_ = true;
    return FrameLock{pixels, pitch, 32, width_, height_};
  }
  void UnlockAndPresent() override {
    if (!locked_) return;
    locked_ = false;
    sdl2::Sdl().UnlockTexture(texture_);
    sdl2::Sdl().RenderSetViewport(renderer_, nullptr);
    sdl2::Sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl2::Sdl().RenderClear(renderer_);
    SDL_Rect dst{0, 0, width_, height_};
    sdl2::Sdl().RenderCopy(renderer_, texture_, nullptr, &dst);
    sdl2::Sdl().RenderPresent(renderer_);
  }

  uint32_t Id() const { return window_ ? sdl2::Sdl().GetWindowID(window_) : 0; }
  void SetForeground(bool foreground) { foreground_ = foreground; }

 private:
  bool Made() {
    if (window_) return true;
    window_ = sdl2::Sdl().CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 456, 430,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      LogWarning(std::string("the side window could not be made: ") + sdl2::Sdl().GetError());
      return false;
    }
    renderer_ = sdl2::Sdl().CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      LogWarning(std::string("the side window has no renderer: ") + sdl2::Sdl().GetError());
      sdl2::Sdl().DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    return true;
  }

  SDL_Window* main_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int32_t width_ = 0, height_ = 0;
  bool visible_ = false, foreground_ = false, locked_ = false;
  std::string title_;
};

// The window shows a 32-bit XRGB8888 frame, scaled to fit and letterboxed.
class Sdl2Display : public Display {
 public:
  explicit Sdl2Display(const Sdl2Options& options) : scale_(options.Scale) {
    if (!Surface::IsValidSize(options.Width, options.Height)) throw std::invalid_argument("window size out of range");
    window_ = sdl2::Sdl().CreateWindow(Big5ToUtf8(options.Title).c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.Width, options.Height, SDL_WINDOW_RESIZABLE);
    if (!window_) throw SdlError("SDL_CreateWindow");
    renderer_ = sdl2::Sdl().CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      sdl2::Sdl().DestroyWindow(window_);
      throw SdlError("SDL_CreateRenderer");
    }
    if (!MakeTexture(options.Width, options.Height)) {
      sdl2::Sdl().DestroyRenderer(renderer_);
      sdl2::Sdl().DestroyWindow(window_);
      throw SdlError("SDL_CreateTexture");
    }
    side_ = std::make_unique<Sdl2SideWindow>(window_);
  }

  ~Sdl2Display() override {
    side_.reset();
    sdl2::Sdl().SetCursor(sdl2::Sdl().GetDefaultCursor());
    for (auto& [number, pointer] : pointers_) FreePointer(pointer);
    sdl2::Sdl().DestroyTexture(texture_);
    sdl2::Sdl().DestroyRenderer(renderer_);
    sdl2::Sdl().DestroyWindow(window_);
  }

  std::optional<FrameLock> Lock() override {
    if (locked_) return std::nullopt;
    void* pixels = nullptr;
    int pitch = 0;
    if (sdl2::Sdl().LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return std::nullopt;
    locked_ = true;
    return FrameLock{pixels, pitch, 32, width_, height_};
  }

  // The unlock uploads the locked rectangle alone: the rest of the texture
  // keeps what the presents before put there.
  std::optional<FrameLock> LockRows(int32_t top, int32_t bottom) override {
    if (locked_ || top < 0 || top >= bottom || bottom > height_) return std::nullopt;
    const SDL_Rect band{0, top, width_, bottom - top};
    void* pixels = nullptr;
    int pitch = 0;
    if (sdl2::Sdl().LockTexture(texture_, &band, &pixels, &pitch) != 0) return std::nullopt;
    locked_ = true;
    return FrameLock{pixels, pitch, 32, width_, band.h};
  }

  uint64_t KeptFrame() const override { return keptFrame_; }

  void UnlockAndPresent() override {
    if (!locked_) return;
    locked_ = false;
    sdl2::Sdl().UnlockTexture(texture_);
    keptFrame_ = ++presents_;
    int outW = 0, outH = 0;
    sdl2::Sdl().GetRendererOutputSize(renderer_, &outW, &outH);
    Viewport view = FitViewport(outW, outH, width_, height_, scale_);
    // Sharp at whole multiples, filtered otherwise.
    bool whole = view.Width % width_ == 0 && view.Height % height_ == 0 && scale_ == ScaleMode::Integer;
    sdl2::Sdl().SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect dst{view.X, view.Y, view.Width, view.Height};
    // The whole output, as large as it is now: the renderer may not have seen
    // the window's resize yet and would draw into the old size.
    sdl2::Sdl().RenderSetViewport(renderer_, nullptr);
    sdl2::Sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl2::Sdl().RenderClear(renderer_);
    sdl2::Sdl().RenderCopy(renderer_, texture_, nullptr, &dst);
    sdl2::Sdl().RenderPresent(renderer_);
    ApplyPointer();  // steps the animation once a frame
  }

  bool SetFrameSize(int32_t width, int32_t height) override {
    if (locked_ || !Surface::IsValidSize(width, height)) return false;
    SDL_Texture* old = texture_;
    if (!MakeTexture(width, height)) {
      texture_ = old;
      return false;
    }
    sdl2::Sdl().DestroyTexture(old);
    if (!fullScreen_) sdl2::Sdl().SetWindowSize(window_, width, height);
    return true;
  }

  // Under a window manager (it reports the border it draws round the window)
  // full screen is the desktop's own state, which the manager undoes exactly.
  // Without one that state is never applied: the window kept its size while
  // the picture was laid out for the display. There the program itself lays a
  // borderless window over the whole display and puts the earlier size, place
  // and border back.
  void ToggleFullScreen() override {
    if (!fullScreen_) byDesktop_ = Decorated();
    if (byDesktop_) {
      if (sdl2::Sdl().SetWindowFullscreen(window_, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogWarning(std::string("full screen switch failed: ") + sdl2::Sdl().GetError());
        return;
      }
    } else if (!fullScreen_) {
      SDL_Rect display{};
      if (sdl2::Sdl().GetDisplayBounds(std::max(sdl2::Sdl().GetWindowDisplayIndex(window_), 0), &display) != 0) {
        LogWarning(std::string("full screen switch failed: ") + sdl2::Sdl().GetError());
        return;
      }
      sdl2::Sdl().GetWindowPosition(window_, &restore_.x, &restore_.y);
      sdl2::Sdl().GetWindowSize(window_, &restore_.w, &restore_.h);
      sdl2::Sdl().SetWindowBordered(window_, SDL_FALSE);
      sdl2::Sdl().SetWindowPosition(window_, display.x, display.y);
      sdl2::Sdl().SetWindowSize(window_, display.w, display.h);
      sdl2::Sdl().RaiseWindow(window_);
    } else {
      sdl2::Sdl().SetWindowBordered(window_, SDL_TRUE);
      sdl2::Sdl().SetWindowSize(window_, restore_.w, restore_.h);
      sdl2::Sdl().SetWindowPosition(window_, restore_.x, restore_.y);
    }
    fullScreen_ = !fullScreen_;
  }
  bool IsFullScreen() const override { return fullScreen_; }

  bool Decorated() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    return sdl2::Sdl().GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
           (top | left | bottom | right) != 0;
  }

  void SetTitle(std::string_view title) override { sdl2::Sdl().SetWindowTitle(window_, Big5ToUtf8(title).c_str()); }

  void PollEvents(MessageQueue& queue) override {
    SDL_Event event;
    while (sdl2::Sdl().PollEvent(&event)) Translate(event, queue);
  }

  bool CloseRequested() const override { return closeRequested_; }
  void DeclineClose() override { closeRequested_ = false; }
  Sdl2SideWindow& Side() { return *side_; }

  void DefinePointer(int32_t number, const PointerShape& shape) override {
    SdlPointer made;
    for (const PointerFrame& frame : shape.Frames) made.Cursors.push_back(MakeCursor(frame));
    for (const PointerStep& step : shape.Steps) {
      if (step.Frame < 0 || step.Frame >= static_cast<int32_t>(made.Cursors.size())) continue;
      made.Steps.push_back(step);
      made.LoopMs += step.DurationMs;
    }
    auto it = pointers_.find(number);
    if (it != pointers_.end()) {
      if (number == pointerNumber_) sdl2::Sdl().SetCursor(sdl2::Sdl().GetDefaultCursor());
      shownCursor_ = nullptr;
      FreePointer(it->second);
      pointers_.erase(it);
    }
    if (!made.Cursors.empty()) pointers_.emplace(number, std::move(made));
    if (number == pointerNumber_) ApplyPointer();
  }

  void ShowPointer(int32_t number) override {
    if (number == pointerNumber_) return;  // the same pointer keeps animating
    pointerNumber_ = number;
    pointerShownAt_ = GetClock().TickCount();
    ApplyPointer();
  }

 private:
  // One SDL cursor per frame (null where SDL refused one) and the looping steps.
  struct SdlPointer {
    std::vector<SDL_Cursor*> Cursors;
    std::vector<PointerStep> Steps;
    uint64_t LoopMs = 0;
  };

  static SDL_Cursor* MakeCursor(const PointerFrame& frame) {
    if (frame.Width <= 0 || frame.Height <= 0 ||
        frame.Pixels.size() != static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height))
      return nullptr;
    SDL_Surface* surface =
        sdl2::Sdl().CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.Pixels.data()), frame.Width,
                                                   frame.Height, 32, frame.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = sdl2::Sdl().CreateColorCursor(surface, frame.HotX, frame.HotY);
    sdl2::Sdl().FreeSurface(surface);
    if (!cursor) LogWarning(std::string("pointer picture refused: ") + sdl2::Sdl().GetError());
    return cursor;
  }

  static void FreePointer(SdlPointer& pointer) {
    for (SDL_Cursor* cursor : pointer.Cursors)
      if (cursor) sdl2::Sdl().FreeCursor(cursor);
    pointer.Cursors.clear();
  }

  // The frame of the shown pointer due now.
  SDL_Cursor* DueCursor() const {
    auto it = pointers_.find(pointerNumber_);
    if (pointerNumber_ == 0 || it == pointers_.end()) return nullptr;
    const SdlPointer& pointer = it->second;
    if (pointer.Steps.empty()) return pointer.Cursors.front();
    uint64_t at = pointer.LoopMs ? (GetClock().TickCount() - pointerShownAt_) % pointer.LoopMs : 0;
    for (const PointerStep& step : pointer.Steps) {
      if (at < step.DurationMs) return pointer.Cursors[static_cast<size_t>(step.Frame)];
      at -= step.DurationMs;
    }
    return pointer.Cursors[static_cast<size_t>(pointer.Steps.front().Frame)];
  }

  void ApplyPointer() {
    SDL_Cursor* cursor = DueCursor();
    if (!cursor) cursor = sdl2::Sdl().GetDefaultCursor();
    if (cursor == shownCursor_) return;
    shownCursor_ = cursor;
    sdl2::Sdl().SetCursor(cursor);
  }

  bool MakeTexture(int32_t width, int32_t height) {
    texture_ = sdl2::Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
    keptFrame_ = 0;
    return true;
  }

  void Post(InputEvent input, MessageQueue& queue) {
    input.Window = eventWindow_;
    Message message;
    message.Id = kInputMessage;
    message.Input = std::move(input);
    queue.Post(std::move(message));
  }

  // Window coordinates to frame pixels; the side window's are its frame's.
  void MapMouse(int32_t& x, int32_t& y) const {
    if (eventWindow_ == kSideWindow) return;
    int w = 0, h = 0;
    sdl2::Sdl().GetWindowSize(window_, &w, &h);
    WindowToFrame(FitViewport(w, h, width_, height_, scale_), width_, height_, x, y);
  }

  static bool MapButton(uint8_t sdlButton, MouseButton& button) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
      case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
      case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
      default:
        return false;
    }
  }

  static bool IsAltEnter(const SDL_KeyboardEvent& key) {
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  }

  void TranslateKey(const SDL_KeyboardEvent& key, MessageQueue& queue) {
    typedMods_ = key.keysym.mod;
    if (IsAltEnter(key) && eventWindow_ == kMainWindow) {  // the window's own: the program never sees it
      if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullScreen();
      return;
    }
    uint16_t vk = VirtualKeyFromSdl(key.keysym.sym);
    if (vk == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    keyAwaitsText_ = down;
    InputEvent input;
    input.Kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    input.Key = vk;
    input.Shift = ShiftBitsFromSdl(key.keysym.mod, sdl2::Sdl().GetMouseState(&input.X, &input.Y));
    MapMouse(input.X, input.Y);
    Post(std::move(input), queue);
    // Backspace's character, which SDL types no text for: the editors tell
    // their change by it.
    if (down && vk == VK_BACK) PostCharacter("\x08", queue);
  }

  void PostCharacter(std::string text, MessageQueue& queue) {
    InputEvent input;
    input.Kind = InputKind::Text;
    input.Text = std::move(text);
    input.Shift = ShiftBitsFromSdl(sdl2::Sdl().GetModState(), sdl2::Sdl().GetMouseState(&input.X, &input.Y));
    MapMouse(input.X, input.Y);
    Post(std::move(input), queue);
  }

  // Text that no key went down for (an input method's commit) comes as the
  // system's process key: what follows a key the program took, or a paste,
  // is the character of that key, never this text.
  void PostProcessKey(bool down, MessageQueue& queue) {
    InputEvent input;
    input.Kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    input.Key = VK_PROCESSKEY;
    input.Shift = ShiftBitsFromSdl(sdl2::Sdl().GetModState(), sdl2::Sdl().GetMouseState(&input.X, &input.Y));
    MapMouse(input.X, input.Y);
    Post(std::move(input), queue);
  }

  // A key pressed with Alt or with Ctrl alone (not both, nor AltGr, which
  // type characters on some layouts) is a system key, no character: Alt+P
  // takes a picture without typing a "p", Ctrl+1 uses a shortcut slot
  // without typing a "1" into the line being edited.
  static bool IsSystemChord(uint16_t mods) {
    const bool alt = (mods & KMOD_ALT) != 0, ctrl = (mods & KMOD_CTRL) != 0;
    return alt != ctrl && !(mods & KMOD_MODE);
  }

  // Text comes between its key's going down and up; an input method's commit
  // comes with no key down, whatever the last key's modifiers were.
  void TranslateText(const char* utf8, MessageQueue& queue) {
    const bool commit = !keyAwaitsText_;
    if (!commit && IsSystemChord(typedMods_)) return;
    std::optional<std::string> big5 = TypedTextFromUtf8(utf8);
    if (!big5) {
      LogWarning("typed text has no form in the system's code: " + std::string(utf8));
      return;
    }
    if (big5->empty()) return;
    if (commit) PostProcessKey(true, queue);
    PostCharacter(std::move(*big5), queue);
    if (commit) PostProcessKey(false, queue);
  }

  void TranslateButton(const SDL_MouseButtonEvent& button, MessageQueue& queue) {
    InputEvent input;
    if (!MapButton(button.button, input.Button)) return;
    if (button.type == SDL_MOUSEBUTTONUP) {
      input.Kind = InputKind::MouseUp;
    } else {
      input.Kind = button.clicks == 2 ? InputKind::MouseDoubleClick : InputKind::MouseDown;
    }
    input.X = button.x;
    input.Y = button.y;
    MapMouse(input.X, input.Y);
    // The state read now is the one after every event of this poll: a press
    // released in the same poll would carry no held button, so the event's
    // own button is set (down) or cleared (up) as it stood then.
    uint32_t buttons = sdl2::Sdl().GetMouseState(nullptr, nullptr);
    if (button.type == SDL_MOUSEBUTTONUP) {
      buttons &= ~SDL_BUTTON(button.button);
    } else {
      buttons |= SDL_BUTTON(button.button);
    }
    input.Shift = ShiftBitsFromSdl(sdl2::Sdl().GetModState(), buttons);
    if (input.Kind == InputKind::MouseDoubleClick) input.Shift |= kDoubleClick;
    Post(std::move(input), queue);
  }

  void RequestClose(MessageQueue& queue) {
    closeRequested_ = true;
    InputEvent close;
    close.Kind = InputKind::CloseRequest;
    Post(std::move(close), queue);
  }

  void TranslateWindowEvent(const SDL_WindowEvent& event, MessageQueue& queue) {
    InputEvent input;
    if (eventWindow_ == kSideWindow) {
      if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST)
        side_->SetForeground(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      if (event.event == SDL_WINDOWEVENT_CLOSE) {
        input.Kind = InputKind::CloseRequest;  // the side window's: the program goes on
      } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input.Kind = InputKind::Resized;
        input.X = event.data1;
        input.Y = event.data2;
      } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        input.Kind = InputKind::FocusGained;
      } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.Kind = InputKind::FocusLost;
      } else {
        return;
      }
      Post(std::move(input), queue);
      return;
    }
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        RequestClose(queue);
        return;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        input.Kind = InputKind::FocusGained;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        input.Kind = InputKind::FocusLost;
        break;
      default:
        return;
    }
    Post(std::move(input), queue);
  }

  // The window an event belongs to, by its window id (0: none named, the main).
  uint8_t WindowOf(const SDL_Event& event) const {
    uint32_t id = 0;
    switch (event.type) {
      case SDL_WINDOWEVENT:
        id = event.window.windowID;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        id = event.key.windowID;
        break;
      case SDL_TEXTINPUT:
        id = event.text.windowID;
        break;
      case SDL_MOUSEMOTION:
        id = event.motion.windowID;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        id = event.button.windowID;
        break;
      case SDL_MOUSEWHEEL:
        id = event.wheel.windowID;
        break;
      default:
        break;
    }
    return id != 0 && side_ && id == side_->Id() ? kSideWindow : kMainWindow;
  }

  void Translate(const SDL_Event& event, MessageQueue& queue) {
    eventWindow_ = WindowOf(event);
    switch (event.type) {
      case SDL_QUIT:
        RequestClose(queue);
        return;
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, queue);
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        TranslateKey(event.key, queue);
        return;
      case SDL_TEXTINPUT:
        TranslateText(event.text.text, queue);
        return;
      case SDL_MOUSEMOTION: {
        InputEvent input;
        input.Kind = InputKind::MouseMove;
        input.X = event.motion.x;
        input.Y = event.motion.y;
        MapMouse(input.X, input.Y);
        input.Shift = ShiftBitsFromSdl(sdl2::Sdl().GetModState(), event.motion.state);
        Post(std::move(input), queue);
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, queue);
        return;
      case SDL_MOUSEWHEEL: {
        int32_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches == 0) return;
        InputEvent input;
        input.Kind = InputKind::MouseWheel;
        input.WheelDelta = notches * kWheelDelta;
        input.Shift = ShiftBitsFromSdl(sdl2::Sdl().GetModState(), sdl2::Sdl().GetMouseState(&input.X, &input.Y));
        MapMouse(input.X, input.Y);
        Post(std::move(input), queue);
        return;
      }
      default:
        return;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  ScaleMode scale_;
  SDL_Rect restore_{};      // the window's place and size before full screen
  bool byDesktop_ = false;  // full screen through the window manager
  bool locked_ = false;
  uint64_t presents_ = 0;
  uint64_t keptFrame_ = 0;  // 0 until the first present into a new texture
  bool fullScreen_ = false;
  bool closeRequested_ = false;
  std::map<int32_t, SdlPointer> pointers_;
  int32_t pointerNumber_ = 0;
  uint32_t pointerShownAt_ = 0;
  SDL_Cursor* shownCursor_ = nullptr;
  uint8_t eventWindow_ = kMainWindow;  // of the event being translated
  uint16_t typedMods_ = 0;             // of the last key, which any typed text follows
  bool keyAwaitsText_ = false;         // a key is down: text that comes is its own
  std::unique_ptr<Sdl2SideWindow> side_;
};

// Without a screen the library falls back to a window nobody sees, and the
// first form would wait for a click forever; a driver asked for by name
// (the tests' offscreen one) is the caller's choice.
bool NoScreen() {
  const char* driver = sdl2::Sdl().GetCurrentVideoDriver();
  if (!driver || sdl2::Sdl().getenv("SDL_VIDEODRIVER")) return false;
  const std::string name = driver;
  return name == "offscreen" || name == "dummy";
}

class Sdl2Backend : public Backend {
 public:
  explicit Sdl2Backend(const Sdl2Options& options) {
    // The program's own handlers end it on SIGTERM and SIGINT (stop_signals.h).
    sdl2::Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl2::Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("SDL_InitSubSystem");
    if (NoScreen()) {
      sdl2::Sdl().QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error(
          "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
          "or under a virtual display: xvfb-run -s '-screen 0 1024x768x24' game-client");
    }
    try {
      display_ = std::make_unique<Sdl2Display>(options);
    } catch (...) {
      sdl2::Sdl().QuitSubSystem(SDL_INIT_VIDEO);
      throw;
    }
  }
  ~Sdl2Backend() override {
    display_.reset();
    sdl2::Sdl().QuitSubSystem(SDL_INIT_VIDEO);
  }
  Display& MainDisplay() override { return *display_; }
  SideWindow* SideDisplay() override { return &display_->Side(); }

 private:
  std::unique_ptr<Sdl2Display> display_;
};

}  // namespace

std::unique_ptr<Backend> CreateSdl2Backend(const Sdl2Options& options) {
  return std::make_unique<Sdl2Backend>(options);
}

}  // namespace platform
