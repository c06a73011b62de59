#pragma once
// TQo_HotKeyForm, the main screen's strip of quick slots: three pages of
// eight slots, each an item carried or a skill, kept by the server (40/1
// both ways). It stands vertical, horizontal or as a mini button, turns when
// dragged against a screen edge, and refreshes its icons and hints each
// frame. THotKeyImage is one slot.
#include <array>
#include <cstdint>
#include <string>

#include "fight/fight_windows.h"
#include "items/slots/drop_rules.h"
#include "net/field_codec.h"
#include "widgets/windows/form.h"

namespace items {
class TQo_DragItem;
}
namespace widgets {
class TQo_FixedButton;
}

namespace hud {

class TQo_HotKeyForm;

class THotKeyImage final : public fight::Tqo_SkillButton, public items::TItemDropTarget {
 public:
  THotKeyImage(TQo_HotKeyForm* bar, int32_t tag);

  // Nothing outside a fight in the mini layout; an item's icon 4, 3 into its
  // picture, a skill's as it is, then the strip, the count and the forbidden mark.
  void Paint() override;
  // Uses the slot while the press that began on it lasts.
  void Click() override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void StartIconDrag(int32_t x, int32_t y) override;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::HotKeySlot; }

  // THotKeyImage.Use (Fire): the slot's rules (hud/hot_key_use).
  void Fire();

  uint8_t Kind = 0;  // 0 empty, 1 item, 2 skill
  uint8_t SlotPressed = 0;
  // The release that ended a press on this slot: the click that follows the
  // release (the surface gives the release first) uses the slot.
  uint8_t ReleasedPressed = 0;
  uint8_t PageShown = 0;
  uint8_t Forbidden = 0;
  int32_t ForbidPic = -1;
  uint8_t Value = 0;  // an item's durability byte

 private:
  TQo_HotKeyForm* bar_;
};

class TQo_HotKeyForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr uint8_t kCurrentPage = 255;
  struct TCell {
    uint16_t Id = 0;
    uint8_t Kind = 0;
    bool operator==(const TCell&) const = default;
  };

  TQo_HotKeyForm();
  ~TQo_HotKeyForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The base move, then the edge snapping while dragged.
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  bool IsMessageWindow() const override { return true; }

  void MinimizeClick();
  void PrevPage();
  void NextPage();
  void SlotRightClick(int32_t slot);
  void ClearSlot(int32_t slot, uint8_t page);
  void ClearAllSlots();
  // A page outside 0..3 or a slot outside 0..8 raises.
  void SetModelSlot(uint16_t id, int32_t slot, uint8_t kind, uint8_t page);
  void SetSlotWidget(int32_t slot, uint8_t kind, uint16_t id, int32_t picture, uint8_t value);
  void ShowPage(uint8_t page);
  void SetItemSlot(int32_t slot, uint16_t id, uint8_t page, bool send);
  void SetSkillSlot(int32_t slot, uint16_t id, uint8_t page, bool send);
  void SendSlot(uint8_t kind, uint16_t id, uint8_t page, int32_t slot);
  // 40/1 received: the records in order until a page above 3 or a slot above
  // 8 raises; kinds other than 1 and 2 are skipped. A cut last record is
  // logged after the whole ones are applied, so a damaged list is seen.
  void RevHotKeys(const net::BodyReader& body);
  void DropOnBar(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);
  void RefreshSlots();
  void SetLayout(uint8_t layout);
  void ToggleMini();

  // The pictures of an item's and a skill's icon.
  static int32_t ItemSlotPicture(uint16_t id);
  static int32_t SkillSlotPicture(uint16_t id, bool grey);
  // The hint of a slot's content.
  static std::string SlotHint(uint8_t kind, uint16_t id);

  std::array<std::array<TCell, 9>, 4> Model{};
  std::array<THotKeyImage*, 9> Slots{};
  widgets::TQo_FixedButton* PrevButton = nullptr;
  widgets::TQo_FixedButton* NextButton = nullptr;
  uint8_t PreviousLayout = 0;
  uint8_t Layout = 0;
  uint8_t Page = 1;
  std::array<int32_t, 4> PagePics{-1, -1, -1, -1};
  TPoint PageNumberPos{};
  widgets::TQo_FixedButton* MinimizeButton = nullptr;

 private:
  void KeepOnScreenEdges();
  void SetSlotAndModel(int32_t slot, uint8_t page, uint8_t kind, uint16_t id, int32_t picture, uint8_t value);
};

// The bar while it exists.
TQo_HotKeyForm* HotKeyBar();

}  // namespace hud
