/*
 * Looks pictures up by name for the organisation windows and builds the frame their small windows
 * share. The drawing and size calls go through Index, whose -1 stands for a missing database as
 * well as an unknown name, so a missing picture draws nothing and measures 0.
 */
#include "guild/form_drawing.h"

#include "base/big5_text.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace guild {
namespace {

int32_t Index(const std::string& name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->FindPicName(name) : -1;
}

}  // namespace

void DrawNamed(const std::string& name, int32_t x, int32_t y) {
  if (const int32_t index = Index(name); index >= 0) widgets::PictureDatabase()->Draw(index, x, y, 1, 0);
}

void DrawNamedPart(const std::string& name, int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  if (const int32_t index = Index(name); index >= 0)
    widgets::PictureDatabase()->DrawClipped(index, x, y, TRect{left, top, left + w, top + h}, 1, 0);
}

int32_t NamedHeight(const std::string& name) {
  const int32_t index = Index(name);
  return index >= 0 ? widgets::PictureDatabase()->GetPicHeight(index) : 0;
}

int32_t NamedWidth(const std::string& name) {
  const int32_t index = Index(name);
  return index >= 0 ? widgets::PictureDatabase()->GetPicWidth(index) : 0;
}

TCloseButtons SetUpModuleWindow(widgets::TQo_Form& form, const TModuleWindow& layout) {
  widgets::SetUpForm(form, {.Picture = "form_module", .W = layout.W, .H = layout.H, .SrcW = 200, .SrcH = 180},
                     {layout.X, layout.Y});
  form.SetBorders(64, 38, 14, 44);
  // An empty title leaves the icon unset; Title itself must not be null.
  if (*layout.Title) form.TitleIcon = widgets::LoadedPicture(layout.Title);
  form.Visible = 0;
  TCloseButtons close;
  close.Small = widgets::PictureButton(&form, "Btn_Close_s_1", layout.W - 23, 5, 17, 17);
  // Centred by halving the spare width: a window 270 wide puts the 70 wide button at 100.
  close.Bottom = widgets::PictureButton(&form, "Btn_Close_1", (layout.W - 70) / 2, layout.CloseY, 70, 25);
  close.Bottom->SetHint("[ESC]");
  // Both handlers keep a reference to the form, so it must outlive their last click.
  for (widgets::TQo_FixedButton* b : {close.Small, close.Bottom}) b->OnClick = [&form] { form.Hide(); };
  return close;
}

uint8_t TextEffectOf(TColor windowColour) { return windowColour == kWhite ? 2 : 0; }

// Wrap is the width handed to the text writer.
void WindowText(int32_t x, int32_t y, uint8_t effect, TColor colour, const std::string& big5, int32_t wrap) {
  media::TextWriter.TextOut(x, y, effect, colour, 0, wrap, 16, big5, nullptr, 0, 0);
}

}  // namespace guild
