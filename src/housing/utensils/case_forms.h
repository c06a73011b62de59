#pragma once
// The cases a house keeps the owner's goods in: the ice box of food and
// drink (TZK_IceBoxForm) and the stall case whose goods visitors buy
// (TZK_StallCaseForm), with the replies that fill them (62/57, 62/58).
#include <array>
#include <cstdint>
#include <string>

#include "widgets/windows/form.h"

namespace items {
class TNB_EquipImage;
}
namespace net {
class BodyReader;
}
namespace player {
class TPlayer;
}

namespace housing {

class THousing;
struct TGoodPurchase;

inline constexpr uint8_t kIceBoxSlotKind = 22, kStallCaseSlotKind = 26;
inline constexpr int32_t kIceBoxSlots = 10, kStallCaseRecords = 4;

// A stall-case goods record as the player keeps it (9 bytes each, records
// 0..4): utensil, cell, item, count, unit price.
struct TStallCaseRecord {
  uint8_t UtensilId = 0, Cell = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  uint32_t Price = 0;
};
TStallCaseRecord StallCaseRecord(const player::TPlayer& me, int32_t record);
void SetStallCaseRecord(player::TPlayer& me, int32_t record, const TStallCaseRecord& r);
// The first of records 1..4 without an item; 0 when all are used.
int32_t FreeStallCaseRecord(const player::TPlayer& me);
// An ice-box slot 1..10: item and count.
uint16_t IceBoxItem(const player::TPlayer& me, int32_t slot);
uint8_t IceBoxCount(const player::TPlayer& me, int32_t slot);

class TZK_IceBoxForm final : public widgets::TQo_FixedForm {
 public:
  TZK_IceBoxForm();
  ~TZK_IceBoxForm() override;

  void Show() override;
  void Refresh();
  void SetSlot(int32_t slot, uint16_t itemId, uint8_t count);
  void ClearSlot(int32_t slot);
  int32_t FirstFreeSlot() const;
  void PutIn(uint8_t bagSlot, uint8_t boxSlot);
  void TakeOut(int32_t boxSlot);
  void ShowRecipe();

  THousing* House = nullptr;
  int32_t UtensilId = 0;
  int32_t PendingBoxSlot = 0, PendingBagSlot = 0;
  std::array<items::TNB_EquipImage*, kIceBoxSlots + 1> Slots{};

 private:
  THousing* Target() const;
};

class TZK_StallCaseForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlots = 5, kStack = 50;

  TZK_StallCaseForm();
  ~TZK_StallCaseForm() override;

  void Show() override;  // Refresh, then shown
  void Hide() override;  // the price window of a stall-case change first, then Reset
  void Paint() override;
  void Reset();
  void Refresh();
  // The owner's click on a good of his stall case.
  void Open(const TGoodPurchase& good);
  // Action 0 refills the shown record from the bag slot; another action
  // puts a new good in at the price.
  void PutIn(uint8_t bagSlot, uint8_t action, int32_t price);
  void TakeBack(int32_t slot);
  void OpenPriceWindow();
  void ChangePrice(int32_t price);

  THousing* House = nullptr;
  int32_t UtensilId = 0;
  int32_t RecordIndex = 0;
  uint16_t GoodsItem = 0;
  int32_t GoodsPrice = 0;
  std::string RequestText;
  std::array<items::TNB_EquipImage*, kSlots + 1> Slots{};

 private:
  THousing* Target() const;
  void Send(uint8_t action);
};

TZK_IceBoxForm* IceBoxForm();
TZK_StallCaseForm* StallCaseForm();

// 62/57 and 62/58: the stores on the player, the goods on the map and the
// open windows follow them. Slots outside 1..10 and records above 4 raise
// the range fault before anything is written.
void RevIceBoxReply(THousing& house, const net::BodyReader& body);
void RevStallCaseReply(THousing& house, const net::BodyReader& body);

}  // namespace housing
