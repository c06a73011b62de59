/*
 * Builds item mall message bodies as byte strings, one free function per layout. Each starts a
 * net::BodyWriter with net::MsgMall and a sub-number, appends its fields in wire order and
 * finishes with Take(). No state is kept between calls, and the arguments are not checked here
 * against each other.
 */
#include "testkit/mall_bodies.h"

#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {

std::string MallCatalogueBody(uint8_t sub, const std::vector<MallRow>& rows, int32_t count) {
  net::BodyWriter body(net::MsgMall, sub);
  // Zero or more is announced as given, so a count of 5 with two rows announces 5 and still writes
  // two. A negative count announces rows.size().
  body.U16(static_cast<uint32_t>(count >= 0 ? count : static_cast<int32_t>(rows.size())));
  for (const MallRow& r : rows)
    body.U16(r.ItemId)
        .U8(r.Pack)
        .U16(r.PointsPrice)
        .U8(r.Percent)
        .U8(r.Featured)
        .U8(r.Category)
        .U16(r.BonusPrice)
        .U16(r.GoldPrice)
        .U8(r.Tag);
  return body.Take();
}

std::string MallPurchaseDoneBody(int32_t balance, int32_t deducted, uint16_t itemId, uint8_t count) {
  return net::BodyWriter(net::MsgMall, 3).I32(balance).I32(deducted).U16(itemId).U8(count).Take();
}

std::string MallEntryResultBody(uint16_t itemId, uint8_t category, uint8_t quantity, uint8_t result) {
  return net::BodyWriter(net::MsgMall, 4).U16(itemId).U8(category).U8(quantity).U8(result).Take();
}

std::string MallRefusalBody(uint8_t reason) { return net::BodyWriter(net::MsgMall, 5).U8(reason).Take(); }

std::string MallForgeResultBody(uint8_t code, uint8_t slot, uint8_t level) {
  net::BodyWriter body(net::MsgMall, 6);
  body.U8(code);
  // With any code but 1 the body ends after the code byte, and slot and level are ignored.
  if (code == 1) body.U8(slot).U8(level);
  return body.Take();
}

std::string MallGameCornerBody(uint8_t open) { return net::BodyWriter(net::MsgMall, 7).U8(open).Take(); }

std::string MallGiftNoticeBody(const std::string& senderBig5, uint16_t itemId) {
  net::BodyWriter body(net::MsgMall, 8);
  // The length counts Big5 bytes, not characters: a name of two double-byte characters announces
  // 4.
  body.U8(static_cast<uint32_t>(senderBig5.size()));
  return body.Bytes(senderBig5).U16(itemId).Take();
}

std::string MallGiftNoRoomBody(const std::string& nameBig5) {
  net::BodyWriter body(net::MsgMall, 9);
  body.U8(static_cast<uint32_t>(nameBig5.size()));
  return body.Bytes(nameBig5).Take();
}

std::string MallPackageBody(const std::vector<std::pair<uint16_t, uint8_t>>& contents) {
  net::BodyWriter body(net::MsgMall, 10);
  body.U8(static_cast<uint32_t>(contents.size()));
  for (const auto& [item, count] : contents) body.U16(item).U8(count);
  return body.Take();
}

}  // namespace testkit
