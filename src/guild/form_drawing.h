#pragma once
// What the organisation windows draw besides their widgets: named pictures
// (whole, or a part of them), texts in the window's effect, and the rule
// that gives every window of the unit its text effect.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace widgets {
class TQo_Form;
class TQo_FixedButton;
}  // namespace widgets

namespace guild {

// The small windows of the organisation ("form_module"): the skin, the
// place, the title icon, hidden; the small close button at the top right
// and "Btn_Close_1" centred with its top at closeY, hint "[ESC]", both
// hiding the window.
struct TModuleWindow {
  const char* Title = "";
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t CloseY = 0;
};
struct TCloseButtons {
  widgets::TQo_FixedButton* Small = nullptr;
  widgets::TQo_FixedButton* Bottom = nullptr;
};
TCloseButtons SetUpModuleWindow(widgets::TQo_Form& form, const TModuleWindow& layout);

// A named picture at the screen point; nothing when it is missing.
void DrawNamed(const std::string& name, int32_t x, int32_t y);
// The source rectangle (left, top, width, height) of a named picture.
void DrawNamedPart(const std::string& name, int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h);
int32_t NamedHeight(const std::string& name);
int32_t NamedWidth(const std::string& name);
// 2 for a white window, else 0 (TextEffect).
uint8_t TextEffectOf(TColor windowColour);
void WindowText(int32_t x, int32_t y, uint8_t effect, TColor colour, const std::string& big5, int32_t wrap = 640);

}  // namespace guild
