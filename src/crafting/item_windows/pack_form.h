#pragma once
// TWy_MiniThingGridForm: the item pack, up to five rows of five cells beside
// the carried bag (the same store serves as the withdrawal area while the
// server keeps it closed for input). Every move is a 68/1..68/4 request; the
// player's PackItems change only when the server's answer comes back.
#include <array>
#include <cstdint>

#include "items/bag/item_grid.h"
#include "items/slots/equip_image.h"
#include "net/messages/items/bag_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace items {
class TQo_DragItem;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace crafting {

inline constexpr uint8_t kPackSlotKind = 15;
inline constexpr int32_t kPackCells = 25;

class TWy_MiniThingGridForm : public widgets::TQo_FixedForm {
 public:
  TWy_MiniThingGridForm();
  ~TWy_MiniThingGridForm() override;

  void Paint() override;
  // While visible the widgets and the grid follow PackItems every frame.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Refresh();
  // The role window's pack button: Refresh and show, or hide when shown.
  void PackButtonClick();
  void FitToPackSize();
  void ClearAll();

  void DragStart();
  void DropOnto(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);
  void TakeOutClick(int32_t cell);

  // The three requests; nothing is sent when the item does not fit or a
  // check fails.
  void PackToBag(uint8_t cell, uint8_t bagSlot, uint8_t count, bool searchNear);
  void PackToPack(uint8_t fromCell, uint8_t toCell, uint8_t count, bool searchNear);
  void BagToPack(uint8_t bagSlot, uint8_t cell, uint8_t count, bool searchNear);

  // Cell 0: the first free cell the grid finds. True when all Count went in.
  bool AddToPack(uint8_t cell, uint16_t itemId, uint8_t count, const net::ItemAttributes& attributes);
  bool TakeFromPack(uint8_t cell, uint8_t count);
  bool MoveInPack(uint8_t fromCell, uint8_t toCell, uint8_t count);

  // ---- the server's answers, the body from the main byte
  void RevPackToBag(const net::BodyReader& body);
  void RevPackMove(const net::BodyReader& body);
  void RevBagToPack(const net::BodyReader& body);
  void RevPackList(const net::BodyReader& body);
  void RevPackRemove(const net::BodyReader& body);

  items::TNB_EquipImage& Slot(int32_t cell) { return *Slots[static_cast<size_t>(cell)]; }
  // The pack's grid over the item table of the moment.
  items::TWY_ItemGrid& Grid();

  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  std::array<items::TNB_EquipImage*, kPackCells + 1> Slots{};  // 0 never shown
  int32_t RestrainPic = -1;
  uint8_t MoveFrom = 0, MoveTo = 0, MoveCount = 0;

 private:
  // The cells the player may use now: PackRows x 5.
  int32_t UsableCells() const;
  // Keypad neighbours of Target where all Count fits; Target itself first.
  uint8_t FitCell(items::TWY_ItemGrid& grid, int32_t rows, uint8_t target, uint16_t itemId, uint8_t count, uint8_t own,
                  bool searchNear) const;
  void Send(uint8_t sub);
  void DropOntoBag(items::TNB_EquipImage& src, items::TNB_EquipImage& target, int32_t grab, bool ctrl);
  void DropOntoPack(items::TNB_EquipImage& src, items::TNB_EquipImage& target, int32_t grab, bool ctrl);

  items::TWY_ItemGrid grid_;
};

TWy_MiniThingGridForm* PackForm();
// Group 68 received, handed to the pack window.
void RegisterPackHandlers(net::TFConnect& connect);

}  // namespace crafting
