/*
 * Converts the organisation group's bodies to structs and back, and chooses the notice that
 * answers a result code. Member records are read through a running position: OrganMember::Read
 * wraps ReadProfile, which MemberUpdate uses too, and OrgInfo strings the records together before
 * its rules and dates. Several subs share one struct, whose Sub field then decides which fields
 * are on the wire, so it must be set before Encode. The Send functions queue directly, some after
 * checking counts or sizes, while requests without fields are built by SendSignal once
 * RegisterOrganisationMessages has run.
 */
#include "net/messages/community/organisation_messages.h"

#include <algorithm>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "media/pictures/emblems/ensign.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace net {

namespace {

// The position moves by the announced length, not by the kept one, so the next field is found even
// when a long text is cut: 20 announced bytes move it by 21. A text shorter than announced raises
// nothing here.
std::string KeptText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  pos += 1 + length;
  return base::CutForWire(text, static_cast<int>(OrganMember::kKeptText));
}

// Takes exactly kEmblemBytes from `pos` and ignores what follows them. A shorter rest is a fault,
// because the copy into the fixed-size picture would read past the body.
Emblem ReadEmblem(const BodyReader& body, std::size_t pos) {
  const std::string_view bytes = body.Rest(pos);
  if (bytes.size() < kEmblemBytes) throw RangeFault("emblem of " + std::to_string(bytes.size()) + " bytes");
  Emblem picture;
  std::copy_n(bytes.begin(), kEmblemBytes, picture.begin());
  return picture;
}

// The view points into the picture itself, so it is valid only as long as that picture lives.
std::string_view EmblemView(const Emblem& picture) {
  return {reinterpret_cast<const char*>(picture.data()), picture.size()};
}

// The bytes are copied, so the result does not depend on the body after decoding.
std::vector<uint8_t> BytesFrom(const BodyReader& body, std::size_t pos) {
  const std::string_view rest = body.Rest(pos);
  return {rest.begin(), rest.end()};
}

std::string_view ByteView(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<OrganNotice> CreateNotice(uint8_t result) {
  switch (result) {
    case 1:
      return OrganNotice{"組織名不合法而失敗", 6000};
    case 2:
      return OrganNotice{"沒有創組織資格而失敗", 6000};
    case 3:
      return OrganNotice{"重複創組織而失敗", 6000};
    case 4:
      return OrganNotice{"組織飽和而失敗", 6000};
    case 5:
      return OrganNotice{"與其他組織名重複而失敗", 6000};
    case 255:
      return OrganNotice{"不明原因而失敗", 6000};
  }
  return std::nullopt;
}

std::optional<OrganNotice> DissolveNotice(uint8_t result) {
  switch (result) {
    case 0:
      return OrganNotice{"組織已解散", 1200};
    case 1:
      return OrganNotice{"不在組織中", 1200};
    case 2:
      return OrganNotice{"組織長不可離開", 1200};
    case 3:
      return OrganNotice{"不是組織長", 1200};
    case 255:
      return OrganNotice{"其他理由", 1200};
  }
  return std::nullopt;
}

std::optional<OrganNotice> ResultNotice(uint8_t code) {
  // The code is used directly as the index, and entry 0 only holds the place so that code 1 finds
  // the first text. The table covers 1 to 27; a text inserted in the middle would shift the codes
  // of those after it.
  static constexpr std::string_view kFirst[] = {"",
                                                "已在其他組織中",
                                                "組織某職位已滿",
                                                "組織不存在",
                                                "己無空間可放置組員",
                                                "無法讓位給組員",
                                                "無法讓位給副組織長",
                                                "權限不足",
                                                "該玩家不在線上",
                                                "對方不願意當副組織長",
                                                "對方無回應",
                                                "對方不願意當組織長",
                                                " 答應擔任副組織長",
                                                "金錢不足,捐獻失敗",
                                                "數量不足,捐獻失敗",
                                                "物資已滿",
                                                "該物品不可捐獻",
                                                "貢獻度滿了",
                                                "你必須裝備鋤頭",
                                                "等級不夠,無法生產",
                                                "請加入組織才可以執行生產",
                                                "你己被禁止上傳組織徽",
                                                "對方忙碌中",
                                                "身上物己滿,無法放置",
                                                "需為大型城池才可製作",
                                                "只有組織長才可製作",
                                                "貢獻度不足",
                                                "職位人數已滿"};
  if (code >= 1 && code < std::size(kFirst)) return OrganNotice{kFirst[code], 1200};
  switch (code) {
    case 100:
      return OrganNotice{"權限不足,無法製造", 1200};
    case 101:
      return OrganNotice{"物資不足,停止製造", 1200};
    case 254:
      return OrganNotice{"其他理由", 1200};
    case 255:
      return OrganNotice{"無法使用該功能", 1200};
  }
  return std::nullopt;
}

std::optional<OrganNotice> OrganisationMessagesSiegeNotice(uint8_t refusal) {
  static constexpr std::string_view kTexts[] = {
      "攻城戰期間無法使用離開功能",     "攻城戰期間無法使用刪除功能",     "攻城戰期間無法使用解散功能",
      "攻城戰期間玩家不可刪除角色",     "攻城戰期間無法創立組織",         "攻城戰期間無法使用加入組織功能",
      "攻城戰期間無法使用組織任用功能", "攻城戰期間無法使用組織免職功能", "攻城戰期間無法使用組織讓位功能"};
  // This table has no placeholder, so refusals 1 to 9 map to entries 0 to 8: refusal 4 shows the
  // fourth text. Testing for 0 first keeps the subtraction from going below the table.
  if (refusal < 1 || refusal > std::size(kTexts)) return std::nullopt;
  return OrganNotice{kTexts[refusal - 1], 2000};
}

void SendSignal(const SendCall& call) { call.Queue(OrganSignal{MsgOrganization, call.Sub()}.Encode()); }

}  // namespace

