/*
 * Builds the pillar decoration window and turns its buttons into edit modes of the house's
 * pillars; the window stores no mode itself. Show begins in move mode, and Hide closes the window
 * once the pillars have accepted the end of the edit. The first form built is the one
 * HomeAdornForm returns, until it is destroyed.
 */
#include "housing/furniture/home_adorn_form.h"

#include "base/service.h"
#include "housing/housing_owner.h"
#include "seams/shell.h"

namespace housing {
namespace {

constexpr int32_t kFormW = 223, kFormH = 244;
constexpr uint8_t kNoEdit = 0, kAddPillar = 1, kDeletePillar = 2, kMovePillar = 3;

TWy_HomeAdornForm* g_form = nullptr;

}  // namespace

TWy_HomeAdornForm* HomeAdornForm() { return g_form; }

TWy_HomeAdornForm::TWy_HomeAdornForm() {
  Name = "TWy_HomeAdornForm";
  // Flush with the right edge: a screen 1024 wide gives 1024 - 223 = 801.
  widgets::SetUpForm(*this, {.Picture = "Form_HomeAdorn_1", .W = kFormW, .H = kFormH, .WholeRectangle = true},
                     {base::Service<seams::MainForm>().ScreenWidth() - kFormW, 306});
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 69, 215, 88, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 200, 22, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  AddButton = widgets::PictureButton(this, "Btn_AddNew_1", 80, 67, 67, 25);
  AddButton->OnClick = [this] { SetMode(kAddPillar); };
  EditButton = widgets::PictureButton(this, "btn_edit_1", 80, 105, 67, 25);
  EditButton->OnClick = [this] { SetMode(kMovePillar); };
  RemoveButton = widgets::PictureButton(this, "Btn_Remove_1", 80, 146, 67, 25);
  RemoveButton->OnClick = [this] { SetMode(kDeletePillar); };
  if (!g_form) g_form = this;
}

TWy_HomeAdornForm::~TWy_HomeAdornForm() {
  if (g_form == this) g_form = nullptr;
}

THousing* TWy_HomeAdornForm::Target() const { return House ? House : Housing(); }

void TWy_HomeAdornForm::SetMode(uint8_t mode) {
  if (THousing* house = Target()) house->Pillars.SetEditMode(mode);
}

void TWy_HomeAdornForm::Show() {
  widgets::TQo_FixedForm::Show();
  SetMode(kMovePillar);
}

void TWy_HomeAdornForm::Hide() {
  THousing* house = Target();
  // SetEditMode can call Hide again once EditMode is 0. That inner call finds the edit over and
  // just hides the window, so the recursion stops there.
  if (house) house->Pillars.SetEditMode(kNoEdit);
  if (!house || house->Pillars.EditMode == kNoEdit) widgets::TQo_FixedForm::Hide();
}

}  // namespace housing
