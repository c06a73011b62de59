/*
 * Passes calls made through the seams::RoleWindow interface on to the one role window. The adapter
 * has no fields and asks CurrentRoleWindow on each call, so it can be created before the window;
 * until then setters do nothing and getters answer 0 or false.
 */
#include "items/role_window_seams.h"

#include "actors/human.h"
#include "items/role_window.h"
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
  // The window and its Person pointer are both tested, and 0 is the answer if either is null.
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
  void ResetWindow() override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->ResetWindow();
  }
  void PartnerLeft(uint8_t row, uint32_t npcId) override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->PartnerLeft(row, npcId);
  }
  // Bag slots run from 1 to 50, so a mark for slot 0 or 51 is dropped, as is one for a slot whose
  // widget pointer is null.
  void SetVehicleMark(uint8_t bagSlot, uint8_t mark) override {
    TQo_EquipForm2* w = CurrentRoleWindow();
    if (w && bagSlot >= 1 && bagSlot <= 50 && w->Slots[bagSlot]) w->Slots[bagSlot]->VehicleMark = mark;
  }
  void HideRoleWindow() override {
    if (TQo_EquipForm2* w = CurrentRoleWindow()) w->Hide();
  }
};

}  // namespace

std::unique_ptr<seams::RoleWindow> NewRoleWindowSeam() { return std::make_unique<TRoleWindowSeam>(); }

}  // namespace items