std::string_view InviteAnswerText(uint8_t answer) {
  switch (answer) {
    case 1:
      return "同意加入組織";
    case 2:
      return "拒絕加入組織";
    case 3:
      return "無回應";
    case 4:
      return "邀請失敗";
  }
  return {};
}

// The same value means different things under different subs: 1 is an illegal name for sub 1, but
// not being in an organisation for sub 10. Subs and values without a text give no notice.
std::optional<OrganNotice> OrganByteNotice(const OrganByte& body) {
  const uint8_t value = body.Value;
  switch (body.Sub) {
    case 1:
      return CreateNotice(value);
    case 10:
      return DissolveNotice(value);
    case 15:
      return ResultNotice(value);
    case 22:
      if (value > 1) return std::nullopt;
      return OrganNotice{value == 0 ? "捐獻成功" : "捐獻失敗", 1200};
    case 28:
      // The value is a switch-off flag: 0 reports the alliance switch as open, and anything else
      // as closed.
      return OrganNotice{value != 0 ? "同盟開關 已關閉" : "同盟開關 已開啟", 4000};
    case 29:
      return OrganisationMessagesSiegeNotice(value);
  }
  return std::nullopt;
}
std::string OrganIndexValue::Encode() const { return BodyWriter(MsgOrganization, Sub).U8(Index).U32(Value).Take(); }
std::string OrganPost::Encode() const { return BodyWriter(MsgOrganization, Sub).U8(Post).U32(Id).Take(); }

std::string_view OrganPost::AcceptedText() const {
  if (Post == 1) return " 答應擔任副組織長";
  if (Post == 2) return " 答應擔任組織長";
  return {};
}

// Reads the part of a member that Read and MemberUpdate have in common. The id comes before it and
// is the caller's to read; `pos` ends just behind the last text.
void OrganMember::ReadProfile(const BodyReader& body, std::size_t& pos) {
  Name = KeptText(body, pos);
  for (uint8_t& value : Values) value = body.U8(pos++);
  LookCode1 = body.U32(pos);
  LookCode5 = body.U32(pos + 4);
  pos += 8;
  Text = KeptText(body, pos);
}

