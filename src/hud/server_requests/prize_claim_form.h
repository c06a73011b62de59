#pragma once
// TWy_IdAndPwForm: the server opens it with a claim kind; the player types
// the account id and password of the test account that took part, Enter
// steps between the two fields with checks, and the claim goes out with the
// kind as its sub-code. The server's verdict comes back as a notice.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace hud {

class TWy_IdAndPwForm : public widgets::TQo_FixedForm {
 public:
  TWy_IdAndPwForm();
  ~TWy_IdAndPwForm() override;

  // Base Show, then both fields emptied. Hide empties them too, so the
  // password never waits in a hidden window.
  void Show() override;
  void Hide() override;
  void Open(uint8_t Kind);  // 21/1
  void Claim();
  void EnterStep();
  void SetStep(int32_t Tag);
  void ClaimAnswer(uint8_t Code);  // 20/55/7 (also known as RevClaimResult)

  uint8_t ClaimKind = 0;
  // 0 start, 1 account id, 2 password, 3 done; it rests at 4 until a field
  // is clicked.
  uint8_t Step = 0;
  widgets::TQo_Editor* IdField = nullptr;
  widgets::TQo_Editor* PasswordField = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;

 private:
  void Focus(widgets::TQo_GrBasic* widget);
};

TWy_IdAndPwForm* PrizeClaimForm();
// 21/1 and 21/3; other subs of 21 are ignored.
void RegisterPrizeClaimMessages(net::TFConnect& connect);

}  // namespace hud
