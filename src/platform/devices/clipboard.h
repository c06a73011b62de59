#pragma once
// The system clipboard's text. The system holds UTF-8; the program reads it as
// typed text (Big5, or GB2312 under a simplified-Chinese locale, like the
// input method's text) and writes Big5. Headless runs and tests use an
// in-memory clipboard; the SDL2 backend installs the real one.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetUtf8() = 0;
  virtual void SetUtf8(std::string_view utf8) = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string GetUtf8() override { return text_; }
  void SetUtf8(std::string_view utf8) override { text_ = utf8; }

 private:
  std::string text_;
};

// The clipboard in force: an in-memory one until another is installed.
Clipboard& GetClipboard();
// nullptr restores the in-memory one. The caller keeps ownership.
void SetClipboard(Clipboard* clipboard);

// Defined by the platform_sdl2 library.
std::unique_ptr<Clipboard> CreateSdl2Clipboard();

// The clipboard's text as typed-text bytes. Control bytes (below 0x20 and
// 0x7F) and characters the code lacks are dropped, as is malformed UTF-8.
std::string ClipboardText();
// Big5 text onto the clipboard.
void SetClipboardText(std::string_view big5);
void ClearClipboard();

}  // namespace platform
