#pragma once
// What the small bag-tool windows (repair, material query, pliers) and the
// two pill windows (enhancement, potential) share: their slot image, their
// place beside the role window, the copy of a bag item they show, the marks
// they put on the bag slots they hold, and the pill counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/types.h"
#include "items/slots/drop_rules.h"
#include "items/slots/equip_image.h"
#include "widgets/boxes/notice_box.h"

namespace actors {
class THuman;
}
namespace player {
class TPlayer;
}

namespace crafting {

// A slot of a tool window: never dragged, hit by its rectangle; a bag item
// dropped on it goes to its window, as one dropped on the window does.
class TToolSlotImage : public items::TNB_EquipImage, public items::TItemDropTarget {
 public:
  TToolSlotImage(widgets::TQo_GrBasic* parent, items::TDropTarget kind);
  items::TDropTarget DropTargetKind() const override { return kind_; }

 private:
  items::TDropTarget kind_;
};

// x = the role window's x minus the window's width when that is not
// negative, else the role window's right edge; y = the role window's y.
// Without a role window the window stays where it is.
void PlaceBesideRoleWindow(widgets::TQo_GrBasic& form);

// The slot shows the carried item of bag slot 1..50: picture, hint (its
// name), id, count, damage and the other instance values, and with withSize
// the size of its bag cells. The marks are not copied.
void ShowBagItem(items::TNB_EquipImage& slot, uint8_t bagSlot, bool withSize);

// Some carried bag slot 1..50 holds the item.
bool CarriesItem(const player::TPlayer& p, uint16_t itemId);

// The bag slot's busy mark is freed when it is still the window's own.
void FreeBagSlot(uint8_t bagSlot, uint8_t ownState);

// The player's small figure at the screen point: the portrait shape of his
// body kind (4641 + face for body kind 3, 5641 + face for 4; none for
// others), drawn through the scratch person with his look.
void DrawPlayerPortrait(actors::THuman& scratch, const player::TPlayer& p, TPoint at);

// The local player is in a fight (fight state not 0).
bool PlayerInFight();

using widgets::Notice;

// A pill icon of the enhancement and potential windows at the window point:
// the pill's id, name (also the widget's) and icon, count 0, never dragged,
// hit by its rectangle. ShowPill gives an icon another pill.
items::TNB_EquipImage* MakePillImage(widgets::TQo_GrBasic* parent, uint16_t pill, TPoint at);
void ShowPill(items::TNB_EquipImage& image, uint16_t pill);

// A pill stack the windows may use: the pill with a count above 0, not
// busy (CheckSlotBusy with own state 0) and usable; their notices only when
// asked.
bool PillUsable(uint8_t bagSlot, uint16_t pill, bool busyNotice);
// The counts of the usable stacks of each pill, in one pass over the bag; at
// 1000 a sum is 999 and its count stops. Silent: the windows count every
// frame, so a busy stack's notice would repeat without end.
template <size_t N>
std::array<int32_t, N> CountPills(const std::array<uint16_t, N>& pills);
void CountPills(std::span<const uint16_t> pills, std::span<int32_t> sums);
// The first usable stack of the pill, 0 when none; a busy stack it passes
// shows its notice.
uint8_t FindPillSlot(uint16_t pill);

template <size_t N>
std::array<int32_t, N> CountPills(const std::array<uint16_t, N>& pills) {
  std::array<int32_t, N> sums{};
  CountPills(pills, sums);
  return sums;
}

}  // namespace crafting
