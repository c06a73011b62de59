/*
 * Turns the server's account answers into notices, chat lines and changes of player or window
 * state, and packs the two requests that carry passwords. Most receivers decode the body into a
 * small struct first, then reach the windows, the chat and the local player through base::Service.
 * The requests are queued whole by the Send functions, without a registered sender. A role
 * deletion spans both directions: the login windows hold the slot being deleted, and the answer
 * removes data only when it names that same slot.
 */
#include "net/messages/account_messages.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "base/big5_text.h"
#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/community.h"
#include "seams/fight.h"
#include "seams/housing.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/player.h"
#include "seams/shell_login.h"
#include "seams/shops.h"
#include "seams/widgets.h"

namespace net {

namespace {

void RevPasswordChangeAnswer(const BodyReader& body) {
  static constexpr const char* kTexts[] = {
      "修改失敗",
      "修改成功",
      "舊密碼錯誤",
      "舊暗碼錯誤",
      "密碼長度過短",
      "不可在該伺服器修改密碼及暗碼",
      "伺服器忙碌中, 請稍候再試",
  };
  const uint8_t result = PasswordChangeAnswer::Decode(body).Result;
  // The result is the index into the texts: 0 is the general failure, 1 the success, 6 the last
  // entry. A result of 7 or more shows nothing.
  if (result >= std::size(kTexts)) return;
  base::Service<seams::Notices>().ShowText(base::Big5Text(kTexts[result]), 2000);
  // Only a success goes on to replace the remembered password. The answer holds just a result
  // byte, so the new password is taken from the account window.
  if (result != 1) return;
  // The settings window keeps it in memory; its file leaves the line empty.
  base::Service<seams::Hud>().RememberRole(base::Service<seams::LoginWindows>().CurrentRoleIndex(),
                                           base::Service<seams::AccountWindows>().NewPassword());
  // A failed save ends here, so the receiver still returns normally with the password remembered
  // in memory.
  try {
    base::Service<seams::Hud>().SaveConnectFile();
  } catch (const std::exception&) {
  }
}

void Notice(const char* utf8, int32_t ms = 2000) { base::Service<seams::Notices>().ShowText(base::Big5Text(utf8), ms); }

// The settings and logs of a deleted role are removed only for a slot the
// server names and the role selection was deleting; the owners build their
// paths from the slot number.
void DeleteRole(const RoleDeletionAnswer& answer) {
  const std::optional<uint8_t> slot = answer.Detail;
  if (!slot || *slot < 1 || *slot > RoleDeletionAnswer::kLastSlot) {
    platform::LogWarning("role deletion answer without a valid slot: nothing deleted");
    return;
  }
  // The pending slot has to be read before RemoveRole changes the role selection. With slot 2
  // pending, an answer naming slot 3 passes the range check above but stops here.
  if (base::Service<seams::LoginWindows>().PendingDeletionSlot() != *slot) {
    platform::LogWarning("role deletion answer for a slot not being deleted: nothing deleted");
    return;
  }
  base::Service<seams::Community>().DeleteMailLogs(*slot);
  base::Service<seams::Housing>().DeleteMailboxLogs(*slot);
  // An exception from the town records is caught so that the role and its files are still removed
  // below.
  try {
    base::Service<seams::City>().DeleteTownRecordLogs(*slot);
  } catch (const std::exception&) {
  }
  base::Service<seams::LoginWindows>().RemoveRole(*slot);
  base::Service<seams::Fight>().DeleteRoleFiles(*slot);
}

// The optional second byte has two meanings: a role slot for result 1, an error code for result 5.
// Without it, a success still shows its notice but DeleteRole removes nothing, while an error
// throws.
void RevRoleDeletion(const BodyReader& body) {
  const RoleDeletionAnswer answer = RoleDeletionAnswer::Decode(body);
  switch (answer.Result) {
    case 1:
      Notice("角色刪除成功");
      DeleteRole(answer);
      return;
    case 2:
      return Notice("刪除角色密碼輸入錯誤");
    case 3:
      return Notice("刪除角色暗碼輸入錯誤");
    case 4:
      return Notice("角色刪除失敗");
    case 5:
      if (!answer.Detail) throw RangeFault("role deletion error without its code");
      base::Service<seams::Notices>().ShowText(
          base::Big5Text("角色刪除失敗, 錯誤代碼: ") + std::to_string(*answer.Detail), 2000);
      return;
    default:
      return;
  }
}

// These are the same ids that RegisterArcadeMessages registers senders for. For an id not listed
// here, RevPoints goes on to the general notice and chat line.
bool ArcadeGame(int32_t id) {
  static constexpr std::array<int32_t, 11> kArcade{6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 20};
  return std::find(kArcade.begin(), kArcade.end(), id) != kArcade.end();
}

// The balance goes to the first that waits for it: the 8/12 window, the
// mall, the scene's own display, an arcade machine; else it is shown.
void RevPoints(const BodyReader& body) {
  const int32_t balance = AccountPoints::Decode(body).Balance();
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  seams::Shops& shops = base::Service<seams::Shops>();
  // The player's points are set before the branches, because several of them return early.
  player.SetPoints(balance);
  // This step does not end the handler: the window takes the balance only while its own is 0, and
  // the mall is still asked afterwards.
  if (shops.EightTwelveShown() && shops.EightTwelveBalance() == 0) shops.SetEightTwelveBalance(balance);
  // A waiting purchase is asked for before the plain mall display; in the other order a shown mall
  // would take the balance and the purchase would not continue.
  if (shops.MallWaitingForBalance()) return shops.ContinuePurchase(balance);
  if (shops.MallShown()) return shops.SetMallBalance(balance);
  const std::string text = base::Big5Text("剩餘點數:") + std::to_string(balance);
  if (player.Scene() == kPointsScene && !player.HasMark(kPointsSceneMark)) return player.ShowOwnPoints(balance);
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (ArcadeGame(games.MiniGameId())) return games.SetGamePoints(balance);
  if (shops.EightTwelveShown()) return;
  // The quiet flag holds back only the notice; the chat line below is still added.
  if (!shops.TakeEightTwelveQuiet()) base::Service<seams::Notices>().ShowText(text, 10000);
  base::Service<seams::Chat>().AddTalkLine(0, text, 10, 255);
}

void RevReferral(const BodyReader& body) {
  const int32_t result = AccountValue::Decode(body).Value;
  const char* text = result == 1   ? "推薦成功!"
                     : result == 2 ? "推薦失敗! 請確定推薦人與被推薦人資格是否符合!"
                                   : nullptr;
  if (text)
    base::Service<seams::Chat>().AddTalkLine(static_cast<int32_t>(base::Service<seams::LocalPlayer>().Id()),
                                             base::Big5Text(text), 10, 255);
}

void RevReferralPoints(const BodyReader& body) {
  const AccountPoints points = AccountPoints::Decode(body);
  // The sum is kept in 64 bits and shown in full: 2000000000 twice gives 4000000000, where Balance
  // would return 0.
  const int64_t sum = int64_t(points.First) + points.Second;
  base::Service<seams::Notices>().ShowText(base::Big5Text("被推薦獲得點數") + std::to_string(sum) + "\r", 10000);
}

void RevBonusChange(const BodyReader& body) {
  const AccountValue change = AccountValue::Decode(body);
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  const bool gain = change.Sub == 13;
  // The handler is registered for 13 and 14 only, so whatever is not a gain is a loss. The player
  // applies the change first; a refused change or an amount of 0 then shows no notice.
  const bool done = gain ? player.GainBonus(change.Value) : player.LoseBonus(change.Value);
  if (!done || change.Value == 0) return;
  base::Service<seams::Notices>().ShowText(
      base::Big5Text(gain ? "獲得 " : "減少 ") + std::to_string(change.Value) + base::Big5Text("紅利"), 2000);
}

}  // namespace

void SendPasswordChange(const PasswordChange& change) { FConnect().QueueDirect(change.Encode()); }
void SendRoleDeletion(const RoleDeletion& deletion) { FConnect().QueueDirect(deletion.Encode()); }

PasswordChange PasswordChange::Decode(const BodyReader& body) {
  PasswordChange change;
  std::size_t pos = 2;
  // The list fixes the field order and must match Encode. Each step skips a length byte and its
  // text: with lengths 4, 6, 0 and 2 the fields start at 2, 7, 14 and 15, so an empty password
  // still takes one byte.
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
  // After the slot at 2 and the password's length at 3, a 4-byte password fills 4..7 and the
  // second length byte is at 8.
  deletion.SecondPassword = body.LenText(4 + deletion.Password.size());
  return deletion;
}

std::string RoleDeletion::Encode() const {
  return BodyWriter(MsgAccount, 2).U8(Slot).LenText(Password).LenText(SecondPassword).Take();
}

PasswordChangeAnswer PasswordChangeAnswer::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PasswordChangeAnswer::Encode() const { return BodyWriter(MsgAccount, 1).U8(Result).Take(); }

RoleDeletionAnswer RoleDeletionAnswer::Decode(const BodyReader& body) {
  RoleDeletionAnswer answer{body.U8(2), std::nullopt};
  // The size counts the two head bytes, so a body of exactly 3 bytes ends with the result and
  // leaves the detail unset.
  if (body.Size() > 3) answer.Detail = body.U8(3);
  return answer;
}

std::string RoleDeletionAnswer::Encode() const {
  BodyWriter body(MsgAccount, 2);
  body.U8(Result);
  if (Detail) body.U8(*Detail);
  return body.Take();
}

AccountPoints AccountPoints::Decode(const BodyReader& body) {
  return {body.Sub(), body.I32(2), body.I32(6), body.Double(10)};
}

std::string AccountPoints::Encode() const {
  return BodyWriter(MsgAccount, Sub).I32(First).I32(Second).Double(Stamp).Take();
}

int32_t AccountPoints::Balance() const {
  const int64_t sum = int64_t(First) + Second;
  // Both counts are widened before adding, since signed 32-bit overflow is undefined. For example,
  // 2147483647 and 1 give 2147483648, which does not fit and becomes 0.
  const bool fits = sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max();
  return fits ? static_cast<int32_t>(sum) : 0;
}

AccountValue AccountValue::Decode(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  // Both forms start at offset 2, so the sub-code alone decides the width. Encode has to list the
  // same one-byte sub-codes, or a body would not decode back to its value.
  return {sub, sub == 7 || sub == 10 ? int32_t(body.U8(2)) : body.I32(2)};
}

std::string AccountValue::Encode() const {
  BodyWriter body(MsgAccount, Sub);
  if (Sub == 7 || Sub == 10)
    body.U8(static_cast<uint32_t>(Value));
  else
    body.I32(Value);
  return body.Take();
}

// Subs 4 and 9 share a body layout but not a handler: 4 updates the balance, 9 only shows a sum.
// Sub 15 is a bare signal whose body is not read.
void RegisterAccountMessages(TFConnect& connect) {
  connect.RegisterReceiver(MsgAccount, 1, RevPasswordChangeAnswer);
  connect.RegisterReceiver(MsgAccount, 2, RevRoleDeletion);
  connect.RegisterReceiver(MsgAccount, 4, RevPoints);
  connect.RegisterReceiver(MsgAccount, 7, RevReferral);
  connect.RegisterReceiver(MsgAccount, 9, RevReferralPoints);
  connect.RegisterReceiver(MsgAccount, 10, [](const BodyReader& body) {
    if (AccountValue::Decode(body).Value == 1) Notice("伺服器忙碌中, 請稍候再試");
  });
  connect.RegisterReceiver(MsgAccount, 12, [](const BodyReader& body) {
    base::Service<seams::LocalPlayer>().SetMallBonus(AccountValue::Decode(body).Value);
  });
  connect.RegisterReceiver(MsgAccount, 13, RevBonusChange);
  connect.RegisterReceiver(MsgAccount, 14, RevBonusChange);
  connect.RegisterReceiver(MsgAccount, 15, [](const BodyReader&) { Notice("商城紅利已達上限.."); });
}

}  // namespace net
