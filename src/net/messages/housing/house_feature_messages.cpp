/*
 * Turns the structs of the making, cabin, blackboard, maid and special floor messages into body
 * bytes and back. A body starts with its group and sub-code, so payload offsets count from 2. The
 * Send functions encode a struct and pass the bytes to one queue helper; the making text, the
 * pillar text and the cabin style are checked first and may send nothing. Bad input is met in
 * different ways: a short making request throws, a cabin list drops a cut last record, and the
 * blackboard keeps the records before the bad one and sets Bad.
 */
#include "net/messages/housing/house_feature_messages.h"

#include "base/fault.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace net {

namespace {

// Writes 1 + 1 + 1 + 4 bytes, which must stay equal to kMakerBytes, because MakeRequest::Decode
// finds the maker by counting that many back from the end of the body.
BodyWriter& WriteMaker(BodyWriter& body, const MakerFields& maker) {
  return body.U8(maker.OptionA).U8(maker.OptionB).U8(maker.Slot).U32(maker.Id);
}

void HouseFeatureMessagesQueue(const std::string& body) { FConnect().QueueDirect(body); }

}  // namespace

MakeRequest MakeRequest::Decode(const BodyReader& body) {
  // The least body is 9 bytes, an empty prepared text and the maker; with fewer than 7 the
  // subtraction below would wrap.
  if (body.Size() < 2 + kMakerBytes) throw RangeFault("making request of " + std::to_string(body.Size()) + " bytes");
  // The prepared text carries no length, so the maker is located from the end. A 20-byte body
  // gives at = 13: the text is bytes 2 to 12, the options and slot 13 to 15, and the id starts at
  // 16.
  const std::size_t at = body.Size() - kMakerBytes;
  return {std::string(body.Bytes().substr(2, at - 2)),
          {body.U8(at), body.U8(at + 1), body.U8(at + 2), body.U32(at + 3)}};
}

std::string MakeTextHead::Encode() const { return BodyWriter(MsgMakeThing, 1).U16(Utensil).U16(Recipe).Take(); }

std::string MakeRequest::Encode() const {
  BodyWriter body(MsgMakeThing, 1);
  body.Bytes(Prepared);
  return WriteMaker(body, Maker).Take();
}

std::string MakeAtTable::Encode() const {
  BodyWriter body(MsgMakeThing, 2);
  body.U16(Utensil).U8(Job);
  return WriteMaker(body, Maker).Take();
}

std::string CampRequestBody::Encode() const { return BodyWriter(MsgCamp, 1).U32(Value).U16(Kind).Take(); }
// Built without head bytes, since SendPillarText adds them. Whole wins when both vectors are
// filled. A single change {3, 7} gives the utensil, then 2, 3, 7; with both vectors empty the
// utensil and the 2 remain, so the payload is not empty and would still be sent.
std::string PillarChanges::Payload() const {
  BodyWriter text;
  text.U16(Utensil);
  if (!Whole.empty()) {
    text.U8(1);
    for (uint8_t value : Whole) text.U8(value);
  } else {
    text.U8(2);
    for (const Change& change : Changes) text.U8(change.Byte).U8(change.Value);
  }
  return text.Take();
}

std::string CabinStyleBody::Encode() const { return BodyWriter(MsgCamp, 12).U8(Style).U8(ItemSlot).U8(Kind).Take(); }

// The style limit depends on the kind: style 9 passes for kind 1 and fails for kind 2. Any other
// kind is refused.
bool CabinStyleBody::InRange() const {
  if (ItemSlot < 1 || ItemSlot > 50 || Style < 1) return false;
  return (Kind == 1 && Style <= 11) || (Kind == 2 && Style <= 8);
}

std::string CampTaken::Encode() const { return BodyWriter(MsgCamp, 4).U32(OwnerId).U16(Kind).Take(); }

CampRecord CampRecord::Read(const BodyReader& body, std::size_t at) {
  CampRecord r;
  r.StyleB = body.U8(at + 15);  // first: a cut record faults before anything is read
  r.StyleA = body.U8(at + 14);
  r.OwnerId = body.U32(at);
  r.ItemId = body.U16(at + 4);
  r.X = body.U32(at + 6);
  r.Y = body.U32(at + 10);
  return r;
}

