#pragma once
// Group 23, furniture, fishing, gathering, the fish tank, parking and the
// cabin: what the player's utensils and windows ask the server for. The
// actors' poses and the utensils' states the server sends are the housing
// owner's (the gathering lists are ActorList, the seats UtensilUse and
// UtensilLeave).
#include <cstdint>
#include <string>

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

// The furniture, fishing, parking, fish-tank and cabin senders, and the
// capsule machine's notice (23/71).
void RegisterFurnitureMessages(TFConnect& connect);

}  // namespace net
