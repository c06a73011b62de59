/*
 * Gives the tool windows their common pieces: slots that show bag items, pills counted and found
 * in the bag, the player's portrait and a place beside the role window. The functions fetch the
 * current player and items anew at each call, and those that need them do nothing or give an empty
 * result when they are missing. PillUsable decides for both CountPills and FindPillSlot whether a
 * slot counts, so the shown sums and the slot taken rest on the same tests.
 */
#include "crafting/tools/bag_tool_slots.h"

#include <algorithm>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace crafting {

namespace {
constexpr int32_t kMostPills = 999;
}  // namespace

TToolSlotImage::TToolSlotImage(widgets::TQo_GrBasic* parent, items::TDropTarget kind)
    : items::TNB_EquipImage(parent), kind_(kind) {
  Name = "SelectUitem";
  Draggable = 0;
  PixelHitTest = 0;
  // The slot starts empty: no kind, no colour and no picture until an item is shown in it.
  SetSlotKind(0, 0);
  SetColor(0);
  PicIndex = -1;
}

void PlaceBesideRoleWindow(widgets::TQo_GrBasic& form) {
  const items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  if (!role) return;
  // The form goes to the left if it fits: with the role window at x 300, a form 240 wide lands at
  // 60. At x 100 it would start at -140, so it goes to the right side instead.
  form.X = role->X - form.W >= 0 ? role->X - form.W : role->X + role->W;
  form.Y = role->Y;
}

// Copies the bag slot's present state into the image, so a later change in the bag needs another
// call. A slot number out of range leaves the image as it was.
void ShowBagItem(items::TNB_EquipImage& slot, uint8_t bagSlot, bool withSize) {
  items::TItems* items = items::CurrentItems();
  const player::TPlayer* p = CraftingPlayer();
  if (!items || !p || bagSlot < 1 || bagSlot > items::kBagSlots) return;
  const actors::TThing& t = p->Bag[bagSlot];
  const items::TItemCatalog catalog = items->Catalog();
  slot.ItemId = t.ItemId;
  slot.SlotNo = bagSlot;
  slot.Count = t.Count;
  slot.PicIndex = catalog.Icon(t.ItemId, true);
  slot.SetHint(catalog.Name(t.ItemId));
  slot.Wear = t.Wear;
  slot.ExtByteA = t.ExtByteA;
  slot.ExtByteB = t.ExtByteB;
  slot.ExtInt = t.ExtInt;
  slot.ExtWordA = t.ExtWordA;
  slot.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
  slot.ExpireTime = t.ExpireTime;
  slot.PlusLevel = t.PlusLevel;
  slot.ExtByteC = t.ExtByteC;
  slot.ExtWordC = t.ExtWordC;
  if (!withSize) return;
  const items::TCellSize size = catalog.CellSize(t.ItemId);
  // The 2 pixels come off the whole side, not off each cell, so an item of several cells also
  // covers the gaps between them.
  slot.SetSize(items::kCellPitch * size.W - 2, items::kCellPitch * size.H - 2);
}

// Only the item id is compared; whether the slot is busy or usable plays no part.
bool CarriesItem(const player::TPlayer& p, uint16_t itemId) {
  for (int32_t n = 1; n <= items::kBagSlots; ++n)
    if (p.Bag[static_cast<size_t>(n)].ItemId == itemId) return true;
  return false;
}

void FreeBagSlot(uint8_t bagSlot, uint8_t ownState) {
  // The mark is cleared only if it is the caller's own, so a slot held by another window stays
  // held.
  if (bagSlot >= 1 && bagSlot <= items::kBagSlots && items::BagBusy(bagSlot) == ownState) items::SetBagBusy(bagSlot, 0);
}

