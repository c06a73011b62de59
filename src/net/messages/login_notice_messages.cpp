/*
 * Handles the login notice group: a player gone offline, the start of role creation, refused
 * logins, account and role locks, the login gate and the phone lock. One receiver takes the whole
 * group, and RevLoginNotice picks the handler by sub-code. The handlers decode the body into a
 * small record and then drive the windows and people services. Control().RoleEntered links two of
 * them: the creation start sets it, and refusals that come later are then ignored.
 */
#include "net/messages/login_notice_messages.h"

#include "base/big5_text.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road_records.h"
#include "net/protocol.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/hud.h"
#include "seams/player.h"
#include "seams/shell.h"
#include "seams/shell_login.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr int kWhisperChannel = 3;
constexpr int kPlainLine = 10;

void RevHumanOffline(const BodyReader& body) {
  const uint32_t id = HumanOffline::Decode(body).Id;
  seams::People& others = base::Service<seams::People>();
  seams::Community& community = base::Service<seams::Community>();
  // The name has to be fetched before RemoveFromCache below, as the whisper check and the whisper
  // list both work by name. An id that is not cached gives an empty name.
  const std::string name = others.CachedName(id).value_or(std::string());
  if (community.InputBarChannel() == kWhisperChannel) {
    const std::string target = community.WhisperTargetText();
    // The test for an empty target keeps an empty input from matching the empty name of an
    // uncached player, which would print an offline line for nobody.
    if (!target.empty() && target == name)
      base::Service<seams::Chat>().AddTalkLine(
          static_cast<int32_t>(id), base::Big5Text("密語對象 ") + name + base::Big5Text(" 離線"), kPlainLine, 255);
  }
  community.RemoveWhisperName(name);
  others.RemoveFromCache(id);
  // Membership alone is not enough: a window is redrawn only while it is shown.
  if (community.IsInFriendList(id) && community.FriendsWindowShown()) community.RedrawFriendsTab();
  if (community.IsInArmyList(id) && community.ArmyWindowShown()) community.RefreshArmyWindow();
  if (community.IsInAllianceList(id) && community.AllianceWindowShown()) community.RefreshAllianceWindow();
  const int slot = others.FindPlayerSlot(id);
  // The steps below are for a player who holds a slot above 0 with the look loaded. For others the
  // handler ends here, with the team and the in-view count untouched.
  if (slot <= 0 || !others.LookLoaded(slot)) return;
  community.RevLeaveTeam(id);
  // The count is lowered only from above 0, so it cannot turn negative here.
  if (others.InViewCount() > 0) others.SetInViewCount(others.InViewCount() - 1);
  others.UpdateCount();
  others.FreePlayer(slot);
}

void RevCreationStart(const BodyReader& body) {
  // The account number is used as the local player's id from here on.
  base::Service<seams::LocalPlayer>().SetId(static_cast<uint32_t>(base::Service<seams::LocalPlayer>().AccountNo()));
  Control().RoleEntered = 1;
  seams::LoginWindows& login = base::Service<seams::LoginWindows>();
  login.HideRoleSelection();
  const CreationStart start = CreationStart::Decode(body);
  // SecondValue is empty when the NoPassword byte is 1, since Decode reads the second byte only in
  // the other case.
  login.SetNoPassword(start.NoPassword, start.SecondValue);
  login.GoToStep(1);
  login.ShowCreation();
  login.StartOpening();
  base::Service<seams::RoadShell>().CountGroundStep();
}

void RevLoginRefused(const char* utf8Notice) {
  // Once RoleEntered is set, a refusal must not bring the login window back over what the player
  // is doing.
  if (Control().RoleEntered != 0) return;
  base::Service<seams::LoginWindows>().ShowLogin();
  base::Service<seams::LoginWindows>().ClearLoginEditors();
  base::Service<seams::Notices>().ShowText(base::Big5Text(utf8Notice), 2000);
}

void RevLock(const BodyReader& body) {
  const LockNotice lock = LockNotice::Decode(body);
  // Sub-code 8 locks the role and 10 the account; the rest of the panel is the same for both.
  const char* head = lock.Sub == 8 ? "此角色被鎖，尚有" : "此帳號被鎖，尚有";
  seams::Hud& panels = base::Service<seams::Hud>();
  panels.SetDisconnectText(base::Big5Text(head) + std::to_string(lock.Days()) + base::Big5Text("天"));
  panels.SetDisconnectButton(DisconnectButton::PrePage, true);
  panels.SetDisconnectButton(DisconnectButton::Exit, true);
  panels.SetDisconnectButton(DisconnectButton::Update, false);
  panels.ShowDisconnect();
}

void RevPhoneLock(const BodyReader& body) {
  const uint8_t state = PhoneLock::Decode(body).State;
  // State 1 shows the phone lock and 0 hides it; higher values change nothing.
  if (state <= 1) base::Service<seams::LoginWindows>().SetPhoneLockShown(state == 1);
}

void RevLoginNotice(const BodyReader& body) {
  switch (body.Sub()) {
    case 1:
      return RevHumanOffline(body);
    case 3:
      return RevCreationStart(body);
    case 5:
      return RevLoginRefused("無法連線中繼伺服器,請稍後再試");
    case 6:
      return RevLoginRefused("帳號密碼不對");
    case 7:
      return RevLoginRefused("目的伺服器尚未連線,請稍後再試");
    case 8:
    case 10:
      return RevLock(body);
    case 9: {
      const LoginGate gate = DecodeLoginGate(body);
      return base::Service<seams::RoadShell>().RevLoginGate(gate.Value, gate.Flag, gate.Text);
    }
    case 11:
      return RevPhoneLock(body);
    default:
      return;
  }
}

}  // namespace

HumanOffline HumanOffline::Decode(const BodyReader& body) { return {body.U32(2)}; }
std::string HumanOffline::Encode() const { return BodyWriter(MsgLoginNotice, 1).U32(Id).Take(); }

CreationStart CreationStart::Decode(const BodyReader& body) {
  CreationStart start;
  start.NoPassword = body.U8(2) == 1;
  if (!start.NoPassword) start.SecondValue = body.U8(3);
  return start;
}

std::string CreationStart::Encode() const {
  BodyWriter body(MsgLoginNotice, 3);
  body.U8(NoPassword ? 1 : 0);
  if (SecondValue) body.U8(*SecondValue);
  return body.Take();
}

LockNotice LockNotice::Decode(const BodyReader& body) { return {body.Sub(), body.I32(2)}; }
std::string LockNotice::Encode() const { return BodyWriter(MsgLoginNotice, Sub).I32(Seconds).Take(); }
// A started day counts as a whole one: 3600 seconds give 1 and 90000 give 2. Exactly 86400 also
// gives 2.
int32_t LockNotice::Days() const { return Seconds / 86400 + 1; }

LoginGate DecodeLoginGate(const BodyReader& body) { return {body.U16(2), body.U8(4), body.Text(5)}; }

std::string EncodeLoginGate(const LoginGate& gate) {
  return BodyWriter(MsgLoginNotice, 9).U16(gate.Value).U8(gate.Flag).Text(gate.Text).Take();
}

PhoneLock PhoneLock::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PhoneLock::Encode() const { return BodyWriter(MsgLoginNotice, 11).U8(State).Take(); }

void RegisterLoginNoticeMessages(TFConnect& connect) { connect.RegisterReceiver(MsgLoginNotice, RevLoginNotice); }

}  // namespace net
