/*
 * Builds ready-made controls for the tools' windows and draws their text. The factories create a
 * widget under the given parent and set its skin, colour and text in one call, so callers pass
 * UTF-8 captions and the Big5 conversion happens here. Text is drawn either by a TTextLabel in the
 * widget tree or directly by DrawLabel from a window's own painting.
 */
#include "tools/tool_widgets.h"

#include "base/big5_text.h"
#include "media/text/text_writer.h"

namespace tools {

widgets::TQo_Button* TextButton(widgets::TQo_GrBasic* parent, const char* utf8, int32_t x, int32_t y, int32_t w,
                                int32_t h, const char* skin, TColor colour, int32_t srcW, int32_t srcH) {
  auto* button = new widgets::TQo_Button(parent);
  button->SetPicture(skin, x, y, w, h, 1, 0, 0, srcW, srcH);
  button->SetColor(colour);
  button->SetCaption(base::Big5Text(utf8));
  return button;
}

widgets::TQo_Editor* TextEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                const std::string& text, uint8_t kind, int32_t maxLength, const char* skin) {
  auto* editor = new widgets::TQo_Editor(parent);
  editor->SetPicture(skin, x, y, w, h, 1, 0, 0, 50, 20);
  editor->Color = 0xFFFFFF;
  editor->SetInputKind(kind);
  editor->SetMaxLength(maxLength);
  editor->Relayout();
  editor->SetText(text);
  return editor;
}

widgets::TQo_FixedButton* CloseButton(widgets::TQo_GrBasic* parent, int32_t x, int32_t y) {
  widgets::TQo_FixedButton* button = widgets::PictureButton(parent, "Btn_Close_s_1", x, y, 17, 17);
  // Goes through TopForm(), so a button placed on a nested panel still hides the whole window.
  button->OnClick = [parent] { parent->TopForm()->Hide(); };
  return button;
}

TTextLabel::TTextLabel(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, std::string big5, const std::string* source)
    : TQo_GrBasic(parent), Source(source) {
  Name = "TTextLabel";
  Caption = std::move(big5);
  Color = kLabelColour;
  SetPos(x, y);
  // Eight pixels per byte: four two-byte Big5 characters give 8 * 8 = 64. The width comes from the
  // caption, even when a source string is drawn.
  SetSize(static_cast<int32_t>(Caption.size()) * 8, 16);
}

void TTextLabel::Paint() {
  // The source is read through its pointer at every paint, so the string must outlive the label.
  const std::string& text = Source ? *Source : Caption;
  if (text.empty()) return;
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X, at.Y, 0, Color, 0, 800, 16, text, nullptr, 1, 0);
}

TTextLabel* Label(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, const char* utf8) {
  return new TTextLabel(parent, x, y, base::Big5Text(utf8));
}

void DrawLabelText(const widgets::TQo_GrBasic& window, int32_t x, int32_t y, const std::string& big5, TColor colour) {
  const TPoint at = window.GetScreenPos();
  media::TextWriter.TextOut(at.X + x, at.Y + y, 0, colour, 0, 800, 16, big5, nullptr, 1, 0);
}

void DrawLabel(const widgets::TQo_GrBasic& window, int32_t x, int32_t y, const char* utf8, TColor colour) {
  DrawLabelText(window, x, y, base::Big5Text(utf8), colour);
}

}  // namespace tools
