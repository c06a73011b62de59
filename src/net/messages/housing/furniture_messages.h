#pragma once
// Group 23, furniture, fishing, gathering, the fish tank, parking and the
// cabin: what the player's utensils and windows ask the server for. The
// actors' poses and the utensils' states the server sends are the housing
// owner's (the gathering lists are ActorList, the seats UtensilUse and
// UtensilLeave).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 23/55 (the house owner and the utensil to use) and 23/99 (the utensil used).
struct UtensilRequest {
  uint8_t Sub = 55;
  uint32_t HouseOwner = 0;  // 23/55 only
  uint16_t UtensilId = 0;
  bool operator==(const UtensilRequest&) const = default;
  static UtensilRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/69: the coin machine's request as the utensil manager keeps it, the
// bytes after the head: the house owner and the machine's utensil id.
struct CoinMachineRequest {
  uint32_t HouseOwner = 0;
  uint16_t UtensilId = 0;
  std::string Payload() const;
};

// 23/92: a vehicle parked, as the car park window keeps the request (the
// player's `ParkRequest`, the bytes after the head): the car park, the bag
// slot and the parking slot.
struct CarParkIn {
  uint16_t Park = 0;
  uint8_t BagSlot = 0;
  uint8_t Slot = 0;
  std::string Payload() const;
};

// 23/93: a vehicle taken out of its parking slot, kept the same way.
struct CarParkOut {
  uint16_t Slot = 0;
  std::string Payload() const;
};

// 23/56: the home's owner and the seat the local player leaves.
struct SeatLeave {
  uint32_t HouseOwner = 0;
  uint16_t Seat = 0;
  std::string Encode() const;
};

// 23/80: a click on a placed utensil; the item id is always 39051.
struct UtensilClick {
  static constexpr uint16_t kItem = 39051;
  uint8_t Utensil = 0;  // low byte of the clicked utensil's id
  uint16_t Item = kItem;
  uint8_t Cell = 0;  // low byte of the furniture grid's value
  bool operator==(const UtensilClick&) const = default;
  static UtensilClick Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/75: an actor uses the utensil of that id.
struct ActorUtensil {
  uint32_t ActorId = 0;
  uint16_t UtensilId = 0;
  bool operator==(const ActorUtensil&) const = default;
  static ActorUtensil Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/144: the open cooking utensil's value (also the apron window's), its
// state byte and its item value.
struct CookingState {
  uint32_t Value = 0;
  uint8_t State = 0;
  uint16_t ItemValue = 0;
  bool operator==(const CookingState&) const = default;
  static CookingState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/159: the cabin window opens for the cabin item's bag slot and kind.
struct CabinChoice {
  uint8_t Slot = 0;
  uint8_t Kind = 0;
  bool operator==(const CabinChoice&) const = default;
  static CabinChoice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/160, the fish tank, by the action at offset 2: 2 and 5 carry the food
// count, 6 the fish kind bought and the money shown, 7 the money shown, 11
// the money shown and the food count; 9 and 13 go on whole to their owners
// (Rest); the others carry nothing read.
struct FishTankReport {
  uint8_t Action = 0;
  uint8_t First = 0;   // offset 3
  uint8_t Second = 0;  // offset 4: 6 and 11
  std::string Rest;    // 9 and 13: what follows the action
  bool operator==(const FishTankReport&) const = default;
  static FishTankReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/162, training with utensils, by the action at offset 2: 1 an actor
// stops (id, then the ending byte: 1 plain, 2 with experience; only the
// local player's is read, so a body without it reads 0), 2 the
// player's state and an experience flag, 3 a partner row's state (state, row,
// flag), 5 a partner row stops, 7 a training table entry set (value, entry);
// 6 goes on whole (Rest), 4 and 8 carry nothing. A row above 10 or an entry
// above 50 faults.
struct TrainingReport {
  static constexpr uint8_t kLastRow = 10;
  static constexpr uint8_t kLastEntry = 50;
  uint8_t Action = 0;
  uint32_t ActorId = 0;  // 1
  uint8_t Value = 0;     // 1 the ending, 2 and 3 the state, 7 the value
  uint8_t Row = 0;       // 3, 5; the entry for 7
  uint8_t Flag = 0;      // 2, 3
  std::string Rest;      // 6
  bool operator==(const TrainingReport&) const = default;
  static TrainingReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/153: the four parking slots, 11-byte records from offset 2: the vehicle
// item, a byte nobody reads, two values. (23/72, the coin machine's question,
// is a BareBody.)
struct ParkingSlots {
  struct Slot {
    uint32_t ItemId = 0;
    uint8_t Spare = 0;
    uint32_t ValueA = 0;
    uint16_t ValueB = 0;
    bool operator==(const Slot&) const = default;
  };
  static constexpr std::size_t kRecordBytes = 11;
  std::array<Slot, 4> Slots{};
  bool operator==(const ParkingSlots&) const = default;
  static ParkingSlots Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/154: one parking slot: the vehicle item, the slot (0..4; above faults)
// and two values.
struct ParkingSlot {
  static constexpr uint8_t kLastSlot = 4;
  uint32_t ItemId = 0;
  uint8_t Slot = 0;
  uint32_t ValueA = 0;
  uint16_t ValueB = 0;
  bool operator==(const ParkingSlot&) const = default;
  static ParkingSlot Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/155: the parking's result 1..6; 1 (parked) and 3 (taken out) name the
// vehicle item.
struct ParkingResult {
  uint8_t Result = 0;
  uint32_t ItemId = 0;
  bool NamesItem() const { return Result == 1 || Result == 3; }
  bool operator==(const ParkingResult&) const = default;
  static ParkingResult Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/53: the fishing rod's bag slot and state.
void SendFishingGear(uint8_t rodSlot, uint8_t rodState);
// 23/55: the house owner and the utensil to use.
void SendUtensilRequest(const UtensilRequest& request);
// 23/69: the coin machine's request (the house owner, the machine's utensil id).
void SendCoinRequest(std::string_view request);
// 23/73: the index of the NPC the player rests by.
void SendGatherSpot(uint8_t npcIndex);
void SendUtensilClick(const UtensilClick& click);
// 23/92 park and 23/93 take out: the car park window's request.
void SendParkRequest(uint8_t sub, std::string_view request);
// 23/94: the cabin item's bag slot and the cabin's kind.
void SendCabinItem(uint8_t itemSlot, uint8_t kind);
// 23/97 the fish-tank window's action alone, 23/98 with its argument.
void SendFishTankAction(uint8_t sub, uint8_t action, uint8_t argument);
// 23/148: the player's cooking choice.
void SendStoveRequest(std::string_view request);

// The bare and extra-integer builders (23/71, 72, 99, 100), and the capsule
// machine's notice (23/71).
void RegisterFurnitureMessages(TFConnect& connect);

}  // namespace net
