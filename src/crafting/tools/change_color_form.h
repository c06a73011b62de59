#pragma once
// TVX_ChangeColorForm: a dye item chooses new colour digits (0..9, red, green
// and blue) for one part of a look: hair, skin or eyes of the player (sent as
// 23/38) or of one of the nine special partners (23/150). Two previews show
// the digits as they change; only OK sends.
#include <array>
#include <cstdint>
#include <memory>

#include "gamedb/items/item_table.h"
#include "net/messages/items/crafting_messages.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace widgets {
class TQo_FixedButton;
}

namespace crafting {

class TVX_ChangeColorForm : public widgets::TQo_FixedForm, public gamedb::TColorChangeWindow {
 public:
  TVX_ChangeColorForm();
  ~TVX_ChangeColorForm() override;

  // The dye test's answer: the part (1 hair, 2 skin, 3 eyes) and whether
  // the dye is a partner's.
  void SetColorChange(uint8_t Mode, bool SpecialItem) override;

  // Stays hidden when a partner dye finds no special partner.
  void Show() override;
  void Paint() override;

  // The dye of a bag slot: its part and mode from the item table, then toggled.
  void UseDye(uint8_t bagSlot);
  void Lower(int32_t c);
  void Raise(int32_t c);
  void Restore();
  void Apply();
  void PreviousPartner();
  void NextPartner();
  // What OK sends: 23/150 in partner mode, else 23/38.
  net::ColorRequest Request() const;

  // The first byte of the part's three digits in a look pattern.
  static int32_t PartByte(int32_t part);
  // The width of colour bar c's picture: 14 px per digit.
  static int32_t BarWidth(int32_t level) { return 14 * level; }

  uint8_t PartnerMode = 0;
  int32_t PartnerRow = 0;
  std::array<std::unique_ptr<actors::THuman>, 2> Previews;
  std::array<int32_t, 3> BarPictures{-1, -1, -1};
  int32_t Part = 1;
  int32_t ItemSlot = 0;
  std::array<int32_t, 4> StartDigits{};  // 1..3
  std::array<int32_t, 4> Levels{};       // 1..3
  int32_t PartIcon = -1;
  std::array<widgets::TQo_FixedButton*, 4> LowerButtons{}, RaiseButtons{};  // 1..3
  widgets::TQo_FixedButton *RestoreButton = nullptr, *OkButton = nullptr, *CloseButton = nullptr,
                           *SmallCloseButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr;

 private:
  // The partner row 1..10 after `from` in the direction (-1 or +1), wrapping;
  // 0 when no row holds a special partner.
  int32_t SpecialRowFrom(int32_t from, int32_t step) const;
  void CopyPartner(int32_t row);
  void LoadDigits();
  void StoreDigit(int32_t c);
};

TVX_ChangeColorForm* ChangeColorForm();

}  // namespace crafting
