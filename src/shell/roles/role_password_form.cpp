/*
 * Lays out four masked text fields and two buttons over a background picture, and checks the typed
 * texts against an ordered list of rules. SetMode picks the pictures and resets both click
 * handlers, so a caller installs its own after that call. Show empties the fields, and Enter or
 * Tab then walks through them by way of CurrentField until the last one triggers the OK handler.
 * Validate only reads the fields and returns a code; nothing here calls it, so the installed OK
 * handler has to. A single global pointer gives other code access to the window.
 */
#include "shell/roles/role_password_form.h"

#include <exception>

#include "base/big5_text.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

constexpr int32_t kFieldX = 317;
// Indexed by tag minus one, so tag 3 sits at y 330. The wider gap between 286 and 330 separates
// the two pairs.
constexpr int32_t kFieldYs[4] = {254, 286, 330, 362};

widgets::TQo_Editor* MakeField(widgets::TQo_GrBasic* parent, int32_t tag) {
  auto* field = new widgets::TQo_Editor(parent);
  field->SetPicture("Panel26", kFieldX, kFieldYs[tag - 1], 104, 14, 1, 0, 0, 104, 14);
  field->SetBorders(1, 1, 1, 1);
  field->Relayout();
  field->Color = 0xFFFFFF;
  field->SetMaxLength(10);
  field->Password = 1;
  field->AllowPaste = 0;
  field->Tag = tag;
  return field;
}

widgets::TQo_FixedButton* RolePasswordFormMakeButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x) {
  auto* button = widgets::PictureButton(parent, picture, x, 454, 88, 25);
  return button;
}

TWy_InputPwAndDarkPw* gInputPwAndDarkPw = nullptr;

// One row per test in Validate: the code returned, the notice text and the time passed along with
// it.
struct TRule {
  uint8_t Result;
  const char* Text;
  int32_t Ms;
};

}  // namespace

TWy_InputPwAndDarkPw::TWy_InputPwAndDarkPw() {
  Name = "InputPwAndDarkPw";
  Visible = 0;
  EscClosable = 0;
  OkButton = RolePasswordFormMakeButton(this, "btn_ok_1", 433);
  SecondButton = RolePasswordFormMakeButton(this, "Btn_Cacnel_1", 325);
  PasswordField = MakeField(this, 1);
  PasswordAgainField = MakeField(this, 2);
  SecondPasswordField = MakeField(this, 3);
  SecondPasswordAgainField = MakeField(this, 4);
  for (int32_t n = 1; n <= 4; ++n) {
    widgets::TQo_Editor* field = Field(n);
    // A click moves CurrentField, so Enter or Tab carries on from the clicked field: after a click
    // on field 3 the next one is 4.
    field->OnClickTag = [this](int32_t tag) { FocusField(tag); };
    field->OnEnter = [this] { NextField(); };
    field->OnTab = [this] { NextField(); };
  }
}

void TWy_InputPwAndDarkPw::SetMode(uint8_t NewMode) {
  if (NewMode != kCreation && NewMode != kDeletion) return;
  Mode = NewMode;
  PwBackground = widgets::PictureOf(NewMode == kCreation ? "Form_InputPw_1" : "Form_InputPw_2");
  OkButton->SetPicture("Btn_Ok_1", OkButton->X, OkButton->Y, 88, 25, 1, 0, 0, 88, 25);
  SecondButton->SetPicture(NewMode == kCreation ? "Btn_Prev_L" : "Btn_Cancel_1", SecondButton->X, SecondButton->Y, 88,
                           25, 1, 0, 0, 88, 25);
  // Closing is the default for this button; a caller that needs more than hiding replaces the
  // handler after SetMode.
  SecondButton->OnClick = [this] { Hide(); };
  OkButton->OnClick = nullptr;
}

void TWy_InputPwAndDarkPw::Paint() {
  // Stays -1 until SetMode has run, and then no background is drawn.
  if (PwBackground != -1) {
    try {
      if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) db->Draw(PwBackground, 0, 50, 1, 0);
    } catch (const std::exception&) {
    }
  }
  widgets::TQo_FixedForm::Paint();
}

