#pragma once
// TNB_ThrowThingNumMenu: the small window "Form_ThrowThing" that asks how
// many units of a stack an action takes. The window that starts the action
// opens it in a mode with its slots; OK calls that window's operation with
// the typed number. The dialog itself sends nothing.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace items {

class TNB_ThrowThingNumMenu : public widgets::TQo_Form {
 public:
  // Modes: what OK does.
  enum : uint8_t {
    kBagMove = 1,
    kDrop = 2,
    kShopBuy = 6,
    kStallBuy = 7,
    kUtensilRecycle = 8,
    kWarehouseTakeOut = 9,
    kWarehousePutIn = 10,
    kWarehouseMove = 11,
    kPackTakeOut = 12,
    kPackPutIn = 13,
    kPackMove = 14,
    kPointStoreBuy = 15,
    kRecycleBin = 17,
    kToolStore = 35,
    kPledgeMove = 43,
  };

  TNB_ThrowThingNumMenu();
  ~TNB_ThrowThingNumMenu() override;

  // The base Show, then the editor shows "1": every opening starts at 1.
  void Show() override;

  // ---- the open operations (those marked "shown" show the window)
  void OpenBagMove(uint8_t source, uint8_t target);         // shown after the bag cell's checks
  void OpenDrop(uint8_t source);                            // shown
  void OpenShopBuy(uint16_t itemKey);                       // shown
  void OpenStallBuy();                                      // shown
  void OpenUtensilRecycle(uint8_t source, uint8_t target);  // shown
  void OpenWarehouseTakeOut(uint8_t source, uint8_t target);
  void OpenWarehousePutIn(uint8_t source, uint8_t target);
  void OpenWarehouseMove(uint8_t source, uint8_t target);
  void OpenPackTakeOut(uint8_t source, uint8_t target);
  void OpenPackPutIn(uint8_t source, uint8_t target);
  void OpenPackMove(uint8_t source, uint8_t target);
  void OpenPointStoreBuy(uint16_t itemKey, int32_t extraValue);  // shown
  void OpenRecycleBin(uint8_t source);                           // shown
  // Modes 35..43: to, from and inside the tool, material and pledge bags.
  void OpenExtraBagMove(uint8_t source, uint8_t target, uint8_t mode);

  // ---- the buttons
  void Less();
  void More();
  void MaxClicked();
  void Ok();

  // The count the arrows, Max and a wrong number stop at.
  int32_t SourceCount() const;

  // ---- fields, in order
  uint8_t Mode = 0;
  widgets::TQo_Editor* CountEditor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *LessButton = nullptr, *MoreButton = nullptr, *MaxButton = nullptr;
  uint8_t SourceSlot = 0;
  uint8_t TargetSlot = 0;
  uint16_t ItemKey = 0;
  int32_t ExtraValue = 0;

 private:
  void Open(uint8_t mode, uint8_t source, uint8_t target);
  // The editor's number; false for text that is not one.
  bool Number(int64_t& n) const;
  void SetNumber(int64_t n);
  void Wrong();
  void AskRecycle(int64_t n);
  // Modes 35..43: store, take or move with the bag of the mode.
  void ExtraBagMove(int32_t count);
};

// The one dialog the window loading made; none before.
TNB_ThrowThingNumMenu* CurrentThrowNumMenu();

}  // namespace items
