#include "net/messages/account_messages.h"

#include <exception>

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/hud.h"
#include "seams/shell_login.h"
#include "seams/widgets.h"

namespace net {

namespace {

void RevPasswordChangeAnswer(const BodyReader& body) {
  static constexpr const char* kTexts[] = {
      "修改失敗",     "修改成功",     "舊密碼錯誤", "舊暗碼錯誤", "密碼長度過短", "不可在該伺服器修改密碼及暗碼",
      "伺服器忙碌中, 請稍候再試",
  };
  const uint8_t result = PasswordChangeAnswer::Decode(body).Result;
  if (result >= std::size(kTexts)) return;
  base::Service<seams::Notices>().ShowText(base::Big5Text(kTexts[result]), 2000);
  if (result != 1) return;
  // The settings window keeps it in memory; its file leaves the line empty.
  base::Service<seams::Hud>().RememberRole(base::Service<seams::LoginWindows>().CurrentRoleIndex(), base::Service<seams::AccountWindows>().NewPassword());
  try {
    base::Service<seams::Hud>().SaveConnectFile();
  } catch (const std::exception&) {
  }
}

}  // namespace

PasswordChange PasswordChange::Decode(const BodyReader& body) {
  PasswordChange change;
  std::size_t pos = 2;
  for (std::string* text : {&change.OldPassword, &change.NewPassword, &change.OldSecond, &change.NewSecond}) {
    *text = body.LenText(pos);
    pos += 1 + text->size();
  }
  return change;
}

std::string PasswordChange::Encode() const {
  BodyWriter body(MsgAccount, 1);
  body.LenText(OldPassword).LenText(NewPassword).LenText(OldSecond).LenText(NewSecond);
  return body.Take();
}

RoleDeletion RoleDeletion::Decode(const BodyReader& body) {
  RoleDeletion deletion;
  deletion.Slot = body.U8(2);
  deletion.Password = body.LenText(3);
  deletion.SecondPassword = body.LenText(4 + deletion.Password.size());
  return deletion;
}

std::string RoleDeletion::Encode() const {
  return BodyWriter(MsgAccount, 2).U8(Slot).LenText(Password).LenText(SecondPassword).Take();
}

PasswordChangeAnswer PasswordChangeAnswer::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PasswordChangeAnswer::Encode() const { return BodyWriter(MsgAccount, 1).U8(Result).Take(); }

void RegisterAccountMessages(TFConnect& connect) {
  connect.RegisterSender(MsgAccount, 1, [](const SendCall& call) {
    seams::AccountWindows& windows = base::Service<seams::AccountWindows>();
    call.Queue(PasswordChange{windows.OldPassword(), windows.NewPassword(), windows.OldSecondPassword(),
                              windows.NewSecondPassword()}
                   .Encode());
  });
  connect.RegisterSender(MsgAccount, 2, [](const SendCall& call) {
    seams::AccountWindows& windows = base::Service<seams::AccountWindows>();
    call.Queue(RoleDeletion{static_cast<uint8_t>(call.Extra()), windows.DeletionPassword(),
                            windows.DeletionSecondPassword()}
                   .Encode());
  });
  connect.RegisterReceiver(MsgAccount, 1, RevPasswordChangeAnswer);
}

}  // namespace net
