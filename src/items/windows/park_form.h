#pragma once
// The car park window (TParkForm): the player's four parking places. A
// vehicle item dropped on a place asks to park it (23/92), a right press on a
// place asks to take it out (23/93); the server answers with the places'
// contents (23/153, 23/154, 23/156) and a result (23/155). Its slots are item
// slot widgets, so it is built with the items rather than the player, which
// keeps its request body (ParkRequest).
#include <array>
#include <cstdint>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace items {

class TParkForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kPlaces = 4;
  static constexpr uint8_t kSlotKind = 19;

  TParkForm();
  ~TParkForm() override;

  // The window, then the title picture's 109 x 38 corner at (135, 11).
  void Paint() override;
  // 1..4, 0 when all four hold a vehicle.
  int32_t FirstFreeSlot() const;
  // An occupied place gives way to the first free one; 23/92 with the car
  // park number (0), the bag slot and the place.
  void PutIn(int32_t bagSlot, int32_t parkSlot);
  // 23/93 for a held place when the bag has a cell for the vehicle.
  void TakeOut(int32_t parkSlot);
  void ClearSlots();
  void RevSlots(const net::BodyReader& body);   // 23/153
  void RevSlot(const net::BodyReader& body);    // 23/154
  void RevResult(const net::BodyReader& body);  // 23/155

  std::array<TNB_EquipImage*, kPlaces + 1> ParkSlots{};  // 1..4 shown
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  int32_t ParkTitlePicture = -1;
  uint16_t ParkNumber = 0;  // nothing sets it

 private:
  void Fill(int32_t place, uint32_t itemId, uint32_t valueA, uint16_t valueB);
};

// The program's one car park window; none before the windows are made.
TParkForm* ParkForm();

// 23/153..157 (157: the window opens, or the car park is full).
void RegisterParkMessages(net::TFConnect& connect);

}  // namespace items
