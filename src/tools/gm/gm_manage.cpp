/*
 * Decodes the server's game-master messages and puts the results into the console's memos and
 * grids, the chat or a message box. RegisterGmManageHandlers ties each sub number to a handler,
 * which reads its fields at fixed offsets from byte 2 on and walks any repeated tail with Records.
 * Handlers that write to the console go through Form, so a form must be attached before those
 * messages arrive. The reply slots are the state shared with the form: it fills them,
 * RevPlayerOnline sends them and RevReplyDelivered frees them.
 */
#include "tools/gm/gm_manage.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "actors/messages/player_cache.h"
#include "base/date_text.h"
#include "base/service.h"
#include "base/text_lines.h"
#include "chat/chat_calls.h"
#include "community/community_calls.h"
#include "gamedb/rules/staff_rights.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/tools/gm_console_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "tools/gm/console_text.h"
#include "tools/gm/gm_form.h"

namespace tools {

namespace {

constexpr int kSystemChannel = 0, kAllChannel = 1, kWhisperChannel = 3, kGmChannel = 4;
constexpr int kChannelColour = 255;
constexpr const char* kServerIni = "SERVER.INI";

// Repeated records to the end of the body: a record the body does not hold
// whole is not read, and ends the list.
class Records {
 public:
  // Only a reference to the body is kept, so a Records must not outlive the handler call that made
  // it.
  Records(const net::BodyReader& body, std::size_t pos) : body_(body), pos_(pos) {}
  bool Has(std::size_t bytes) const { return pos_ + bytes <= body_.Size(); }
  bool AtEnd() const { return pos_ >= body_.Size(); }
  // A length byte and that many Big5 bytes.
  std::optional<std::string> Name() {
    // Nothing is consumed until the whole field is known to fit, so a failed read leaves the
    // position where it was. With a length byte of 4 at offset 10, five bytes must be present and
    // the position moves to 15.
    if (!Has(1)) return std::nullopt;
    const std::size_t length = body_.U8(pos_);
    if (!Has(1 + length)) return std::nullopt;
    std::string text = WholeChars(body_.Text(pos_ + 1, length));
    pos_ += 1 + length;
    return text;
  }
  // The number readers and Address do not check the length themselves: the caller asks Has for the
  // full size of the fixed fields first.
  uint8_t U8() { return body_.U8(pos_++); }
  // The position is moved first and the value is then read from where it stood; the comma makes
  // the second expression the result.
  uint16_t U16() { return std::exchange(pos_, pos_ + 2), body_.U16(pos_ - 2); }
  uint32_t U32() { return std::exchange(pos_, pos_ + 4), body_.U32(pos_ - 4); }
  std::string Address() {
    pos_ += 4;
    return DottedAddress(body_, pos_ - 4);
  }