void OrganMember::WriteProfile(BodyWriter& body) const {
  body.LenText(Name);
  for (uint8_t value : Values) body.U8(value);
  body.U32(LookCode1).U32(LookCode5).LenText(Text);
}

OrganMember OrganMember::Read(const BodyReader& body, std::size_t& pos) {
  OrganMember member;
  member.Id = body.U32(pos);
  pos += 4;
  member.ReadProfile(body, pos);
  member.Contribution = body.U32(pos);
  pos += 4;
  for (uint8_t& right : member.Rights) right = body.U8(pos++);
  // These bytes are stepped over without being looked at, so a body that ends inside them is
  // noticed only by a later read. Write fills them with zeros to keep the next record in its
  // place.
  pos += kSkippedAfterRights;
  return member;
}

void OrganMember::Write(BodyWriter& body) const {
  body.U32(Id);
  WriteProfile(body);
  body.U32(Contribution);
  for (uint8_t right : Rights) body.U8(right);
  for (std::size_t i = 0; i < kSkippedAfterRights; ++i) body.U8(0);
}

OrgInfo OrgInfo::Decode(const BodyReader& body) {
  OrgInfo info;
  const std::size_t nameLength = body.U8(2);
  info.Name = body.Text(3, nameLength);
  std::size_t pos = 3 + nameLength;
  // The deputy count has to be known before the entries, because it decides which of their places
  // have no bytes in the body.
  info.DeputyCount = body.U8(pos);
  const std::size_t count = body.U8(pos + 1);
  pos += 2;
  for (std::size_t entry = 1; entry <= count; ++entry) {
    if (entry > kMaxMembers) {
      // The remaining records are left unread, so the place of the rules behind them is unknown.
      // The rules, dates and alliance switch therefore keep their defaults in a truncated result.
      info.Truncated = true;
      return info;
    }
    // Entries count from 1, and 2 to 5 are the deputies' places. With a deputy count of 2, entries
    // 2 and 3 are read, while 4 and 5 become empty places that use up no bytes. The entry count
    // includes them, so a count of 7 then stands for 5 records.
    const bool deputyPlace = entry >= 2 && entry <= 5;
    if (deputyPlace && entry - 1 > info.DeputyCount) {
      info.Entries.emplace_back(std::nullopt);
      continue;
    }
    info.Entries.emplace_back(OrganMember::Read(body, pos));
  }
  const std::size_t rulesLength = body.U8(pos);
  info.Rules = body.Text(pos + 1, rulesLength);
  pos += 1 + rulesLength;
  // The two dates take 8 bytes each, which puts the alliance switch 16 bytes behind the rules.
  info.DissolveDate = WholeDouble(body, pos);
  info.FoundDate = WholeDouble(body, pos + 8);
  info.AllySwitchOff = body.U8(pos + 16);
  return info;
}

std::string OrgInfo::Encode() const {
  BodyWriter body(MsgOrganization, 2);
  // The size includes the empty deputy places although they write no record, since Decode counts
  // them as well.
  body.LenText(Name).U8(DeputyCount).U8(static_cast<uint32_t>(Entries.size()));
  for (const std::optional<OrganMember>& entry : Entries)
    if (entry) entry->Write(body);
  body.LenText(Rules);
  if (DissolveDate) body.Double(*DissolveDate);
  if (FoundDate) body.Double(*FoundDate);
  return body.U8(AllySwitchOff).Take();
}

// Indexes match the places in the list, so an empty place or one beyond the list leaves a 0
// instead of moving the later ids up. A leader with one deputy gives two ids and three zeros.
std::array<uint32_t, 5> OrgInfo::OfficerIds() const {
  std::array<uint32_t, 5> ids{};
  for (std::size_t i = 0; i < ids.size() && i < Entries.size(); ++i)
    if (Entries[i]) ids[i] = Entries[i]->Id;
  return ids;
}

