/*
 * Converts the alliance, rebirth and marriage bodies between bytes and records, and turns result
 * bytes into timed notices. Fields start at offset 2, behind the two head bytes, and the Encode
 * methods write them in the order in which Decode reads them. Optional parts depend on a result
 * byte or on whether the body holds them whole. The Send functions queue encoded bodies on
 * FConnect(), while requests that need no payload are registered as senders.
 */
#include "net/messages/community/alliance_marriage_messages.h"

#include "base/fault.h"
#include "base/text_cut.h"
#include "net/protocol.h"

namespace net {

namespace {

// Looks the value up in a table of (value, text) rows.
template <std::size_t N>
std::optional<TimedNotice> FromTable(const std::pair<uint8_t, std::string_view> (&rows)[N], uint8_t value,
                                     uint32_t ms) {
  for (const auto& [key, text] : rows)
    if (key == value) return TimedNotice{text, ms};
  // A value without a row gives no notice, so callers must expect nullopt for codes the table does
  // not list.
  return std::nullopt;
}

// Reads a length byte and its text, and moves pos behind them only on success: a length of 5 at
// pos 12 takes bytes 13 to 17 and leaves pos at 18.
std::string LengthText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  // Text can return fewer bytes than asked for; without this check a cut name would pass as a
  // whole one.
  if (text.size() < length) throw RangeFault("text cut short");
  pos += 1 + length;
  return text;
}

}  // namespace

std::optional<TimedNotice> AllianceByteNotice(const AllianceByte& body) {
  static constexpr std::pair<uint8_t, std::string_view> kLeft[] = {
      {0, "同盟解散"}, {1, "並無同盟"}, {2, "會長以外的無法使用此功能"}, {255, "離開同盟遭遇例外錯誤"}};
  static constexpr std::pair<uint8_t, std::string_view> kSiege[] = {
      {1, "攻城戰期間無法與他人同盟"}, {2, "攻城戰期間無法回應他人同盟"}, {3, "攻城戰期間無法離開同盟"}};
  // The sub-code must pick the table first, because the same value has different texts: 1 means no
  // alliance exists under sub 3, but a siege refusal under sub 6.
  if (body.Sub == 3) return FromTable(kLeft, body.Value, 5000);
  if (body.Sub == 6) return FromTable(kSiege, body.Value, 2000);
  return std::nullopt;
}

AllianceResult AllianceResult::Decode(const BodyReader& body) {
  AllianceResult result{body.U8(2), body.U32(3), 0};
  // Other answers leave AllianceNo at 0, and Encode omits the field for them, giving 7 bytes
  // instead of 11.
  if (result.Answer == 1) result.AllianceNo = body.U32(7);
  return result;
}

std::string AllianceResult::Encode() const {
  BodyWriter body(MsgAlliance, 2);
  body.U8(Answer).U32(OrganId);
  if (Answer == 1) body.U32(AllianceNo);
  return body.Take();
}

std::string_view AllianceResult::AnswerText() const {
  static constexpr std::string_view kTexts[] = {"同意同盟", "拒絕同盟", "無回應", "入盟失敗", "對方關閉同盟開關"};
  // Answers count from 1, so 5 reaches kTexts[4]. Ruling out 0 before the subtraction keeps the
  // index from going below the table.
  if (Answer < 1 || Answer > std::size(kTexts)) return {};
  return kTexts[Answer - 1];
}

AllianceList AllianceList::Decode(const BodyReader& body) {
  AllianceList list;
  std::size_t pos = 2;
  try {
    // A lone last byte starts no record.
    while (pos + 1 < body.Size()) {
      // The entry is read through its own cursor and stored after its last field, so a fault
      // midway drops the partial entry and keeps those before it. Names of 4 and 6 bytes make an
      // entry of 12 + 5 + 7 + 1 = 25 bytes.
      std::size_t at = pos;
      Entry entry{body.U32(at), body.U32(at + 4), body.U32(at + 8), {}, {}, 0};
      at += 12;
      entry.PlayerName = LengthText(body, at);
      // The cursor passes the full length sent before the name is shortened, so Value is still
      // read from its right place. Encoding the list again writes the shortened name.
      entry.OrganName = base::CutForWire(LengthText(body, at), static_cast<int>(kKeptName));
      entry.Value = body.U8(at++);
      list.Entries.push_back(std::move(entry));
      pos = at;
    }
  } catch (const RangeFault&) {
    // The fault ends here as a flag; callers must test Truncated to tell a cut list from a
    // complete one.
    list.Truncated = true;
  }
  return list;
}

