#pragma once
// TReferToMaterial: what an item of the carried bag is made of. The item
// dropped on the slot is asked about with 23/103 after the player agrees to
// pay 2 mall points; 23/166 answers with two numbers and up to five
// material kinds, shown as pictures with names. Only the developers' panel
// opens it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/slots/drop_rules.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace crafting {

class TToolSlotImage;

// One of the 68 material kinds: its name and item picture number.
struct TMaterialKind {
  std::string_view NameUtf8;
  uint16_t Picture = 0;
};
// Code 1..68; none for any other code.
const TMaterialKind* MaterialKind(int32_t code);

inline constexpr int32_t kQueryCost = 2;

class TReferToMaterial : public widgets::TQo_Form, public items::TItemDropTarget {
 public:
  TReferToMaterial();
  ~TReferToMaterial() override;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::MaterialQuery; }

  void Paint() override;
  // Empty, beside the role window; nothing when shown already.
  void Show() override;

  void DropItem(uint8_t bagSlot, uint16_t itemId);
  void QueryClick();
  void SendQuery();
  void CancelClick();
  void Clear();
  // 23/166; dropped while hidden.
  void RevQueryResult(const net::BodyReader& body);

  struct TMaterialRow {
    int32_t Picture = -1;
    std::string Name;  // Big5; empty: no row
  };

  widgets::TQo_FixedButton *QueryButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr;
  TToolSlotImage* QueryImage = nullptr;
  uint16_t QueryItemId = 0;
  uint8_t QuerySlot = 0;
  std::array<TMaterialRow, 6> MaterialRows{};  // 1..5
  std::string QueryItemName;
  int32_t ResultA = -1, ResultB = -1;
  int32_t DigitsPic = -1;

 private:
  void DrawDigits(int32_t x, int32_t y, int32_t value);
};

TReferToMaterial* MaterialQueryForm();
// 23/166, handed to the window.
void RegisterMaterialQueryHandlers(net::TFConnect& connect);

}  // namespace crafting
