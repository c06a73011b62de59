#pragma once
// The mall's gift dialog (THJ_ShoppingGiftForm): one unit of an offer sent to
// a player who is online, paid in the mall's currency. The name comes from
// the editor or from the list of friends and organisation members.
#include <cstdint>
#include <string>
#include <vector>

#include "shops/mall/mall_manager.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFItem;
}

namespace shops {

// The count and level lines under the offer's name (empty when not shown):
// the uses and pack of a category 2..4 offer, else its uses or, without
// them, the level the player lacks.
struct TGiftEntryLines {
  std::string Uses, Pack, LevelLimit;
};
TGiftEntryLines GiftEntryLines(const gamedb::TFItem& items, const TMallEntry& entry, int32_t playerLevel);

class THJ_ShoppingGiftForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 253, kHeight = 406;

  THJ_ShoppingGiftForm();
  ~THJ_ShoppingGiftForm() override;

  void SetEntry(const TMallEntry& entry, uint8_t mode);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void Confirm();
  void PickName(int32_t index);
  void FillNames();
  void ToggleFriends();
  void ToggleMembers();
  // The offer: its icon, the price in the dialog's currency (and the sale
  // price under it), the sale mark, the name and its count or level line.
  void DrawEntryPanel(int32_t x, int32_t y) const;

  TMallEntry Entry;
  uint8_t Mode = kMallPoints;
  uint32_t Target = 0;
  bool Friends = true, Members = true;
  std::vector<std::string> Names;  // the list's names, Big5
  widgets::TQo_Editor* TargetEditor = nullptr;
  widgets::TQo_SelectText* NameList = nullptr;
  widgets::TQo_FixedButton *FriendsBox = nullptr, *MembersBox = nullptr;
};

THJ_ShoppingGiftForm* ShoppingGiftForm();

}  // namespace shops
