#pragma once
// The cabin style window (TChangeCampForm): opened for a style item of the
// carried bag, it steps through the styles of the item's set with a preview
// and asks the server for the chosen one.
#include <cstdint>

#include "housing/cabins/camp_manage.h"
#include "widgets/windows/form.h"

namespace housing {

class TChangeCampForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kW = 243, kH = 343;
  static constexpr uint16_t kFirstSetItem = 34022, kSecondSetItem = 34160;
  static constexpr int32_t kPlainLook = 9001;
  static constexpr uint8_t kStyleBusy = 14;

  TChangeCampForm();
  ~TChangeCampForm() override;

  // The look id of a style of set 1 (11 styles) or 2 (8); 0 outside them.
  static int32_t StyleLook(uint8_t set, int32_t style);
  // The number of styles of a set; 0 for another set.
  static int32_t StyleCount(uint8_t set);

  // The item's use asks the server (23/94); also known as SetItem.
  void Request(uint8_t bagSlot, uint8_t set);
  // The server's 23/159 answer: slot and set stored, then shown beside the
  // role window.
  void Open();
  // The arrows: -1 left, +1 right, wrapping round the set.
  void StepStyle(int32_t step);
  void Confirm();
  void Cancel();
  void Paint() override;

  int32_t Style = 1;
  int32_t Look = kPlainLook;
  TCampFigure Preview{-2};
  uint8_t ItemSlot = 0;
  uint8_t StyleSet = 1;  // also known as StyleKind

 private:
  bool SlotValid() const { return ItemSlot >= 1 && ItemSlot <= 50; }
  void ReleaseSlot() const;
  int32_t patternPicture_ = -1;
};

// The one made by the window set-up; nullptr before.
TChangeCampForm* ChangeCampForm();

}  // namespace housing
