#pragma once
// The house maid: her short conversation in her own dialogue box, the item
// bank and the partner deposit opened through her, her costume change, and
// the server's group-76 answers.
#include <cstdint>
#include <string>

#include "seams/actors_people.h"

namespace net {
class BodyReader;
}

namespace housing {

class THousing;

// The maid items by their code in the item table (above 1); 39066 (code 1)
// is no maid.
inline constexpr uint16_t kMaidWinter = 39096, kMaidSummer = 39117, kMaidRabbit = 39118;
inline constexpr uint16_t kSeasonCostume = 34175, kRabbitCostume = 34176;

class TZK_MaidManager {
 public:
  explicit TZK_MaidManager(THousing& owner) : owner_(owner) {}

  // The utensil click on a maid.
  void Start(uint16_t utensilId);
  void Converse(int32_t step);  // 1..4
  void MenuChosen(int32_t index);
  void CostumeChosen(int32_t index);
  // 76/3 with the prepared request; nothing when there is none.
  void SendCostume();
  // Every group-76 body (also known as RevMaid).
  void HandleMessage(const net::BodyReader& body);
  void Reset();
  // [76, sub, the maid's utensil id byte, CostumeRequest].
  void Send(uint8_t sub) const;

  // MaidFigure as the box draws it: a figure wearing the maid item's shape.
  seams::TTalkPerson Figure() const;
  bool Busy() const { return FromMaid == 1; }
  uint8_t ServiceByte() const { return static_cast<uint8_t>(MaidUtensilId & 0xFF); }

  int32_t MaidUtensilId = 0;  // 0: no conversation
  uint16_t FigureLook = kMaidWinter;
  uint8_t FromMaid = 0;
  std::string CostumeRequest;  // [choice, bag slot]; empty otherwise

 private:
  bool Talking() const { return MaidUtensilId != 0 && FromMaid != 0; }
  // The item of the maid's furniture record; 0 when there is none.
  uint16_t RecordItem() const;
  void Say(const char* utf8);
  // A reply after which the conversation is over.
  void SayLast(const char* utf8);

  THousing& owner_;
};

}  // namespace housing
