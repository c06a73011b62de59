/*
 * Sends the GPS, notice-board and ranking requests and turns five notice-board replies into timed
 * notices. The public and the organisation board share their senders: the sub-code selects the
 * board, and the values are read from the chat service when the sender runs. Received sub-codes
 * reuse the numbers of sent ones with another meaning, so 5, 6, 7 and 10 must be read together
 * with their direction.
 */
#include "net/messages/gps_board_messages.h"

#include "base/fault.h"
#include "base/service.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/hud.h"
#include "seams/player.h"

namespace net {

namespace {

// The organisation board's requests and the public board's.
bool OrgBoard(uint8_t sub) { return sub >= 7; }

void SendSignal(const SendCall& call) { call.Queue(GpsBoardSignal{call.Group(), call.Sub()}.Encode()); }

void SendNoteWrite(const SendCall& call) {
  seams::Chat& chat = base::Service<seams::Chat>();
  const bool org = OrgBoard(call.Sub());
  // The organisation board's kind comes from its board fields, the public board's from the
  // separate note kind.
  call.Queue(NoteWrite{call.Sub(), chat.NoteText(org), org ? chat.NoticeBoard(true).Kind : chat.NoteKind()}.Encode());
}

void SendNoteChoice(const SendCall& call) {
  seams::Chat& chat = base::Service<seams::Chat>();
  const seams::Chat::BoardFields board = chat.NoticeBoard(OrgBoard(call.Sub()));
  // Sub-code 4 ends in the choice made on the note being read; 3, 9 and 10 end in the board's
  // kind, although 10 is otherwise the organisation board's match for 4.
  const uint8_t last = call.Sub() == 4 ? chat.ReadNoteChoice() : board.Kind;
  call.Queue(NoteChoice{call.Sub(), board.NoteId, board.NoteOwner, board.NoteTime, last}.Encode());
}

void SendNoteReply(const SendCall& call) {
  // The title comes from the note being read, but the text comes from the community service's mail
  // memo, so both must be filled before the send.
  call.Queue(NoteReply{call.Sub(), base::Service<seams::LocalPlayer>().Id(),
                       base::Service<seams::Chat>().ReadNoteTitle(), base::Service<seams::Community>().MailMemoText()}
                 .Encode());
}

}  // namespace

NoteWrite NoteWrite::Decode(const BodyReader& body) {
  // The head takes two bytes and the kind one. A shorter body would make the size - 3 below wrap
  // around.
  if (body.Size() < 3) throw RangeFault("note of " + std::to_string(body.Size()) + " bytes");
  // The payload has no length field, as it is whatever lies between head and kind: in a 10-byte
  // body it fills 2 to 8 and the kind is at 9.
  return {body.Sub(), std::string(body.Bytes().substr(2, body.Size() - 3)), body.U8(body.Size() - 1)};
}

std::string NoteWrite::Encode() const { return BodyWriter(MsgNoticeBoard, Sub).Bytes(Payload).U8(Kind).Take(); }
std::string BoardPage::Encode() const { return BodyWriter(MsgNoticeBoard, Sub).U8(Page).U8(Kind).Take(); }

std::string NoteChoice::Encode() const {
  return BodyWriter(MsgNoticeBoard, Sub).U32(NoteId).U32(Owner).Double(Time).U8(Last).Take();
}

NoteReply NoteReply::Decode(const BodyReader& body) {
  // The player id fills 2 to 5, the title's length is at 6 and the title starts at 7, so a 4-byte
  // title puts the text at 11.
  const std::string title = body.LenText(6);
  return {body.Sub(), body.U32(2), title, body.Text(7 + title.size())};
}

std::string NoteReply::Encode() const {
  return BodyWriter(MsgNoticeBoard, Sub).U32(PlayerId).LenText(Title).Text(Text).Take();
}

// Sub-codes without a notice give nullopt. A new case also needs its sub-code in the receiver list
// of RegisterGpsBoardMessages, or it is never reached.
std::optional<TimedNotice> BoardNotice(uint8_t sub) {
  switch (sub) {
    case 5:
      return TimedNotice{"超過三筆留言，無法新增訊息", 1300};
    case 6:
      return TimedNotice{"留言版空間已滿，無法新增訊息", 1300};
    case 7:
      return TimedNotice{"查無此筆資料，請更新後再行查詢", 1300};
    case 10:
      return TimedNotice{"禁言中不可使用", 1300};
    case 16:
      return TimedNotice{"無刪除此信件之權限", 1300};
    default:
      return std::nullopt;
  }
}

// The kind goes before the page here, the reverse of BoardPage.
std::string RankingPage::Encode() const { return BodyWriter(MsgTop100, 1).U8(Kind).U8(Page).Take(); }

std::string RankingEntryBody(int page, int row) {
  // Page and row become one running number. Pages count from 1, so row 3 of page 1 gives 3 and row
  // 3 of page 2 gives kRankingRows + 3. The result has to fit one byte.
  return GpsBoardByte{MsgTop100, 2, static_cast<uint8_t>((page - 1) * kRankingRows + row)}.Encode();
}

void RegisterGpsBoardMessages(TFConnect& connect) {
  for (int sub : {1, 2, 4}) connect.RegisterSender(MsgGps, sub, SendSignal);
  connect.RegisterSender(MsgGps, 3, [](const SendCall& call) {
    call.Queue(GpsBoardByte{MsgGps, 3, static_cast<uint8_t>(call.Extra())}.Encode());
  });
  // Matching requests of the two boards lie six apart, 1 to 6 public and 7 to 12 organisation,
  // which is why each loop pairs n with n + 6.
  for (int sub : {1, 7}) connect.RegisterSender(MsgNoticeBoard, sub, SendNoteWrite);
  for (int sub : {2, 8})
    connect.RegisterSender(MsgNoticeBoard, sub, [](const SendCall& call) {
      const seams::Chat::BoardFields board = base::Service<seams::Chat>().NoticeBoard(OrgBoard(call.Sub()));
      call.Queue(BoardPage{call.Sub(), board.Page, board.Kind}.Encode());
    });
  for (int sub : {3, 4, 9, 10}) connect.RegisterSender(MsgNoticeBoard, sub, SendNoteChoice);
  for (int sub : {5, 11})
    connect.RegisterSender(MsgNoticeBoard, sub, [](const SendCall& call) {
      const uint8_t kind = base::Service<seams::Chat>().NoticeBoard(OrgBoard(call.Sub())).Kind;
      call.Queue(GpsBoardByte{MsgNoticeBoard, call.Sub(), kind}.Encode());
    });
  for (int sub : {6, 12}) connect.RegisterSender(MsgNoticeBoard, sub, SendNoteReply);
  connect.RegisterSender(MsgTop100, 1, [](const SendCall& call) {
    seams::Hud& hud = base::Service<seams::Hud>();
    call.Queue(RankingPage{hud.Top100Kind(), hud.Top100Page()}.Encode());
  });
  for (int sub : {5, 6, 7, 10, 16})
    connect.RegisterReceiver(MsgNoticeBoard, sub, [](const BodyReader& body) { ShowNotice(BoardNotice(body.Sub())); });
}

}  // namespace net
