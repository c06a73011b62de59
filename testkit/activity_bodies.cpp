/*
 * Builds message bodies and a web service answer as byte strings. The activity bodies are written
 * field by field in wire order through BodyWriter, so the order of the chained calls is the layout
 * itself; the forum answer is assembled as XML text.
 */
#include "testkit/activity_bodies.h"

#include <algorithm>

#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {
namespace {

// The text in a field of Size bytes, padded with zeros.
void ActivityBodiesField(net::BodyWriter& w, const std::string& text, size_t size) {
  // Cutting first keeps the subtraction below from wrapping: "Run" in 17 bytes gets 14 zeros, a
  // text of 20 bytes loses 3 and gets none.
  const std::string cut = text.substr(0, std::min(text.size(), size));
  w.Bytes(cut).Bytes(std::string(size - cut.size(), '\0'));
}

// The length byte is independent of the field's content: a given 200 with the name "Run" writes
// 200 before the same 17 bytes. That lets a caller build a record whose length disagrees with its
// text.
uint8_t Length(const std::string& text, int given) {
  return static_cast<uint8_t>(given < 0 ? text.size() : static_cast<size_t>(given));
}

// Works in one pass over the input, so the ampersands it inserts are not escaped again.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// The sizes add up to the fixed record: 2 bytes, the name's 17, three 16-bit values (25), 4 zeros,
// Npc (31), Date (35), the length (36), the description's 150 and a closing zero make 187.
std::string ActivityRecordBytes(const ActivityLine& a, int nameLength, int descriptionLength) {
  net::BodyWriter w;
  w.U8(a.Weekday).U8(Length(a.Name, nameLength));
  ActivityBodiesField(w, a.Name, 17);
  w.U16(a.Start).U16(a.Duration).U16(a.Scene).U32(0).U16(a.Npc).U32(a.Date);
  w.U8(Length(a.Description, descriptionLength));
  ActivityBodiesField(w, a.Description, 150);
  return w.U8(0).Take();
}

std::string ActivityRecordsBody(const std::vector<ActivityLine>& activities) {
  net::BodyWriter w(net::MsgActivity, 18);
  // The count is a single byte, so it matches the records that follow for up to 255 of them.
  w.U8(static_cast<uint8_t>(activities.size()));
  for (const ActivityLine& a : activities) w.Bytes(ActivityRecordBytes(a));
  return w.Take();
}

std::string ActivityStatesBody(const std::vector<std::pair<uint8_t, uint8_t>>& rows) {
  net::BodyWriter w(net::MsgActivity, 19);
  w.U8(static_cast<uint8_t>(rows.size()));
  for (const auto& [activity, status] : rows) w.U8(activity).U8(status);
  return w.Take();
}

std::string ActivityArrivedBody(uint8_t activity) { return net::BodyWriter(net::MsgActivity, 20).U8(activity).Take(); }

std::string ForumNewsBody(uint8_t flag) { return net::BodyWriter(net::MsgActivity, 25).U8(flag).Take(); }

std::string ForumExperienceBody(uint32_t amount) { return net::BodyWriter(net::MsgActivity, 28).U32(amount).Take(); }

std::string ForumServiceAnswer(const std::vector<ForumTopicLine>& topics) {
  std::string items;
  for (const ForumTopicLine& t : topics) {
    // The anchor is put together first and then escaped as a whole, so it travels as plain text
    // inside its string element and becomes a link again once the XML is decoded. An empty list
    // leaves the result element empty.
    const std::string html = "<a href='" + t.Link + "'>[" + t.Kind + "] " + t.Head + " " + t.Title + "</a>";
    items += "<string>" + XmlEscaped(html) + "</string>";
  }
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetForumTopicsResponse xmlns=\"http://tempuri.org/\"><GetForumTopicsResult>" +
         items + "</GetForumTopicsResult></GetForumTopicsResponse></soap:Body></soap:Envelope>";
}

}  // namespace testkit
