#pragma once
// TObtItemForm: the shared withdrawal area. The server holds items for the
// account (bought in the mall, obtained elsewhere) at places 1..200 and
// sends the list (80/21) and single removals (80/22) and additions (80/23);
// a click on a line asks, checks on copies that the item fits, and asks the
// server for it (80/21 sent).
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
struct ObtainedList;
struct ObtainedEntry;
}  // namespace net

namespace items {

inline constexpr int32_t kObtainedPlaces = 200;

class TObtItemForm final : public widgets::TQo_Form {
 public:
  TObtItemForm();
  ~TObtItemForm() override;

  void Paint() override;

  void Clear();
  void AddLine(int32_t place, uint16_t itemId, uint8_t count);
  void Rebuild();
  void ItemClicked();
  void Confirmed();
  void NoAnswer() {}
  // 0 fits, 1 no room in the bag, 2 no room for furniture. The real bag and
  // house stay untouched.
  int32_t CheckRoom(uint16_t itemId, uint8_t count) const;
  int32_t FreePlaces() const;
  void RevList(const net::ObtainedList& list);
  void RevRemove(const net::ObtainedEntry& entry);
  void RevAdd(const net::ObtainedEntry& entry);

  struct TEntry {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseButtonSmall = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton* UpButton = nullptr;
  widgets::TQo_FixedButton* DownButton = nullptr;
  widgets::TWy_ImgListItem* List = nullptr;
  std::array<TEntry, kObtainedPlaces + 1> Entries{};  // 0 never used
  int32_t TitlePicture = -1;
  int32_t HintPicture = -1;
  bool HasItems = false;
  int32_t SelectedPlace = 0;
  std::string Request;  // place, item id (little-endian), count
};

// The one window the window loading made; none before.
TObtItemForm* CurrentObtainedWindow();

// 80/21, 80/22 and 80/23 to the window.
void RegisterObtainedItemHandlers(net::TFConnect& connect);

}  // namespace items
