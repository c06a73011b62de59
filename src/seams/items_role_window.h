#pragma once
// The role window (TQo_EquipForm2) and the partner status window as the worn
// equipment of persons reaches them.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class RoleWindow {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~RoleWindow() = default;
  virtual bool RoleWindowVisible() { return false; }
  // The Kind of the person the role window shows (TQo_EquipForm2.Person); 0 none.
  virtual uint8_t ShownPersonKind() { return 0; }
  // TQo_EquipForm2.SetMainSlotPicture (main slot 1..6) and
  // SetExtraSlotPicture (by the item's kind 11..18).
  virtual void SetMainSlotPicture(uint8_t /*slot*/, int32_t /*picture*/) {}
  virtual void SetExtraSlotPicture(uint8_t /*kind*/, int32_t /*picture*/) {}
  // The role window's equipment slot widget 19 hidden, and shown again.
  virtual void HideEquipSlot19() {}
  virtual void ShowEquipSlot19() {}
  // The partner status window's figure takes a copy (THuman.Assign) of the
  // person with that pick code and id.
  virtual void CopyStatusFigure(int32_t /*pickCode*/, int32_t /*personId*/) {}
  // A partner of the local player left from that follower row: a shown role
  // window that showed it keeps its id in LeftPartnerId and steps on to the
  // partner that now has its number; one that showed another person clears it.
  virtual void PartnerLeft(uint8_t /*row*/, uint32_t /*npcId*/) {}
  // The busy state of the role window's bag cell 1..50 (TNB_EquipImage.BusyState;
  // 9 fishing with the rod there); 0 for another cell.
  virtual uint8_t BagSlotBusyState(int /*slot*/) { return 0; }
  virtual void SetBagSlotBusyState(int /*slot*/, uint8_t /*state*/) {}
  // The bag slot widget's VehicleMark (1 placed, 2 ridden, 0 stored) of a
  // carried-bag slot 1..50.
  virtual void SetVehicleMark(uint8_t /*bagSlot*/, uint8_t /*mark*/) {}
  // TQo_EquipForm2.Hide.
  virtual void HideRoleWindow() {}
  // A shown role window shows its person anew (TQo_EquipForm2.SetPerson with
  // its index), and a shown partner status window its partner.
  virtual void RefreshRoleWindow() {}
  virtual void RefreshStatusInfoWindow() {}
};

using ItemsRoleWindowSeams = base::ServiceList<RoleWindow>;

}  // namespace seams