std::string AllianceList::Encode() const {
  // No count is written, since the reader goes on until the body ends.
  BodyWriter body(MsgAlliance, 4);
  for (const Entry& entry : Entries)
    body.U32(entry.First)
        .U32(entry.Second)
        .U32(entry.PlayerId)
        .LenText(entry.PlayerName)
        .LenText(entry.OrganName)
        .U8(entry.Value);
  return body.Take();
}

std::optional<TimedNotice> RebirthResultNotice(uint8_t result) {
  static constexpr std::pair<uint8_t, std::string_view> kRows[] = {{0, "轉生成功"},
                                                                   {1, "沒有所需的轉生信物"},
                                                                   {2, "玩家身上沒有可以轉生的夥伴"},
                                                                   {3, "欲轉生的夥伴等級小於30級"},
                                                                   {4, "玩家不可重複擁有轉生後的夥伴在客棧"},
                                                                   {5, "玩家不可重複擁有轉生後的夥伴在身上"},
                                                                   {6, "所選的為不可成長的夥伴"},
                                                                   {7, "欲轉生的夥伴 友好度小於60"},
                                                                   {8, "欲轉生的夥伴 裝備欄沒有清空"},
                                                                   {255, "例外錯誤"}};
  return FromTable(kRows, result, 2000);
}

std::optional<TimedNotice> MarriageByteNotice(const MarriageByte& body) {
  static constexpr std::pair<uint8_t, std::string_view> kGift[] = {
      {0, "送禮金成功"}, {1, "對方不在線上"}, {2, "對方已經完婚"}, {3, "你沒有這麼多錢可以發"}, {255, "例外錯誤"}};
  static constexpr std::pair<uint8_t, std::string_view> kRefusal[] = {{2, "對方不願意與你結為夫妻"}};
  // Value 2 occurs in both tables with different texts, so the sub-code decides; sub-codes other
  // than 6 and 8 give no notice.
  if (body.Sub == 6) return FromTable(kGift, body.Value, 2000);
  if (body.Sub == 8) return FromTable(kRefusal, body.Value, 2000);
  return std::nullopt;
}

WeddingInvitation WeddingInvitation::Decode(const BodyReader& body) {
  WeddingInvitation invitation;
  const uint32_t count = body.U32(2);
  std::size_t pos = 6;
  // The loop is bound by the body's size as well as by count, so an oversized count cannot run
  // past the end.
  for (uint32_t i = 0; i < count && pos + 4 <= body.Size(); ++i, pos += 4) invitation.Guests.push_back(body.U32(pos));
  // The text has no length of its own and begins right behind the last id read: with 3 guests that
  // is offset 18.
  invitation.Text = body.Text(pos);
  return invitation;
}

std::string WeddingInvitation::Encode() const {
  BodyWriter body(MsgMarriage, 1);
  // The count must match the ids that follow, because the reader uses it to find where the text
  // begins.
  body.U32(static_cast<uint32_t>(Guests.size()));
  for (uint32_t id : Guests) body.U32(id);
  return body.Text(Text).Take();
}

std::string CashGift::Encode() const { return BodyWriter(MsgMarriage, 2).U32(ReceiverId).I32(Amount).Take(); }

MarriageResult MarriageResult::Decode(const BodyReader& body) {
  MarriageResult result{body.U8(2), 0, std::nullopt};
  // A failed wedding carries nothing more, so SpouseId stays 0 and Time stays empty.
  if (result.Result != 0) return result;
  result.SpouseId = body.U32(3);
  result.Time = WholeDouble(body, 7);
  return result;
}

std::string MarriageResult::Encode() const {
  BodyWriter body(MsgMarriage, 1);
  body.U8(Result);
  if (Result == 0) body.U32(SpouseId);
  // A missing time is left out rather than written as 0, so decoding the body gives nullopt again.
  if (Result == 0 && Time) body.Double(*Time);
  return body.Take();
}

std::optional<TimedNotice> MarriageResult::Notice() const {
  static constexpr std::pair<uint8_t, std::string_view> kRows[] = {
      {0, "結婚成功"},       {1, "不可同性別"},       {2, "有人等級不足"}, {3, "有人已結過婚"},
      {4, "Server紀錄飽和"}, {5, "有人沒有結婚標記"}, {255, "例外錯誤"}};
  return FromTable(kRows, Result, 2000);
}

std::string DivorceResult::Encode() const { return BodyWriter(MsgMarriage, 2).U32(Id).U8(Result).Take(); }

std::optional<TimedNotice> DivorceResult::Notice() const {
  static constexpr std::pair<uint8_t, std::string_view> kRows[] = {{0, "離婚成功"}, {1, "玩家單身"}, {255, "例外錯誤"}};
  return FromTable(kRows, Result, 2000);
}

