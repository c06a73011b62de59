#pragma once
// TZK_SewingKitForm: a sewing kit gives one equipment piece (the target, slot
// 2) the look of another (the look source, slot 1, used up); slot 3 shows the
// result. Kit 34167 serves equipment of kinds 1, 2, 4 and 5, kit 34170
// weapons of one class. The confirmed request is 23/105; its answer carries
// the target's new look item.
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
}

namespace crafting {

inline constexpr uint16_t kClothKit = 34167, kWeaponKit = 34170;
inline constexpr uint8_t kSewingBusy = 15;
inline constexpr uint8_t kSewingSlotKind = 28;

class TZK_SewingKitForm : public widgets::TQo_Form {
 public:
  TZK_SewingKitForm();
  ~TZK_SewingKitForm() override;

  // CheckKit, then the panel.
  void Paint() override;
  // The slots refreshed, then shown.
  void Show() override;
  // Hidden; the window resets unless a request is pending.
  void Hide() override;

  void Open(uint8_t bagSlot);
  // A bag item dropped on slot 1 or 2 (the look source asks first).
  void DropIntoSlot(uint8_t bagSlot, int32_t slot);
  void PlaceItem(uint8_t bagSlot, int32_t slot, bool ask);
  void LookConfirmed();
  void ClearSlot(int32_t n);
  void RefreshSlots();
  void CheckKit();
  void SewOk();
  void SewConfirm();
  void RevSew(const net::BodyReader& body);
  void Reset();
  // The scene entry: reset even while a request is pending, so no bag slot
  // keeps this window's busy mark.
  void ResetForScene();

  // The kit of the mode (0 for none).
  uint16_t KitItem() const;

  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *SmallCloseButton = nullptr;
  std::array<items::TNB_EquipImage*, 4> Slots{};  // 1 look source, 2 target, 3 preview
  uint8_t KitSlot = 0, LookSlot = 0, TargetSlot = 0, AskSlot = 0;
  uint8_t SewMode = 0;
  uint8_t SewPending = 0;
  std::array<uint8_t, 3> SewRequest{};  // kit, target, look source

 private:
  // The slot widget takes the bag slot's item and its values.
  void CopyBagItem(uint8_t bagSlot, items::TNB_EquipImage& slot) const;
  void ShowPreview();
  // A stored slot whose bag item no longer matches its widget is let go:
  // the widget emptied and the bag slot's busy mark freed too, so no stale
  // piece stays in sight and no bag slot stays marked.
  void DropStale(int32_t n, uint8_t& field);
};

TZK_SewingKitForm* SewingKitForm();
// 23/105, handed to the window.
void RegisterSewingKitHandlers(net::TFConnect& connect);

}  // namespace crafting
