#pragma once
// The vehicle store of the house: the car case window (TUseCarCaseForm)
// that takes vehicles in and out, and the display platform window
// (TUseApronForm, also known as the display platform) that picks the one
// standing on the platform. Both show the utensil manager's CaseItems.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "housing/stalls/stall_goods.h"
#include "widgets/windows/form.h"

namespace items {
class TNB_EquipImage;
}

namespace housing {

class THousing;

inline constexpr uint8_t kCarCaseSlotKind = 16;
inline constexpr uint16_t kCarCaseItem = 39069;

class TVehicleCaseForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlots = 4;

  TVehicleCaseForm(const char* name, uint16_t ownItem);
  ~TVehicleCaseForm() override;

  // Shown only for a placed utensil of the window's own item.
  void Show() override;
  void Hide() override;  // Restricted back to 0
  // Hidden at the next frame once its utensil is gone or replaced.
  void Paint() override;
  // The record's item data into the slot 1..4.
  void FillSlot(int32_t slot, std::span<const uint8_t> itemData);
  void EmptySlot(int32_t slot);

  THousing* House = nullptr;
  uint16_t UtensilId = 0;
  std::string RequestText;
  uint8_t Restricted = 0;  // 1: slots 3 and 4 only give back
  std::array<items::TNB_EquipImage*, kSlots + 1> Slots{};

 protected:
  THousing* Target() const;
  bool OwnUtensil() const;
  // The case record 1..4 holds an item.
  bool Holds(int32_t slot) const;
  uint16_t ItemOf(int32_t slot) const;
  void DrawRestrain();
  void Send(uint8_t sub);

 private:
  const uint16_t ownItem_;
  int32_t restrainPicture_ = -1;
};

class TUseCarCaseForm final : public TVehicleCaseForm {
 public:
  TUseCarCaseForm();
  ~TUseCarCaseForm() override;

  int32_t FirstFreeSlot() const;
  void PutIn(uint8_t bagSlot, uint8_t caseSlot);
  void TakeOut(int32_t caseSlot);
};

class TUseApronForm final : public TVehicleCaseForm {
 public:
  TUseApronForm();
  ~TUseApronForm() override;

  void Paint() override;
  void ChooseShown(int32_t slot);
  void UnchooseShown(int32_t slot);
  // The cleared choice of the shown slot (also sent before its vehicle is
  // taken out of the car case).
  void ClearShown();

  int32_t ShownSlot = 0;
  uint8_t CaseFound = 0;

 private:
  int32_t displayPicture_ = -1;
};

TUseCarCaseForm* UseCarCaseForm();
TUseApronForm* UseApronForm();

}  // namespace housing
