/*
 * Builds the rules windows from three shared helpers for the text, its frame and its scroll bar.
 * The base constructors lay out the window, and the concrete classes add their text or hand it
 * down, then register themselves in a file-level pointer. The accessors at the end return these
 * pointers, so a caller gets null before a window is built and after it is destroyed. The close
 * buttons merely hide a window, which keeps its text for the next showing.
 */
#include "minigames/table/readme_windows.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/table/rules_texts.h"
#include "seams/shell.h"
#include "widgets/ui_handler.h"

namespace minigames {

namespace {

TWY_Readme* boardHelp = nullptr;
TWY_BiDaXiaoHelp* diceHelp = nullptr;
TGX_LottoHelp* lottoHelp = nullptr;
TGX_ShiBaDouHelp* threeDiceHelp = nullptr;

constexpr TColor kRulesColour = 0xFFFF;

widgets::TQo_Memo* RulesMemo(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* memo = new widgets::TQo_Memo(parent);
  memo->SetBounds(x, y, w, h);
  memo->Color = kRulesColour;
  memo->ReadOnly = 1;
  memo->TextEffect = 0;
  return memo;
}

widgets::TQo_panel* FramePanel(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                               int32_t h) {
  auto* frame = new widgets::TQo_panel(parent);
  frame->SetPicture(picture, x, y, w, h, 1, 0, 0, 50, 50);
  frame->SetBorders(7, 7, 7, 7);
  frame->HoverHighlight = 0;
  return frame;
}

// The bar is not tied to a text here; the caller joins the two with SetScrollBar.
widgets::TQo_ScrollButton* RulesBar(widgets::TQo_GrBasic* parent, const char* thumb, int32_t x, int32_t y, int32_t h) {
  auto* bar = new widgets::TQo_ScrollButton(parent);
  bar->SetPicture("rail_H4", x, y, 9, h, 1, 0, 0, 13, 152);
  bar->SetThumbPicture(thumb, 0, 0, 9, 100);
  bar->SetCapSizes(9, 9);
  bar->SetVertical(1);
  return bar;
}

}  // namespace

// Needs the main form's service in place, since the screen size is read once, here. On an 800 x
// 600 screen the window stands at (400, 150).
TWY_Readme::TWY_Readme(const char* className) {
  Name = className;
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  const int32_t screenH = base::Service<seams::MainForm>().ScreenHeight();
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = kWidth, .H = kHeight, .SrcW = 200, .SrcH = 180},
                     {screenW - kWidth, screenH / 4});
  SetBorders(64, 38, 44, 14);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", kWidth / 2 - 35, kHeight - 35, 70, 25);
  CloseButton->OnClick = [this] { Close(); };
  Text = RulesMemo(this, 30, 40, 340, 270);
  Frame = FramePanel(this, "Panel10", 20, 35, 355, 270);
  Text->Visible = 1;
  ScrollBar = RulesBar(this, "bar_h4", kWidth - 25, 35, 270);
  Text->SetScrollBar(ScrollBar);
  // The dice window runs this constructor too under its own name, so the name test keeps it from
  // registering as the board game's help.
  if (Name == "TWY_SGHelp") boardHelp = this;
}

TWY_Readme::~TWY_Readme() {
  if (boardHelp == this) boardHelp = nullptr;
}

// Unregistering comes first, or the manager would keep a pointer to a freed window. The window
// must have been made with new and have no other owner, and the caller must not touch it
// afterwards.
void TWY_Readme::Release() {
  if (Handler) Handler->Unregister(this);
  delete this;
}

TWY_BiDaXiaoHelp::TWY_BiDaXiaoHelp() : TWY_Readme("TWY_BiDaXiaoHelp") {
  // The memo already exists, made by the base constructor. The rules are stored as UTF-8 and
  // converted to Big5 for it.
  Text->AddLine(base::Big5Text(kDiceRulesUtf8));
  diceHelp = this;
}

TWY_BiDaXiaoHelp::~TWY_BiDaXiaoHelp() {
  if (diceHelp == this) diceHelp = nullptr;
}

TGX_HelpForm::TGX_HelpForm(const char* className, std::string_view rulesUtf8) {
  Name = className;
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = kWidth, .H = kHeight, .SrcW = 200, .SrcH = 180}, {0, 0});
  SetBorders(64, 38, 44, 14);
  HelpIcon = GamePicture("icon_HELP");
  Text = RulesMemo(this, 25, 40, 400, 200);
  Text->Clear(false);
  Text->AddLine(base::Big5Text(rulesUtf8));
  ScrollBar = RulesBar(this, "bar_H4", kWidth - 25, 35, 205);
  Text->SetScrollBar(ScrollBar);
  Frame = FramePanel(this, "panel10", 20, 35, 400, 205);
  OkButton = widgets::PictureButton(this, "btn_ok_1", 190, 250, 70, 25);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  // Both buttons do the same: the window is hidden, not freed.
  for (widgets::TQo_FixedButton* button : {OkButton, SmallClose}) button->OnClick = [this] { Hide(); };
}

void TGX_HelpForm::Paint() {
  widgets::TQo_Form::Paint();
  // Taken at each paint, so the icon follows the window when it moves.
  const TPoint at = GetScreenPos();
  DrawPicture(HelpIcon, at.X, at.Y);
}

TGX_LottoHelp::TGX_LottoHelp() : TGX_HelpForm("TGX_LottoHelp", kLottoRulesUtf8) { lottoHelp = this; }
TGX_LottoHelp::~TGX_LottoHelp() {
  if (lottoHelp == this) lottoHelp = nullptr;
}

TGX_ShiBaDouHelp::TGX_ShiBaDouHelp() : TGX_HelpForm("TGX_ShiBaDouHelp", kThreeDiceRulesUtf8) { threeDiceHelp = this; }
TGX_ShiBaDouHelp::~TGX_ShiBaDouHelp() {
  if (threeDiceHelp == this) threeDiceHelp = nullptr;
}

TWY_Readme* BoardHelp() { return boardHelp; }
TWY_BiDaXiaoHelp* DiceHelp() { return diceHelp; }
TGX_LottoHelp* LottoHelp() { return lottoHelp; }
TGX_ShiBaDouHelp* ThreeDiceHelp() { return threeDiceHelp; }

}  // namespace minigames
