/*
 * Runs the window in which a player claims a prize with an account id and a password. A server
 * message opens it through Open with a claim kind; Enter walks the two fields through EnterStep,
 * whose last step calls Claim, while the OK button calls Claim directly. Claim sends the kind, id
 * and password, and ClaimAnswer takes the result and either closes the window or leaves it up for
 * another try. The message receivers find the form through one global pointer, which the first
 * instance sets and its destructor clears.
 */
#include "hud/server_requests/prize_claim_form.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/protocol.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace hud {

namespace {

TWy_IdAndPwForm* thePrizeClaim = nullptr;
constexpr int32_t kPrizeClaimFormW = 313, kPrizeClaimFormH = 227;
constexpr int32_t kNoticeMs = 1500;
constexpr size_t kFieldMax = 16, kShortPassword = 3, kLongPassword = 13;

using widgets::Notice;

bool HasPrefix(const std::string& id) { return id.size() >= 2 && id[0] == 'V' && id[1] == 'Z'; }

// The prefix test has to come first: substr(2) throws on a text shorter than two characters.
// "VZ123" converts and passes; "VX123" fails before any conversion.
bool IdPasses(const std::string& id) {
  if (!HasPrefix(id)) return false;
  try {
    base::StrToInt(std::string_view(id).substr(2));
    return true;
  } catch (const RangeFault&) {
    return false;
  }
}

widgets::TQo_Editor* PrizeClaimFormField(TWy_IdAndPwForm* form, int32_t y, int32_t tag) {
  auto* field = widgets::PlainEditor(form, 150, y, 136, 12, 0xFFFFFF);
  field->SetMaxLength(static_cast<int32_t>(kFieldMax));
  field->SetInputKind(2);
  field->AllowPaste = 1;    // the password field empties the clipboard after it
  field->PixelHitTest = 0;  // no picture: the whole field takes the pointer
  field->Tag = tag;
  // Enter and Tab share one handler, so both run the checks and neither moves on past a refused
  // field.
  field->OnEnter = field->OnTab = [form] { form->EnterStep(); };
  // The tag doubles as the step number: a click on the password field sets step 2, and the next
  // Enter checks that field.
  field->OnClickTag = [form](int32_t t) { form->SetStep(t); };
  field->Relayout();
  return field;
}

}  // namespace

TWy_IdAndPwForm* PrizeClaimForm() { return thePrizeClaim; }

TWy_IdAndPwForm::TWy_IdAndPwForm() {
  Name = "TWy_IdAndPwForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_CBFill", .W = kPrizeClaimFormW, .H = kPrizeClaimFormH, .WholeRectangle = true});
  IdField = PrizeClaimFormField(this, 92, 1);
  IdField->Name = "IDField";
  PasswordField = PrizeClaimFormField(this, 136, 2);
  PasswordField->Password = 1;
  OkButton = widgets::PictureButton(this, "Btn_Ok_s", 86, 198, 67, 25);
  OkButton->OnClick = [this] { Claim(); };
  widgets::PictureButton(this, "Btn_Cancel_s", 166, 195, 67, 25)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_s_1", 291, 23, 17, 17)->OnClick = [this] { Hide(); };
  if (!thePrizeClaim) thePrizeClaim = this;
}

TWy_IdAndPwForm::~TWy_IdAndPwForm() {
  if (thePrizeClaim == this) thePrizeClaim = nullptr;
}

void TWy_IdAndPwForm::Show() {
  TQo_FixedForm::Show();
  IdField->Clear();
  PasswordField->Clear();
}

void TWy_IdAndPwForm::Hide() {
  TQo_FixedForm::Hide();
  IdField->Clear();
  PasswordField->Clear();
}

void TWy_IdAndPwForm::Open(uint8_t Kind) {
  ClaimKind = Kind;
  Show();
}

// Kinds outside 1..4, the initial 0 included, send nothing. The prefix and the empty password are
// tested here as well because the OK button arrives without passing EnterStep.
void TWy_IdAndPwForm::Claim() {
  if (ClaimKind < 1 || ClaimKind > 4) return;
  if (!HasPrefix(IdField->Text)) {
    Notice("帳號輸入不正確", kNoticeMs);
    return IdField->Clear();
  }
  if (PasswordField->Text.empty()) {
    Notice("未輸入密碼", kNoticeMs);
    return PasswordField->Clear();
  }
  // The fields keep what was typed: a refusal of the account leaves the
  // window open for another try with the same values.
  net::SendPrizeClaim({ClaimKind, IdField->Text, PasswordField->Text});
}

// From step 1, Enter checks the id, moves to step 2 and focuses the password; from step 2 it
// checks the password, moves to step 3 and claims. A refused check returns before the increment,
// so the next Enter tests the same field again.
void TWy_IdAndPwForm::EnterStep() {
  // For kinds 3 and 4 Enter moves on without these checks, and the tests in Claim decide.
  if (ClaimKind == 1 || ClaimKind == 2) {
    if (Step == 1 && !IdPasses(IdField->Text)) {
      Notice("帳號輸入不正確", kNoticeMs);
      return IdField->Clear();
    }
    if (Step == 2) {
      const size_t n = PasswordField->Text.size();
      const char* refusal = n == 0                ? "未輸入密碼"
                            : n <= kShortPassword ? "密碼長度過短"
                            : n >= kLongPassword  ? "密碼長度超過十個字"
                                                  : nullptr;
      if (refusal) {
        Notice(refusal, kNoticeMs);
        return PasswordField->Clear();
      }
    }
  }
  if (Step > 3) return;
  ++Step;
  if (Step == 1) Focus(IdField);
  if (Step == 2) Focus(PasswordField);
  if (Step == 3) Claim();
}

void TWy_IdAndPwForm::SetStep(int32_t Tag) { Step = static_cast<uint8_t>(Tag); }

void TWy_IdAndPwForm::Focus(widgets::TQo_GrBasic* widget) {
  if (Handler && Handler->Device) Handler->Device->SetFocus(widget);
}

// Code is the index into kTexts. 0 has no text and just closes the window, 1 and 2 show their
// notice and close it, and 3 to 5 show a notice and leave the fields for a correction. Higher
// codes are dropped before the table is read.
void TWy_IdAndPwForm::ClaimAnswer(uint8_t Code) {
  static constexpr const char* kTexts[] = {nullptr,          "未完成該項CB活動", "已兌換過獎品",
                                           "帳號輸入不正確", "密碼錯誤",         "帳號不在領取此活動獎品名單中"};
  if (Code > 5) return;
  if (kTexts[Code]) Notice(kTexts[Code], kNoticeMs);
  if (Code <= 2) Hide();
}

void RegisterPrizeClaimMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPrizeClaim, 1, [](const net::BodyReader& body) {
    if (TWy_IdAndPwForm* form = PrizeClaimForm()) form->Open(body.U8(2));
  });
  connect.RegisterReceiver(net::MsgPrizeClaim, 3, [](const net::BodyReader&) { Notice("帳號或密碼錯誤", kNoticeMs); });
}

}  // namespace hud
