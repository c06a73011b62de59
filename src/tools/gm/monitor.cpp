/*
 * Builds the group-200 requests of the game-master monitor and turns the server's answers into
 * memo lines, marks and captions. A button handler fills Params and then calls Send, which sends
 * whatever Params holds at that moment. Nothing is marked as watched when a request leaves:
 * WatchIds and the marks change when RevMonitorMsg reads the matching answer, or on Reset. A trace
 * slot counts from 1 on the wire and in the texts, but from 0 in Traces, WatchIds and TracePage.
 */
#include "tools/gm/monitor.h"

#include <optional>

#include "actors/messages/player_cache.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "gamedb/rules/staff_rights.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/tools/gm_console_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"

namespace tools {

namespace {

const std::string kSeparator(36, '=');

std::string MonitorNum(int64_t value) { return std::to_string(value); }
std::string At() { return " <" + NowText() + ">"; }

// The link-state lines of 200/1 kind 2 (to Memo2) and 200/2 (to Memo1).
struct LinkLine {
  // The table position is the server's code less one, so the order of the rows is part of the
  // protocol and a row may not be moved or dropped.
  const char* Name;
  bool Ok;
};
constexpr LinkLine kWatchLinks[] = {{"GS-DB 連線狀態", true},    {"GS-DB 連線狀態", false},
                                    {"GS-Money 連線狀態", true}, {"GS-Money 連線狀態", false},
                                    {"GS-無界 連線狀態", true},  {"GS-無界 連線狀態", false}};
// Not the watch table with rows added at the end: DB->GS has an OK row alone, as code 3, which
// shifts what follows. Code 4 is GS-Money OK here, but GS-Money failure in kWatchLinks.
constexpr LinkLine kQueryLinks[] = {
    {"GS-DB 連線狀態", true},     {"GS-DB 連線狀態", false},    {"DB->GS 連線狀態", true},
    {"GS-Money 連線狀態", true},  {"GS-Money 連線狀態", false}, {"DB-Money 連線狀態", true},
    {"DB-Money 連線狀態", false}, {"GS-無界 連線狀態", true},   {"GS-無界 連線狀態", false}};

template <std::size_t N>
std::optional<std::string> LinkText(const LinkLine (&table)[N], uint8_t code) {
  // Code 0 and codes past the table give no text, and the callers then write no line for them.
  // With the six watch rows, code 6 reads row 5 and code 7 gives nothing.
  if (code < 1 || code > N) return std::nullopt;
  const LinkLine& line = table[code - 1];
  return B5(line.Name) + (line.Ok ? "...OK <" : "...Failure <") + NowText() + ">";
}

const char* ChatChannelName(uint8_t channel) {
  static constexpr const char* kNames[] = {"全頻", "輕頻", "密頻", "GM頻", "隊頻", "組頻", "盟頻", "跨頻"};
  // Null for channel 0 and for 9 upwards; the chat trace then shows "(--)" without a speaker's id.
  return channel >= 1 && channel <= 8 ? kNames[channel - 1] : nullptr;
}

// Brings an id above the modulus back into the base range: 4500123 becomes 123, while 123 and
// 4500000 itself stay as they are.
uint32_t Normalised(uint32_t id) { return id > TMonitorManager::kIdModulus ? id % TMonitorManager::kIdModulus : id; }

// The whole list is built before the first push, so a read that throws while the list is being
// formed leaves the memo without half a block.
void Append(widgets::TLineRing& memo, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) memo.push_back(line);
}

}  // namespace

// Forgets the watches on this side only: no stop request is sent. The memos, the typed fields, the
// tick boxes and the page shown are kept. The constructor runs it too, so the captions have their
// empty form from the start.
void TMonitorManager::Reset() {
  Params.clear();
  WatchIds = {};
  ServerWatchMark = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    Traces[slot].ProtocolMark = Traces[slot].ChatMark = false;
    Caption(slot, 0);
  }
}

// Params is neither checked nor emptied here, so each caller has to set or clear it first.
void TMonitorManager::Send(uint8_t sub) { net::SendMonitorRequest(sub, Params); }

