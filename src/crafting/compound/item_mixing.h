#pragma once
// The item mixing rules: what mixing two or three items would yield, worked
// out on the client from the item table and a mixing table of recipes, and
// the developer panel (Txw_MixItem) that tries them. Nothing is sent.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFItem;
}

namespace crafting {

struct TMixSlot {
  int32_t ItemId = 0;  // 0: empty
  uint8_t Count = 0;
};
using TMixInput = std::array<TMixSlot, 3>;

struct TMixOutput {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  bool operator==(const TMixOutput&) const = default;
};

struct TMixEntry {
  uint16_t ResultClass = 0;
  uint32_t Key = 0;
  std::array<uint8_t, 3> Ratios{};
  bool operator==(const TMixEntry&) const = default;
};

// Entries sorted by ascending key, at most kMostEntries. Our own file keeps
// the layout the rules read: a 16-bit count, then 9-byte entries.
struct TMixTable {
  static constexpr size_t kMostEntries = 3000;
  static constexpr size_t kEntryBytes = 9;
  static constexpr const char* kFile = "Data\\MixTable.dat";
  std::vector<TMixEntry> Entries;
  // Entries past the count or the end of the bytes are dropped.
  static TMixTable Parse(std::span<const uint8_t> bytes);
};

enum TMixCheck : int32_t { kMixOk = 0, kMixTooFew = 1, kMixBadItem = 2, kMixBadClass = 3 };
enum TMixResultCode : int32_t { kMixMade = 0, kMixForbiddenResult = 2, kMixNoResultItem = 3 };

int32_t MixCheck(const gamedb::TFItem& items, const TMixInput& input);
// Draws from platform::Random.
int32_t MixResult(const gamedb::TFItem& items, const TMixTable& table, TMixInput input, TMixOutput& output);
// The decimal kinds one after the other (0, 5, 12 give 512).
uint32_t MixKey(const std::array<uint8_t, 3>& sortedKinds);

class Txw_MixItem : public widgets::TQo_Form {
 public:
  Txw_MixItem();
  ~Txw_MixItem() override;

  void MixClick();
  void Toggle();

  // What the panel reads; the program's own unless a test sets them.
  std::function<const gamedb::TFItem*()> Items;
  std::function<const TMixTable*()> Table;

  widgets::TQo_FixedButton* SmallClose = nullptr;
  std::array<widgets::TQo_Editor*, 3> IdEditors{};
  std::array<widgets::TQo_Editor*, 3> CountEditors{};
  widgets::TQo_SelectText* Messages = nullptr;
  widgets::TQo_SelectText* Results = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_Button* MixButton = nullptr;  // the skinned "合成"
};

Txw_MixItem* MixItemPanel();
// The developer menu's button.
void ToggleMixPanel();

}  // namespace crafting