OrganMailSend OrganMailSend::Decode(const BodyReader& body) {
  std::size_t pos = 0;
  // ReadRecipients moves `pos` to the end of the list, which is where the text starts, so it has
  // to run before the text is read.
  OrganMailSend mail{ReadRecipients(body, pos), {}};
  mail.Text = body.Text(pos);
  return mail;
}

std::string OrganMailSend::Encode() const {
  BodyWriter body(MsgOrganization, 4);
  WriteRecipients(body, Recipients);
  return body.Text(Text).Take();
}

// The text has the fixed offset 14, behind the 4-byte sender and the 8-byte date.
OrganMail OrganMail::Decode(const BodyReader& body) { return {body.U32(2), WholeDouble(body, 6), body.Text(14)}; }

std::string OrganMail::Encode() const {
  BodyWriter body(MsgOrganization, 5);
  body.U32(SenderId);
  // Without a whole date the text cannot stand at its place.
  if (!Sent) return body.Take();
  return body.Double(*Sent).Text(Text).Take();
}

OrganLeaveResult OrganLeaveResult::Decode(const BodyReader& body) {
  OrganLeaveResult result{body.U8(2), 0};
  // An id follows only a result of 0; Encode writes it under the same condition.
  if (result.Result == 0) result.Id = body.U32(3);
  return result;
}

std::string OrganLeaveResult::Encode() const {
  BodyWriter body(MsgOrganization, 7);
  body.U8(Result);
  if (Result == 0) body.U32(Id);
  return body.Take();
}

std::optional<OrganNotice> OrganLeaveResult::Notice(uint32_t ownId) const {
  switch (Result) {
    case 0:
      // The id tells whose departure this is: the player's own or another member's. The other
      // results do not look at it.
      return OrganNotice{Id == ownId ? "你已離開組織" : "對方離開組織", 1200};
    case 1:
      return OrganNotice{"不在組織中", 1200};
    case 2:
      return OrganNotice{"組織長不可離開", 1200};
    case 3:
      return OrganNotice{"權限不足", 1200};
    case 255:
      return OrganNotice{"其他理由", 1200};
  }
  return std::nullopt;
}

// Each record is two 4-byte ids and a name behind its length byte. An incomplete last record ends
// the list with what was read before it.
HumanOrgs HumanOrgs::Decode(const BodyReader& body) {
  HumanOrgs orgs;
  std::size_t pos = 2;
  // A last lone byte starts no record.
  while (pos + 1 < body.Size()) {
    // The length byte at pos + 8 must be inside the body before the record is read. A 10-byte body
    // fails this at pos 2 and sets Cut, while an 11-byte body just holds a record whose length
    // byte comes last.
    if (pos + 8 >= body.Size()) {
      orgs.Cut = true;
      break;
    }
    Entry entry{body.U32(pos), body.U32(pos + 4), {}};
    const std::size_t length = body.U8(pos + 8);
    entry.OrganName = body.Text(pos + 9, length);
    // Moving by the announced length ends the loop after a name that the body cuts short, since
    // the position then lies beyond the end.
    pos += 9 + length;
    orgs.Entries.push_back(std::move(entry));
  }
  return orgs;
}

std::string HumanOrgs::Encode() const {
  BodyWriter body(MsgOrganization, 9);
  for (const Entry& entry : Entries) body.U32(entry.HumanId).U32(entry.OrganId).LenText(entry.OrganName);
  return body.Take();
}

Donation Donation::Decode(const BodyReader& body) { return {body.I32(2), BytesFrom(body, 6)}; }

std::string Donation::Encode() const {
  return BodyWriter(MsgOrganization, 15).I32(Money).Bytes(ByteView(Slots)).Take();
}

OrganDate OrganDate::Decode(const BodyReader& body) { return {WholeDouble(body, 2)}; }

