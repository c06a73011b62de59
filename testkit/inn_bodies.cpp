/*
 * Writes the same partner description in two layouts: a run of variable-length records through
 * BodyWriter, and a fixed block filled at given offsets.
 */
#include "testkit/inn_bodies.h"

#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {

std::string LodgedPartnersBody(const std::vector<LodgedPartnerSpec>& partners) {
  net::BodyWriter body(net::MsgInn, 6);
  for (const LodgedPartnerSpec& p : partners) {
    body.U8(p.Slot).U16(p.NpcId).U32(p.Exp).U8(p.Level).U16(p.Hp).U16(p.Sp);
    for (uint16_t s : p.Stats) body.U16(s);
    body.U8(p.ValueB).U8(p.Friendliness).U8(p.Lodgeable).U16(p.ValueA).U8(p.Lives).U8(p.MeritRank).U16(p.Pow);
    // The length byte keeps only the low 8 bits while the whole name follows, so a 300-byte name
    // announces 44.
    body.U32(p.Merit).U8(static_cast<uint32_t>(p.Name.size() & 0xFF)).Bytes(p.Name);
    // Six numbered values that do not come from the description: 1 with 100 up to 6 with 600.
    for (int k = 1; k <= 6; ++k) body.U8(static_cast<uint32_t>(k)).U32(100u * static_cast<uint32_t>(k));
    for (uint16_t e : p.Equip) body.U16(e);
    for (uint16_t e : p.Extra) body.U16(e);
    body.U8(p.ValueC);
  }
  return body.Take();
}

std::string BedPartnerBlock(const LodgedPartnerSpec& p) {
  // Starts as zeros, so whatever is not set below stays 0; Slot is not carried here.
  std::string b(786, '\0');
  auto u16 = [&](size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
  };
  auto u32 = [&](size_t at, uint32_t v) {
    u16(at, static_cast<uint16_t>(v & 0xFFFF));
    u16(at + 2, static_cast<uint16_t>(v >> 16));
  };
  u16(0, p.NpcId);
  // Cut to 16 bytes so that the name, starting at 3, ends before Exp at 19.
  const std::string name = p.Name.substr(0, 16);
  b[2] = static_cast<char>(name.size());
  b.replace(3, name.size(), name);
  u32(19, p.Exp);
  b[23] = static_cast<char>(p.Level);
  u16(24, p.Hp);
  u16(26, p.Sp);
  for (size_t k = 0; k < 5; ++k) u16(28 + 2 * k, p.Stats[k]);
  b[38] = static_cast<char>(p.ValueB);
  b[39] = static_cast<char>(p.Friendliness);
  b[40] = static_cast<char>(p.Lodgeable);
  u16(41, p.ValueA);
  b[43] = static_cast<char>(p.Lives);
  b[44] = static_cast<char>(p.MeritRank);
  u16(45, p.Pow);
  u32(47, p.Merit);
  b[81] = static_cast<char>(p.ValueC);
  // The words stand 34 bytes apart: Equip from 105 to 275, Extra from 347 to 721.
  for (size_t k = 1; k <= 6; ++k) u16(71 + 34 * k, p.Equip[k - 1]);
  for (size_t k = 1; k <= 12; ++k) u16(313 + 34 * k, p.Extra[k - 1]);
  return b;
}

}  // namespace testkit
