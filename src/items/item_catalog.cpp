/*
 * Answers questions about items from the item table and the picture database, either of which may
 * be absent. The table getters go through Known first, so an unknown id yields a neutral value
 * instead of a read from a wrong row. Picture lookups report a missing picture as -1, which
 * callers must test before drawing.
 */
#include "items/item_catalog.h"

#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"

namespace items {

namespace ItemOff = gamedb::ItemOffset;

// Row 0 is what IndexOf gives for an id it does not find, so it counts as unknown, as does id 0.
bool TItemCatalog::Known(uint16_t id) const { return items_ && id != 0 && items_->IndexOf(id) != 0; }

std::string TItemCatalog::Name(uint16_t id) const { return Known(id) ? items_->NameOf(id) : std::string(); }

bool TItemCatalog::Stackable(uint16_t id) const { return Known(id) && items_->CanBePlaced(id); }

uint8_t TItemCatalog::Kind(uint16_t id) const { return Known(id) ? items_->KindOf(id) : 0; }
uint8_t TItemCatalog::Type(uint16_t id) const { return Known(id) ? items_->TypeOf(id) : 0; }
uint8_t TItemCatalog::Class(uint16_t id) const { return Known(id) ? items_->ClassOf(id) : 0; }
uint16_t TItemCatalog::Flags(uint16_t id) const { return Known(id) ? items_->FlagsOf(id) : 0; }
uint16_t TItemCatalog::TimeLimitHours(uint16_t id) const { return Known(id) ? items_->KindWordOf(id) : 0; }
uint8_t TItemCatalog::Level(uint16_t id) const {
  return Known(id) ? items_->Rows().U8(items_->IndexOf(id), ItemOff::Level) : 0;
}
// Unknown items give 255 here, not the 0 of the neighbouring getters.
uint8_t TItemCatalog::MakeCode(uint16_t id) const { return Known(id) ? items_->MakeCode(id) : 255; }
uint16_t TItemCatalog::RecycleWord(uint16_t id) const {
  return Known(id) ? items_->Rows().U16(items_->IndexOf(id), ItemOff::MainMaterial) : 0;
}

uint16_t TItemCatalog::OwnerPartner(uint16_t id) const {
  return Known(id) ? items_->Rows().U16(items_->IndexOf(id), ItemOff::Word413) : 0;
}

bool TItemCatalog::Unidentified(uint16_t id) const {
  return Known(id) && items_->Rows().U16(items_->IndexOf(id), ItemOff::Word429) != 0;
}

TCellSize TItemCatalog::CellSize(uint16_t id) const {
  if (!Known(id)) return {};
  const uint16_t i = items_->IndexOf(id);
  const int32_t w = items_->Rows().U8(i, ItemOff::Width), h = items_->Rows().U8(i, ItemOff::Height);
  // A stored 0 counts as one cell, so 0 by 2 becomes 1 by 2 and a known item takes up space.
  return {w == 0 ? 1 : w, h == 0 ? 1 : h};
}

int32_t TItemCatalog::Icon(uint16_t id, bool fallback) const {
  if (!pictures_) return -1;
  if (Known(id)) {
    // Pictures are named by their number in decimal, so the number becomes text for the lookup. An
    // unknown id or a missing picture falls through to "1000" if the caller allows it, otherwise
    // to -1.
    const int32_t icon = pictures_->GetPicIndex(std::to_string(gamedb::ItemPicNo(*items_, items_->IndexOf(id), 0)));
    if (icon != -1) return icon;
  }
  return fallback ? pictures_->GetPicIndex("1000") : -1;
}

int32_t TItemCatalog::Picture(std::string_view name) const { return pictures_ ? pictures_->GetPicIndex(name) : -1; }
int32_t TItemCatalog::PictureWidth(int32_t index) const { return pictures_ ? pictures_->GetPicWidth(index) : 0; }
int32_t TItemCatalog::PictureHeight(int32_t index) const { return pictures_ ? pictures_->GetPicHeight(index) : 0; }

}  // namespace items
