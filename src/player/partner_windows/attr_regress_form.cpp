/*
 * Builds and paints a centred window with an ability list, its scroll bar and two close buttons,
 * and keeps a pointer to the newest instance for AttrRegressForm. The constructor makes the list
 * and the scroll bar that Clear and SetColor use without a check, so both methods need a finished
 * window. Show empties the contents on each opening, and Hide resets only State, so the text and
 * the list lines stay until the next Clear.
 */
#include "player/partner_windows/attr_regress_form.h"

#include "player/partner_windows/partner_windows_common.h"
#include "seams/shell.h"

namespace player {
namespace {

using partner_windows::DrawPicture;
using partner_windows::Text16;

TVH_AttrRegressForm* g_regress = nullptr;

constexpr int32_t kFormW = 209, kFormH = 310;
constexpr TColor kSilver = 0xC0C0C0, kGrey = 0x808080;
constexpr TColor kChosenHighlight = 0x2E32FF;  // RGB(255, 50, 46) as 0x00BBGGRR

}  // namespace

TVH_AttrRegressForm::TVH_AttrRegressForm() {
  Name = "TVH_AttrRegressForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "form_module", .W = kFormW, .H = kFormH, .SrcW = 200, .SrcH = 180, .WholeRectangle = true});
  SetBorders(64, 38, 14, 44);
  List = new widgets::TVH_BiImgList(this);
  List->SetBounds(18, 91, 180, 162);
  List->HighlightColour = kChosenHighlight;
  List->Color = kSilver;
  List->Outlined = 1;
  List->SetIconLayout(0, 0, 50);
  List->TextX = 36;
  List->SetIconRowHeight(25);
  List->SetRowHeight(25);
  List->OnDblClickItem = [this](int32_t line) { LineDblClick(line); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  // The bar takes its place and height from the list, so the list's bounds must be set before this
  // line.
  ScrollBar->SetPicture("rail_H3", List->Right(), List->Y, 20, List->H, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 30);
  ScrollBar->SetCapSizes(16, 20);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 186, 5, 17, 17);
  // With the form 209 by 310 this is x (209 - 70) / 2 = 69 and y 310 - 12 - 25 = 273.
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kFormW - 70) / 2, kFormH - 12 - 25, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { Hide(); };
  }
  AbilityIcon = widgets::LoadedPicture("icon_Ability");
  g_regress = this;
}

TVH_AttrRegressForm::~TVH_AttrRegressForm() {
  // The check keeps the pointer of a newer window when an older one is destroyed after it was
  // made.
  if (g_regress == this) g_regress = nullptr;
}

TVH_AttrRegressForm* AttrRegressForm() { return g_regress; }

void TVH_AttrRegressForm::Show() {
  widgets::TQo_Form::Show();
  Clear();
}

void TVH_AttrRegressForm::Hide() {
  widgets::TQo_Form::Hide();
  State = 0;
}

void TVH_AttrRegressForm::Clear() {
  ChosenValue = 0;
  TextLine.clear();
  ScrollBar->SetPosition(0);
  List->Clear();
  List->SecondTexts.clear();
}

void TVH_AttrRegressForm::SetColor(TColor colour) {
  widgets::TQo_Form::SetColor(colour);
  // The list's main colour turns only between silver and grey; the colour itself reaches the list
  // through Color2.
  List->Color = colour != 0 ? kSilver : kGrey;
  List->Outlined = colour != 0 ? 1 : 0;
  List->Color2 = colour;
}

void TVH_AttrRegressForm::LineDblClick(int32_t) {}

void TVH_AttrRegressForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPicture(AbilityIcon, at.X + 10, at.Y + 7);
  const int32_t effect = Color != 0 ? 2 : 0;
  Text16(at.X + 14, at.Y + 130, TextLine, Color, 210, 16, effect);
  static const std::string prompt = base::Big5Text("請選擇任一能力,雙按滑鼠左鍵後即可恢復點數");
  Text16(at.X + 13, at.Y + 40, prompt, Color, 185, 16, effect);
}

}  // namespace player
