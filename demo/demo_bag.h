#pragma once
// The role's carried bag as the demo server keeps it, cell by cell: what the
// world entry lists, then what the answers take out, hand in and move. Every
// answer that names a bag cell reads it here, so a stack the player moved is
// found where it went.
#include <array>
#include <cstdint>
#include <vector>

#include "net/messages/items/bag_messages.h"

namespace testkit {

class DemoBag {
 public:
  static constexpr uint8_t kCells = 50, kColumns = 5;
  // As the client's bag stacks a kind: at most this many on one cell.
  static constexpr uint8_t kStackLimit = 50;

  // The bag the world entry lists.
  static DemoBag Entry();
  // A grid of the bag's shape holding nothing: the item bank's, whose cells
  // the keeper's list tells as they are kept here.
  static DemoBag Empty() { return {}; }
  // Its stacks in the order of their cells, as the bag list (23/5) carries them.
  std::vector<net::BagItem> List() const;

  // The stack whose cell this is; null for an empty cell or one out of the bag.
  const net::BagItem* At(uint8_t cell) const;
  bool Holds(uint8_t cell, uint16_t itemId) const;
  // The first cell holding the item, 0 when none does.
  uint8_t CellOf(uint16_t itemId) const;
  // Every stack of the item together.
  uint32_t CountOf(uint16_t itemId) const;
  // Up to `count` off the cell's stack: what it had of them.
  uint8_t Take(uint8_t cell, uint8_t count);
  uint8_t TakeAll(uint8_t cell) { return Take(cell, 255); }
  // Goods into a cell the client chose, onto the kind's stack there; another
  // kind there gives way, as in the client's bag.
  void Put(uint8_t cell, uint16_t itemId, uint8_t count, const net::ItemAttributes& attributes = {});
  // Goods the server hands into a cell it names (23/8 with its cell): that
  // cell when it is free or holds the kind, else the first free one (a stack
  // the player moved there stays; cell 0 names none); the gain as sent, with
  // the cell.
  net::BagItem Give(net::BagItem item);
  // Goods handed in without a cell: onto the kind's stacks with room, the
  // rest into the first cells free, as the client places them. Only the
  // potions, the herbs, the silver coins and the fish, one cell each, are
  // followed: the cells and stacks of other kinds given this way come from
  // the item table, which the demo does not read.
  void Gain(uint16_t itemId, uint32_t count);
  // The kinds Gain follows.
  static bool Followed(uint16_t itemId);
  // Where the server lays a stack of `count` it names the cell for: onto a
  // followed kind's stack that takes all of it, else the first free cell its
  // shape fits; 0 when there is none. Only followed kinds stack: the others'
  // stacking comes from the item table.
  uint8_t CellFor(uint16_t itemId, uint8_t count) const;
  // The kind's units leaving the bag by item (23/7), first cells first.
  void TakeById(uint16_t itemId, uint32_t count);
  // The bag's move (23/10): `count` off the source's stack onto the target,
  // an empty cell or one holding the same kind with room. The client checks
  // the grid first; false, and nothing moved, when the bag as kept here does
  // not allow it. A stack not followed here moves onto any cell no followed
  // stack covers: no answer names its cell.
  bool Move(uint8_t source, uint8_t count, uint8_t target);
  // Whether the kind laid into the empty cell lies inside the bag on cells no
  // stack covers, as a worn item taken off must.
  bool HasRoom(uint8_t cell, uint16_t itemId) const {
    return cell >= 1 && cell <= kCells && !At(cell) && Fits(cell, itemId, 0);
  }

 private:
  DemoBag() = default;
  bool Covered(uint8_t cell, uint8_t except) const;
  bool Fits(uint8_t cell, uint16_t itemId, uint8_t except) const;
  uint8_t FirstFreeCell(uint16_t itemId) const;

  std::array<net::BagItem, kCells + 1> cells_{};  // [0] unused
};

}  // namespace testkit