std::string OrganDate::Encode() const {
  BodyWriter body(MsgOrganization, 16);
  if (Date) body.Double(*Date);
  return body.Take();
}

RightsGrant RightsGrant::Decode(const BodyReader& body) {
  RightsGrant grant{body.U32(2), {}};
  const std::size_t pairs = body.U8(6);
  for (std::size_t i = 0; i < pairs; ++i) {
    const uint8_t number = body.U8(7 + 2 * i);
    const uint8_t value = body.U8(8 + 2 * i);
    // Right numbers start at 1, so the pair 3, 1 sets Granted[2]. Numbers outside the list are
    // skipped rather than written out of bounds, only the value 1 grants, and a repeated number
    // takes its last value.
    if (number >= 1 && number <= grant.Granted.size()) grant.Granted[number - 1] = value == 1;
  }
  return grant;
}

std::string RightsGrant::Encode() const {
  // OrganDate has sub 16 too, with a different layout, so the sub alone does not say which of the
  // two a body is.
  BodyWriter body(MsgOrganization, 16);
  body.U32(MemberId).U8(static_cast<uint32_t>(Granted.size()));
  // Refused rights are written as well, so the body always states the full set and not just the
  // granted ones.
  for (std::size_t i = 0; i < Granted.size(); ++i) body.U8(static_cast<uint32_t>(i + 1)).Bool(Granted[i]);
  return body.Take();
}

std::string MemberValue::Encode() const {
  return BodyWriter(MsgOrganization, 23).U32(MemberId).U8(Flag).U32(Value).Take();
}

MemberFlags MemberFlags::Decode(const BodyReader& body) {
  MemberFlags flags{body.U32(2), {}};
  const std::size_t count = body.U8(6);
  // The pairs are kept as they come, in order and with repeated or unknown numbers, unlike in
  // RightsGrant, which sorts them into a fixed list.
  for (std::size_t i = 0; i < count; ++i) flags.Pairs.push_back({body.U8(7 + 2 * i), body.U8(8 + 2 * i)});
  return flags;
}

std::string MemberFlags::Encode() const {
  BodyWriter body(MsgOrganization, 24);
  body.U32(MemberId).U8(static_cast<uint32_t>(Pairs.size()));
  for (const Pair& pair : Pairs) body.U8(pair.Number).U8(pair.Value);
  return body.Take();
}

EmblemBody EmblemBody::Decode(const BodyReader& body) {
  EmblemBody emblem{body.Sub(), 0, {}};
  std::size_t pos = 2;
  // Sub 30 puts one byte ahead of the picture, which then starts at 3 instead of 2. SendEmblem
  // uses sub 18, where Lead is not written.
  if (emblem.Sub == 30) emblem.Lead = body.U8(pos++);
  emblem.Picture = ReadEmblem(body, pos);
  return emblem;
}

std::string EmblemBody::Encode() const {
  BodyWriter body(MsgOrganization, Sub);
  if (Sub == 30) body.U8(Lead);
  return body.Bytes(EmblemView(Picture)).Take();
}

EmblemRequest EmblemRequest::Decode(const BodyReader& body) {
  EmblemRequest request{body.Sub(), {}};
  // Only whole ids are taken: a 12-byte body gives the ids at 2 and 6, and its last two bytes are
  // ignored.
  for (std::size_t pos = 2; pos + 4 <= body.Size(); pos += 4) request.Ids.push_back(body.U32(pos));
  return request;
}

std::string EmblemRequest::Encode() const {
  BodyWriter body(MsgOrganization, Sub);
  for (uint32_t id : Ids) body.U32(id);
  return body.Take();
}

IdByteList IdByteList::Decode(const BodyReader& body) {
  IdByteList list{body.Sub(), {}};
  for (std::size_t pos = 2; pos + 5 <= body.Size(); pos += 5) list.Entries.push_back({body.U32(pos), body.U8(pos + 4)});
  return list;
}