// Does nothing unless the box is ticked; unticking it does not end a running watch, that takes
// Button22Click. The "v" mark waits for the 200/1 answer.
void TMonitorManager::Button8Click() {
  if (!ServerWatchBox) return;
  Params = net::MonitorWatchPayload(1);
  Send(1);
  Params.clear();
}

void TMonitorManager::Button22Click() {
  Params = net::MonitorWatchPayload(0);
  Send(1);
}

void TMonitorManager::ServerButtonClick(uint8_t sub) {
  if (sub < 2 || sub > 5) return;
  // These four queries carry no parameters; without the clear, what an earlier button left in
  // Params would go along.
  Params.clear();
  Send(sub);
}

void TMonitorManager::Button10Click() {
  const int32_t id = base::StrToIntDef(IdEdit, 0);
  if (id == 0) return;  // empty, no number or 0
  Params = net::MonitorIdPayload(static_cast<uint32_t>(id));
  Send(101);
}

void TMonitorManager::Button17Click() {
  if (StrEdit.empty()) return;
  std::array<uint8_t, 4> octets{};
  std::size_t from = 0;
  for (int piece = 0; piece < 4; ++piece) {
    if (from < StrEdit.size() && StrEdit[from] == '.') return;  // a piece that starts with a dot, the last too
    // The last piece takes all the remaining text instead of looking for a dot, so "1.2.3.4.5"
    // leaves "4.5", which is no number and is refused.
    const std::size_t dot = piece < 3 ? StrEdit.find('.', from) : std::string::npos;
    if (piece < 3 && dot == std::string::npos) {
      Memo5.push_back("IP Set Error!!");
      Params.clear();
      return;
    }
    const std::string text = StrEdit.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    // The default of -1 lets text that is no number fail the same range check as a number that is
    // too small.
    const int32_t value = base::StrToIntDef(text, -1);
    if (value < 0 || value > 255) {
      Memo5.push_back("IP Set Error!!");
      Params.clear();
      return;
    }
    octets[static_cast<std::size_t>(piece)] = static_cast<uint8_t>(value);
    // After the last piece dot is npos and this wraps to 0, which does no harm as the loop ends
    // there.
    from = dot + 1;
  }
  Params = net::MonitorAddressPayload(octets);
  Send(102);
}

// Asks the server to trace the typed id on the page shown. Text that is no number and a typed 0
// each get their own error line, as id 0 stands for a free slot.
void TMonitorManager::Button5Click() {
  if (IdEdit.empty()) return;
  int32_t typed = 0;
  try {
    typed = base::StrToInt(IdEdit);
  } catch (const RangeFault&) {
    Memo5.push_back("Set Error!!");
    return;
  }
  if (typed == 0) {
    Memo5.push_back("ID=0!!");
    return;
  }
  const uint32_t id = Normalised(static_cast<uint32_t>(typed));
  const int slot = TracePage + 1;
  const TTraceSlot& page = Traces[TracePage];
  // Bit 0 asks for the protocol trace and bit 1 for the chat, so both boxes ticked give 3.
  // TraceAnswer reads the same bits back.
  const uint16_t mode = static_cast<uint16_t>((page.ProtocolBox ? 1 : 0) + (page.ChatBox ? 2 : 0));
  const std::optional<std::string> payload = net::MonitorTracePayload(static_cast<uint8_t>(slot), id, mode);
  if (!payload) return;
  const int32_t old = WatchIds[TracePage];
  // The payload is copied into the closure because the confirmation may come later, when the page,
  // the edit field or Params can already hold something else.
  const auto watch = [this, params = *payload] {
    Params = params;
    Send(103);
  };
  // Only replacing one traced id by another asks first. A free slot, or the same id again with a
  // changed mode, is sent at once.
  if (old != 0 && static_cast<uint32_t>(old) != id) {
    confirm_(B5("調整監控ID") + "\r" + MonitorNum(old) + " -> " + MonitorNum(id) + "\r" + B5("確定嗎?"), watch);
    return;
  }
  watch();
}

// Stops the id the server confirmed for this page, not the one typed in the edit field. The slot
// stays taken until the answer arrives with id 0.
void TMonitorManager::Button12Click() {
  const int32_t id = WatchIds[TracePage];
  if (id == 0) return;
  Params = net::MonitorTraceStopPayload(static_cast<uint8_t>(TracePage + 1), static_cast<uint32_t>(id));
  Send(103);
}

