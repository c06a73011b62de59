/*
 * Receives the login group and sorts it by sub number, passing nearly everything on to the login
 * windows service. The role list fills the selection's slots before it is shown, and the account
 * number is stored on the local player, where the start of role creation later takes it as the
 * player's id. Unknown sub numbers are ignored.
 */
#include "shell/road/login_answers.h"

#include "actors/hum_manage.h"
#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/road/login_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/road/login_windows.h"

namespace shell {

namespace {

using net::BodyReader;

void RevRoleList(const BodyReader& body) {
  const net::RoleList list = net::RoleList::Decode(body);
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  login.ClearRoleSlots();
  for (const net::RoleRecord& role : list.Roles) login.SetRoleSlot(role);
  // The roles that could be read are already in their slots, but the throw comes before
  // ShowRoleList, so a damaged list is not brought up.
  if (list.Truncated) throw RangeFault("role list cut short or with a bad slot");
  login.ShowRoleList();
}

void RevLogin(const BodyReader& body) {
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  switch (body.Sub()) {
    case 1:
      return RevRoleList(body);
    case 2:
      player::LocalPlayerOf(*actors::HumManage()).AccountNo = net::AccountNumber::Decode(body).No;
      return;
    case 3:
      return;  // accepted; its text has no use in the client
    case 100: {
      const std::string id = net::LoginText::Decode(body).Text;
      // An empty account name is dropped here and does not reach the window.
      if (!id.empty()) login.RevAccountName(id);
      return;
    }
    case 101:
      return login.RevAccountCreated(net::AccountNumber::Decode(body).No);
    case 102:
      return login.RevCancelled();
    case 103:
      return login.RevIpLimit();
    case 104:
      return login.RevServerBusy();
    default:
      return;
  }
}

}  // namespace

void RegisterLoginAnswers(net::TFConnect& connect) { connect.RegisterReceiver(net::MsgLogin, RevLogin); }

}  // namespace shell
