/*
 * Reads the answer to a cross-server move and turns its two codes into a notice for the player.
 * Succeeded judges Status and Detail together, and Notice adds their explanations only on failure.
 * The texts are joined first and converted to Big5 once, at the end.
 */
#include "net/messages/road/server_move_messages.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr const char* kNotConnected = "目的伺服器尚未連線,請稍後再試";

std::string StatusPiece(uint8_t status) {
  switch (status) {
    case 3:
      return ":目的伺服器忙碌中...";
    case 4:
      return ":請重新登入後再試";
    case 5:
      return std::string(":") + kNotConnected;
    case 7:
      return ":未完成之前跨伺服器動作";
    case 8:
      return ":無法連線中繼伺服器,請稍後再試";
    case 10:
      return ":重新申請跨伺服器傳輸,取消先前的跨伺服器動作";
    default:
      return {};
  }
}

std::string DetailPiece(uint8_t detail) {
  switch (detail) {
    case 1:
      return ":目的伺服器人數已滿";
    case 5:
      return ":還沒從目的伺服器回來";
    case 6:
      return ":目的伺服器遺失玩家資料";
    case 8:
      return std::string(":") + kNotConnected;
    default:
      return {};
  }
}

}  // namespace

ServerMoveReply ServerMoveReply::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4)}; }
std::string ServerMoveReply::Encode() const {
  return BodyWriter(MsgServerMove, 1).U8(Server).U8(Status).U8(Detail).Take();
}

bool ServerMoveReply::Succeeded() const {
  // Neither code decides alone: 1 with 2 succeeds and so does 0 with 7, but 1 with 7 fails.
  return ((Status == 1 || Status == 2) && (Detail == 2 || Detail == 3)) || (Status == 0 && Detail == 7);
}

std::string ServerMoveReply::Notice() const {
  if (Succeeded()) return base::Big5Text("跨伺服成功");
  // A code without a text adds an empty piece, so Status 3 with Detail 0 shows only the busy text
  // after the failure.
  return base::Big5Text("跨伺服失敗" + StatusPiece(Status) + DetailPiece(Detail));
}

const TCrossServerTable& CrossServerTable() {
  static const TCrossServerTable table;
  return table;
}

}  // namespace net