 private:
  const net::BodyReader& body_;
  std::size_t pos_;
};

std::string Num(int64_t value) { return std::to_string(value); }
std::string Account(uint32_t id) { return Num(gamedb::BaseIdOf(static_cast<int32_t>(id))); }
std::string Role(uint32_t id) { return Num(gamedb::RoleNumberOf(static_cast<int32_t>(id))); }

void ChatLine(uint32_t speaker, const std::string& big5, int channel) {
  chat::AddTalkLine(static_cast<int32_t>(speaker), big5, channel, kChannelColour);
}

const char* CommandResultText(uint8_t code) {
  // The code is the index, so the order of the texts is fixed by the protocol: codes 1 to 15 have
  // a text, while 0 and anything from 16 up give null. A text inserted in the middle would shift
  // the meaning of all later codes.
  static constexpr const char* kTexts[] = {nullptr,
                                           "有重覆的姓名",
                                           "鎖單一角色成功",
                                           "鎖單一角色的空間已滿",
                                           "解帳號成功",
                                           "該帳號沒有被鎖",
                                           "己成功禁該玩家的留言",
                                           "找不到該玩家",
                                           "己成功解禁該玩家的留言",
                                           "玩家沒有在線上",
                                           "更改玩家姓名成功",
                                           "成功將玩家傳送到出生地",
                                           "將玩家傳送到出生地失敗",
                                           "鎖帳號成功",
                                           "鎖帳號空間已滿",
                                           "該帳號已解鎖"};
  return code < std::size(kTexts) ? kTexts[code] : nullptr;
}

// The result texts of 16/23 by kind: code and text pairs.
using ResultTable = std::vector<std::pair<uint8_t, const char*>>;
const ResultTable kMuteResults = {{0, "成功"},
                                  {1, "成功, 覆蓋既有的禁言資訊"},
                                  {61, "失敗, 該Id沒有被禁言"},
                                  {62, "失敗, 該Id沒有Save檔"},
                                  {255, "失敗, 其他錯誤"}};
const ResultTable kUnmuteResults = {
    {0, "成功"}, {61, "失敗, 該Id沒有被禁言"}, {62, "失敗, 該Id沒有Save檔"}, {255, "失敗, 其他錯誤"}};

// A code the table does not list gives an empty string, so the caller's line still appears, only
// without a result text.
std::string ResultText(const ResultTable& table, uint8_t code) {
  for (const auto& [value, text] : table)
    if (value == code) return B5(text);
  return {};
}

const char* ChannelName(uint8_t channel) {
  switch (channel) {
    case 1:
      return "全頻";
    case 2:
      return "輕頻";
    case 3:
      return "密頻";
    case 5:
      return "隊頻";
    case 6:
      return "組頻";
    case 7:
      return "盟頻";
    default:
      return "";
  }
}

const TGridRow kOnlineHeader{"玩家ID", "玩家名稱", "所在場景"};

// The captions are converted at each call, and the two handlers that need a header row both get it
// here, so their headers stay the same.
TGridRow OnlineHeader() { return {B5(kOnlineHeader[0]), B5(kOnlineHeader[1]), B5(kOnlineHeader[2])}; }

}  // namespace

TGmForm& TGmManage::Form() const {
  // A missing form is treated as a programming error and throws, which spares the handlers a null
  // check each.
  if (!form_) throw std::logic_error("the game-master manager has no console");
  return *form_;
}

void TGmManage::Result(const std::string& big5) { Form().Memo5.push_back(big5); }

uint16_t TGmManage::FindFreeReplySlot() const {
  // Slots are numbered from 1, because 0 means both "this entry is free" and "no slot found". The
  // lowest free number wins.
  for (uint16_t slot = 1; slot <= kSlots; ++slot)
    if (Slots[slot].Slot == 0) return slot;
  return 0;
}

void TGmManage::RevMuteNotice(const net::BodyReader& body) {
  const uint32_t muted = body.U32(2);
  const uint8_t action = body.U8(6);
  const uint32_t gm = body.U32(7);
  const player::TPlayer* me = player::LocalPlayer();
  const uint32_t own = player::LocalPlayerId();
  // The own id is named directly and does not depend on the name cache. If the muted player is
  // unknown, the console is told and neither the mail state nor the chat is touched.
  const std::optional<std::string> mutedName = muted == own ? B5("你") : actors::CachedName(muted);
  if (!mutedName) return Result(B5("此ID該角色不在線上"));
  const std::optional<std::string> gmName =
      gm == own ? std::optional<std::string>(me ? me->Name : "") : actors::CachedName(gm);
  if (!gmName) return;
  if (action != 1 && action != 2) return;
  community::SetMailMuted(action == 1);
  ChatLine(own, *mutedName + B5("被") + *gmName + B5("禁言"), kSystemChannel);
}

void TGmManage::RevPlayerPlace(const net::BodyReader& body) {
  Result(B5("玩家 ") + Num(body.U32(2)) + B5(",場景") + " " + Num(body.U16(6)) + ", X : " + Num(body.U16(8)) +
         ", Y : " + Num(body.U16(10)));
}

void TGmManage::RevNameLookup(const net::BodyReader& body) {
  const std::string searched = WholeChars(body.LenText(2));
  Result(B5("所查詢的姓名:") + searched);
  // The records follow the searched name: its length byte is at 2 and its text starts at 3, so a
  // name of 4 bytes puts the first record at 7.
  Records records(body, 3 + body.U8(2));
  // Five bytes are the least a record can take: a four-byte id and the length byte of its name.
  while (records.Has(5)) {
    const uint32_t id = records.U32();
    const std::optional<std::string> name = records.Name();
    if (!name) break;
    Result("ID : " + Account(id) + ", Role : " + Role(id) + ", Name : " + *name);
  }
}

void TGmManage::RevCommandResult(const net::BodyReader& body) {
  // A code without a text writes nothing to the memo.
  if (const char* text = CommandResultText(body.U8(2))) Result(B5(text));
}

void TGmManage::RevJailList(const net::BodyReader& body) {
  // A body that ends after its first two bytes holds no records, and this is the one list here
  // that says so in words.
  if (body.Size() <= 2) return Result(B5("目前沒有玩家被關監"));
  Records records(body, 2);
  while (!records.AtEnd()) {
    const std::optional<std::string> name = records.Name();
    // Eight bytes cover the two 32-bit numbers that stand between the name and the reason.
    if (!name || !records.Has(8)) break;
    const uint32_t gm = records.U32();
    const uint32_t seconds = records.U32();
    const std::optional<std::string> reason = records.Name();
    // The line is written only after the reason has been read, so a record cut off in its last
    // field is dropped whole.
    if (!reason) break;
    Result(B5("姓名:") + *name + " GMID:" + Num(gm) + B5(" 剩:") + DaysHoursMinutes(seconds) + B5(" 原因:") + *reason);
  }
}

void TGmManage::RevLockedRoles(const net::BodyReader& body) {
  Result(B5("以下是查單一角色被鎖的資料"));
  Records records(body, 2);
  while (!records.AtEnd()) {
    const std::optional<std::string> name = records.Name();
    if (!name || !records.Has(8)) break;
    // The id is read in its own statement because C++ does not fix the order in which the operands
    // of + are evaluated. Two reads inside one expression could swap the id and the time left.
    const uint32_t gm = records.U32();
    Result(B5("姓名:") + *name + " GMID:" + Num(gm) + B5(" 剩:") + DaysHoursMinutes(records.U32()));
  }
  // The closing line is written even when the list is empty or breaks off early, so the heading
  // never stands alone.
  Result(B5("清單結束"));
}

void TGmManage::RevMutedList(const net::BodyReader& body) {
  Records records(body, 2);
  while (!records.AtEnd()) {
    const std::optional<std::string> name = records.Name();
    // Nine bytes are the id, the one-byte kind and the time left: 4 + 1 + 4.
    if (!name || !records.Has(9)) break;
    const uint32_t gm = records.U32();
    const uint8_t kind = records.U8();
    Result(B5("姓名:") + *name + " GMID:" + Num(gm) + ", " + B5("禁言種類: ") + Num(kind) + ", " + B5(" 剩約:") +
           Num(records.U32() / 60) + B5("分"));
  }
}

// Serves two messages that differ only when nobody is found: with box set the answer goes to a
// message box and Memo1 keeps its old lines, otherwise Memo1 is emptied and the result memo gets
// the text. Matches are handled alike for both.
void TGmManage::RevNameSearch(const net::BodyReader& body, bool box) {
  TGmForm& form = Form();
  const uint16_t count = body.U16(2);
  if (count == 0) {
    if (!box) {
      form.Memo1.clear();
      Result(B5("該伺服器沒有同名者"));
    } else {
      base::Service<seams::MessageBox>().ShowMessage(B5("該伺服器沒有同名者"));
    }
    return;
  }
  form.Memo1.clear();
  Records records(body, 4);
  // The count comes from the message, so the loop is also bounded by what the body really holds.
  for (uint16_t i = 0; i < count && records.Has(5); ++i) {
    const uint32_t id = records.U32();
    const std::optional<std::string> name = records.Name();
    if (!name) break;
    form.Memo1.push_back("ID:" + Num(id) + B5(" 姓名:") + *name);
  }
  // The page is chosen before the form is shown, so the window comes up on the list just written.
  form.ActivePage = 0;
  form.ShowForm();
}

// The text starts at 6; the four bytes before it are not used, and the line is added with speaker
// 0.
void TGmManage::RevSystemLine(const net::BodyReader& body) { ChatLine(0, WholeChars(body.Text(6)), kSystemChannel); }

void TGmManage::RevLockedAccounts(const net::BodyReader& body) {
  Result(B5("以下是查被鎖帳號的資料"));
  Records records(body, 2);
  // Each record has a fixed size of three 32-bit numbers, so one check covers all the reads of a
  // pass.
  while (records.Has(12)) {
    const uint32_t account = records.U32();
    const uint32_t gm = records.U32();
    Result(B5("帳號: ") + Num(account) + ", GMID:" + Num(gm) + B5(" 剩:") + DaysHoursMinutes(records.U32()));
  }
  Result(B5("清單結束"));
}

// Looks up a server's display text in the ini file, which is read anew at each call. An absent
// file source, file, section, entry or '*' mark gives an empty string, and the caller then shows
// the number instead.
std::string TGmManage::ServerLineOf(int group, int server) const {
  if (!files_) return {};
  const std::optional<std::vector<uint8_t>> bytes = files_->ReadAll(kServerIni);
  if (!bytes) return {};
  // The view points into the bytes read above, which must therefore stay alive during the search;
  // the text returned is a copy.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const std::vector<std::string_view> lines = base::TextLines(text);
  const std::string section = "]" + Num(group), entry = Num(server) + "(";
  auto line = std::find_if(lines.begin(), lines.end(),
                           [&](std::string_view l) { return ContainsChars(l, "[") && ContainsChars(l, section); });
  if (line == lines.end()) return {};
  // The search starts on the line after the section heading and stops at the next line with a '[',
  // so entries of other groups are not considered.
  for (++line; line != lines.end() && !ContainsChars(*line, "["); ++line) {
    if (!ContainsChars(*line, entry)) continue;
    for (std::size_t i = 0; i < line->size(); ++i) {
      // What stands before the first '*' is the text to show; the mark and everything after it are
      // left out.
      if ((*line)[i] == '*') return std::string(line->substr(0, i));
      const auto byte = static_cast<uint8_t>((*line)[i]);
      if (byte >= 0x81 && byte <= 0xFE) ++i;  // a trail byte is never the mark
    }
    return {};
  }
  return {};
}

void TGmManage::RevServerOfPlayer(const net::BodyReader& body) {
  const uint32_t id = body.U32(2);
  const uint16_t code = body.U16(6);
  // Code 0 is kept for a player who is not online, so it never reaches the split into group and
  // server.
  if (code == 0) return Result("ID:" + Num(id) + " " + B5("玩家不在線上"));
  const std::string prefix = "ID:" + Account(id) + " ," + B5("角色: ") + Role(id) + " ,";
  // The code holds the group in its hundreds and the server in the last two digits: 1203 asks for
  // group 12, server 3. If that has no entry, the line ends with 1203 itself.
  const std::string name = ServerLineOf(code / 100, code % 100);
  Result(prefix + B5("玩家所在的分流: ") + (name.empty() ? Num(code) : name));
}

// Writes one line for the outcome of a punishment: a bracketed head with the target and any
// duration, then the result text. The kind decides the layout of the body, the wording and the
// table that explains the result code.
void TGmManage::RevPunishResult(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  if (kind < 1 || kind > 11) return;
  // Kinds 10 and 11 are the address forms of 1 and 2. The four bytes at 3 then hold an address in
  // place of the player id.
  const bool byAddress = kind >= 10;
  const uint32_t id = byAddress ? 0 : body.U32(3);
  const std::string address = byAddress ? DottedAddress(body, 3) : std::string();
  // The bracket is left open on purpose: each case closes it, after adding its own fields where it
  // has any.
  const std::string who = "(Id:" + Account(id) + B5(", 角色:") + Role(id);
  std::string head;
  const ResultTable* table = nullptr;
  // Kinds with a result list of their own fill this one, while the mute and unmute kinds point
  // table at a shared list. A null table therefore means that own is to be used.
  ResultTable own;
  uint8_t result = 0;
  switch (kind) {
    // For a mute the result comes last, after the one-byte kind at 7 and the four-byte minutes at
    // 8, hence offset 12.
    case 1:
    case 10: {
      const uint8_t muteKind = body.U8(7);
      const int32_t minutes = body.I32(8);
      result = body.U8(12);
      head = B5("[禁言") + (kind == 1 ? who : "(IP:" + address) + B5("), 種類:") + Num(muteKind) + B5(", 分鐘:") +
             Num(minutes) + "]--";
      table = &kMuteResults;
      break;
    }
    case 2:
    case 11:
      result = body.U8(7);
      head = B5("[解除禁言") + (kind == 2 ? who : "(IP:" + address) + ")]--";
      table = &kUnmuteResults;
      break;
    case 3:
    case 5:
    case 7: {
      // These three kinds carry a day count at 7, which moves the result to 8. For kind 3 with 7
      // days and result 61 the line ends in "天數:7]--失敗, 鎖角色清單已滿".
      const uint8_t days = body.U8(7);
      result = body.U8(8);
      if (kind == 3) {
        head = B5("[鎖角色") + who;
        own = {{0, "成功"},
               {1, "成功, 覆蓋既有的鎖角色資訊"},
               {61, "失敗, 鎖角色清單已滿"},
               {62, "失敗, 該Id沒有Save檔"},
               {255, "失敗, 其他錯誤"}};
      } else if (kind == 5) {
        head = B5("[鎖帳號") + "(Id:" + Account(id);
        own = {{0, "成功"}, {1, "成功, 覆蓋既有的鎖帳號資訊"}, {61, "失敗, 鎖帳號清單已滿"}, {255, "失敗, 其他錯誤"}};
      } else {
        head = B5("[關監") + who;
        own = {{0, "成功"}, {61, "失敗, 關監清單已滿"}, {255, "失敗, 其他錯誤"}};
      }
      head += B5("), 天數:") + Num(days) + "]--";
      break;
    }
    default:  // 4, 6, 8, 9: the id and the result
      result = body.U8(7);
      if (kind == 4) {
        head = B5("[解除鎖角色") + who;
        // The same code means different things by kind: 61 is "not locked" here, but "list full"
        // for kind 3 and "no save file" for kind 9. The lists must not be merged.
        own = {{0, "成功"}, {61, "失敗, 該角色沒被鎖角色"}, {62, "失敗, 該Id沒有Save檔"}, {255, "失敗, 其他錯誤"}};
      } else if (kind == 6) {
        head = B5("[解除鎖帳號") + "(Id:" + Account(id);
        own = {{0, "成功"}, {61, "失敗, 該Id沒被鎖帳號"}, {255, "失敗, 其他錯誤"}};
      } else if (kind == 8) {
        head = B5("[解關監") + who;
        own = {{0, "成功"}, {61, "失敗, 該Id沒被關監"}, {255, "失敗, 其他錯誤"}};
      } else {
        head = B5("[抓到外掛場景") + who;
        own = {{0, "成功"}, {61, "失敗, 該Id沒有Save檔"}, {62, "失敗，玩家在線上"}, {255, "失敗, 其他錯誤"}};
      }
      head += ")]--";
      break;
  }
  Result(head + ResultText(table ? *table : own, result));
}

void TGmManage::RevPlayerIp(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  const std::string id = "ID:" + Num(body.U32(3));
  switch (kind) {
    case 0:
      // The address is read only for kind 0; the other kinds use nothing past the id.
      Result(id + B5("的IP位置為 ") + DottedAddress(body, 7));
      break;
    case 1:
      Result(id + " " + B5("玩家不在線上"));
      break;
    case 2:
      Result(id + " " + B5("的IP位置為有誤"));
      break;
    default:
      break;
  }
}

void TGmManage::RevOrganRename(const net::BodyReader& body) {
  static constexpr const char* kTexts[] = {"變更組織名稱 成功", "該玩家沒有所屬組織", "輸入組織名稱發現重複",
                                           "找不到該玩家"};
  const uint8_t kind = body.U8(2);
  // Kinds 0 to 3 index the texts directly, and higher values are ignored.
  if (kind < std::size(kTexts)) Result(B5(kTexts[kind]));
}

void TGmManage::RevMutedIpList(const net::BodyReader& body) {
  Records records(body, 2);
  // Thirteen bytes are the address, the id, the kind and the seconds left: 4 + 4 + 1 + 4.
  while (records.Has(13)) {
    const std::string address = records.Address();
    const uint32_t gm = records.U32();
    const uint8_t kind = records.U8();
    Result("IP:" + address + " GMID:" + Num(gm) + ", " + B5("禁言種類: ") + Num(kind) + ", " + B5(" 剩約:") +
           Num(records.U32() / 60) + B5("分"));
  }
}

void TGmManage::RevIpAccounts(const net::BodyReader& body) {
  TGmForm& form = Form();
  const uint32_t gm = body.U32(2);
  const std::string address = DottedAddress(body, 6);
  const uint32_t server = body.U32(10);
  const uint32_t count = body.U32(14);
  // Answers are added below each other, each closed by a rule of '=' signs, and stay until
  // Button61Click empties the memo.
  form.Memo11.push_back("GM ID:" + Num(gm) + B5("    回傳子伺服器 ID:") + Num(server) + B5("    您查的IP為:") +
                        address + B5("    查到同IP個數:") + Num(count));
  if (count > 0) {
    Records records(body, 18);
    // The heading shows the count as sent, but the ids listed end with the body, so there can be
    // fewer of them than the heading says.
    for (uint32_t i = 0; i < count && records.Has(4); ++i) form.Memo11.push_back(Num(records.U32()));
  } else {
    form.Memo11.push_back(B5("    回傳子伺服器 ID:") + Num(server) + B5("查此IP在此沒有使用任何ID"));
  }
  form.Memo11.push_back(std::string(48, '='));
}

void TGmManage::RevGameId(const net::BodyReader& body) {
  const uint32_t id = body.U32(2);
  // Id 0 stands for "no such player".
  Result(id == 0 ? B5("找不到該玩家") : "Game ID:" + Num(id));
}

void TGmManage::RevPlayerOnline(const net::BodyReader& body) {
  const int32_t id = body.I32(2);
  for (uint16_t slot = 1; slot <= kSlots; ++slot) {
    // The loop does not stop at the first match: a player with several stored replies gets them
    // all, and CurrentSlot ends on the last one sent. The slots stay filled until
    // RevReplyDelivered frees them.
    if (Slots[slot].Slot == 0 || Slots[slot].PlayerId != id) continue;
    CurrentSlot = slot;
    const TReplySlot& reply = Slots[slot];
    net::SendGmReply(
        {player::LocalPlayerId(), reply.Slot, static_cast<uint32_t>(reply.PlayerId), reply.SentAt, reply.Text});
  }
}

void TGmManage::RevGmChannelLine(const net::BodyReader& body) {
  const uint32_t speaker = body.U32(2);
  // The text follows a field with its own length byte at 6, which is skipped: a length of 4 puts
  // the text at 11.
  ChatLine(speaker, WholeChars(body.Text(7 + body.U8(6))), kGmChannel);
}

void TGmManage::RevPlayerMail(const net::BodyReader& body) {
  const uint32_t id = body.U32(2);
  const double sent = body.Double(6);
  // The id goes into column 0 as decimal text because StringGrid5Click takes it from there for the
  // selection. The time sent fills eight bytes from 6, so the letter starts at 14.
  Form().StringGrid5.push_back({Num(id), base::DateAndTimeText(sent), WholeChars(body.Text(14))});
}

void TGmManage::RevWhisperLine(const net::BodyReader& body) {
  ChatLine(body.U32(2), WholeChars(body.Text(6)), kWhisperChannel);
}

void TGmManage::RevAllChannelLine(const net::BodyReader& body) {
  ChatLine(body.U32(2), WholeChars(body.Text(6)), kAllChannel);
}

void TGmManage::RevReplyDelivered(const net::BodyReader& body) {
  const int32_t id = body.I32(2);
  const uint16_t slot = body.U16(6);
  if (slot == 0) return;  // slot 0 marks a free slot, never a reply
  for (uint16_t n = 1; n <= kSlots; ++n) {
    // Both the slot number and the player must match, so a late confirmation cannot free a slot
    // since reused for someone else. The number received is only compared, never used as an index,
    // so one out of range simply matches nothing.
    if (Slots[n].Slot == slot && Slots[n].PlayerId == id) {
      Slots[n] = {};
      return;
    }
  }
}

void TGmManage::RevOnlineList(const net::BodyReader& body) {
  const uint32_t count = body.U32(2);
  TStringGrid& grid = Form().StringGrid3;
  // The header row, then a row for each record the body holds: a short body
  // gives fewer rows, never blank ones.
  grid.SetRowCount(1);
  grid[0] = OnlineHeader();
  Records records(body, 6);
  for (uint32_t i = 0; i < count && !records.AtEnd(); ++i) {
    const std::optional<std::string> name = records.Name();
    // Six bytes are the 32-bit id and the 16-bit scene; a record without them ends the list.
    if (!name || !records.Has(6)) break;
    const uint32_t id = records.U32();
    grid.push_back({Num(id), *name, Num(records.U16())});
  }
}

void TGmManage::RevPlayerEntered(const net::BodyReader& body) {
  const std::string name = WholeChars(body.LenText(2));
  const std::size_t pos = 3 + body.U8(2);
  TStringGrid& grid = Form().StringGrid3;
  // The header is written here too, since a player can enter before any online list has arrived.
  grid[0] = OnlineHeader();
  grid.push_back({Num(body.U32(pos)), name, Num(body.U16(pos + 4))});
}

void TGmManage::RevChannelLine(const net::BodyReader& body) {
  const uint8_t channel = body.U8(2);
  const std::string speaker = Num(body.U32(3));
  const std::string text = WholeChars(body.Text(7));
  const std::string name = B5(ChannelName(channel));
  TGmForm& form = Form();
  // The line is kept twice, as a grid row and as memo text. A channel without a name still gets
  // both, with the name left empty.
  form.StringGrid4.push_back({name, speaker, text});
  form.Memo7.push_back(name + B5("：") + speaker + "  " + text);
}

void TGmManage::RevPlayerLeft(const net::BodyReader& body) {
  TStringGrid& grid = Form().StringGrid3;
  // Rows are matched by the id's decimal text in column 0, the form in which RevOnlineList and
  // RevPlayerEntered store it. An id that is not listed changes nothing.
  const std::size_t row = grid.Find(0, Num(body.U32(2)), 1);
  if (row != TStringGrid::npos) grid.Delete(row);
}

void TGmManage::RevAnnouncement(const net::BodyReader& body) {
  Form().StringGrid4.back() = {B5("(系統公告):"), "", WholeChars(body.Text(2))};
}

// The receivers capture the manager by reference, so it must live as long as the connection can
// still call them.
void RegisterGmManageHandlers(net::TFConnect& connect, TGmManage& m) {
  using Handler = void (TGmManage::*)(const net::BodyReader&);
  // Only handlers that take just the body fit this table. Each lambda copies its member pointer
  // into h, because the loop variable is gone by the time a message arrives.
  const std::pair<int, Handler> gameMaster[] = {
      {3, &TGmManage::RevMuteNotice},      {4, &TGmManage::RevPlayerPlace},   {6, &TGmManage::RevNameLookup},
      {9, &TGmManage::RevCommandResult},   {10, &TGmManage::RevJailList},     {11, &TGmManage::RevLockedRoles},
      {12, &TGmManage::RevMutedList},      {18, &TGmManage::RevSystemLine},   {21, &TGmManage::RevLockedAccounts},
      {22, &TGmManage::RevServerOfPlayer}, {23, &TGmManage::RevPunishResult}, {24, &TGmManage::RevPlayerIp},
      {25, &TGmManage::RevOrganRename},    {26, &TGmManage::RevMutedIpList},  {27, &TGmManage::RevIpAccounts},
      {28, &TGmManage::RevGameId}};
  for (const auto& [sub, handler] : gameMaster)
    connect.RegisterReceiver(net::MsgGameMaster, sub, [&m, h = handler](const net::BodyReader& body) { (m.*h)(body); });
  // Subs 14 and 15 share one handler and differ in its flag, so they are registered by hand
  // outside the table.
  connect.RegisterReceiver(net::MsgGameMaster, 14, [&m](const net::BodyReader& body) { m.RevNameSearch(body, false); });
  connect.RegisterReceiver(net::MsgGameMaster, 15, [&m](const net::BodyReader& body) { m.RevNameSearch(body, true); });
  // The answers the console takes no action on.
  for (int sub : {5, 16, 17, 19}) connect.RegisterReceiver(net::MsgGameMaster, sub, [](const net::BodyReader&) {});
  // The numbers here belong to a second message group, so they may repeat those above: sub 3 is a
  // mute notice there and a player's letter here.
  const std::pair<int, Handler> command[] = {
      {1, &TGmManage::RevPlayerOnline}, {2, &TGmManage::RevGmChannelLine},  {3, &TGmManage::RevPlayerMail},
      {4, &TGmManage::RevWhisperLine},  {6, &TGmManage::RevAllChannelLine}, {7, &TGmManage::RevReplyDelivered},
      {10, &TGmManage::RevOnlineList},  {11, &TGmManage::RevPlayerEntered}, {12, &TGmManage::RevChannelLine},
      {13, &TGmManage::RevPlayerLeft},  {14, &TGmManage::RevAnnouncement}};
  for (const auto& [sub, handler] : command)
    connect.RegisterReceiver(net::MsgGmCommand, sub, [&m, h = handler](const net::BodyReader& body) { (m.*h)(body); });
}

}  // namespace tools