std::string IdByteList::Encode() const {
  BodyWriter body(MsgOrganization, Sub);
  for (const Entry& entry : Entries) body.U32(entry.Id).U8(entry.Value);
  return body.Take();
}

EmblemData EmblemData::Decode(const BodyReader& body) {
  EmblemData data;
  // The step must equal what Encode writes for an entry: a 4-byte id, a value byte and
  // kEmblemBytes of picture. A shorter tail is no entry and ends the loop.
  for (std::size_t pos = 2; pos + kRecordBytes <= body.Size(); pos += kRecordBytes)
    data.Entries.push_back({body.U32(pos), body.U8(pos + 4), ReadEmblem(body, pos + 5)});
  return data;
}

std::string EmblemData::Encode() const {
  BodyWriter body(MsgOrganization, 32);
  for (const Entry& entry : Entries) body.U32(entry.OrganId).U8(entry.Value).Bytes(EmblemView(entry.Picture));
  return body.Take();
}

std::string EmblemForced::Encode() const { return BodyWriter(MsgOrganization, 34).U32(OrganId).U8(Number).Take(); }

std::string EmblemForced::StockFile() const {
  // Single-digit numbers get a leading zero: 7 names sample07.ens and 12 names sample12.ens.
  return std::string("user\\sample") + (Number <= 9 ? "0" : "") + std::to_string(Number) + ".ens";
}

std::optional<Emblem> EmblemForced::ReadStock(const platform::FileSystem& files) const {
  Emblem picture;
  // A stock file that does not load gives no emblem, so the caller never gets a partly filled
  // picture.
  if (!media::LoadEnsignFile(files, StockFile(), picture)) return std::nullopt;
  return picture;
}

// Sub 58 leaves out Record and sub 51 leaves out Byte; other subs have both. The word therefore
// stands at 7 for 51 and 58, and at 8 otherwise. Fields that are left out keep their defaults, and
// Encode has to follow the same two conditions.
OrganWork OrganWork::Decode(const BodyReader& body) {
  OrganWork work;
  work.Sub = body.Sub();
  std::size_t pos = 2;
  if (work.Sub != 58) work.Record = body.U8(pos++);
  work.Value = body.U32(pos);
  pos += 4;
  if (work.Sub != 51) work.Byte = body.U8(pos++);
  work.Word = body.U16(pos);
  return work;
}

std::string OrganWork::Encode() const {
  BodyWriter body(MsgOrganization, Sub);
  if (Sub != 58) body.U8(Record);
  body.U32(Value);
  if (Sub != 51) body.U8(Byte);
  return body.U16(Word).Take();
}

WeaponBankAmounts WeaponBankAmounts::Decode(const BodyReader& body) {
  WeaponBankAmounts amounts;
  // The loop enters a record as soon as one byte of it is there, so a tail of one or two bytes is
  // a range fault here and not silently dropped as in IdByteList.
  for (std::size_t pos = 2; pos < body.Size(); pos += 3) amounts.Entries.push_back({body.U8(pos), body.U16(pos + 1)});
  return amounts;
}

std::string WeaponBankAmounts::Encode() const {
  BodyWriter body(MsgOrganization, 52);
  for (const Entry& entry : Entries) body.U8(entry.Box).U16(entry.Amount);
  return body.Take();
}

WeaponBankSlots WeaponBankSlots::Decode(const BodyReader& body) { return {BytesFrom(body, 2)}; }
std::string WeaponBankSlots::Encode() const { return BodyWriter(MsgOrganization, 53).Bytes(ByteView(Slots)).Take(); }

MemberUpdate MemberUpdate::Decode(const BodyReader& body) {
  MemberUpdate update;
  update.MemberId = body.U32(2);
  // ReadProfile does not read an id, so it is copied in here. Contribution and Rights are not part
  // of this body and keep their defaults; they must not replace those of a stored member.
  update.Profile.Id = update.MemberId;
  std::size_t pos = 6;
  update.Profile.ReadProfile(body, pos);
  return update;
}

