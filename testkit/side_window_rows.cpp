/*
 * Makes mark table rows and server message bodies for a fight's side windows. Ranking entries are
 * built first as fixed-size blocks, which the page builder then appends in order. The list
 * builders take a count apart from the entries, so a test can send one that disagrees with them.
 * The short bodies are left to the net message types.
 */
#include "testkit/side_window_rows.h"

#include <algorithm>

#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/fight/lineup_messages.h"

namespace testkit {

TableRow StrategyMarkRow(uint16_t id, std::string_view big5Name, uint8_t order, uint8_t picture, bool hidden) {
  TableRow row(gamedb::kMarkFormat);
  row.Set(gamedb::MarkOffset::Id, id).Text(gamedb::MarkOffset::Name, big5Name);
  row.Set(gamedb::MarkOffset::Hidden, hidden ? 1 : 0)
      .Set(gamedb::MarkOffset::Order, order)
      .Set(gamedb::MarkOffset::Picture, picture);
  return row;
}

std::string RankEntry(uint8_t server, std::string_view big5Name, uint8_t rank, uint8_t nameLength) {
  // Bytes not set below stay zero, among them 0 to 3 and 21 to 71.
  std::string e(72, '\0');
  e[4] = static_cast<char>(server);
  const std::size_t n = std::min<std::size_t>(big5Name.size(), 14);
  // A nonzero nameLength is written as given, even if it differs from the bytes copied; with 0, a
  // 20-byte name gets length 14.
  e[5] = static_cast<char>(nameLength != 0 ? nameLength : n);
  e.replace(6, n, big5Name.substr(0, n));
  e[20] = static_cast<char>(rank);
  return e;
}

std::string RankPage(uint8_t number, uint8_t kind, const std::vector<std::string>& entries, int32_t count) {
  net::BodyWriter body(net::MsgBulletin, 9);
  // A negative count stands for the real number of entries; 0 is sent as 0.
  body.U8(number).U8(kind).U16(count < 0 ? static_cast<uint32_t>(entries.size()) : static_cast<uint32_t>(count));
  for (const std::string& e : entries) body.Bytes(e);
  return body.Take();
}

std::string SupportListBody(const std::vector<SupportEntry>& entries, int32_t count) {
  net::SupportNpcList list;
  // The count is cut to one byte, so 300 goes out as 44 while the loop below still writes every
  // entry given.
  list.Count = static_cast<uint8_t>(count < 0 ? entries.size() : static_cast<std::size_t>(count));
  net::BodyWriter body(net::MsgBattleOrgan, 11);
  body.U8(list.Count);
  for (const SupportEntry& e : entries) body.U16(e.Id).U8(e.Level).U8(e.Flag);
  return body.Take();
}

std::string ForbiddenListBody(uint8_t mode, const std::vector<uint16_t>& ids, int32_t count) {
  net::BodyWriter body(net::MsgBattleOrgan, 12);
  body.U8(count < 0 ? static_cast<uint32_t>(ids.size()) : static_cast<uint32_t>(count)).U8(mode);
  for (uint16_t id : ids) body.U16(id);
  return body.Take();
}

std::string LineupOpenBody(uint8_t places) { return net::LineupOpen{places}.Encode(); }
std::string LineupSignalBody(uint8_t sub) { return net::LineupSignal(sub); }
std::string StrategyMarkBody(uint16_t markId) { return net::StrategyMark{markId}.Encode(); }

std::string RoleDeletedBody(uint8_t slot) {
  net::RoleDeletionAnswer answer;
  answer.Result = 1;
  answer.Detail = slot;
  return answer.Encode();
}

}  // namespace testkit
