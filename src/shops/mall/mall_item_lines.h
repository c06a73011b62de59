#pragma once
// The texts beside a mall row's picture: the item's name, its uses and pack
// size, the required level, and the one effect line that sums up what the
// item does. All Big5.
#include <cstdint>
#include <string>

namespace gamedb {
class TFItem;
}

namespace shops {

struct TMallEntry;

// The item the row describes: the class-17 figure item when there is one.
uint16_t DisplayItemOf(const gamedb::TFItem& items, uint16_t itemId);

// The effect line of the entry's item, whole.
std::string MallEffectLine(const gamedb::TFItem& items, uint16_t itemId);
// The cart's form of it: its phrases on steps of 22 bytes, a magic bottle
// without its effects but not replaced by its description, no special
// text for the life bottle and no prefix for an item that is not
// transferable.
std::string CartEffectLine(const gamedb::TFItem& items, uint16_t itemId);
// What the row shows of it: a line longer than 28 bytes as its first 26
// bytes (never half a character) and "..".
std::string ShownEffectLine(const std::string& line);
bool EffectLineCut(const std::string& line);

// The count and level lines of a row (empty when not shown).
struct TMallRowLines {
  std::string Uses;        // "(n次)" at (69, 22)
  std::string Pack;        // "(n個)" after the uses, or alone at (69, 22)
  std::string LevelLimit;  // "需求等級:n" in red at (4, 67)
};
TMallRowLines MallRowLines(const gamedb::TFItem& items, const TMallEntry& entry, int32_t playerLevel);

}  // namespace shops
