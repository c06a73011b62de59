/*
 * Passes calls made through the seams::RoleWindow interface on to the one role window, so that
 * callers need only the interface. The adapter keeps no state: calls about the window look it up
 * anew through CurrentRoleWindow, and with no window the setters do nothing and the getters answer
 * 0 or false. The two calls about the status window go to the HudHotKeys service instead.
 * ResetRoleWindows stands outside the interface and also covers the extra bags.
 */
#include "items/role_window/role_window_seams.h"

#include "actors/persons/human.h"
#include "base/service.h"
#include "items/role_window/role_window.h"
#include "items/windows/extra_bag_form.h"
#include "seams/hud_hotkeys.h"
#include "seams/items_role_window.h"

namespace items {
namespace {

// The worn-equipment code's view of the one role window.
class TRoleWindowSeam final : public seams::RoleWindow {
 public:
  bool RoleWindowVisible() override {
    const TQo_EquipForm2* w = CurrentRoleWindow();
    return w && w->Visible;
  }
  // A result of 0 covers both no window and a window without a person, besides a person whose Kind
  // is 0.
  uint8_t ShownPersonKind() override {
    const TQo_EquipForm2* w = CurrentRoleWindow();
    return w && w->Person ? w->Person->Kind : 0;
  }
  void SetMainSlotPicture(uint8_t slot, int32_t picture) override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->SetMainSlotPicture(slot, picture);
  }
  void SetExtraSlotPicture(uint8_t kind, int32_t picture) override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->SetExtraSlotPicture(kind, picture);
  }
  void HideEquipSlot19() override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->EquipSlots[19]->Visible = 0;
  }
  void ShowEquipSlot19() override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->EquipSlots[19]->Visible = 1;
  }
  // The partner status window is the hud's.
  void CopyStatusFigure(int32_t pickCode, int32_t personId) override {
    base::Service<seams::HudHotKeys>().CopyStatusFigure(pickCode, personId);
  }
  void RefreshStatusInfoWindow() override { base::Service<seams::HudHotKeys>().RefreshStatusInfoWindow(); }
  void PartnerLeft(uint8_t row, uint32_t npcId) override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->PartnerLeft(row, npcId);
  }
  // Slots count from 1. Slot 0 or 51, a missing window and a null cell pointer all give 0, the
  // same answer as a cell whose state is 0.
  uint8_t BagSlotBusyState(int slot) override {
    const TQo_EquipForm2* w = CurrentRoleWindow();
    const TNB_EquipImage* cell = w && InBag(slot) ? w->Slots.at(static_cast<size_t>(slot)) : nullptr;
    return cell ? cell->BusyState : 0;
  }
  void SetBagSlotBusyState(int slot, uint8_t state) override {
    TQo_EquipForm2* w = CurrentRoleWindow();
    if (TNB_EquipImage* cell = w && InBag(slot) ? w->Slots.at(static_cast<size_t>(slot)) : nullptr)
      cell->BusyState = state;
  }
  void SetVehicleMark(uint8_t bagSlot, uint8_t mark) override {
    TQo_EquipForm2* w = CurrentRoleWindow();
    if (w && bagSlot >= 1 && bagSlot <= 50 && w->Slots[bagSlot]) w->Slots[bagSlot]->VehicleMark = mark;
  }
  void HideRoleWindow() override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->Hide();
  }
  // Selects the person already shown once more, by the index the window kept. A hidden window is
  // skipped, so this call changes nothing in it.
  void RefreshRoleWindow() override {
    TQo_EquipForm2* w = CurrentRoleWindow();
    if (w && w->Visible) w->SetPerson(w->PersonIndex);
  }

 private:
  static bool InBag(int slot) { return slot >= 1 && slot <= kBagCells; }
  static constexpr int kBagCells = 50;
};

}  // namespace

std::unique_ptr<seams::RoleWindow> NewRoleWindowSeam() { return std::make_unique<TRoleWindowSeam>(); }

// The two steps are independent: the extra bags are emptied even when there is no role window, and
// a bag window that is null is passed over while the loop goes on to the next kind.
void ResetRoleWindows() {
  if (TQo_EquipForm2* w = CurrentRoleWindow()) w->ResetWindow();
  // The extra bags hold the last player's entries until they are emptied.
  for (int32_t kind = 1; kind <= 3; ++kind)
    if (TRW_Form* bag = ExtraBagWindow(kind)) bag->ResetAll();
}

}  // namespace items
