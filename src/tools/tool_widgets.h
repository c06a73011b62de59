#pragma once
// The controls the tools' windows are made of: text buttons on the module
// skins, edit fields on "editorBG", the small close button, and labels.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace tools {

// Captions the Parts give no colour keep this one.
inline constexpr TColor kCaptionColour = 0xFFFF;
inline constexpr TColor kLabelColour = 0xFFFFFF;

// A text button; its caption from UTF-8. The skin's source piece is its
// own size unless given.
widgets::TQo_Button* TextButton(widgets::TQo_GrBasic* parent, const char* utf8, int32_t x, int32_t y, int32_t w = 56,
                                int32_t h = 20, const char* skin = "btn_module_1", TColor colour = kCaptionColour,
                                int32_t srcW = 70, int32_t srcH = 25);
// An edit field of the given size with its first text; kind 1 takes digits
// only; a maximum of 0 leaves the length open.
widgets::TQo_Editor* TextEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                const std::string& text, uint8_t kind = 0, int32_t maxLength = 0,
                                const char* skin = "editorBG");
// "Btn_Close_s_1" (17 x 17) at (x, y): hides its window.
widgets::TQo_FixedButton* CloseButton(widgets::TQo_GrBasic* parent, int32_t x, int32_t y);
// A text drawn where it stands, taking no pointer: a fixed Big5 caption, or
// the text a source string holds at each frame.
class TTextLabel : public widgets::TQo_GrBasic {
 public:
  TTextLabel(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, std::string big5, const std::string* source = nullptr);
  void Paint() override;
  bool HitTest(int32_t, int32_t) override { return false; }
  const std::string* Source;
};
// A fixed label from UTF-8.
TTextLabel* Label(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, const char* utf8);

// A label's UTF-8 text at (x, y) of a window drawn at its screen origin.
void DrawLabel(const widgets::TQo_GrBasic& window, int32_t x, int32_t y, const char* utf8,
               TColor colour = kLabelColour);
void DrawLabelText(const widgets::TQo_GrBasic& window, int32_t x, int32_t y, const std::string& big5,
                   TColor colour = kLabelColour);

}  // namespace tools
