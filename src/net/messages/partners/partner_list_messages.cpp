/*
 * Decodes and encodes the two long partner bodies: the values of a joining partner and the records
 * of the partner list. The two treat short input differently: joining values fall back to 0, while
 * a list record is checked for its full length and faults. They hold many of the same fields but
 * in different orders, so offsets cannot be carried over from one to the other.
 */
#include "net/messages/partners/partner_list_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"

namespace net {
namespace {

// The end is the offset just past the last byte needed, so an end equal to the body size is
// accepted.
void NeedBytes(const BodyReader& body, std::size_t end, const char* what) {
  if (end > body.Size()) throw RangeFault(std::string(what) + " ends past the body");
}

// Six blocks of 5 bytes, a level byte and a 32-bit value. The offset is a copy, so the caller has
// to step over the 30 bytes itself.
void DecodeSkills(const BodyReader& body, std::size_t at, std::array<PartnerSkillBlock, 6>& skills) {
  for (PartnerSkillBlock& s : skills) {
    s = {body.U8(at), body.U32(at + 1)};
    at += 5;
  }
}

void EncodeSkills(BodyWriter& body, const std::array<PartnerSkillBlock, 6>& skills) {
  for (const PartnerSkillBlock& s : skills) body.U8(s.Level).U32(s.Value);
}

}  // namespace

// Fields past the end of a short body read as 0, as the other plain bodies do.
PartnerJoinValues PartnerJoinValues::Decode(const BodyReader& body) {
  // Only the single-byte reads need this guard; the 16-bit and 32-bit reads below are relied on to
  // give 0 past the end.
  const auto u8 = [&body](std::size_t at) -> uint8_t { return at < body.Size() ? body.U8(at) : 0; };
  PartnerJoinValues v;
  v.PartnerKind = u8(10);
  // The attributes travel in the order 2, 3, 1, 5, 4, unlike the list record, which has them in
  // order 1 to 5. Index 0 is not used in either.
  v.Attrs[2] = body.U16(11);
  v.Attrs[3] = body.U16(13);
  v.Attrs[1] = body.U16(15);
  v.Attrs[5] = body.U16(17);
  v.Attrs[4] = body.U16(19);
  v.Level = u8(21);
  v.Exp = body.U32(22);
  // The blocks start at 26, 31 and so on to 51; the last ends at 55, just before the friendliness.
  for (std::size_t i = 0; i < v.Skills.size(); ++i) v.Skills[i] = {u8(26 + 5 * i), body.U32(27 + 5 * i)};
  v.Friendliness = u8(56);
  v.Lives = u8(57);
  v.Value3 = u8(58);
  v.Value5 = body.U32(59);
  v.WornItem = body.U16(63);
  v.Value6 = u8(65);
  v.Value7 = u8(66);
  return v;
}

// The two ids fill offsets 2 to 9, which puts the partner kind at 10, where Decode starts reading.
// The attribute order must match Decode as well.
std::string PartnerJoinValues::Encode(uint32_t ownerId, uint32_t npcId) const {
  BodyWriter body(MsgPartner, 1);
  body.U32(ownerId).U32(npcId).U8(PartnerKind);
  body.U16(Attrs[2]).U16(Attrs[3]).U16(Attrs[1]).U16(Attrs[5]).U16(Attrs[4]).U8(Level).U32(Exp);
  EncodeSkills(body, Skills);
  body.U8(Friendliness).U8(Lives).U8(Value3).U32(Value5).U16(WornItem).U8(Value6).U8(Value7);
  return body.Take();
}

PartnerListRecord PartnerListRecord::Decode(const BodyReader& body, std::size_t at) {
  // Checks up to and including the name's length byte, since the full size of the record is not
  // known before that byte is read.
  NeedBytes(body, at + kNameAt + 1, "15/8 record");
  PartnerListRecord r;
  r.Row = body.U8(at);
  r.NpcId = body.U16(at + 1);
  r.Exp = body.U32(at + 3);
  r.Level = body.U8(at + 7);
  r.Hp = body.U16(at + 8);
  r.Sp = body.U16(at + 10);
  // Offsets at + 12 to at + 20, two bytes apart.
  for (std::size_t k = 1; k <= 5; ++k) r.Attrs[k] = body.U16(at + 10 + 2 * k);
  r.Value1 = body.U8(at + 22);
  r.Friendliness = body.U8(at + 23);
  r.PartnerKind = body.U8(at + 24);
  r.Value2 = body.U16(at + 25);
  r.Value3 = body.U8(at + 27);
  r.Value4 = body.U16(at + 28);
  r.Lives = body.U8(at + 30);
  r.Value5 = body.U32(at + 31);
  const std::size_t n = body.U8(at + kNameAt);
  // From here on the record is known to be whole. With an EquipRecord of 19 bytes the parts add up
  // to the fixed size: 36 up to the name length, 30 for skills, 114 for Main, 2 single bytes, 240
  // for Extra with its slots and 1 last byte make 423.
  NeedBytes(body, at + kFixedBytes + n, "15/8 record");
  r.Name = body.Text(at + kNameAt + 1, n);
  std::size_t p = at + kNameAt + 1 + n;
  DecodeSkills(body, p, r.Skills);
  p += 30;
  for (EquipRecord& e : r.Main) {
    e = EquipRecord::Decode(body, p);
    p += EquipRecord::kBytes;
  }
  r.Value8 = body.U8(p);
  r.Value6 = body.U8(p + 1);
  p += 2;
  for (std::size_t k = 0; k < r.Extra.size(); ++k) {
    r.Extra[k] = EquipRecord::Decode(body, p);
    r.ExtraSlots[k] = body.U8(p + EquipRecord::kBytes);
    // A slot byte follows each extra record, so the stride is one byte more than in Main.
    p += EquipRecord::kBytes + 1;
  }
  r.Value7 = body.U8(p);
  return r;
}

// Appends to a body the caller has started, so that records can follow one another; Bytes() gives
// the length added. The name's length goes out as one byte, so a name must not exceed 255 bytes.
void PartnerListRecord::Encode(BodyWriter& body) const {
  body.U8(Row).U16(NpcId).U32(Exp).U8(Level).U16(Hp).U16(Sp);
  for (std::size_t k = 1; k <= 5; ++k) body.U16(Attrs[k]);
  body.U8(Value1).U8(Friendliness).U8(PartnerKind).U16(Value2).U8(Value3).U16(Value4).U8(Lives).U32(Value5);
  body.U8(static_cast<uint32_t>(Name.size())).Bytes(Name);
  EncodeSkills(body, Skills);
  for (const EquipRecord& e : Main) e.Encode(body);
  body.U8(Value8).U8(Value6);
  for (std::size_t k = 0; k < Extra.size(); ++k) {
    Extra[k].Encode(body);
    body.U8(ExtraSlots[k]);
  }
  body.U8(Value7);
}

}  // namespace net
