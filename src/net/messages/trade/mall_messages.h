#pragma once
// Group 75 (the item mall), 78 (the house computer's calculator, no sub
// byte in requests), 80 (the 8/12 point store and the obtained items) and
// 83 (partner egg and voucher answers). Most answers go whole, from the sub
// byte on, to the windows that read them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// ---- group 75

// 75/1, 5, 6 sent: the cart. Only entries with a quantity are sent (item id,
// category, quantity, entry tag), and the count byte counts only those.
struct MallCart {
  struct Entry {
    uint16_t ItemId = 0;
    uint8_t First = 0;
    uint8_t Quantity = 0;
    uint8_t Second = 0;
    bool operator==(const Entry&) const = default;
  };
  uint8_t Sub = 1;
  uint8_t Count = 0;
  std::vector<Entry> Entries;  // the sent ones
  static MallCart Decode(const BodyReader& body);
  std::string Encode() const;
};

// 75/7, 8, 9 sent: a gift: the receiver, the byte 1, then the gift entry
// (item id, a byte, the byte 1, a byte).
struct MallGift {
  uint8_t Sub = 7;
  uint32_t Receiver = 0;
  uint16_t ItemId = 0;
  uint8_t First = 0;
  uint8_t Second = 0;
  static MallGift Decode(const BodyReader& body);
  std::string Encode() const;
};

// 75/3 the forge target's bag slot and 75/4 an arcade game's id, sent.
using MallByte = ByteBody;
// The game ids the mall window's game entries 1..8 stand for.
inline constexpr std::array<uint8_t, 8> kMallGameIds = {9, 7, 8, 16, 19, 6, 10, 14};
// 75/10 sent: the package whose contents are asked.
using MallItem = WordBody;
// Every 75 answer, 78/1, and 80/1, 3, 4, 6, 21..23 received, whole to their window.
using ShopBody = HandedBody;

// ---- group 78

// 78 sent, no sub byte: the two operands and an operator number; request 1
// carries the pending operator, request 2 the new one. 21 bytes.
struct ComputerRequest {
  double Accumulator = 0;
  double Operand = 0;
  uint32_t Operator = 0;
  static ComputerRequest Decode(const BodyReader& body) { return {body.Double(1), body.Double(9), body.U32(17)}; }
  std::string Encode() const;
};
// 78/2 received: the calculator's message box.
inline constexpr std::string_view kDivideByZeroText = "除數不可為零";

// ---- group 80

// 80/1 sent: the point store's cart, a count and (list row, quantity) pairs.
struct EightTwelveCart {
  std::vector<std::pair<uint8_t, uint8_t>> Pairs;
  static EightTwelveCart Decode(const BodyReader& body);
  std::string Encode() const;
};
// 80/2, 80/3 sent; 80/2, 5, 7, 8 received.
using ShopSignal = BareBody;
// 80/2, 7 and 8: the refusal's notice (each also clears the window's busy flag).
std::optional<TimedNotice> EightTwelveNotice(uint8_t sub);

// 80/21 received: the whole withdrawal area, a count byte and that many
// records {place, item id, count}. Only whole records are read, and at most
// 200 of them, whatever the count says.
struct ObtainedList {
  struct Entry {
    uint8_t Place = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool operator==(const Entry&) const = default;
  };
  static constexpr std::size_t kMost = 200;
  std::vector<Entry> Entries;
  bool operator==(const ObtainedList&) const = default;
  static ObtainedList Decode(const BodyReader& body);
  std::string Encode() const;
};
// 80/22 (removed) and 80/23 (added): one entry, item id, count, place.
struct ObtainedEntry {
  uint8_t Sub = 23;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  uint8_t Place = 0;
  bool operator==(const ObtainedEntry&) const = default;
  static ObtainedEntry Decode(const BodyReader& body) { return {body.Sub(), body.U16(2), body.U8(4), body.U8(5)}; }
  std::string Encode() const;
};

// ---- group 83

// 83/1..5: the egg and voucher refusals.
std::optional<TimedNotice> EggNotice(uint8_t sub);
// 83/6: the item obtained; the centre notice shows the prefix and its name.
using EggItem = WordBody;
inline constexpr std::string_view kEggItemPrefix = "得到1個 ";
inline constexpr uint32_t kEggItemMs = 1500;

// 75/1, 5, 6: the cart's entries with a quantity; nothing when none has one.
void SendMallCart(uint8_t sub, std::vector<MallCart::Entry> entries);
// 75/3: the forge target's bag slot.
void SendMallByte(uint8_t sub, uint8_t value);
void SendMallGift(const MallGift& gift);
// 75/10: the package whose contents are asked.
void SendMallItem(uint16_t itemId);
// 78: the calculator's operands with the pending (request 1) or the new
// (request 2) operator.
void SendComputerRequest(const ComputerRequest& request);
void SendEightTwelveCart(const EightTwelveCart& cart);
// 80/21: the obtained-items window's withdrawal request.
void SendObtainedRequest(std::string_view request);

// The builders of groups 75 and 80 that need only the sub-code and the extra
// integer, and the notices of group 83.
void RegisterMallMessages(TFConnect& connect);

}  // namespace net