void DrawPlayerPortrait(actors::THuman& scratch, const player::TPlayer& p, TPoint at) {
  // Only body kinds 3 and 4 have a portrait set here; for others nothing is drawn.
  if (p.BodyKind != 3 && p.BodyKind != 4) return;
  actors::TSpriteWorld& w = actors::SpriteWorld();
  const bool old = w.DataLevel() < 2;
  scratch.LookPattern = p.LookPattern;
  scratch.ScreenX = at.X;
  scratch.ScreenY = at.Y;
  const bool three = p.BodyKind == 3;
  const char* set = three ? (old ? "004f_01" : "004f") : (old ? "005f_01" : "005f");
  // The picture number is the set's base plus the look: kind 3 with SecondLookNo 2 draws 4643. The
  // scratch figure carries position and pattern, leaving the player untouched.
  scratch.DrawSprite(w.SetNamed(set), (three ? 4641 : 5641) + p.SecondLookNo, scratch.FacedAction(0), {});
}

bool PlayerInFight() {
  const player::TPlayer* p = CraftingPlayer();
  return p && p->FightState != 0;
}

items::TNB_EquipImage* MakePillImage(widgets::TQo_GrBasic* parent, uint16_t pill, TPoint at) {
  auto* image = new items::TNB_EquipImage(parent);
  image->SetSlotKind(0, 0);
  image->Draggable = 0;
  image->PixelHitTest = 0;
  image->SetPos(at.X, at.Y);
  image->SetSize(30, 30);
  image->Count = 0;
  ShowPill(*image, pill);
  return image;
}

void ShowPill(items::TNB_EquipImage& image, uint16_t pill) {
  const items::TItems* items = items::CurrentItems();
  // The id is set even when the items are missing; only name, hint and icon stay empty then.
  image.ItemId = pill;
  image.Name = items ? items->Catalog().Name(pill) : std::string();
  image.SetHint(image.Name);
  image.PicIndex = items ? items->Catalog().Icon(pill, true) : -1;
}

bool PillUsable(uint8_t bagSlot, uint16_t pill, bool busyNotice) {
  items::TItems* items = items::CurrentItems();
  const player::TPlayer* p = CraftingPlayer();
  // The range test has to come before the bag is read, since the slot number is used as an index.
  if (!items || !p || bagSlot < 1 || bagSlot > items::kBagSlots) return false;
  const actors::TThing& t = p->Bag[bagSlot];
  if (t.ItemId != pill || t.Count == 0) return false;
  // The usable test tells of an item closed this week: not while counting.
  if (!busyNotice && items->Things.IsItemClosed(pill)) return false;
  return items->Things.CheckSlotBusy(bagSlot, busyNotice, 0) == 0 && items->Things.IsBagSlotUsable(bagSlot);
}

void CountPills(std::span<const uint16_t> pills, std::span<int32_t> sums) {
  // The sums are cleared before any return, so a caller never sees old numbers.
  std::fill(sums.begin(), sums.end(), 0);
  const player::TPlayer* p = CraftingPlayer();
  if (!p || sums.size() < pills.size()) return;
  for (uint8_t n = 1; n <= items::kBagSlots; ++n) {
    // The search gives the first match, so a pill listed twice is summed in its first place only.
    const auto at = std::find(pills.begin(), pills.end(), p->Bag[n].ItemId);
    if (at == pills.end()) continue;
    int32_t& sum = sums[static_cast<size_t>(at - pills.begin())];
    // A full sum skips the slot tests. Otherwise 950 and a stack of 99 end at 999.
    if (sum >= kMostPills || !PillUsable(n, *at, false)) continue;
    sum = std::min(sum + p->Bag[n].Count, kMostPills);
  }
}

// Gives the lowest usable slot, or 0 for none, as slots count from 1. Unlike the counting it asks
// with notices on, so it suits a player's action rather than a check in each frame.
uint8_t FindPillSlot(uint16_t pill) {
  for (uint8_t n = 1; n <= items::kBagSlots; ++n)
    if (PillUsable(n, pill, true)) return n;
  return 0;
}

}  // namespace crafting
