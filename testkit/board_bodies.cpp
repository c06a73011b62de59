/*
 * Builds received bodies for the black list, the announcement, the leave-word board and the notice
 * boards. Fixed layouts are written with net::BodyWriter, starting from the group and sub bytes,
 * and the others go through a net message struct's Encode. Dated bodies share kBoardDate, so a
 * test can expect one known date.
 */
#include "testkit/board_bodies.h"

#include "net/field_codec.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/community/community_messages.h"

namespace testkit {

BlackEntries NumberedBlackEntries(int count, int32_t gameMasterId) {
  BlackEntries entries;
  for (int i = 0; i < count; ++i) entries.emplace_back(6000 + i, "b" + std::to_string(i));
  // The entry is replaced, not inserted, so the count stays the same: with 5 players, index 2 (id
  // 6002) becomes the game master. An empty list is left alone, as it has no middle entry.
  if (gameMasterId != 0 && count > 0) entries[static_cast<size_t>(count / 2)] = {gameMasterId, "gm"};
  return entries;
}

std::string BlackListBody(uint8_t kind, const BlackEntries& entries) {
  // This writer gets no group or sub byte, because its rows become a field inside BlackListResult.
  net::BodyWriter list;
  for (const auto& [id, name] : entries) list.U32(static_cast<uint32_t>(id)).LenText(name);
  return net::BlackListResult{kind, list.Take()}.Encode();
}

std::string BlackRefusalBody(uint8_t code) { return net::BodyWriter(14, 14).U8(code).Take(); }

std::string NoticeRowsBody(uint8_t sub, const std::vector<NoticeRowDesc>& rows) {
  net::BodyWriter b(82, sub);
  for (const NoticeRowDesc& r : rows) {
    // The length counts the bytes of the string as given, not its characters, so a two-byte Big5
    // character adds 2.
    b.U32(static_cast<uint32_t>(r.Name.size())).Bytes(r.Name);
    b.U32(static_cast<uint32_t>(r.Title.size())).Bytes(r.Title);
    b.Double(kBoardDate).U32(static_cast<uint32_t>(r.Author)).U32(static_cast<uint32_t>(r.Key));
  }
  return b.Take();
}

std::string NoticeTextBody(uint8_t sub, const std::string& title, const std::string& text, int32_t author) {
  // The text's length stands before the author and the text itself after it, so the two are not
  // adjacent as they are for the title. The name is always "nm"; its length 2 is written by hand
  // and must change with it.
  return net::BodyWriter(82, sub)
      .U32(2)
      .Bytes("nm")
      .U32(static_cast<uint32_t>(title.size()))
      .Bytes(title)
      .Double(kBoardDate)
      .U32(static_cast<uint32_t>(text.size()))
      .U32(static_cast<uint32_t>(author))
      .Bytes(text)
      .Take();
}

std::string NoticePageBody(uint8_t sub, int32_t count, uint8_t page) {
  return net::BodyWriter(82, sub).U32(static_cast<uint32_t>(count)).U8(page).Take();
}

std::string NoticeDeletedBody(const std::string& name, const std::string& title) {
  return net::BodyWriter(82, 15)
      .U32(static_cast<uint32_t>(name.size()))
      .Bytes(name)
      .U32(static_cast<uint32_t>(title.size()))
      .Bytes(title)
      .Take();
}

std::string BoardSignal(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub).Take(); }
std::string BoardByte(uint8_t group, uint8_t sub, uint8_t value) {
  return net::BodyWriter(group, sub).U8(value).Take();
}

std::string LeaveWordsBody(const std::vector<std::string>& writers) {
  net::LeaveWords words;
  // The records differ only in the writer and the text made from it: writer "w1" leaves "by w1".
  for (const std::string& w : writers)
    words.Records.push_back({1, w, 3, 1, 111111111, 222222222, kBoardDate, "by " + w});
  return words.Encode();
}

std::string LeaveWordAddedBody(uint32_t writerId, const std::string& text) {
  return net::LeaveWordAdded{writerId, kBoardDate, text}.Encode();
}

std::string LeaveWordRemovedBody(uint16_t index) { return net::BodyWriter(36, 6).U16(index).Take(); }
std::string LeaveWordDoneBody(uint8_t code, uint8_t reason) { return net::LeaveWordDone{code, reason}.Encode(); }
// The text has no length in front and runs to the end of the body.
std::string AnnouncementTextBody(const std::string& text) { return net::BodyWriter(36, 2).Bytes(text).Take(); }

std::string ShortenBody(const std::string& body, size_t dropped) {
  // Dropping more bytes than there are gives an empty string. Without the test the subtraction
  // would wrap to a huge count and substr would return the whole body. Unlike ShortVariants, this
  // can also cut into the group and sub bytes.
  return body.substr(0, body.size() > dropped ? body.size() - dropped : 0);
}

}  // namespace testkit
