/*
 * Lets the player choose between two battle bar arrangements and tick one extra box. Clicks change
 * Option and EditedCheck; Apply passes the arrangement to the fight code and commits the box. Show
 * reloads both values, so closing the window without OK drops the edits.
 */
#include "hud/system/method_btn_form.h"

#include "fight/fight_windows.h"
#include "seams/widgets.h"

namespace hud {

namespace {

TQK_MethodBtn* theMethodBtn = nullptr;
constexpr int32_t kMethodBtnFormW = 254, kMethodBtnFormH = 345;

// Swaps the picture while the button keeps its place and size.
void Repaint(widgets::TQo_FixedButton* button, const char* picture) {
  button->SetPicture(picture, button->X, button->Y, button->W, button->H, 1, 0, 0, button->W, button->H);
}

}  // namespace

TQK_MethodBtn* MethodBtnForm() { return theMethodBtn; }

TQK_MethodBtn::TQK_MethodBtn() {
  Name = "TQK_MethodBtn";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_SelectMethodBtn_1", .W = kMethodBtnFormW, .H = kMethodBtnFormH, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_S_1", 231, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_2", 136, 317, 67, 25)->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 55, 317, 67, 25);
  OkButton->OnClick = [this] { Apply(); };
  for (int32_t tag : {1, 2}) {
    auto* box =
        widgets::PictureButton(this, tag == 1 ? "btn_Check_1" : "btn_UNCheck_1", 27, tag == 1 ? 53 : 162, 16, 16);
    // The tag is the arrangement number and the index into OptionBoxes, whose entry 0 stays null.
    box->Tag = tag;
    box->OnClickTag = [this](int32_t t) { ChooseOption(t); };
    OptionBoxes[tag] = box;
  }
  CheckBox = widgets::PictureButton(this, "btn_Check_1", 27, 281, 16, 16);
  CheckBox->OnClick = [this] { ToggleCheck(); };
  if (!theMethodBtn) theMethodBtn = this;
}

TQK_MethodBtn::~TQK_MethodBtn() {
  if (theMethodBtn == this) theMethodBtn = nullptr;
}

void TQK_MethodBtn::Paint() {
  // Redrawn from EditedCheck at each paint, so ToggleCheck and ResetCheck need not touch the
  // picture.
  Repaint(CheckBox, EditedCheck ? "btn_Check_1" : "btn_UnCheck_1");
  TQo_FixedForm::Paint();
}

void TQK_MethodBtn::Show() {
  TQo_FixedForm::Show();
  // Taken from the bar and not from the last click, which may have been left unapplied.
  Option = fight::BattleBarLayout() == 1;
  EditedCheck = CommittedCheck;
  RefreshOptions();
}

void TQK_MethodBtn::ChooseOption(int32_t Tag) {
  Option = Tag == 1;
  RefreshOptions();
}

void TQK_MethodBtn::RefreshOptions() {
  Repaint(OptionBoxes[1], Option ? "btn_Check_1" : "btn_UnCheck_1");
  Repaint(OptionBoxes[2], Option ? "btn_UnCheck_1" : "btn_Check_1");
}

void TQK_MethodBtn::ToggleCheck() { EditedCheck = EditedCheck ? 0 : 1; }

void TQK_MethodBtn::Apply() {
  const uint8_t mode = Option ? 1 : 2;
  fight::ApplyBattleBarLayout(mode);
  // CommittedCheck is the value the rest of the program reads as the quick walk setting, so a tick
  // counts from here on.
  CommittedCheck = EditedCheck;
  Hide();
}

void TQK_MethodBtn::Toggle() { Visible ? Hide() : Show(); }

void TQK_MethodBtn::ResetCheck() { EditedCheck = CommittedCheck = 0; }

}  // namespace hud