void TMonitorManager::IncreaseButtonClick(uint8_t kind) {
  if (kind < 1 || kind > 3) return;
  Params = net::MonitorIncreasePayload(kind);
  Send(201);
}

// Page and file name are fixed at the click, so turning the page before confirming does not change
// what is saved. Page 0 gives "Data\SaveProtocol_1.txt" or "Data\SaveChannel_1.txt".
void TMonitorManager::SaveTrace(bool chat) {
  const int page = TracePage;
  const std::string name =
      std::string(chat ? "Data\\SaveChannel_" : "Data\\SaveProtocol_") + MonitorNum(page + 1) + ".txt";
  confirm_(B5("確定存檔至") + name, [this, page, chat, name] { WriteTrace(page, chat, name); });
}

void TMonitorManager::WriteTrace(int page, bool chat, const std::string& name) {
  std::string text;
  // The memo is read only now, so lines that came in while the question was open are saved too.
  for (const std::string& line : chat ? Traces[page].ChatMemo : Traces[page].ProtocolMemo) text += line + "\r\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // Without a file system, or when the write fails, only the log tells of it; the success message
  // is skipped.
  if (!files_ || !files_->WriteAll(name, {bytes, text.size()})) {
    platform::LogWarning("monitor trace not saved: " + name);
    return;
  }
  base::Service<seams::MessageBox>().ShowMessage(name + B5("存檔成功"));
}

void TMonitorManager::PageControl2Change(int page) {
  if (page < 0 || page >= kSlots) return;
  TracePage = page;
  // The edit field follows the page, so an id typed but not yet sent is lost on a change. A free
  // slot shows 0.
  IdEdit = MonitorNum(WatchIds[page]);
}

// Looks the name up under the id itself, then under the id plus the modulus. The number in
// brackets tells which one matched: if 123 is unknown but 4500123 has a name, the caption ends in
// "123(2)". With no match the name stays "------" and the number is 0.
void TMonitorManager::Caption(int slot, uint32_t id) {
  std::string name = "------";
  int found = 0;
  if (std::optional<std::string> own = actors::CachedName(id)) {
    name = *own, found = 1;
  } else if (std::optional<std::string> second = actors::CachedName(id + kIdModulus)) {
    name = *second, found = 2;
  }
  const std::string space = "\xA1\x40";  // the ideographic space
  Traces[slot].Caption =
      space + "Name:[ " + name + " ]" + space + "ID: " + MonitorNum(id) + "(" + MonitorNum(found) + ")" + space;
}

// Takes the slot counted from 1, as it is printed. Any other result leaves just the separator
// line.
void TMonitorManager::TraceReport(uint8_t result, int slot, uint32_t id, uint16_t mode) {
  Memo2.push_back(kSeparator);
  switch (result) {
    case 1:
      Memo2.push_back(B5("監控數已達上限") + At());
      break;
    case 2:
      Memo2.push_back(B5("設定個別性監控") + "[" + MonitorNum(slot) + "] " + B5("模式") + "(" + MonitorNum(mode) +
                      ")!! ID:" + MonitorNum(id) + At());
      break;
    case 3:
      Memo2.push_back(B5("移除個別性監控") + "[" + MonitorNum(slot) + "] " + At());
      break;
    default:
      break;
  }
}

// Takes over what the server now traces in a slot: byte 3 is the slot, bytes 4 to 7 the id, 8 and
// 9 the mode. An id of 0 frees the slot and is reported as a removal.
void TMonitorManager::TraceAnswer(const net::BodyReader& body) {
  const uint8_t slot = body.U8(3);
  // Has to come before the arrays are used, as slot - 1 is their index.
  if (slot < 1 || slot > kSlots) return;
  const uint32_t id = body.U32(4);
  const uint16_t mode = body.U16(8);
  TTraceSlot& trace = Traces[slot - 1];
  WatchIds[slot - 1] = static_cast<int32_t>(id);
  trace.ProtocolMark = (mode & 1) != 0;
  trace.ChatMark = (mode & 2) != 0;
  const std::string line = "<" + NowText() + "> " + B5("啟用監控ID:") + " " + MonitorNum(id);
  if (trace.ProtocolMark) trace.ProtocolMemo.push_back(line);
  if (trace.ChatMark) trace.ChatMemo.push_back(line);
  Caption(slot - 1, id);
  TraceReport(id != 0 ? 2 : 3, slot, id, mode);
}

