/*
 * Handles the notices that arrive around login, sorted by sub number. A player gone offline is
 * removed from the caches, lists and scene; the start of creation moves the login screens on;
 * refusals, locks and the phone lock end in a notice or a window. Creation start sets RoleEntered,
 * and the refusal handler reads it to tell whether the login is already past.
 */
#include "shell/road/login_notices.h"

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "chat/chat_calls.h"
#include "community/community_calls.h"
#include "guild/guild_calls.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/connection/exit_window.h"
#include "shell/road/login_windows.h"
#include "shell/road/road_form.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

namespace {

using net::BodyReader;

constexpr int kWhisperChannel = 3;
constexpr int kPlainLine = 10;

void RevHumanOffline(const BodyReader& body) {
  const uint32_t id = net::HumanOffline::Decode(body).Id;
  actors::TWHumManage& cache = *actors::WHumManage();
  actors::THumManage& people = *actors::HumManage();
  const actors::TWorldPlayer* cached = cache.FindPlayer(static_cast<int32_t>(id));
  // Copied out before the cache entry is removed below, since the whisper check and the whisper
  // list still need the name.
  const std::string name = cached ? cached->Name : std::string();
  if (chat::InputBarChannel() == kWhisperChannel) {
    // A player missing from the cache has an empty name, which would equal an empty whisper box;
    // the check for an empty target prevents a false offline line.
    const std::string target = chat::WhisperTargetText();
    if (!target.empty() && target == name)
      chat::AddTalkLine(static_cast<int32_t>(id), base::Big5Text("密語對象 ") + name + base::Big5Text(" 離線"),
                        kPlainLine, 255);
  }
  chat::RemoveWhisperName(name);
  cache.Remove(static_cast<int32_t>(id));
  if (community::FriendListShown() && community::IsFriend(id)) community::RefreshFriendTab();
  guild::RefreshListsNaming(id);
  const int32_t slot = people.FindPlayerSlot(static_cast<int32_t>(id));
  const actors::THuman* other = people.Player(slot);
  // The cache, friend and guild updates above apply to anyone. What follows concerns only a person
  // in the scene whose look has loaded.
  if (!other || !other->LookLoaded) return;
  community::TeamMemberLeft(id);
  if (people.InViewCount > 0) --people.InViewCount;
  people.UpdateCount();
  people.RemovePlayer(slot);
}

void RevCreationStart(const BodyReader& body) {
  // Read whole first: a cut body leaves the role selection as it was.
  const net::CreationStart start = net::CreationStart::Decode(body);
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  // Uses the account number stored by the login answers, so that message has to arrive before this
  // one.
  me.Id = me.AccountNo;
  net::Control().RoleEntered = 1;
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  login.HideRoleSelection();
  login.SetNoPassword(start.NoPassword, start.SecondValue);
  login.GoToStep(1);
  login.ShowCreation();
  login.StartOpening();
  base::Service<RoadForm>().CountGroundStep();
}

void RevLoginRefused(const char* utf8Notice) {
  // Once a role has been entered, a late refusal must not throw the player back to the login
  // window.
  if (net::Control().RoleEntered != 0) return;
  base::Service<shell::LoginWindows>().ShowLogin();
  base::Service<shell::LoginWindows>().ClearLoginEditors();
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8Notice), 2000);
}

// Sub 8 locks the role, sub 10 the account; only the opening words differ. With three days left an
// account reads "此帳號被鎖，尚有3天". Without an exit window the notice is dropped.
void RevLock(const BodyReader& body) {
  const net::LockNotice lock = net::LockNotice::Decode(body);
  const char* head = lock.Sub == 8 ? "此角色被鎖，尚有" : "此帳號被鎖，尚有";
  TYV_WillCloseForm1* exit = WillCloseForm();
  if (!exit) return;
  exit->SetReason(base::Big5Text(head) + std::to_string(lock.Days()) + base::Big5Text("天"));
  exit->SetButtonShown(net::DisconnectButton::PrePage, true);
  exit->SetButtonShown(net::DisconnectButton::Exit, true);
  exit->SetButtonShown(net::DisconnectButton::Update, false);
  exit->Show();
}

void RevPhoneLock(const BodyReader& body) {
  const uint8_t state = net::PhoneLock::Decode(body).State;
  // State 1 shows the window and 0 hides it; any higher value leaves it as it is.
  if (state <= 1) base::Service<shell::LoginWindows>().SetPhoneLockShown(state == 1);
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
      const net::LoginGate gate = net::DecodeLoginGate(body);
      return base::Service<RoadForm>().RevLoginGate(gate.Value, gate.Flag, gate.Text);
    }
    case 11:
      return RevPhoneLock(body);
    default:
      return;
  }
}

}  // namespace

void RegisterLoginNotices(net::TFConnect& connect) { connect.RegisterReceiver(net::MsgLoginNotice, RevLoginNotice); }

}  // namespace shell
