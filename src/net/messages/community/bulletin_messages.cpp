/*
 * Reads and writes the bodies of the leave-word board and the ranking windows, and queues the
 * board's two requests on FConnect(). The list decoders check a record's bounds before reading its
 * numbers, store it once it is complete and set Cut at the first one that is not. Messages and
 * chart rows run to the end of the body without a count, whereas the galaxy ranking declares its
 * number of rows. The two short bodies that could be misread when cut throw RangeFault instead.
 */
#include "net/messages/community/bulletin_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

// What follows the name: two bytes, two 4-byte values and the time (a
// message); the level, two bytes and two 4-byte values (a ranking row).
constexpr std::size_t kWordMiddleBytes = 18;
constexpr std::size_t kChartTailBytes = 11;

// The length byte at `pos` and the text behind it, when the body holds both whole.
bool TakeLenText(std::string_view bytes, std::size_t& pos, std::string& text) {
  if (pos >= bytes.size()) return false;
  // The cast keeps lengths above 127 positive where char is signed.
  const std::size_t n = static_cast<uint8_t>(bytes[pos]);
  // On failure neither pos nor text has changed. With 10 bytes and pos 4, a length of 5 just fits
  // and moves pos to 10, while 6 is refused.
  if (pos + 1 + n > bytes.size()) return false;
  text = std::string(bytes.substr(pos + 1, n));
  pos += 1 + n;
  return true;
}

}  // namespace

LeaveWordPost LeaveWordPost::Decode(const BodyReader& body) { return {body.Text(2)}; }
std::string LeaveWordPost::Encode() const { return BodyWriter(MsgBulletin, 1).Text(Text).Take(); }

LeaveWordRow LeaveWordRow::Decode(const BodyReader& body) {
  // A cut row would read as row 0 and remove the oldest message.
  if (body.Size() < 4) throw RangeFault("leave-word row cut short");
  return {body.Sub(), body.U16(2)};
}
std::string LeaveWordRow::Encode() const { return BodyWriter(MsgBulletin, Sub).U16(Row).Take(); }

LeaveWords LeaveWords::Decode(const BodyReader& body) {
  LeaveWords list;
  const std::string_view bytes = body.Bytes();
  std::size_t pos = 2;
  while (pos < bytes.size()) {
    Record r;
    std::size_t at = pos + 4;
    // The order matters: TakeLenText moves at behind the name, and only from there can the 18
    // middle bytes be measured.
    const bool whole = at <= bytes.size() && TakeLenText(bytes, at, r.Name) && at + kWordMiddleBytes <= bytes.size();
    if (!whole) {
      list.Cut = true;
      break;
    }
    r.WriterId = body.U32(pos);
    r.A = body.U8(at);
    r.B = body.U8(at + 1);
    r.C = body.U32(at + 2);
    r.D = body.U32(at + 6);
    r.Written = body.Double(at + 10);
    at += kWordMiddleBytes;
    // The text comes last, so a cut here drops the whole record, including the fields already
    // read.
    if (!TakeLenText(bytes, at, r.Text)) {
      list.Cut = true;
      break;
    }
    list.Records.push_back(std::move(r));
    // Moves on by 24 bytes plus both texts: a name of 4 and a text of 10 put the next record 38
    // bytes further.
    pos = at;
  }
  return list;
}

std::string LeaveWords::Encode() const {
  BodyWriter body(MsgBulletin, 4);
  for (const Record& r : Records)
    body.U32(r.WriterId).LenBytes(r.Name).U8(r.A).U8(r.B).U32(r.C).U32(r.D).Double(r.Written).LenBytes(r.Text);
  return body.Take();
}

LeaveWordAdded LeaveWordAdded::Decode(const BodyReader& body) {
  // Head, writer and time take 2 + 4 + 8 bytes; a body of exactly 14 is valid and has an empty
  // text.
  if (body.Size() < 14) throw RangeFault("new leave-word message cut before its text");
  return {body.U32(2), body.Double(6), body.Text(14)};
}
std::string LeaveWordAdded::Encode() const {
  return BodyWriter(MsgBulletin, 5).U32(WriterId).Double(Written).Text(Text).Take();
}

LeaveWordDone LeaveWordDone::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
std::string LeaveWordDone::Encode() const { return BodyWriter(MsgBulletin, 7).U8(A).U8(B).Take(); }

ChartRows ChartRows::Decode(const BodyReader& body) {
  ChartRows list;
  const std::string_view bytes = body.Bytes();
  std::size_t pos = 2;
  while (pos < bytes.size()) {
    Row r;
    std::size_t at = pos + 4;
    if (at > bytes.size() || !TakeLenText(bytes, at, r.Name) || at + kChartTailBytes > bytes.size()) {
      list.Cut = true;
      break;
    }
    r.PlayerId = body.U32(pos);
    r.Level = body.U8(at);
    r.A = body.U8(at + 1);
    r.B = body.U8(at + 2);
    r.C = body.U32(at + 3);
    r.D = body.U32(at + 7);
    list.Rows.push_back(std::move(r));
    // A row takes 4 + 1 + name + 11 bytes, so a 5-byte name in the first row, at 2, puts the next
    // at 23.
    pos = at + kChartTailBytes;
  }
  return list;
}

std::string ChartRows::Encode() const {
  BodyWriter body(MsgBulletin, 8);
  for (const Row& r : Rows) body.U32(r.PlayerId).LenBytes(r.Name).U8(r.Level).U8(r.A).U8(r.B).U32(r.C).U32(r.D);
  return body.Take();
}

GalaxyRanking GalaxyRanking::Decode(const BodyReader& body) {
  GalaxyRanking ranking{body.U8(2), body.U8(3), {}, false};
  const std::size_t count = body.U16(4);
  const std::string_view bytes = body.Bytes();
  for (std::size_t i = 0, at = 6; i < count; ++i, at += kRowBytes) {
    // A count of 3 in a 160-byte body keeps the rows at 6 and 78; the third would end at 222, so
    // the list is marked cut.
    if (at + kRowBytes > bytes.size()) {
      ranking.Cut = true;
      break;
    }
    ranking.Rows.emplace_back(bytes.substr(at, kRowBytes));
  }
  return ranking;
}

std::string GalaxyRanking::Encode() const {
  BodyWriter body(MsgBulletin, 9);
  // The count comes from the rows held, so a cut ranking is written as a shorter, complete one.
  // Rows carry no length and must each be kRowBytes long.
  body.U8(A).U8(Table).U16(static_cast<uint32_t>(Rows.size()));
  for (const std::string& row : Rows) body.Bytes(row);
  return body.Take();
}

void SendLeaveWordPost(const LeaveWordPost& post) { FConnect().QueueDirect(post.Encode()); }
void SendLeaveWordRow(uint16_t row) { FConnect().QueueDirect(LeaveWordRow{2, row}.Encode()); }

}  // namespace net