void TMonitorManager::RefreshWatchCaption(uint32_t id) {
  if (gamedb::StaffKindOf(static_cast<int32_t>(player::LocalPlayerId())) != gamedb::kStaffMonitor) return;
  // The record may carry the id above the modulus while the slot holds the base one: 4500123 still
  // refreshes a slot watching 123.
  id = Normalised(id);
  for (int slot = 0; slot < kSlots; ++slot)
    if (WatchIds[slot] != 0 && static_cast<uint32_t>(WatchIds[slot]) == id) Caption(slot, id);
}

// Byte 1 picks the answer and byte 2 mostly its kind; kinds not handled are passed over without a
// line.
void TMonitorManager::RevMonitorMsg(const net::BodyReader& body) {
  try {
    const uint8_t sub = body.U8(1);
    switch (sub) {
      case 1:
        if (body.U8(2) == 1) {
          const uint8_t result = body.U8(3);
          const uint16_t mode = body.U16(4);
          // Taken from the mode whatever the result is, so a refusal also sets the mark to what
          // the server says.
          ServerWatchMark = (mode & 1) != 0;
          Memo2.push_back(kSeparator);
          if (result == 1) Memo2.push_back(B5("監控數已達上限") + At());
          if (result == 2) Memo2.push_back(B5("設定整體性監控模式") + " (" + MonitorNum(mode) + ")" + At());
          if (result == 3) Memo2.push_back(B5("移除整體性監控") + At());
        } else if (body.U8(2) == 2) {
          if (std::optional<std::string> line = LinkText(kWatchLinks, body.U8(3))) Memo2.push_back(*line);
        }
        break;
      case 2: {
        const uint8_t code = body.U8(2);
        // The GS-Money pair opens a new block in Memo1; the other codes continue the one before.
        if (code == 4 || code == 5) Memo1.push_back(kSeparator);
        if (std::optional<std::string> line = LinkText(kQueryLinks, code)) Memo1.push_back(*line);
        break;
      }
      case 3:
        if (body.U8(2) != 1) break;
        Append(Memo1,
               {kSeparator, "<" + B5("更新時間") + ": " + NowText() + ">",
                B5("最高連線數") + ": " + MonitorNum(body.U16(3)), B5("目前連線數") + ": " + MonitorNum(body.U16(5)),
                B5("遊戲人數") + ": " + MonitorNum(body.U16(7)), B5("最大連線數") + ": " + MonitorNum(body.U16(9))});
        break;
      case 4:
        if (body.U8(2) != 1) break;
        Append(Memo1, {kSeparator, WholeChars(body.Text(5)) + "(" + MonitorNum(body.U16(3)) + ")" + At()});
        break;
      case 5: {
        if (body.U8(2) != 1) break;
        const uint32_t count = body.U32(5);
        Append(Memo1, {kSeparator, "<" + B5("更新時間") + ": " + NowText() + ">",
                       B5("單一場景上限人數") + ": " + MonitorNum(body.U16(3)), "SceneID(Player Quant)"});
        // A record the body holds in part reads its missing bytes as 0; one
        // wholly past the end stops the list.
        uint32_t shown = 0;
        // Records are 6 bytes: the scene at pos, its players at pos + 2, of which the low 16 bits
        // are shown. The size check keeps a huge announced count from running on past the body.
        for (std::size_t pos = 9; shown < count && pos < body.Size(); ++shown, pos += 6)
          Memo1.push_back(MonitorNum(body.U16(pos)) + "(" + MonitorNum(body.U32(pos + 2) & 0xFFFF) + ")");
        if (shown < count)
          platform::LogWarning("200/5: " + MonitorNum(count) + " scenes announced, the body holds " +
                               MonitorNum(shown));
        break;
      }
      case 101: {
        const uint8_t kind = body.U8(2);
        if (kind == 1) {
          // This answer brings no slot, id or mode, so zeros are passed.
          TraceReport(body.U8(3), 0, 0, 0);
        } else if (kind == 2 || kind == 3) {
          Append(Memo5, {"PlayerID: " + MonitorNum(body.U32(3)), "ServerNo: " + MonitorNum(body.U16(7))});
          if (kind == 2) Memo5.push_back("IPAddress: " + WholeChars(body.Text(9)));
        }
        break;
      }
      case 102: {
        if (body.U8(2) != 1) break;
        const std::string address = DottedAddress(body, 3);
        const uint16_t count = body.U16(7);
        Append(Memo5, {std::string(35, '='), "IP Address: " + address});
        // Each id takes 4 bytes from byte 9 on, so the third is read at 17. The total printed
        // afterwards is the announced count.
        for (uint16_t i = 0; i < count; ++i) Memo5.push_back(MonitorNum(body.U32(9 + 4u * i)));
        Append(Memo5, {"Total Quant: " + MonitorNum(count), "================END================"});
        break;
      }
      case 103:
        if (body.U8(2) == 1) TraceAnswer(body);
        break;
      case 104: {
        const uint8_t kind = body.U8(2);
        const uint8_t slot = body.U8(3);
        if (kind == 1) {
          std::string line = "<" + NowText() + "> = " + MonitorNum(body.U8(4));
          if (body.Size() > 5) line += "-" + MonitorNum(body.U8(5));
          if (slot >= 1 && slot <= kSlots) Traces[slot - 1].ProtocolMemo.push_back(line);
        } else if (kind == 2) {
          const uint8_t channel = body.U8(4);
          std::string label = "(--)";
          std::size_t text = 9;
          if (const char* name = ChatChannelName(channel)) label = "(" + B5(name) + ")" + MonitorNum(body.U32(5));
          // Channels 3 and 6 carry a second id at byte 9, which moves the text on to 13. The
          // others have their text right after the speaker's id.
          if (channel == 3 || channel == 6) {
            label += " -> " + MonitorNum(body.U32(9));
            text = 13;
          }
          if (slot >= 1 && slot <= kSlots)
            Traces[slot - 1].ChatMemo.push_back("<" + NowText() + "> " + label + ": " + WholeChars(body.Text(text)));
        }
        break;
      }
      case 201: {
        static constexpr const char* kTitles[] = {"查詢金錢增幅結果", "查詢Exp增幅結果", "查詢IV增幅結果"};
        static constexpr const char* kLabels[] = {" AddGold:", " AddExp:", " AddIV:"};
        const uint8_t kind = body.U8(2);
        if (kind < 1 || kind > 3) break;
        const uint8_t error = body.U8(3);
        const uint8_t count = body.U8(4);
        Append(Memo8, {"========" + B5(kTitles[kind - 1]) + "========", "<" + B5("更新時間") + ": " + NowText() + ">"});
        for (uint32_t k = 1; k <= count; ++k) {
          // Records are 8 bytes, the id and then the amount: for k = 2 the id is at 13 and the
          // amount at 17.
          const std::size_t pos = 5 + 8 * (k - 1);
          Memo8.push_back("[" + MonitorNum(k) + "] ID:" + MonitorNum(body.U32(pos)) + kLabels[kind - 1] +
                          MonitorNum(body.U32(pos + 4)));
        }
        if (error != 0) Memo8.push_back("ErrorCode: " + MonitorNum(error));
        Memo8.push_back("");
        break;
      }
      default:
        break;
    }
  } catch (const RangeFault&) {
    // A byte the answer lacks drops the rest of it; the lines written stay.
    platform::LogWarning("200/" + MonitorNum(body.Size() > 1 ? static_cast<uint8_t>(body.Bytes()[1]) : 0) +
                         ": the answer ends early, the rest is dropped");
  }
}

// The receiver keeps a reference, so the monitor must live as long as the connection can call it.
void RegisterMonitorHandlers(net::TFConnect& connect, TMonitorManager& monitor) {
  connect.RegisterReceiver(net::MsgMonitor, [&monitor](const net::BodyReader& body) { monitor.RevMonitorMsg(body); });
}

}  // namespace tools
