/*
 * Builds the agreement window in one go, in its constructor, and after that only hides it and
 * hands it out. MakeAgreeWindow passes the context's files to the constructor, which reads the
 * text into Body, and registers the result for AgreeWindow. The text is read at that moment only,
 * so a changed file shows in a window made later, not in this one.
 */
#include "shell/windows/agreement_window.h"

#include "base/big5_text.h"
#include "platform/files/files.h"
#include "shell/startup/startup_forms.h"
#include "shell/startup/window_setup.h"

namespace shell {

namespace {

Twv_Agree* gAgreeWindow = nullptr;

constexpr int32_t kWidth = 450, kHeight = 300;
constexpr int32_t kGlyphWidth = 8;  // pixels per byte of plain text
constexpr TColor kTitleColour = 0xFF0000;
constexpr TColor kBodyColour = 0x00FFFF;
constexpr TColor kCaptionColour = 0xFFFFFF;

// A read-only memo in plain text.
widgets::TQo_Memo* MakeTextBox(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                               TColor colour) {
  auto* box = new widgets::TQo_Memo(parent);
  box->SetBounds(x, y, w, h);
  box->SetColor(colour);
  box->ReadOnly = 1;
  box->TextEffect = 0;
  return box;
}

}  // namespace

Twv_Agree::Twv_Agree(const platform::FileSystem& files) {
  Name = "Twv_Agree";
  SetPicture("form_module", 0, 0, kWidth, kHeight, 1, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);

  Panel = new widgets::TQo_panel(this);
  Panel->SetPicture("panel10", 20, 35, 400, 205, 1, 0, 0, 50, 50);
  Panel->SetBorders(7, 7, 7, 7);
  Panel->HoverHighlight = 0;

  const std::string title = base::Big5Text("使用合約");
  Title = MakeTextBox(this, 10, 5, 100, 20, kTitleColour);
  // The line has to be in before the box is sized, as the width comes from Lines.front(). The
  // title is four characters of two Big5 bytes each, so the box becomes 8 * 8 = 64 pixels wide
  // and, with W at 450, starts at 225 - 32 = 193.
  Title->AddLine(title);
  // Only the box moves: the title keeps the line it was wrapped into.
  Title->W = static_cast<int32_t>(Title->Lines.front().size()) * kGlyphWidth;
  Title->X = W / 2 - Title->W / 2;

  Body = MakeTextBox(this, 25, 40, 400, 200, kBodyColour);
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 13, 0);
  // The rail starts at 450 - 25 = 425, just where the body ends (25 + 400).
  ScrollBar->SetPicture("rail_H4", W - 25, 35, 9, 205, 1, 0, 0, 13, 152);
  Body->SetScrollBar(ScrollBar);

  CloseBox = widgets::PictureButton(this, "Btn_Close_s_1", W - 25, 5, 17, 17);
  CloseBox->OnClick = [this] { Close(); };

  constexpr int32_t kButtonW = 60, kButtonH = 25;
  CloseButton = widgets::CaptionButton(this, {"btn_module_1", 70, 25}, W / 2 - kButtonW / 2, 265, kButtonW, kButtonH,
                                       kCaptionColour, base::Big5Text("關閉"));
  CloseButton->OnClick = [this] { Close(); };

  // A file that cannot be read whole leaves the body empty.
  if (auto lines = ReadAgreementLines(files, "txt\\Agree1")) {
    for (const std::string& line : *lines)
      if (!line.empty()) Body->AddLine(line);
  }
}

Twv_Agree::~Twv_Agree() {
  // A window that is no longer the registered one leaves the pointer alone, so a newer window
  // stays reachable.
  if (gAgreeWindow == this) gAgreeWindow = nullptr;
}

void Twv_Agree::Close() { Hide(); }

Twv_Agree* AgreeWindow() { return gAgreeWindow; }
void SetAgreeWindow(Twv_Agree* window) { gAgreeWindow = window; }

widgets::TQo_GrBasic* MakeAgreeWindow(const TWindowEntry& /*entry*/, const TMakerContext& context) {
  gAgreeWindow = new Twv_Agree(context.Files);
  return gAgreeWindow;
}

}  // namespace shell
