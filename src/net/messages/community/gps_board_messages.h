#pragma once
// Groups 74 (the GPS window and the player's timed protection), 82 (the
// public and the organisation notice boards, with reply mails) and 84 (the
// top-100 ranking). The boards and the ranking window send their requests
// typed; most answers go whole, from the sub byte on, to the window that
// reads them.
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 82/1 (public board) and 82/7 (organisation board) sent: the note writing
// window's payload, then the board's kind byte.
struct NoteWrite {
  uint8_t Sub = 1;
  std::string Payload;
  uint8_t Kind = 0;
  static NoteWrite Decode(const BodyReader& body);
  std::string Encode() const;
};

// 82/1's payload as the note writing window assembles it (its `Assembled`):
// the title and the text, each behind its 32-bit length.
struct NoticePost {
  std::string Title;
  std::string Text;
  std::string Payload() const;
};

// 82/2 and 82/8 sent: the page asked for and the board's kind.
struct BoardPage {
  uint8_t Sub = 2;
  uint8_t Page = 0;
  uint8_t Kind = 0;
  static BoardPage Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U8(3)}; }
  std::string Encode() const;
};

// 82/3, 4, 9, 10 sent: a note (its id, writer and time), then the board's
// kind, or the reading window's choice for 4.
struct NoteChoice {
  uint8_t Sub = 3;
  uint32_t NoteId = 0;
  uint32_t Owner = 0;
  double Time = 0;
  uint8_t Last = 0;
  static NoteChoice Decode(const BodyReader& body) {
    return {body.Sub(), body.U32(2), body.U32(6), body.Double(10), body.U8(18)};
  }
  std::string Encode() const;
};

// 82/6 and 82/12 sent: a mail replying to a note: the player, the note's
// title behind its length byte, then the mail's text.
struct NoteReply {
  uint8_t Sub = 6;
  uint32_t PlayerId = 0;
  std::string Title;
  std::string Text;
  static NoteReply Decode(const BodyReader& body);
  std::string Encode() const;
};

// 82/5, 6, 7, 10, 16 received: the board's notices.
std::optional<TimedNotice> BoardNotice(uint8_t sub);

// 84/1 sent: the ranking kind and page.
struct RankingPage {
  uint8_t Kind = 0;
  uint8_t Page = 0;
  static RankingPage Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
  std::string Encode() const;
};

// 84/2, queued by the top-100 window itself when a row of a page (15 rows)
// is picked: the entry number (page - 1) * 15 + row.
inline constexpr int kRankingRows = 15;
std::string RankingEntryBody(int page, int row);

// 74/3 sent (the extra's low byte), 82/5, 11 sent (the kind), 82/8
// received (the writing window to show): one byte.
using GpsBoardByte = ByteBody;
// Bare bodies both ways, and those handed whole.
using GpsBoardSignal = BareBody;
using GpsBoardBody = HandedBody;

void SendNoteWrite(const NoteWrite& note);
void SendBoardPage(const BoardPage& page);
void SendNoteChoice(const NoteChoice& choice);
// 82/5 and 82/11: the board's kind.
void SendBoardKind(uint8_t sub, uint8_t kind);
void SendNoteReply(const NoteReply& reply);
void SendRankingPage(const RankingPage& page);

// The builders of group 74 and the boards' notices.
void RegisterGpsBoardMessages(TFConnect& connect);

}  // namespace net
