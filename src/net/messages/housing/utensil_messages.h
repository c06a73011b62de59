#pragma once
// Group 62: the utensils and furniture of a house or tent. The utensil
// manager and the utensil windows hand a request's values to its sender;
// every answer goes whole to the utensil manager, which reads it by its
// sub-code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 62/1 (the target's low byte) and 62/3 (the whole target): a piece placed
// or moved on a house cell, with its turn counter.
struct UtensilPlace {
  uint8_t Sub = 1;
  uint16_t Target = 0;
  int32_t X = 0, Y = 0, Z = 0;
  uint8_t Turn = 0;
  static UtensilPlace Decode(const BodyReader& body);
  std::string Encode() const;
};

// 62/4 and 62/5 (a count between), 62/12 (a count and the garage after):
// the target's low byte, then a 16-bit value.
struct UtensilTake {
  uint8_t Sub = 5;
  uint8_t Target = 0;
  uint8_t Count = 0;  // 5 and 12
  uint16_t Value = 0;
  uint16_t Garage = 0;  // 12
  static UtensilTake Decode(const BodyReader& body);
  std::string Encode() const;
};

// 62/6: the pending request confirmed: the target and the value.
struct UtensilConfirm {
  uint16_t Target = 0;
  uint16_t Value = 0;
  static UtensilConfirm Decode(const BodyReader& body) { return {body.U16(2), body.U16(4)}; }
  std::string Encode() const;
};

// 62/7, 8, 9: the garage window's item actions.
struct GarageAction {
  uint8_t Sub = 7;
  uint8_t BagSlot = 0, Column = 0, Row = 0;
  uint16_t Garage = 0;
  static GarageAction Decode(const BodyReader& body) {
    return {body.Sub(), body.U8(2), body.U8(3), body.U8(4), body.U16(5)};
  }
  std::string Encode() const;
};

// 62/23, 26 (with the item id) and 59 (without): items bought from a house
// stall: the house owner, the stall slot, the count, the price or value.
struct StallPurchase {
  uint8_t Sub = 23;
  uint32_t OwnerId = 0;
  uint16_t Slot = 0;
  uint8_t Count = 0;
  uint16_t ItemId = 0;  // not in 59
  uint32_t Price = 0;
  static StallPurchase Decode(const BodyReader& body);
  std::string Encode() const;
};

// 62/52: the ice box window's two actions, 1 with three bytes, 2 with two.
struct IceBoxAction {
  uint8_t Action = 1;
  std::string Bytes;
  static IceBoxAction Decode(const BodyReader& body) { return {body.U8(2), body.Text(3)}; }
  std::string Encode() const;
};

// 62/53: a utensil effect used.
struct UtensilService {
  uint8_t Service = 1;
  uint8_t Arg = 0;
  static UtensilService Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
  std::string Encode() const;
};

// 62/54: a television service: the low bytes of the utensil in use and of
// the television near the player, the service code.
struct TvService {
  static constexpr uint16_t kTvItem = 39051;
  uint8_t Utensil = 0;
  uint16_t ItemId = kTvItem;
  uint8_t Tv = 0;
  uint8_t Service = 0;
  static TvService Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U8(5), body.U8(6)}; }
  std::string Encode() const;
};
// The service code of the television menu's choice 0..6; none for another.
std::optional<uint8_t> TvServiceCode(int choice);

// 62/61: the music centre plays a track.
struct MusicTrack {
  uint32_t Track = 0;
  std::string Title;
  static MusicTrack Decode(const BodyReader& body) { return {body.U32(2), body.Text(6)}; }
  std::string Encode() const;
};

// 62/10, 11 (the target's low byte), 34 (a bag slot), 57 (a piano key), sent.
using UtensilByte = ByteBody;
// 62/2 (the target), 13, 14, 22, 25, 51, 55, 62, sent.
using UtensilWord = WordBody;
// 62/45, 50, 56, 60 sent.
using UtensilSignal = BareBody;
// 62/46 the door plate; the windows' prepared payloads (21, 24, 31..33, 35,
// 36, 41..44, 47..49; 58 behind its extra byte), sent; every answer, whole.
using UtensilBody = HandedBody;

// The requests of group 62, from what the utensil manager and windows
// decided; a record of a sub-code its sender does not build sends nothing.
void SendUtensilPlace(const UtensilPlace& place);  // 1, 3
void SendUtensilTake(const UtensilTake& take);     // 4, 5, 12
void SendUtensilConfirm(const UtensilConfirm& confirm);
void SendGarageAction(const GarageAction& action);  // 7, 8, 9
void SendStallPurchase(const StallPurchase& purchase);
// 62/10, 11 (the target's low byte), 34 (the bag slot of the item used), 57
// (a piano key).
void SendUtensilByte(uint8_t sub, uint8_t value);
// 62/2 (the target), 13, 14, 22, 25, 51, 55, 62.
void SendUtensilWord(uint8_t sub, uint16_t value);
// The windows' prepared payloads (21, 24, 31..33, 35, 36, 41..44, 47..49);
// 58 puts the choice byte before its text.
void SendUtensilText(uint8_t sub, std::string_view text);
void SendUtensilChoiceText(uint8_t choice, std::string_view text);
// 62/46 the door plate; an empty plate clears it with the bare 62/45.
void SendDoorPlate(std::string_view plate);
// 62/52: action 1 sends the window's three bytes, 2 the first two; another
// action sends nothing.
void SendIceBoxAction(uint8_t action, const std::array<uint8_t, 3>& bytes);
void SendUtensilService(const UtensilService& service);
void SendTvService(const TvService& service);
void SendMusicTrack(const MusicTrack& track);

// The bare signals of group 62 (50, 56, 60).
void RegisterUtensilMessages(TFConnect& connect);

}  // namespace net
