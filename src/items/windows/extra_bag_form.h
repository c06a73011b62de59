#pragma once
// TRW_Form: the tool, material and pledge bags beside the role window. Each
// holds 25 entries of one-cell stacks, 5 usable at first and 5 more per
// expansion. The server owns the content: every move is a request (23/141,
// 142, 143) and the entries change only when its answer (23/245, 246, 247)
// arrives.
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
struct ExtraBagChange;
class TFConnect;
}  // namespace net
namespace player {
class TPlayer;
}

namespace items {

class TQo_DragItem;

inline constexpr int32_t kExtraEntries = 25;
// Slot kind of the tool bag's cells; the material and pledge bags follow.
inline constexpr uint8_t kToolBagChar = 35;
// The request actions (the extra value of 23/141..143).
inline constexpr uint8_t kBagExpand = 1, kBagStore = 2, kBagTake = 3, kBagMove = 4;

// Bag kind 1 tool, 2 material, 3 pledge.
class TRW_Form final : public widgets::TQo_FixedForm {
 public:
  explicit TRW_Form(uint8_t kind);
  ~TRW_Form() override;

  void Paint() override;
  void Show() override;
  void Hide() override;

  void Layout();
  void Refresh();
  void ShowEntry(int32_t entry, uint16_t itemId, int32_t count);
  void ClearEntry(int32_t entry);
  // Takes up to `count` of the entry's item, kept and shown; the count taken.
  int32_t TakeFromEntry(int32_t entry, int32_t count);
  int32_t FirstFreeEntry() const;
  bool IsUsable(int32_t entry) const { return entry >= 1 && entry <= UsableCount(); }
  int32_t UsableCount() const;
  bool IsSlotUsable(int32_t entry);
  uint8_t CheckSlotBusy(int32_t entry, bool show, uint8_t ownState);
  // Whether the bag takes the item at all (tool list, material classes,
  // pledge class).
  bool Accepts(uint16_t itemId) const;

  // ---- the requests (nothing sent when a check fails)
  void StoreFromBag(int32_t bagCell, int32_t entry, int32_t count);
  void TakeToBag(int32_t entry, int32_t bagCell, int32_t count);
  void TakeOutToBag(int32_t entry);
  void MoveInside(int32_t from, int32_t to, int32_t count);
  void RequestExpansion(int32_t bagCell);
  void ResetAll();

  // ---- the cells' events
  void BeginDrag();
  void DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target);
  void UseItem(int32_t entry);
  void RightClick(int32_t entry);
  // The answer to the tent question: the item's shared slot number.
  void TentConfirmed();

  // The server's answer (23/245..247 of this bag).
  void Apply(const net::ExtraBagChange& change);

  // The entry's item id and count in the player's ExtraBags (0 without one).
  uint16_t EntryId(int32_t entry) const;
  uint8_t EntryCount(int32_t entry) const;

  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  uint8_t BagChar = kToolBagChar;
  uint8_t BagKind = 1;
  std::string SkinPrefix;
  std::array<TNB_EquipImage*, kExtraEntries + 1> Cells{};  // 0 spare
  int32_t PendingEntry = 0, PendingBagSlot = 0;
  std::string PendingText;  // the data of the request being sent
  int32_t PendingUseEntry = 0;

 private:
  player::TPlayer* Player() const;
  uint8_t Expansions() const;
  void SetEntry(int32_t entry, uint16_t itemId, uint8_t count);
  void Send(uint8_t action, std::initializer_list<int32_t> data);
  void Notice(const char* utf8, int32_t ms) const;
  int32_t SharedSlot(int32_t entry) const { return entry + 25 * BagKind + 25; }
};

// The window of bag kind 1..3 the window loading made; none before.
TRW_Form* ExtraBagWindow(int32_t kind);
// The window whose cells carry that slot kind (35..37); none otherwise.
TRW_Form* ExtraBagWindowOfChar(uint8_t bagChar);

// Hands 23/245..247 to the window of their bag.
void RegisterExtraBagHandlers(net::TFConnect& connect);

// Window heights grow by these steps per expansion.
inline constexpr std::array<int32_t, 5> kExtraBagGrowth{0, 34, 67, 101, 135};

}  // namespace items