void CampRecord::Write(BodyWriter& body) const { body.U32(OwnerId).U16(ItemId).U32(X).U32(Y).U8(StyleA).U8(StyleB); }

std::string CampAppear::Encode() const {
  BodyWriter body(MsgCamp, static_cast<uint8_t>(CampIn::Appear));
  Camp.Write(body);
  return body.Take();
}

CampList CampList::Decode(const BodyReader& body) {
  CampList list;
  // The size test keeps the unsigned subtraction from wrapping. A 40-byte body gives 38 / 16 = 2
  // records, and the 6 bytes left over are ignored.
  const std::size_t count = body.Size() < 2 ? 0 : (body.Size() - 2) / CampRecord::kBytes;
  list.Camps.reserve(count);
  for (std::size_t i = 0; i < count; ++i) list.Camps.push_back(CampRecord::Read(body, 2 + i * CampRecord::kBytes));
  return list;
}

std::string CampList::Encode() const {
  BodyWriter body(MsgCamp, static_cast<uint8_t>(CampIn::List));
  for (const CampRecord& r : Camps) r.Write(body);
  return body.Take();
}

std::string CampStyles::Encode() const {
  return BodyWriter(MsgCamp, static_cast<uint8_t>(CampIn::Styles)).U32(OwnerId).U8(StyleA).U8(StyleB).Take();
}

// Other sub-codes give no notice, so a new case here also needs its code in the list in
// RegisterHouseFeatureMessages.
std::optional<TimedNotice> CampNotice(uint8_t sub) {
  switch (sub) {
    case 2:
      return TimedNotice{"本場景小木屋數已達上限，不能再新增小木屋!!!", 2000};
    case 5:
      return TimedNotice{"屋主已經收起小木屋", 2000};
    case 6:
      return TimedNotice{"本伺服器小木屋數已達上限，不能再新增小木屋!!!", 2000};
    case 8:
      return TimedNotice{"此帳棚, 目前禁止進入", 1500};
    default:
      return std::nullopt;
  }
}

std::string BlackboardWrite::Encode() const {
  BodyWriter body(MsgBlackboard, Sub);
  body.U32(OwnerId).U8(Cell);
  if (Sub == 2) body.Text(Text);
  return body.Take();
}

BlackboardRecords BlackboardRecords::Decode(const BodyReader& body) {
  BlackboardRecords board;
  const uint64_t size = body.Size();
  uint64_t pos = 2;
  // A length runs at most to the body's end: the sums stay in 64 bits.
  auto text = [&](std::size_t limit) {
    const uint64_t n = body.U32(static_cast<std::size_t>(pos));
    pos += 4;
    std::string kept;
    // An unfit length leaves the text empty but is no error in itself; the checks after each call
    // decide whether the record still fits the body.
    if (n >= 1 && n <= limit && pos + n <= size)
      kept = std::string(body.Rest(static_cast<std::size_t>(pos)).substr(0, n));
    // Moves on by the full length even when the text was not kept, so the next field is read from
    // its right place: an author of 15 bytes comes out empty and pos still advances 4 + 15 = 19.
    pos += n;
    return kept;
  };
  // A lone last byte is left unread and does not set Bad.
  while (pos + 1 < size) {
    const uint8_t cell = body.U8(static_cast<std::size_t>(pos));
    if (cell == 0) {
      ++pos;
      continue;
    }
    if (cell > kCells) {
      board.Bad = true;
      break;
    }
    ++pos;
    Record r;
    r.Cell = cell;
    r.Author = text(kAuthorBytes);
    // Catches an author length that ran past the end as well as a missing posting time, before the
    // 8 bytes are read.
    if (pos + 8 > size) {
      board.Bad = true;
      break;
    }
    r.Posted = body.Double(static_cast<std::size_t>(pos));
    pos += 8;
    r.Message = text(kMessageBytes);
    // Here pos == size is a complete last record; beyond it the message was cut, and the record is
    // dropped because it has not been pushed yet.
    if (pos > size) {
      board.Bad = true;
      break;
    }
    board.Records.push_back(std::move(r));
  }
  return board;
}