MarriageRecord MarriageRecord::Decode(const BodyReader& body) {
  // The time fills offsets 6 to 13, which puts State at 14.
  return {body.U32(2), WholeDouble(body, 6), body.U8(14)};
}

std::string MarriageRecord::Encode() const {
  BodyWriter body(MsgMarriage, 3);
  // A missing time is written as 0.0 to keep State at offset 14; decoded again, Time then holds
  // 0.0 instead of nullopt.
  body.U32(SpouseId).Double(Time.value_or(0.0));
  return body.U8(State).Take();
}

std::string Proposal::Encode() const { return BodyWriter(MsgMarriage, 7).U32(ProposerId).U16(Figure).Take(); }
std::string GuestGift::Encode() const { return BodyWriter(MsgMarriage, 9).U32(GuestId).U32(Amount).Take(); }

WeddingCard WeddingCard::Decode(const BodyReader& body) { return {body.U32(2), WholeDouble(body, 6), body.Text(14)}; }

std::string WeddingCard::Encode() const {
  BodyWriter body(MsgMarriage, 10);
  body.U32(InviterId);
  // Without a whole time the text cannot stand at its place.
  if (!Time) return body.Take();
  return body.Double(*Time).Text(Text).Take();
}

CoupleList CoupleList::Decode(const BodyReader& body) {
  CoupleList list;
  const uint32_t count = body.U32(2);
  // Ends at the count or at the last whole pair, whichever comes first, and sets no flag: a count
  // of 5 in a 22-byte body yields (22 - 6) / 8 = 2 couples.
  for (std::size_t i = 0, pos = 6; i < count && pos + 8 <= body.Size(); ++i, pos += 8)
    list.Couples.emplace_back(body.U32(pos), body.U32(pos + 4));
  return list;
}

std::string CoupleList::Encode() const {
  BodyWriter body(MsgMarriage, 12);
  body.U32(static_cast<uint32_t>(Couples.size()));
  for (const auto& [first, second] : Couples) body.U32(first).U32(second);
  return body.Take();
}

SpouseIds SpouseIds::Decode(const BodyReader& body) {
  SpouseIds spouses;
  // The number of ids follows from the size alone: a 12-byte body gives ids at 2 and 6, and its
  // last two bytes are ignored.
  for (std::size_t pos = 2; pos + 4 <= body.Size(); pos += 4) spouses.Ids.push_back(body.U32(pos));
  return spouses;
}

std::string SpouseIds::Encode() const {
  BodyWriter body(MsgMarriage, 14);
  for (uint32_t id : Ids) body.U32(id);
  return body.Take();
}

PartnerInfo PartnerInfo::Decode(const BodyReader& body) {
  PartnerInfo info;
  info.Id = body.U32(2);
  const std::size_t length = body.U8(6);
  info.Text = body.Text(7, length);
  // Starts right behind the text, at 17 for a text of 10 bytes, and is copied unread so that
  // Encode can put it back unchanged.
  info.Rest = std::string(body.Rest(7 + length));
  return info;
}

std::string PartnerInfo::Encode() const { return BodyWriter(MsgMarriage, 16).U32(Id).LenText(Text).Bytes(Rest).Take(); }

void SendAllianceId(uint32_t orgId) { FConnect().QueueDirect(AllianceId{MsgAlliance, 1, orgId}.Encode()); }

void SendAllianceAnswer(uint32_t orgId, uint8_t choice) {
  FConnect().QueueDirect(AllianceAnswer{MsgAlliance, 2, orgId, choice}.Encode());
}

void SendRebirthByte(uint8_t row) { FConnect().QueueDirect(RebirthByte{MsgPartnerUpgrade, 1, row}.Encode()); }

void SendWeddingInvitation(const WeddingInvitation& invitation) { FConnect().QueueDirect(invitation.Encode()); }

void SendCashGift(const CashGift& gift) { FConnect().QueueDirect(gift.Encode()); }

void SendProposalAnswer(uint32_t proposerId, uint8_t answer) {
  FConnect().QueueDirect(ProposalAnswer{MsgMarriage, 3, proposerId, answer}.Encode());
}

void RegisterAllianceMarriageMessages(TFConnect& connect) {
  // One handler serves both sub-codes, as it takes the sub-code from the call.
  for (int sub : {3, 4})
    connect.RegisterSender(MsgAlliance, sub, [](const SendCall& call) {
      call.Queue(AllianceSignal{MsgAlliance, call.Sub()}.Encode());
    });
  connect.RegisterSender(MsgMarriage, 4, [](const SendCall& call) {
    call.Queue(MarriageSignal{MsgMarriage, 4}.Encode());
  });
}

}  // namespace net
