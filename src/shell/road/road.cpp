/*
 * Hands one protocol object to each group of handlers on the road into the world; scene presence
 * also receives this object's links and SceneChange, which registers its own receiver last.
 */
#include "shell/road/road.h"

#include "shell/road/account_answers.h"
#include "shell/road/disconnect_notice.h"
#include "shell/road/login_answers.h"
#include "shell/road/login_notices.h"
#include "shell/road/role_answers.h"
#include "shell/road/scene_presence.h"
#include "shell/road/server_answers.h"

namespace shell {

void TRoad::Register(net::TFConnect& connect) {
  RegisterDisconnectNotice(connect);
  RegisterLoginNotices(connect);
  RegisterLoginAnswers(connect);
  RegisterAccountAnswers(connect);
  RegisterRoleAnswers(connect);
  RegisterServerAnswers(connect);
  RegisterScenePresence(connect, links_, SceneChange);
  SceneChange.Register(connect);
}

}  // namespace shell
