#pragma once
// The house pieces that keep things for the owner: the bed that lodges
// partners (TVX_UseBedForm), the cupboard of one-cell items
// (TVX_UseCupboardForm) and the bookcase and book desk of blueprints
// (TVX_UseBookCaseForm, TVX_UseBookDeskForm).
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace items {
class TNB_EquipImage;
}
namespace player {
class TWy_MiniPetInfo;
class TPlayer;
}  // namespace player

namespace housing {

class THousing;

inline constexpr uint8_t kCupboardSlotKind = 13, kBookcaseSlotKind = 14, kBookDeskSlotKind = 25;

class TVX_UseBedForm final : public widgets::TQo_FixedForm {
 public:
  // A bed's level gives it up to three places, though the layout draws two
  // bed panels: the third place gets a panel below the second, so that every
  // lodged partner can be seen and taken back.
  static constexpr int32_t kBedCells = 3;

  TVX_UseBedForm();
  ~TVX_UseBedForm() override;

  void Show() override;  // then Refresh
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Refresh();
  void StoreClick();
  void TakeOutClick();
  // A chosen row refused is deselected with its notice.
  void PartnerRowClicked(int32_t row);
  void BedRowClicked(int32_t row);
  // The record of the row-th filled cell (from 1) among the bed's places;
  // none when it holds no partner of this bed.
  int32_t BedCellOfRow(int32_t row) const;  // also known as BedRecordOfRow

  THousing* House = nullptr;  // the installed one unless a test sets it
  uint8_t Mode = 0;           // 2 draws the added bed
  uint16_t UtensilId = 0;
  widgets::TWy_ImgListItem *PartnerList = nullptr, *BedList = nullptr;
  std::array<player::TWy_MiniPetInfo*, 11> PartnerPanels{};         // 1..10
  std::array<player::TWy_MiniPetInfo*, kBedCells + 1> BedPanels{};  // 1..3

 private:
  THousing* Target() const;
  player::TPlayer* Me() const;
  uint8_t Places() const;
  // The refusal of storing the partner of list row `row`; none when it may.
  const char* StoreRefusal(int32_t row, bool choosing) const;
  int32_t Chosen(const widgets::TWy_ImgListItem& list) const;
};

class TVX_UseCupboardForm final : public widgets::TQo_FixedForm {
 public:
  TVX_UseCupboardForm();
  ~TVX_UseCupboardForm() override;

  void Show() override;  // laid out for the capacity, cells filled
  void Paint() override;
  int32_t FirstFreeCell() const;
  void SetCell(int32_t cell, int32_t record);
  void EmptyCell(int32_t cell);
  void PutItem(uint8_t bagSlot, uint8_t cell);
  void TakeOutCell(int32_t cell);

  THousing* House = nullptr;
  uint8_t Capacity = 0;
  uint16_t UtensilId = 0;
  std::array<items::TNB_EquipImage*, 11> Cells{};  // 1..10

 private:
  THousing* Target() const;
  int32_t nonePicture_ = -1;
};

// The bookcase (desk false) and the book desk: the player's ten blueprints.
class TVX_UseBookForm : public widgets::TQo_FixedForm {
 public:
  explicit TVX_UseBookForm(bool desk);
  ~TVX_UseBookForm() override;

  void Paint() override;
  int32_t FirstFreeSlot() const;
  void SetCell(int32_t cell, uint16_t itemId);
  void PutItem(uint8_t bagSlot, uint8_t cell);
  void TakeOutCell(int32_t cell);

  THousing* House = nullptr;
  const bool Desk;
  std::array<items::TNB_EquipImage*, 11> Cells{};  // 1..10

 private:
  THousing* Target() const;
  int32_t iconPicture_ = -1;
};

class TVX_UseBookCaseForm final : public TVX_UseBookForm {
 public:
  TVX_UseBookCaseForm() : TVX_UseBookForm(false) {}
};
class TVX_UseBookDeskForm final : public TVX_UseBookForm {
 public:
  TVX_UseBookDeskForm() : TVX_UseBookForm(true) {}
};

TVX_UseBedForm* UseBedForm();
TVX_UseCupboardForm* UseCupboardForm();
TVX_UseBookForm* UseBookForm(bool desk);

}  // namespace housing
