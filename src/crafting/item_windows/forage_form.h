#pragma once
// TForageForm: the forage item (34017) sends one of the player's partners
// out for up to three chosen items, one after another: 23/88 sends it, each
// find (23/146) sends it on for the next item, 23/147 ends the search. The
// chosen items are remembered per character (forage_settings.h).
#include <array>
#include <cstdint>
#include <memory>

#include "crafting/item_windows/forage_settings.h"
#include "items/slots/drop_rules.h"
#include "items/slots/item_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
class TFollowNpc;
}  // namespace actors
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace crafting {

inline constexpr uint16_t kForageItem = 34017;
inline constexpr uint8_t kForageBusy = 12;

// An item icon of the window: never dragged, hit by its rectangle; a bag
// item dropped on it goes to the window.
class TForageImg : public items::TQo_ItemImage, public items::TItemDropTarget {
 public:
  explicit TForageImg(widgets::TQo_GrBasic* parent);
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::ForageWindow; }
  void SetKind(uint8_t kind) { SlotKind = kind; }
};

class TForageForm : public widgets::TQo_Form, public items::TItemDropTarget {
 public:
  TForageForm();
  ~TForageForm() override;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::ForageWindow; }

  void Paint() override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

  void Open(uint8_t bagSlot);
  void DropItem(uint8_t bagSlot, uint16_t itemId);
  void OkClick();
  void CancelClick();
  void CloseClick();
  void SlotClick();
  void Reset();
  // The slot 1..3 under the pointer; 0 when none.
  int32_t SlotUnderPointer() const;

  void RevFound(const net::BodyReader& body);
  void RevEnd(const net::BodyReader& body);
  void RevStart(const net::BodyReader& body);

  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr;
  std::array<TForageImg*, 4> Slots{};  // 0 never shown
  TForageItems ChosenItems{};
  TForageItems RememberedItems{};
  std::unique_ptr<actors::THuman> PartnerPreview;
  uint16_t SearchItem = 0;
  uint8_t PartnerRow = 0;
  uint8_t BoneSlot = 0;
  uint8_t SearchSlot = 0;
  uint8_t ChosenCount = 0;
  uint8_t SendCount = 0;
  // Open for choosing, and a partner out searching (the player's
  // ForageChoosing and ForageSearching).
  uint8_t Choosing = 0, Searching = 0;
  // By partner row 1..10: out searching (the partner's ForageOut).
  std::array<uint8_t, 11> ForageOut{};

 private:
  // Searching and the player's foraging state together.
  void SetSearching(uint8_t on);
  // The first partner by number that may go out (ignoring whether it is out
  // already when Again); the row, or 0.
  uint8_t FindPartner(bool again) const;
  bool PickPartner();
  void CopyPartner(uint8_t row);
  void SendPartner();
  void PutItemIntoSlot(uint8_t bagSlot);
  void ClearSlot(int32_t n);
  void ClearSlots();
  void ShowRemembered();
  void LoadSettings();
  void SaveSettings() const;
  void FreeBone();
  void SetPreviewId(uint32_t id);
  // The item may be searched for: it stacks and bit 2 of its flags is clear.
  bool Searchable(uint16_t itemId) const;
};

TForageForm* ForageForm();
// 23/146, 147 and 152, handed to the window.
void RegisterForageHandlers(net::TFConnect& connect);

}  // namespace crafting
