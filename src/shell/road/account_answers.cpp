/*
 * Handles the server's answers about the account: password change, role deletion, point balances,
 * referrals and bonus. RegisterAccountAnswers ties each handler to a sub-number of the account
 * message. A handler decodes the body, updates the local player or the windows concerned, and
 * reports by notice box or chat line. Deleting a role goes furthest, since it also removes files
 * on disk, and is therefore checked twice before anything is touched.
 */
#include "shell/road/account_answers.h"

#include <algorithm>
#include <array>
#include <exception>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "community/community_calls.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/staff_rights.h"
#include "hud/main_screen/main_panels.h"
#include "hud/system/connect_file.h"
#include "minigames/minigame_seams.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/road/login_windows.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

namespace {

using net::AccountPoints;
using net::AccountValue;
using net::BodyReader;
using net::RoleDeletionAnswer;

// Takes UTF-8 and converts it to Big5 for the notice box, so text that is already Big5 must not go
// through here.
void AccountAnswersNotice(const char* utf8, int32_t ms = 2000) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}

// Needs an existing people manager; handlers that call this rely on it having been made before
// their answer arrives.
player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }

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
  const uint8_t result = net::PasswordChangeAnswer::Decode(body).Result;
  // The result is the index into the texts, so their order is fixed by the server's codes. There
  // are seven, 0 to 6; a result of 7 or more shows nothing and changes nothing.
  if (result >= std::size(kTexts)) return;
  AccountAnswersNotice(kTexts[result]);
  // Only 1 means success. Every other result leaves the kept password as it was, so a reconnection
  // still uses the one that works.
  if (result != 1) return;
  // A reconnection logs in with the password this run keeps, never with one
  // on disk: the new one replaces it.
  base::Service<shell::LoginWindows>().KeepLoginPassword(base::Service<shell::AccountWindows>().NewPassword());
  hud::UpdateConnectPassword(base::Service<shell::AccountWindows>().NewPassword());
}

// The settings and logs of a deleted role are removed only for a slot the
// server names and the role selection was deleting; the owners build their
// paths from the slot number.
void DeleteRole(const RoleDeletionAnswer& answer) {
  const std::optional<uint8_t> slot = answer.Detail;
  // The range test comes before any use of the slot: a missing detail, 0 or a number above
  // kLastSlot stops here.
  if (!slot || *slot < 1 || *slot > RoleDeletionAnswer::kLastSlot) {
    platform::LogWarning("role deletion answer without a valid slot: nothing deleted");
    return;
  }
  // An answer that is late, repeated or meant for another slot must not remove a role the player
  // did not ask to delete.
  if (base::Service<shell::LoginWindows>().PendingDeletionSlot() != *slot) {
    platform::LogWarning("role deletion answer for a slot not being deleted: nothing deleted");
    return;
  }
  // The letter and town log folders are the deleted role's, not the last player's.
  const uint32_t role =
      Me().AccountNo > 0 ? hud::RoleIdOfSlot(static_cast<uint32_t>(gamedb::BaseIdOf(Me().AccountNo)), *slot) : 0;
  if (role != 0) community::DeleteMailLogs(role);
  try {  // a town log that cannot be removed stops nothing
    city::DeleteTownRecordLogs(role);
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string("town logs of the deleted role kept: ") + fault.what());
  }
  base::Service<shell::LoginWindows>().RemoveRole(*slot);
  fight::DeleteRoleFiles(Me().AccountNo, *slot);
  // The settings file is named after the account and the slot, so it needs a positive account
  // number as well as a file system; without either it is left alone.
  if (platform::FileSystem* files = base::Service<seams::RoadShell>().Files(); files && Me().AccountNo > 0)
    hud::DeleteSettingsFile(*files, static_cast<uint32_t>(gamedb::BaseIdOf(Me().AccountNo)), *slot);
}

void RevRoleDeletion(const BodyReader& body) {
  const RoleDeletionAnswer answer = RoleDeletionAnswer::Decode(body);
  // The meaning of Detail depends on Result: with 1 it is the deleted slot, with 5 an error code.
  // Results outside 1 to 5 are ignored.
  switch (answer.Result) {
    case 1:
      AccountAnswersNotice("角色刪除成功");
      DeleteRole(answer);
      return;
    case 2:
      return AccountAnswersNotice("刪除角色密碼輸入錯誤");
    case 3:
      return AccountAnswersNotice("刪除角色暗碼輸入錯誤");
    case 4:
      return AccountAnswersNotice("角色刪除失敗");
    case 5:
      // The code is part of the message shown, so an answer without it counts as malformed and is
      // not shown with an invented number.
      if (!answer.Detail) throw RangeFault("role deletion error without its code");
      widgets::NoticeBoxes().ShowText(base::Big5Text("角色刪除失敗, 錯誤代碼: ") + std::to_string(*answer.Detail),
                                      2000);
      return;
    default:
      return;
  }
}

