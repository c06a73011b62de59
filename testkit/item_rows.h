#pragma once
// Rows of Data\Item.Dat for item tests and the sample data: an item's id,
// name, picture number, kind (1..6 main equipment, 11..18 equipment kinds),
// type, class, cell size, flags and the duration hours of a time-limited
// item (kinds 1..7). With all defaults an item is 1 x 1 and stacks; kinds
// 1..6, several cells or a duration make it one that does not.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

struct ItemSpec {
  uint16_t Id = 0;
  std::string NameUtf8;
  uint16_t Picture = 0;
  uint8_t Kind = 0;
  uint8_t Type = 0;
  uint8_t Class = 0;
  uint8_t Width = 1, Height = 1;
  uint16_t Flags = 0;
  uint16_t DurationHours = 0;
  uint16_t Effect1 = 0, Effect2 = 0;
  int32_t EffectValue1 = 0;  // what the first effect gives (HP for kind 25)
  int32_t EffectValue2 = 0;  // what the second effect gives
  uint8_t UseTarget = 0;
  uint8_t Level = 0;
  uint16_t Word425 = 0, Word429 = 0;
  uint16_t RecycleWord = 0;  // the recycle product word
  uint8_t Making = 0;
  uint8_t Restriction = 0;    // byte 122: the player body kinds that may wear it
  uint16_t OwnerPartner = 0;  // the NPC id of the partner the item is made for        // the three making bytes (a
                              // furniture piece's footprint)
  // What the item pop-up reads besides: the level limit, the set number,
  // the maximum uses and the description.
  uint8_t LevelLimit = 0;
  uint8_t SetNumber = 0;
  uint16_t Uses = 0;
  std::string DescriptionUtf8{};
  // What an NPC store asks and an NPC pays.
  int32_t BuyPrice = 0, SellPrice = 0;
};

TableRow ItemRow(const ItemSpec& spec);
std::vector<uint8_t> ItemTableFile(const std::vector<ItemSpec>& specs);

// A body cut to its first `bytes` bytes, or grown by `extra` bytes of 0xEE.
std::string CutBody(const std::string& body, size_t bytes);
std::string OversizeBody(const std::string& body, size_t extra);

}  // namespace testkit
