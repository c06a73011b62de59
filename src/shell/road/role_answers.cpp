/*
 * Handles the server's verdict on a new role's name and the profile data of other players. A
 * profile text is spread to every place that keeps one: the player cache, the person in view, the
 * friend list and the guild. A profile byte goes only to the person in view.
 */
#include "shell/road/role_answers.h"

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "community/community_calls.h"
#include "guild/guild_calls.h"
#include "net/message_groups.h"
#include "net/messages/road/role_messages.h"
#include "net/protocol.h"
#include "shell/road/login_windows.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

namespace {

using net::BodyReader;

constexpr int kProfileBytes = 14;

// Answer 0 accepts the name and returns creation to step 1, 1 means it is taken, 2 that it is not
// allowed. Higher values are ignored, and the window goes on waiting.
void RevNameAnswer(const BodyReader& body) {
  const uint8_t answer = net::RoleNameAnswer::Decode(body).Answer;
  if (answer > 2) return;
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  login.SetWaitingForAnswer(false);
  login.SetNameAccepted(answer == 0);
  if (answer == 0)
    login.GoToStep(1);
  else
    widgets::NoticeBoxes().ShowText(
        base::Big5Text(answer == 1 ? "名字重複使用，請重新取名！" : "名字不合法，請重新取名！"), 2000);
}

void RevProfileText(const BodyReader& body) {
  const net::PlayerProfileText profile = net::PlayerProfileText::Decode(body);
  const std::string text = base::CutForWire(profile.Text, kProfileBytes);
  const auto id = static_cast<int32_t>(profile.Id);
  actors::TWHumManage& cache = *actors::WHumManage();
  actors::THumManage& people = *actors::HumManage();
  if (actors::TWorldPlayer* cached = cache.FindPlayer(id))
    cached->ProfileText = base::CutForWire(text, actors::kCachedTextBytes);
  // Runs after the cached text is replaced, because the look is copied from the cache. Slot 0
  // means the player is not in view.
  if (const int32_t slot = people.FindPlayerSlot(id); slot > 0) actors::CopyCachedLook(people, cache, id, slot);
  // Friends and guild members get the text even when the player is neither cached nor in view.
  community::SetFriendProfileText(profile.Id, text);
  guild::StoreMemberText(profile.Id, text);
}

// The byte goes to the player of the id in view; one out of view is skipped.
void RevProfileByte(const BodyReader& body) {
  const net::PlayerProfileByte profile = net::PlayerProfileByte::Decode(body);
  actors::THumManage& people = *actors::HumManage();
  const int32_t slot = people.FindPlayerSlot(static_cast<int32_t>(profile.Id));
  if (actors::THuman* other = slot > 0 ? people.Player(slot) : nullptr) other->FateNumber = profile.Value;
}

}  // namespace

void RegisterRoleAnswers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgCreateRole, 3, RevNameAnswer);
  connect.RegisterReceiver(net::MsgHumanProfile, 1, RevProfileText);
  // Both subs write the same field, so the later message wins.
  for (int sub : {2, 3}) connect.RegisterReceiver(net::MsgHumanProfile, sub, RevProfileByte);
}

}  // namespace shell