// Bad is not written, and a text that Decode dropped goes out with length 0. Texts over the limits
// are written whole, but Decode would then read them as empty.
std::string BlackboardRecords::Encode() const {
  BodyWriter body(MsgBlackboard, 1);
  for (const Record& r : Records)
    body.U8(r.Cell)
        .U32(static_cast<uint32_t>(r.Author.size()))
        .Bytes(r.Author)
        .Double(r.Posted)
        .U32(static_cast<uint32_t>(r.Message.size()))
        .Bytes(r.Message);
  return body.Take();
}

std::string FloorItem::Encode() const {
  return BodyWriter(MsgSpecialFloor, 1).U8(Kind).U16(ItemId).U8(Spot).U32(OwnerId).Take();
}
std::string MaidService::Encode() const { return BodyWriter(MsgMaid, Sub).U8(Service).Text(Text).Take(); }
std::string MaidCostume::Encode() const { return BodyWriter(MsgMaid, 3).U8(UtensilId).U16(ItemId).Take(); }

void SendMakeRequest(std::string_view makeText, const MakerFields& maker) {
  const char head[] = {static_cast<char>(MsgMakeThing), 1};
  // The view needs its explicit length because head has no terminating zero. A text shorter than
  // two bytes simply compares unequal.
  if (makeText.substr(0, 2) != std::string_view(head, 2)) {
    platform::LogError("error: making request without its prepared head (" + std::to_string(makeText.size()) +
                       " bytes)");
    return;
  }
  // The head is cut off here because Encode writes it again; the check above guarantees that two
  // bytes are there to cut.
  HouseFeatureMessagesQueue(MakeRequest{std::string(makeText.substr(2)), maker}.Encode());
}

void SendMakeAtTable(const MakeAtTable& request) { HouseFeatureMessagesQueue(request.Encode()); }
void SendMakeJob(uint8_t sub, uint8_t job) { HouseFeatureMessagesQueue(MakeJob{MsgMakeThing, sub, job}.Encode()); }
void SendCampRequest(const CampRequestBody& request) { HouseFeatureMessagesQueue(request.Encode()); }
void SendCampByte(uint8_t sub, uint8_t value) { HouseFeatureMessagesQueue(CampByte{MsgCamp, sub, value}.Encode()); }
void SendCampWord(uint8_t sub, uint16_t utensil) {
  HouseFeatureMessagesQueue(CampWord{MsgCamp, sub, utensil}.Encode());
}

void SendPillarText(std::string_view pillars) {
  if (!pillars.empty()) HouseFeatureMessagesQueue(HouseBody{MsgCamp, 11, std::string(pillars)}.Encode());
}

// A refused style is dropped without a log entry or a result, so the caller has to test InRange
// itself to learn of it.
void SendCabinStyle(const CabinStyleBody& style) {
  if (style.InRange()) HouseFeatureMessagesQueue(style.Encode());
}

void SendBlackboardOwner(uint32_t ownerId) {
  HouseFeatureMessagesQueue(BlackboardOwner{MsgBlackboard, 1, ownerId}.Encode());
}
void SendBlackboardWrite(const BlackboardWrite& write) { HouseFeatureMessagesQueue(write.Encode()); }
void SendMaidService(const MaidService& service) { HouseFeatureMessagesQueue(service.Encode()); }

void RegisterHouseFeatureMessages(TFConnect& connect) {
  connect.RegisterSender(MsgSpecialFloor, 1, [](const SendCall& call) {
    call.Queue(FloorSignal{MsgSpecialFloor, 1}.Encode());
  });
  // One handler serves the four codes, reading the sub-code from the body to pick the text.
  for (int sub : {2, 5, 6, 8})
    connect.RegisterReceiver(MsgCamp, sub, [](const BodyReader& body) { ShowNotice(CampNotice(body.Sub())); });
}

}  // namespace net
