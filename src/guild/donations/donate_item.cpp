/*
 * Reads one slot of the local player's bag for the donation rules and shows it as a selectable
 * picture. BagItemFacts turns a slot number into plain facts, and LoadBagSlot uses those facts to
 * choose between copying the item's display fields and emptying the widget. Paint puts the
 * selection tint under the picture.
 */
#include "guild/donations/donate_item.h"

#include "base/service.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/item_fields.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"

namespace guild {
namespace {

constexpr uint8_t kSelectedAlpha = 80;

}  // namespace

TBagItemFacts BagItemFacts(int32_t slot) {
  const player::TPlayer* me = player::LocalPlayer();
  // Slot 0 is refused and the last slot is size - 1. Out of range gives the same zero facts as an
  // empty slot, so testing ItemId covers both.
  if (!me || slot < 1 || slot > static_cast<int32_t>(me->Bag.size()) - 1) return {};
  const actors::TThing& thing = me->Bag[static_cast<std::size_t>(slot)];
  if (thing.ItemId == 0 || thing.Count == 0) return {};
  namespace ItemOff = gamedb::ItemOffset;
  return {thing.ItemId,
          thing.Count,
          items::ItemByte(thing.ItemId, ItemOff::Class),
          items::ItemByte(thing.ItemId, ItemOff::Byte44),
          items::ItemByte(thing.ItemId, ItemOff::Level),
          items::BagBusy(slot) != 0};
}

TQo_DonateItem::TQo_DonateItem(widgets::TQo_GrBasic* parent, int32_t slot, int32_t x, int32_t y)
    : items::TComImage(parent) {
  Name = "DonateSlot";
  // LoadBagSlot reads the bag at this number.
  Tag = slot;
  SetPos(x, y);
  SetSize(kSide, kSide);
  SrcW = SrcH = 32;
  Draggable = 0;
}

void TQo_DonateItem::LoadBagSlot(bool offered) {
  const player::TPlayer* me = player::LocalPlayer();
  const TBagItemFacts facts = BagItemFacts(Tag);
  if (!offered || !me || facts.ItemId == 0) {
    // The selection goes with the item; a reload that still finds one keeps Selected.
    Selected = false;
    EmptyItem();
    return;
  }
  // In range, because BagItemFacts returned a non-zero ItemId for this Tag.
  const actors::TThing& thing = me->Bag[static_cast<std::size_t>(Tag)];
  PicIndex = items::ItemIcon(thing.ItemId);
  Count = thing.Count;
  if (const std::string name = items::ItemName(thing.ItemId); Hint != name) SetHint(name);
  ItemId = thing.ItemId;
  Wear = thing.Wear;
  ExtByteA = thing.ExtByteA;
  ExtByteB = thing.ExtByteB;
}

void TQo_DonateItem::Paint() {
  if (Selected) {
    const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
    const TPoint at = GetScreenPos();
    if (t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, W, H,
                             media::MakeARGB(kSelectedAlpha, 0, 255, 0), false);
  }
  items::TComImage::Paint();
}

}  // namespace guild
