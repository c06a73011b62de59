/*
 * Passes UTF-8 text between the program and SDL's clipboard.
 */
#include "platform/devices/clipboard.h"
#include "platform/sdl2/sdl2_api.h"

namespace platform {
namespace {

class Sdl2Clipboard : public Clipboard {
 public:
  std::string GetUtf8() override {
    char* text = sdl2::Sdl().GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    // The text is SDL's allocation, so SDL's own free must release it once copied.
    sdl2::Sdl().free(text);
    return copy;
  }
  // A string_view may lack the terminating NUL SDL needs.
  void SetUtf8(std::string_view utf8) override { sdl2::Sdl().SetClipboardText(std::string(utf8).c_str()); }
};

}  // namespace

std::unique_ptr<Clipboard> CreateSdl2Clipboard() { return std::make_unique<Sdl2Clipboard>(); }

}  // namespace platform