std::string MemberUpdate::Encode() const {
  BodyWriter body(MsgOrganization, 60);
  // The id on the wire comes from MemberId; Profile.Id is not written, so setting that one alone
  // has no effect.
  body.U32(MemberId);
  Profile.WriteProfile(body);
  return body.Take();
}

void SendOrganText(uint8_t sub, std::string text) {
  FConnect().QueueDirect(OrganText{MsgOrganization, sub, std::move(text)}.Encode());
}

void SendOrganId(uint8_t sub, uint32_t id) { FConnect().QueueDirect(OrganId{MsgOrganization, sub, id}.Encode()); }

void SendOrganAnswer(uint8_t sub, uint32_t id, uint8_t choice) {
  FConnect().QueueDirect(OrganAnswer{MsgOrganization, sub, id, choice}.Encode());
}

void SendOrganMail(const OrganMailSend& mail) {
  // Mail to nobody is dropped without a log entry, whereas too many recipients are logged. The
  // count travels in one byte, so 255 recipients still go out and 256 do not.
  if (mail.Recipients.empty()) return;
  if (mail.Recipients.size() > UINT8_MAX) {
    platform::LogWarning("organisation mail not sent: more recipients than its count byte holds");
    return;
  }
  FConnect().QueueDirect(mail.Encode());
}
void SendDonation(const Donation& donation) { FConnect().QueueDirect(donation.Encode()); }
void SendRightsGrant(const RightsGrant& grant) { FConnect().QueueDirect(grant.Encode()); }

void SendOrganByte(uint8_t sub, uint8_t value) {
  FConnect().QueueDirect(OrganByte{MsgOrganization, sub, value}.Encode());
}

void SendEmblem(std::string_view drawing) {
  // The size must match exactly, because the drawing is copied whole into a picture of fixed size
  // and a longer one would run past its end.
  if (drawing.size() != kEmblemBytes) {
    platform::LogWarning("emblem not sent: " + std::to_string(drawing.size()) + " bytes instead of " +
                         std::to_string(kEmblemBytes));
    return;
  }
  EmblemBody body{18, 0, {}};
  std::copy(drawing.begin(), drawing.end(), body.Picture.begin());
  FConnect().QueueDirect(body.Encode());
}

void SendEmblemRequest(uint8_t sub, std::vector<uint32_t> ids) {
  if (ids.empty()) return;
  // Ids beyond kMaxIds are dropped, not sent in a second request, so a caller with more has to
  // split them. Taking the smaller size also keeps resize from padding a short list with zero ids.
  ids.resize(std::min(ids.size(), EmblemRequest::kMaxIds));
  FConnect().QueueDirect(EmblemRequest{sub, std::move(ids)}.Encode());
}

void SendWeaponBankBoxes(const std::array<std::string, 7>& boxes) {
  WeaponBankAmounts amounts;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    int32_t amount = 0;
    try {
      amount = base::StrToInt(boxes[i]);
    } catch (const RangeFault&) {
      continue;  // a box without a number sends nothing
    }
    // The box number comes from the position, so a skipped box does not renumber the others: "5",
    // "x", "12" in the first three give box 1 with 5 and box 3 with 12. If no box holds a number,
    // a body without entries is still queued.
    amounts.Entries.push_back({static_cast<uint8_t>(i + 1), static_cast<uint16_t>(amount)});
  }
  FConnect().QueueDirect(amounts.Encode());
}

void SendWeaponBankAmounts(const WeaponBankAmounts& amounts) { FConnect().QueueDirect(amounts.Encode()); }
void SendWeaponBankSlots(const WeaponBankSlots& slots) { FConnect().QueueDirect(slots.Encode()); }

void RegisterOrganisationMessages(TFConnect& connect) {
  // These requests carry nothing beyond group and sub. One builder serves them all because it
  // takes the sub from the call.
  for (int sub : {6, 8, 32, 33, 50, 51, 54}) connect.RegisterSender(MsgOrganization, sub, SendSignal);
}

}  // namespace net