bool ArcadeGame(int32_t id) {
  // The ids are not one range: 13, 15, 17 and 18 are absent, so a test between 6 and 20 would
  // accept games that are not listed.
  static constexpr std::array<int32_t, 11> kArcade{6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 20};
  return std::find(kArcade.begin(), kArcade.end(), id) != kArcade.end();
}

// The balance goes to the first that waits for it: the 8/12 window, the
// mall, the scene's own display, an arcade machine; else it is shown.
void RevPoints(const BodyReader& body) {
  const int32_t balance = AccountPoints::Decode(body).Balance();
  // The balance the windows that spend points check first (vehicle repair).
  Me().PointBalance = balance;
  // Whoever takes the balance ends the handling, so neither the box nor the chat line appears.
  // PointBalance has already been stored by then.
  if (shops::TakePointBalance(balance)) return;
  const std::string text = base::Big5Text("剩餘點數:") + std::to_string(balance);
  // The scene shows the balance itself, unless the player holds its mark.
  player::TPlayer& me = Me();
  if (me.SceneNo == net::kPointsScene && me.FindMark(net::kPointsSceneMark) == 0) {
    // Nothing is drawn here; the value and the pending mark are left on the player for the scene
    // to pick up.
    me.PointsNoticePending = 1;
    me.PointsNoticeValue = balance;
    return;
  }
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  if (games && ArcadeGame(games->MiniGameId())) return games->SetGamePoints(balance);
  if (shops::EightTwelveShown()) return;
  // The quiet request holds back only the box; the chat line below is still added.
  if (!shops::TakeEightTwelveQuiet()) widgets::NoticeBoxes().ShowText(text, 10000);
  chat::AddTalkLine(0, text, 10, 255);
}

void RevReferral(const BodyReader& body) {
  const int32_t result = AccountValue::Decode(body).Value;
  const char* text = result == 1   ? "推薦成功!"
                     : result == 2 ? "推薦失敗! 請確定推薦人與被推薦人資格是否符合!"
                                   : nullptr;
  // Any result other than 1 or 2 has no text and passes silently.
  if (text) chat::AddTalkLine(Me().Id, base::Big5Text(text), 10, 255);
}

void RevReferralPoints(const BodyReader& body) {
  const AccountPoints points = AccountPoints::Decode(body);
  // The first value is widened before the addition, so the sum is made in 64 bits: 2000000000 +
  // 2000000000 gives 4000000000, which would not fit in 32.
  const int64_t sum = int64_t(points.First) + points.Second;
  widgets::NoticeBoxes().ShowText(base::Big5Text("被推薦獲得點數") + std::to_string(sum) + "\r", 10000);
}

void RevBonusChange(const BodyReader& body) {
  const AccountValue change = AccountValue::Decode(body);
  // Serves both directions: Sub 13 adds the value, anything else takes it away. With Sub 13 and a
  // value of 50 the player gains 50 and sees a notice saying so.
  const bool gain = change.Sub == 13;
  const bool done = gain ? Me().AddBonus(change.Value) : Me().TakeBonus(change.Value);
  // A change the player object refuses, or one of zero, is not announced.
  if (!done || change.Value == 0) return;
  widgets::NoticeBoxes().ShowText(
      base::Big5Text(gain ? "獲得 " : "減少 ") + std::to_string(change.Value) + base::Big5Text("紅利"), 2000);
}

}  // namespace

// Each sub-number needs its own entry. 13 and 14 share one handler, which tells them apart by the
// decoded Sub.
void RegisterAccountAnswers(net::TFConnect& connect) {
  using net::MsgAccount;
  connect.RegisterReceiver(MsgAccount, 1, RevPasswordChangeAnswer);
  connect.RegisterReceiver(MsgAccount, 2, RevRoleDeletion);
  connect.RegisterReceiver(MsgAccount, 4, RevPoints);
  connect.RegisterReceiver(MsgAccount, 7, RevReferral);
  connect.RegisterReceiver(MsgAccount, 9, RevReferralPoints);
  connect.RegisterReceiver(MsgAccount, 10, [](const BodyReader& body) {
    // Only the value 1 produces the busy notice; other values are ignored.
    if (AccountValue::Decode(body).Value == 1) AccountAnswersNotice("伺服器忙碌中, 請稍候再試");
  });
  connect.RegisterReceiver(MsgAccount, 12,
                           [](const BodyReader& body) { Me().GiftBalance = AccountValue::Decode(body).Value; });
  connect.RegisterReceiver(MsgAccount, 13, RevBonusChange);
  connect.RegisterReceiver(MsgAccount, 14, RevBonusChange);
  connect.RegisterReceiver(MsgAccount, 15, [](const BodyReader&) { AccountAnswersNotice("商城紅利已達上限.."); });
}

}  // namespace shell
