/*
 * Binds two receivers: server-load records go one by one into the server list's status store, and
 * the reply to a server move only appears as a notice.
 */
#include "shell/road/server_answers.h"

#include "net/message_groups.h"
#include "net/messages/road/server_move_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"
#include "shell/login/server_list.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

void RegisterServerAnswers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgServerLoad, [](const net::BodyReader& body) {
    // A record numbered above kLastServer is passed over, and the records after it still count.
    for (const net::ServerLoad::Record& record : net::ServerLoad::Decode(body).Records)
      if (record.Number <= net::ServerLoad::kLastServer) StoreServerStatus(record.Number, record.State);
  });
  // The connection stays open either way.
  connect.RegisterReceiver(net::MsgServerMove, 1, [](const net::BodyReader& body) {
    widgets::NoticeBoxes().ShowText(net::ServerMoveReply::Decode(body).Notice(), 2000);
  });
}

}  // namespace shell
