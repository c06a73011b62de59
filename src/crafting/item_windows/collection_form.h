#pragma once
// TVX_CellectionForm: the collection book, opened by an item of type 101.
// Ten collected NPCs per page; a chosen entry shows the NPC's name, figure,
// element and eight values of its record. The player's collection handlers
// (53/9, 53/10) hand it the list of collected NPCs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TQo_panel;
}  // namespace widgets

namespace crafting {

inline constexpr int32_t kCollectionRows = 10;

class TVX_CellectionForm : public widgets::TQo_FixedForm {
 public:
  TVX_CellectionForm();
  ~TVX_CellectionForm() override;

  void Paint() override;

  // The NPC record indexes of the collected keys in key order.
  void SetEntries(const std::vector<uint16_t>& npcIndexes);
  void NextPage();
  void PrevPage();
  void RowClick(int32_t row);
  void HighlightRow();

  int32_t PageCount = 1, CurrentPage = 1;
  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_FixedButton *NextButton = nullptr, *PrevButton = nullptr;
  std::unique_ptr<actors::THuman> Figure;
  std::vector<uint16_t> CollectionList;  // 1-based through Entry()
  int32_t CollectionCount = 0;
  std::array<widgets::TQo_Editor*, kCollectionRows + 1> RowLabels{};  // 0 is never placed
  int32_t SelectedEntry = 0;
  widgets::TQo_Editor* NameBox = nullptr;
  widgets::TQo_panel* ElementPanel = nullptr;

 private:
  // The NPC record index of entry 1..CollectionCount; 0 outside.
  uint16_t Entry(int32_t n) const;
  void ClearRowLabels();
  void DrawPageNumbers();
  void DrawDetail(uint16_t record);
};

TVX_CellectionForm* CollectionForm();

}  // namespace crafting
