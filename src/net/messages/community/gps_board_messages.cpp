/*
 * Builds and reads the bodies of the notice boards, the ranking and the GPS group, and maps the
 * boards' refusals to timed notices. Windows fill a struct and hand it to a Send function, which
 * encodes and queues it at once. The GPS messages instead go through builders that
 * RegisterGpsBoardMessages ties to their subs and that run on a SendCall. The same registration
 * links the received board subs to BoardNotice.
 */
#include "net/messages/community/gps_board_messages.h"

#include "base/fault.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"

namespace net {

namespace {

void GpsBoardMessagesSendSignal(const SendCall& call) { call.Queue(GpsBoardSignal{call.Group(), call.Sub()}.Encode()); }

}  // namespace

NoteWrite NoteWrite::Decode(const BodyReader& body) {
  // Two leading bytes and the closing kind byte are the least a note can have. Without this test
  // the subtraction of 3 below would wrap around for a shorter body.
  if (body.Size() < 3) throw RangeFault("note of " + std::to_string(body.Size()) + " bytes");
  // The kind is found from the end, since the payload has no length of its own here: a 10-byte
  // body has its payload at 2 to 8 and the kind at 9.
  return {body.Sub(), std::string(body.Bytes().substr(2, body.Size() - 3)), body.U8(body.Size() - 1)};
}

// The writer gets no group or sub, because the result is meant as NoteWrite's Payload. A 4-byte
// title and a 10-byte text make 22 bytes.
std::string NoticePost::Payload() const {
  return BodyWriter()
      .U32(static_cast<uint32_t>(Title.size()))
      .Bytes(Title)
      .U32(static_cast<uint32_t>(Text.size()))
      .Bytes(Text)
      .Take();
}

std::string NoteWrite::Encode() const { return BodyWriter(MsgNoticeBoard, Sub).Bytes(Payload).U8(Kind).Take(); }
std::string BoardPage::Encode() const { return BodyWriter(MsgNoticeBoard, Sub).U8(Page).U8(Kind).Take(); }

std::string NoteChoice::Encode() const {
  return BodyWriter(MsgNoticeBoard, Sub).U32(NoteId).U32(Owner).Double(Time).U8(Last).Take();
}

NoteReply NoteReply::Decode(const BodyReader& body) {
  // The title is read first because its size gives the text's offset: 4 bytes of title put the
  // text at 11.
  const std::string title = body.LenText(6);
  return {body.Sub(), body.U32(2), title, body.Text(7 + title.size())};
}

std::string NoteReply::Encode() const {
  return BodyWriter(MsgNoticeBoard, Sub).U32(PlayerId).LenText(Title).Text(Text).Take();
}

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

std::string RankingPage::Encode() const { return BodyWriter(MsgTop100, 1).U8(Kind).U8(Page).Take(); }

std::string RankingEntryBody(int page, int row) {
  // Page 2, row 3 gives entry 18. The number travels in one byte, whose highest value, 255, is
  // page 17, row 15.
  return GpsBoardByte{MsgTop100, 2, static_cast<uint8_t>((page - 1) * kRankingRows + row)}.Encode();
}

void SendNoteWrite(const NoteWrite& note) { FConnect().QueueDirect(note.Encode()); }
void SendBoardPage(const BoardPage& page) { FConnect().QueueDirect(page.Encode()); }
void SendNoteChoice(const NoteChoice& choice) { FConnect().QueueDirect(choice.Encode()); }
void SendBoardKind(uint8_t sub, uint8_t kind) {
  FConnect().QueueDirect(GpsBoardByte{MsgNoticeBoard, sub, kind}.Encode());
}
void SendNoteReply(const NoteReply& reply) { FConnect().QueueDirect(reply.Encode()); }
void SendRankingPage(const RankingPage& page) { FConnect().QueueDirect(page.Encode()); }

void RegisterGpsBoardMessages(TFConnect& connect) {
  for (int sub : {1, 2, 4}) connect.RegisterSender(MsgGps, sub, GpsBoardMessagesSendSignal);
  connect.RegisterSender(MsgGps, 3, [](const SendCall& call) {
    call.Queue(GpsBoardByte{MsgGps, 3, static_cast<uint8_t>(call.Extra())}.Encode());
  });
  // These subs are the cases of BoardNotice; a new notice needs its sub in both places.
  for (int sub : {5, 6, 7, 10, 16})
    connect.RegisterReceiver(MsgNoticeBoard, sub, [](const BodyReader& body) { ShowNotice(BoardNotice(body.Sub())); });
}

}  // namespace net