void TWy_InputPwAndDarkPw::Show() {
  ClearFields();
  widgets::TQo_FixedForm::Show();
}

void TWy_InputPwAndDarkPw::ClearFields() {
  for (int32_t n = 1; n <= 4; ++n) Field(n)->Clear();
}

uint8_t TWy_InputPwAndDarkPw::Validate(bool ShowMessages) const {
  const std::string& pw = PasswordField->Text;
  const std::string& second = SecondPasswordField->Text;
  // Every test in order; the first that fails decides.
  const bool failed[] = {
      gamedb::HasNonAlnum(pw),
      gamedb::HasNonAlnum(second),
      pw != PasswordAgainField->Text,
      second != SecondPasswordAgainField->Text,
      pw.size() < 4,
      second.size() < 6,
      pw.size() > 12,
      second.size() > 10,
      pw == second,
  };
  // Row i belongs to failed[i], so both lists must keep the same order and length. With "abcd1"
  // and "abc12", each repeated correctly, the first failure is index 5, as the second text has
  // five characters, and the result is kSecondPasswordLength.
  static constexpr TRule kRules[] = {
      {kPasswordRefused, "密碼字元不正確", 3000},     {kPasswordRefused, "暗碼字元不正確", 3000},
      {kPasswordsDiffer, "兩組密碼不相同", 2000},     {kSecondPasswordsDiffer, "兩組暗碼不相同", 2000},
      {kPasswordLength, "密碼長度不足六個字", 2000},  {kSecondPasswordLength, "暗碼長度不足六個字", 2000},
      {kPasswordLength, "密碼長度超過十個字", 2000},  {kSecondPasswordLength, "暗碼長度超過十個字", 2000},
      {kPasswordRefused, "暗碼與密碼不得相同", 2000},
  };
  for (size_t i = 0; i < std::size(kRules); ++i) {
    if (!failed[i]) continue;
    if (ShowMessages) widgets::NoticeBoxes().ShowText(base::Big5Text(kRules[i].Text), kRules[i].Ms);
    return kRules[i].Result;
  }
  return kPasswordOk;
}

void TWy_InputPwAndDarkPw::FocusField(int32_t Tag) {
  if (Tag >= 1 && Tag <= 4) CurrentField = static_cast<uint8_t>(Tag);
}

// Works from CurrentField, not from the field that raised the event. From 0 it goes to field 1;
// from 4 it wraps to 0 and presses OK.
void TWy_InputPwAndDarkPw::NextField() {
  const int32_t next = CurrentField + 1;
  if (next <= 4) {
    CurrentField = static_cast<uint8_t>(next);
    if (Handler && Handler->Device) Handler->Device->SetFocus(Field(next));
    return;
  }
  CurrentField = 0;
  // SetMode leaves this handler empty, so the check is needed until a caller installs one.
  if (OkButton->OnClick) OkButton->OnClick();
}

widgets::TQo_Editor* TWy_InputPwAndDarkPw::Field(int32_t Number) const {
  switch (Number) {
    case 1:
      return PasswordField;
    case 2:
      return PasswordAgainField;
    case 3:
      return SecondPasswordField;
    // Any number other than 1 to 3 ends up here, so callers must keep to 1 to 4.
    default:
      return SecondPasswordAgainField;
  }
}

// Null until the maker or the setter has run.
TWy_InputPwAndDarkPw* InputPwAndDarkPw() { return gInputPwAndDarkPw; }
void SetInputPwAndDarkPw(TWy_InputPwAndDarkPw* window) { gInputPwAndDarkPw = window; }

widgets::TQo_GrBasic* MakeInputPwAndDarkPw(const TWindowEntry& /*entry*/) {
  gInputPwAndDarkPw = new TWy_InputPwAndDarkPw();
  return gInputPwAndDarkPw;
}

}  // namespace shell
